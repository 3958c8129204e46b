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
    // Reads the Rocket font at `path` while the wait box over `over` asks
    // the user to wait; false when it is no whole Rocket font.
    static bool LoadFontWithWait(wxWindow* over, const std::string& path);

    void MakeInstalledFontsListR();
    void SynhronizeFontSelectionsR();
    // A click on a line of the installed fonts.
    void PickFont();
    void DropFiles(const std::vector<std::string>& files);
    void RemoveFont();
    void ShowWidthListing();
    // The Rocket output's drawing of the shown paragraph, `pageHeight` rows
    // of it at a time; the paragraph buttons follow what lies around it.
    void ShowRocketScreen(const wxImage& whole, int pageHeight, const RocketScreenScroll& scroll);
    void EnableParagraphButtons(bool previous, bool next);
    // A double click on the screen: the editor's selected text is previewed.
    void PreviewEditorSelection();

    wxPanel* FontPic = nullptr;
    wxScrollBar* HScroll = nullptr;
    wxListBox* InstalledFonts = nullptr;
    wxButton* Remove = nullptr;
    wxStaticText* Label3 = nullptr;
    wxPanel* RocketScreen = nullptr;
    wxScrollBar* RocketScroll = nullptr;
    wxButton* PreviousPar = nullptr;
    wxButton* NextPar = nullptr;
    std::vector<std::string> InstalledRocketFontPaths;

  private:
    explicit RocketManF(wxWindow* owner);
    ~RocketManF() override;
    void BuildControls();
    void PaintStrip(wxPaintEvent& event);
    void PaintScreen(wxPaintEvent& event);
    void ScrollScreen(int value);
    void StepParagraph(int step);
    void ClearRocketScreen();
    std::vector<int> SelectedLines() const;
    void ShowMessage(const std::string& message);

    StripScroll scroll_;
    int offset_ = 0;
    bool stripLoaded_ = false;
    wxBitmap screen_;
    RocketScreenScroll screenScroll_;
    int screenOffset_ = 0, pageHeight_ = 0;
};

}  // namespace devfonts
