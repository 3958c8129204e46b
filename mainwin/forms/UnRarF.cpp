#include "mainwin/forms/UnRarF.h"

#include <wx/sizer.h>

namespace mainwin {

UnRarF::UnRarF(wxWindow* owner, UnRarFLogic& logic)
    : wxDialog(owner, wxID_ANY, "", wxDefaultPosition, wxSize(420, 320),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Logic(logic) {
    SetTitle(wxString::FromUTF8(Logic.Caption().c_str()));
    ListBooks = new wxListBox(this, wxID_ANY);
    for (const std::string& name : Logic.Items())
        ListBooks->Append(wxString::FromUTF8(name.c_str()));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ListBooks, 1, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    // A book is chosen by a click on its name (or Enter on the selected one),
    // not by a change of the selection: the list selects its first row by
    // itself when it gets the focus.
    ListBooks->Bind(wxEVT_LEFT_DOWN, &UnRarF::OnMouseDown, this);
    ListBooks->Bind(wxEVT_LISTBOX_DCLICK,
                    [this](wxCommandEvent&) { Choose(ListBooks->GetSelection()); });
}

void UnRarF::OnMouseDown(wxMouseEvent& event) {
    const int row = ListBooks->HitTest(event.GetPosition());
    if (row == wxNOT_FOUND) {
        event.Skip();
        return;
    }
    Choose(row);
}

void UnRarF::Choose(int row) {
    if (row == wxNOT_FOUND) return;
    Logic.ClickItem(row);
    if (Logic.Closed()) EndModal(wxID_OK);
}

}  // namespace mainwin
