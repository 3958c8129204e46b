#pragma once
// " enter font name": the small modal prompt for the name a device font is
// installed or renamed under. It checks nothing; the callers do.
#include <wx/wx.h>

#include <string>

namespace devfonts {

class PalmEnterFontName : public wxDialog {
  public:
    // Shows the prompt with the proposal, centred across the owner's width at
    // its top; true, with the entered name trimmed, after "ok".
    static bool Ask(wxWindow* owner, std::string& name);

    wxTextCtrl* NameStrB = nullptr;
    wxButton* okB = nullptr;
    wxButton* cancelB = nullptr;

  private:
    explicit PalmEnterFontName(wxWindow* owner);
};

}  // namespace devfonts
