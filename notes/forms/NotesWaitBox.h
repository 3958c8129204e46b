#pragma once
// The program's wait window over `owner` while a long step of the notes
// windows runs, with the hourglass; both go when the box is left.
#include <wx/utils.h>
#include <wx/window.h>

#include <string>

#include "mainwin/FrameServices.h"

namespace notes {

class NotesWaitBox {
  public:
    NotesWaitBox(wxWindow* owner, const std::string& caption, const std::string& text) {
        if (mainwin::MainWindowWork().IsPassedIn())
            mainwin::MainWindowWork()->ShowWaitWindow(owner, caption, text);
    }
    ~NotesWaitBox() {
        if (mainwin::MainWindowWork().IsPassedIn()) mainwin::MainWindowWork()->HideWaitWindow();
    }
    NotesWaitBox(const NotesWaitBox&) = delete;
    NotesWaitBox& operator=(const NotesWaitBox&) = delete;

  private:
    wxBusyCursor busy_;
};

}  // namespace notes
