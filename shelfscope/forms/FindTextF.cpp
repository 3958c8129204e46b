/*
 * Runs the web view's own find from one shared box, which ShowFor creates or re-aims. The button
 * and Enter both lead to FindNext_Click. Closing the box resets the view's search and destroys it,
 * and the destructor empties the shared pointer.
 */
#include "shelfscope/forms/FindTextF.h"

namespace shelfscope {
namespace {

FindTextF* TheFindBox = nullptr;

}  // namespace

FindTextF* FindTextF::ShowFor(wxWebView* view) {
    // The first view's top-level window owns the box; a later call only changes view_, not the
    // owner.
    if (!TheFindBox) TheFindBox = new FindTextF(wxGetTopLevelParent(view));
    TheFindBox->view_ = view;
    TheFindBox->Show();
    TheFindBox->Raise();
    TheFindBox->FindWhat->SetFocus();
    return TheFindBox;
}

FindTextF* FindTextF::Current() {
    return TheFindBox;
}

FindTextF::FindTextF(wxWindow* owner) : wxDialog(owner, wxID_ANY, "Find") {
    FindWhat = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(200, -1)),
                              wxTE_PROCESS_ENTER);
    FindNext = new wxButton(this, wxID_ANY, "find next");
    Result = new wxStaticText(this, wxID_ANY, "");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(FindWhat, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(FindNext, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND | wxALL, 8);
    column->Add(Result, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(column);
    FindNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindNext_Click(); });
    FindWhat->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { FindNext_Click(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // An empty text resets the search in the view.
        if (view_) view_->Find("");
        Destroy();
    });
}

FindTextF::~FindTextF() {
    if (TheFindBox == this) TheFindBox = nullptr;
}

long FindTextF::FindNext_Click() {
    // view_ is a weak reference and turns null when the view is destroyed, so the box can outlive
    // its view.
    if (!view_) return -1;
    long found =
        view_->Find(FindWhat->GetValue(), wxWEBVIEW_FIND_WRAP | wxWEBVIEW_FIND_HIGHLIGHT_RESULT);
    Result->SetLabel(found == wxNOT_FOUND ? "not found" : "");
    return found;
}

}  // namespace shelfscope
