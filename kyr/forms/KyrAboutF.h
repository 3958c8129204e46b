#pragma once
// Kyr's about window: its name, the distribution it belongs to, the terms of
// use and a contact address; it plays "About.wav" as it opens.
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace kyr {

class KyrAboutF : public wxDialog {
  public:
    explicit KyrAboutF(wxWindow* owner);
    // Shows the window modal; returns when it is closed.
    static void ShowModalAbout(wxWindow* owner);

    wxTextCtrl *NameT = nullptr, *DistributionT = nullptr, *ContactT = nullptr;
};

}  // namespace kyr
