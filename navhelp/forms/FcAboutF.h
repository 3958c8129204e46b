#pragma once
// " About Foliocrafter": name and version, logo, the maker's addresses, the
// terms of use and the day of the last update, with "check for updates".
// Shown modal, without an owner.
#include <wx/wx.h>

namespace navhelp {

class FcAboutF : public wxDialog {
  public:
    // Shows the window modally; returns when the user has closed it.
    static void ShowModalAbout();
    static FcAboutF* Current();

    wxStaticBitmap* ImgLogo = nullptr;
    wxStaticText *Text2 = nullptr, *Text3 = nullptr, *Text1 = nullptr, *Text4 = nullptr;
    wxStaticText* UpdateT = nullptr;
    wxButton* UpdateCheckB = nullptr;
    wxStaticBoxSizer* UpdateFrame = nullptr;

  private:
    FcAboutF();
    ~FcAboutF() override;
    void BuildControls();
    wxSizer* BuildLines(wxWindow* panel);
    wxSizer* BuildUpdate(wxWindow* panel);
    void LoadLogo();
};

}  // namespace navhelp
