/*
 * Shows the two button lists of a TBCustomiseLogic and passes the user's clicks on to it. The
 * logic holds the state and the controls mirror it: a list button goes through Run(), which reads
 * the selected rows into the logic, calls one of its commands and refills both lists from the
 * result. The Save button and the title bar's close box both end in OnClose(). The address of the
 * open dialog is kept in one static pointer, which Current() returns.
 */
#include "mainwin/forms/frmTBCustomise.h"

#include <wx/button.h>
#include <wx/imaglist.h>

namespace mainwin {
namespace {

// Returns a reference, so the constructor and destructor can set the pointer through it; it is
// null while no dialog exists.
frmTBCustomise*& Open() {
    static frmTBCustomise* open = nullptr;
    return open;
}

// Twips of the layout as pixels.
int Px(int twips) {
    // 15 twips make a pixel, and the division drops any rest: the client size of 6150 by 2745
    // becomes 410 by 183 pixels.
    return twips / 15;
}

// Row numbers equal positions in `items`, so a selected row can serve as an index into the logic's
// list. Clearing the list loses its selection, which is why it is set again; -1 or a position past
// the end leaves no row selected.
void Fill(wxListCtrl* list, const std::vector<TBListItem>& items, int selected) {
    list->DeleteAllItems();
    for (size_t i = 0; i < items.size(); ++i)
        list->InsertItem(static_cast<long>(i), wxString::FromUTF8(items[i].Text.c_str()),
                         items[i].Icon);
    if (selected >= 0 && selected < static_cast<int>(items.size())) {
        list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(selected);
    }
}

wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString items;
    for (const char* t : texts) items.Add(t);
    return items;
}

int Selected(wxListCtrl* list) {
    // The search starts before the first row and gives -1 when nothing is selected. The lists are
    // single-selection, so the first hit is the only one.
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace

frmTBCustomise::frmTBCustomise(wxWindow* owner, ClTB& toolbar, wxImageList* smallIcons)
    : wxDialog(owner, wxID_ANY, " Customise Toolbar", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU),
      Logic(toolbar) {
    Open() = this;
    SetClientSize(Px(6150), Px(2745));
    BuildControls();
    if (smallIcons) {
        // SetImageList() leaves the images with the caller, who must keep them alive as long as
        // the dialog; with a null pointer the lists have no icons.
        LVLeft->SetImageList(smallIcons, wxIMAGE_LIST_SMALL);
        LVRight->SetImageList(smallIcons, wxIMAGE_LIST_SMALL);
    }
    Logic.Open();
    // Setting these controls from code sends no wx events, so the handlers bound in
    // BuildControls() do not write the values back to the logic.
    CboText->SetSelection(Logic.TextOption);
    cboImages->SetSelection(Logic.IconOption);
    TbFlatB->SetValue(Logic.Flat);
    ShowLists();
    Bind(wxEVT_CLOSE_WINDOW, &frmTBCustomise::OnClose, this);
}

frmTBCustomise::~frmTBCustomise() {
    // If another dialog was made in the meantime, the pointer is already its own and must stay.
    if (Open() == this) Open() = nullptr;
}

frmTBCustomise* frmTBCustomise::Current() {
    return Open();
}

void frmTBCustomise::BuildControls() {
    const long listStyle = wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL;
    Label1 = new wxStaticText(this, wxID_ANY, "Available buttons", wxPoint(8, 6));
    LVLeft = new wxListCtrl(this, wxID_ANY, wxPoint(8, 24), wxSize(130, 150), listStyle);
    cmdAdd = new wxButton(this, wxID_ANY, "Add ->", wxPoint(144, 60), wxSize(80, 26));
    cmdRemove = new wxButton(this, wxID_ANY, "<- Remove", wxPoint(144, 92), wxSize(80, 26));
    Label2 = new wxStaticText(this, wxID_ANY, "Toolbar buttons", wxPoint(230, 6));
    LVRight = new wxListCtrl(this, wxID_ANY, wxPoint(230, 24), wxSize(100, 150), listStyle);
    // A report list shows its rows in columns, so each needs one even though the header is
    // switched off.
    for (wxListCtrl* list : {LVLeft, LVRight}) list->AppendColumn("", wxLIST_FORMAT_LEFT, 200);
    const int x = 336, w = 70;
    cmdClose = new wxButton(this, wxID_ANY, "Save", wxPoint(x, 6), wxSize(w, 24));
    cmdReset = new wxButton(this, wxID_ANY, "Reset", wxPoint(x, 34), wxSize(w, 24));
    cmdDefault = new wxButton(this, wxID_ANY, "Default", wxPoint(x, 62), wxSize(w, 24));
    cmdUp = new wxButton(this, wxID_ANY, "Move Up", wxPoint(x, 90), wxSize(w, 24));
    cmdDown = new wxButton(this, wxID_ANY, "Move Down", wxPoint(x, 118), wxSize(w, 24));
    TbFlatB = new wxCheckBox(this, wxID_ANY, "flat icons", wxPoint(x, 150));
    Label3 = new wxStaticText(this, wxID_ANY, "Text options:", wxPoint(Px(8250), 10));
    CboText = new wxChoice(this, wxID_ANY, wxPoint(Px(9330), 6), wxDefaultSize,
                           Items({"Show text labels", "No text"}));
    Label4 = new wxStaticText(this, wxID_ANY, "Icon options:", wxPoint(Px(8250), 44));
    cboImages = new wxChoice(this, wxID_ANY, wxPoint(Px(9330), 40), wxDefaultSize,
                             Items({"Small icons", "Large icons"}));
    // These four stand at x 550 and 622, beyond the 410 pixel client width, and are hidden as
    // well. They must still be created, since the constructor sets the selection of both choices.
    for (wxWindow* w : std::initializer_list<wxWindow*>{Label3, Label4, CboText, cboImages})
        w->Hide();

    cmdAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::Add); });
    cmdRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::Remove); });
    cmdReset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::Reset); });
    cmdDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::Default); });
    cmdUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::MoveUp); });
    cmdDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(&TBCustomiseLogic::MoveDown); });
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

// The order matters: without TakeSelections() first, the command would work on the rows remembered
// from an earlier one. The refill then selects whatever rows the command left in the logic.
void frmTBCustomise::Run(void (TBCustomiseLogic::*command)()) {
    TakeSelections();
    (Logic.*command)();
    ShowLists();
}

void frmTBCustomise::OnClose(wxCloseEvent& event) {
    Logic.Close();
    // EndModal() is valid only while ShowModal() runs, where it ends the loop and gives wxID_OK
    // whichever way the dialog was closed. Otherwise the event goes on to wxDialog's own close
    // handling.
    if (IsModal())
        EndModal(wxID_OK);
    else
        event.Skip();
}

}  // namespace mainwin
