#pragma once
// The Rocket font manager " Rocket Font Manager": the installed Rocket
// fonts, the glyph strip of the picked one, the device's system fonts from a
// dropped "sysIcons.rb", and the removal of a font. The hyphenation preview
// screen is the Rocket output's.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "devfonts/RocketManager.h"

namespace devfonts {

class RocketManF : public wxFrame {
  public:
    static RocketManF* Show(wxWindow* owner);
    static RocketManF* Current();

    void MakeInstalledFontsListR();
    void SynhronizeFontSelectionsR();
    // A click on a line of the installed fonts.
    void PickFont();
    void DropFiles(const std::vector<std::string>& files);
    void RemoveFont();
    void ShowWidthListing();

    wxPanel* FontPic = nullptr;
    wxScrollBar* HScroll = nullptr;
    wxListBox* InstalledFonts = nullptr;
    wxButton* Remove = nullptr;
    wxStaticText* Label3 = nullptr;
    wxPanel* RocketScreen = nullptr;
    std::vector<std::string> InstalledRocketFontPaths;

  private:
    explicit RocketManF(wxWindow* owner);
    ~RocketManF() override;
    void BuildControls();
    void PaintStrip(wxPaintEvent& event);
    std::vector<int> SelectedLines() const;
    void ShowMessage(const std::string& message);

    StripScroll scroll_;
    int offset_ = 0;
    bool stripLoaded_ = false;
};

}  // namespace devfonts
