#include "cleaner/forms/CleanUpF.h"

#include <wx/notebook.h>

#include "bookdoc/LiveDocument.h"

namespace cleaner {
namespace {

CleanUpF*& InstanceSlot() {
    static CleanUpF* instance = nullptr;
    return instance;
}

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// The table's column heads, in row order.
constexpr const char* ColumnHeads[] = {"#", "find", "replace with", "case", "RegExp", "use"};

}  // namespace

CleanUpF* CleanUpF::Instance() {
    return InstanceSlot();
}

CleanUpF* CleanUpF::Show(wxWindow* owner) {
    if (CleanUpF* open = InstanceSlot()) {
        open->Raise();
        return open;
    }
    auto* w = new CleanUpF(owner);
    w->wxFrame::Show();
    return w;
}

CleanUpF::CleanUpF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "Book Cleaner", wxDefaultPosition, wxSize(720, 480),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    InstanceSlot() = this;
    MakeControls();
    AddRow();
}

CleanUpF::~CleanUpF() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void CleanUpF::MakeControls() {
    auto* panel = new wxPanel(this);
    auto* pages = new wxNotebook(panel, wxID_ANY);
    TablePage = new wxScrolledWindow(pages, wxID_ANY);
    TablePage->SetScrollRate(0, 10);
    tableSizer_ = new wxFlexGridSizer(6, 2, 4);
    tableSizer_->AddGrowableCol(1, 1);
    tableSizer_->AddGrowableCol(2, 1);
    for (const char* head : ColumnHeads)
        tableSizer_->Add(new wxStaticText(TablePage, wxID_ANY, head));
    TablePage->SetSizer(tableSizer_);
    CommentPage =
        new wxTextCtrl(pages, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    pages->AddPage(TablePage, "rules");
    pages->AddPage(CommentPage, "comment");

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(pages, 1, wxEXPAND | wxALL, 4);
    column->Add(MakeScopeBar(panel), 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(column);
}

wxSizer* CleanUpF::MakeScopeBar(wxWindow* parent) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    AddRowB = new wxButton(parent, wxID_ANY, "add row");
    CleanAllB = new wxRadioButton(parent, wxID_ANY, "whole book", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    CleanSelB = new wxRadioButton(parent, wxID_ANY, "selection");
    ApplyB = new wxButton(parent, wxID_ANY, "apply");
    CleanAllB->SetValue(true);
    for (wxWindow* w : std::initializer_list<wxWindow*>{AddRowB, CleanAllB, CleanSelB})
        bar->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bar->AddStretchSpacer();
    bar->Add(ApplyB, 0);
    AddRowB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRow(); });
    ApplyB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickApply(); });
    return bar;
}

int32_t CleanUpF::AddRow() {
    RowControls row;
    row.Number = new wxStaticText(TablePage, wxID_ANY, "");
    row.RepWhat = new wxTextCtrl(TablePage, wxID_ANY);
    row.RepWith = new wxTextCtrl(TablePage, wxID_ANY);
    row.CaseFlag = new wxCheckBox(TablePage, wxID_ANY, "");
    row.RegExp = new wxCheckBox(TablePage, wxID_ANY, "");
    row.Enabled = new wxCheckBox(TablePage, wxID_ANY, "");
    row.Enabled->SetValue(true);
    tableSizer_->Add(row.Number, 0, wxALIGN_CENTER_VERTICAL);
    tableSizer_->Add(row.RepWhat, 1, wxEXPAND);
    tableSizer_->Add(row.RepWith, 1, wxEXPAND);
    for (wxCheckBox* tick : {row.CaseFlag, row.RegExp, row.Enabled})
        tableSizer_->Add(tick, 0, wxALIGN_CENTER);
    rows_.push_back(row);
    RenumberRows();
    TablePage->FitInside();
    TablePage->Layout();
    return RowCount() - 1;
}

void CleanUpF::RenumberRows() {
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].Number->SetLabel(wxString::Format("%d", static_cast<int>(i + 1)));
}

CleanUpRow CleanUpF::Row(int32_t index) const {
    const RowControls& c = RowAt(index);
    CleanUpRow row;
    row.Find = Utf8(c.RepWhat->GetValue());
    row.Replace = Utf8(c.RepWith->GetValue());
    row.CaseSensitive = c.CaseFlag->GetValue();
    row.RegExp = c.RegExp->GetValue();
    row.Enabled = c.Enabled->GetValue();
    return row;
}

void CleanUpF::ClickApply() {
    CleanerScope scope;
    scope.CleanAllB = CleanAllB->GetValue();
    scope.CleanSelB = CleanSelB->GetValue();
    if (!ApplyButtonEnabled(scope)) return;
    CleanUp_LoadedBook(bookdoc::LiveDocHooks().FileDoc(), *this, scope);
}

}  // namespace cleaner
