#pragma once
// The book-list window of the archive input: the books found in an unpacked
// archive, one of which the user clicks to open it. Modal; what the click
// does is the logic's.
#include <wx/dialog.h>
#include <wx/listbox.h>

#include "mainwin/ArchiveInput.h"

namespace mainwin {

class UnRarF : public wxDialog {
  public:
    // Shows the caption and the names of the loaded logic.
    UnRarF(wxWindow* owner, UnRarFLogic& logic);

    UnRarFLogic& Logic;
    wxListBox* ListBooks = nullptr;

  private:
    void OnMouseDown(wxMouseEvent& event);
    // The book of list row `row` (0-based) is chosen; the window closes.
    void Choose(int row);
};

}  // namespace mainwin
