#include "toolbar/forms/frmTBCustomise.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "core/forms/WindowFit.h"

namespace toolbar {
namespace {

frmTBCustomise*& Open() {
    static frmTBCustomise* open = nullptr;
    return open;
}

void Fill(wxListCtrl* list, const std::vector<mainwin::TBListItem>& items, int selected) {
    list->DeleteAllItems();
    for (size_t i = 0; i < items.size(); ++i)
        list->InsertItem(static_cast<long>(i), wxString::FromUTF8(items[i].Text.c_str()),
                         items[i].Icon);
    if (selected >= 0 && selected < static_cast<int>(items.size())) {
        list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(selected);
    }
    // The column is as wide as its longest name and the list shows the column whole.
    if (items.empty()) return;
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    const int scrollbar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list), 0);
    wxSize least = list->GetMinSize();
    least.x = std::max(least.x, list->GetColumnWidth(0) + scrollbar + 4);
    list->SetMinSize(least);
}

wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString items;
    for (const char* t : texts) items.Add(t);
    return items;
}

int Selected(wxListCtrl* list) {
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

frmTBCustomise::frmTBCustomise(wxWindow* owner, mainwin::ClTB& toolbar, wxImageList* smallIcons)
    : wxDialog(owner, wxID_ANY, " Customise Toolbar", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      Logic(toolbar) {
    Open() = this;
    BuildControls();
    if (smallIcons) {
        LVLeft->SetImageList(smallIcons, wxIMAGE_LIST_SMALL);
        LVRight->SetImageList(smallIcons, wxIMAGE_LIST_SMALL);
    }
    Logic.Open();
    CboText->SetSelection(Logic.TextOption);
    cboImages->SetSelection(Logic.IconOption);
    TbFlatB->SetValue(Logic.Flat);
    ShowLists();
    core::FitWindowToControls(this);
    Bind(wxEVT_CLOSE_WINDOW, &frmTBCustomise::OnClose, this);
}

frmTBCustomise::~frmTBCustomise() {
    if (Open() == this) Open() = nullptr;
}

// Two lists with the moving buttons between them and the commands at the right.
void frmTBCustomise::ArrangeControls() {
    auto list = [](wxWindow* label, wxWindow* box) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(label, 0, wxBOTTOM, 2);
        column->Add(box, 1, wxEXPAND);
        return column;
    };
    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->AddStretchSpacer();
    moves->Add(cmdAdd, 0, wxEXPAND | wxBOTTOM, 4);
    moves->Add(cmdRemove, 0, wxEXPAND);
    moves->AddStretchSpacer();
    auto* commands = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{cmdClose, cmdReset, cmdDefault, cmdUp, cmdDown, TbFlatB})
        commands->Add(w, 0, wxEXPAND | wxBOTTOM, 4);
    // Offered by the toolbar's own options, not here; kept for its settings.
    for (wxWindow* w : std::initializer_list<wxWindow*>{Label3, Label4, CboText, cboImages})
        commands->Add(w, 0, wxEXPAND | wxBOTTOM, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(list(Label1, LVLeft), 1, wxEXPAND | wxALL, 6);
    row->Add(moves, 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
    row->Add(list(Label2, LVRight), 1, wxEXPAND | wxALL, 6);
    row->Add(commands, 0, wxALL, 6);
    SetSizer(row);
}

frmTBCustomise* frmTBCustomise::Current() {
    return Open();
}

void frmTBCustomise::BuildControls() {
    const long listStyle = wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL;
    Label1 = new wxStaticText(this, wxID_ANY, "Available buttons");
    LVLeft = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(130, 150), listStyle);
    cmdAdd = new wxButton(this, wxID_ANY, "Add ->");
    cmdRemove = new wxButton(this, wxID_ANY, "<- Remove");
    Label2 = new wxStaticText(this, wxID_ANY, "Toolbar buttons");
    LVRight = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(100, 150), listStyle);
    for (wxListCtrl* list : {LVLeft, LVRight}) list->AppendColumn("", wxLIST_FORMAT_LEFT, 200);
    cmdClose = new wxButton(this, wxID_ANY, "Save");
    cmdReset = new wxButton(this, wxID_ANY, "Reset");
    cmdDefault = new wxButton(this, wxID_ANY, "Default");
    cmdUp = new wxButton(this, wxID_ANY, "Move Up");
    cmdDown = new wxButton(this, wxID_ANY, "Move Down");
    TbFlatB = new wxCheckBox(this, wxID_ANY, "flat icons");
    Label3 = new wxStaticText(this, wxID_ANY, "Text options:");
    CboText = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           Items({"Show text labels", "No text"}));
    Label4 = new wxStaticText(this, wxID_ANY, "Icon options:");
    cboImages = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             Items({"Small icons", "Large icons"}));
    ArrangeControls();
    for (wxWindow* w : std::initializer_list<wxWindow*>{Label3, Label4, CboText, cboImages})
        w->Hide();

    cmdAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::Add); });
    cmdRemove->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::Remove); });
    cmdReset->Bind(wxEVT_BUTTON,
                   [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::Reset); });
    cmdDefault->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::Default); });
    cmdUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::MoveUp); });
    cmdDown->Bind(wxEVT_BUTTON,
                  [this](wxCommandEvent&) { Run(&mainwin::TBCustomiseLogic::MoveDown); });
    cmdClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    TbFlatB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Logic.SetFlat(TbFlatB->GetValue()); });
    CboText->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        Logic.SetTextOption(CboText->GetSelection());
        ShowLists();
    });
    cboImages->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        Logic.SetIconOption(cboImages->GetSelection());
        ShowLists();
    });
}

void frmTBCustomise::TakeSelections() {
    Logic.LeftSelected = Selected(LVLeft);
    Logic.RightSelected = Selected(LVRight);
}

void frmTBCustomise::ShowLists() {
    Fill(LVLeft, Logic.Left, Logic.LeftSelected);
    Fill(LVRight, Logic.Right, Logic.RightSelected);
}

void frmTBCustomise::Run(void (mainwin::TBCustomiseLogic::*command)()) {
    TakeSelections();
    (Logic.*command)();
    ShowLists();
}

void frmTBCustomise::OnClose(wxCloseEvent& event) {
    Logic.Close();
    if (IsModal())
        EndModal(wxID_OK);
    else
        event.Skip();
}

}  // namespace toolbar
