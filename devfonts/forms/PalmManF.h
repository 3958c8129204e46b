#pragma once
// The Palm font manager "Palm Font Manager": load or drop a Palm file, pick
// a found or installed font to see its glyphs and a paragraph of the book on
// the Palm screen, install, rename and remove fonts, switch the screen
// height, list the glyph widths and measure a line. The Palm output window
// opens it with Show and refreshes it with UpdatePalmPreview.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "devfonts/PalmManager.h"

namespace devfonts {

class PalmManF : public wxFrame, private PalmManagerUi {
  public:
    // Opens the manager modeless (or raises the open one).
    static PalmManF* Show(wxWindow* owner);
    static PalmManF* Current();
    // The Palm output window's width, device type or font changed: the open
    // manager reads them again; a closed one does nothing.
    static void UpdatePalmPreview();

    // A Palm file chosen or dropped.
    void LoadFontSourceFile();
    void DropFiles(const std::vector<std::string>& files);
    void ShowWidthListing();
    void OpenLineWidthTool();
    void PreviewEditorSelection();
    // Shows the manager's state in the controls.
    void ShowModel();

    PalmFontManager Manager;

    wxTextCtrl* FontResourceFile = nullptr;
    wxPanel* FontPic = nullptr;
    wxScrollBar* HScroll = nullptr;
    wxStaticText* FontsFoundL = nullptr;
    wxListBox* ExtractedFontNames = nullptr;
    wxListBox* InstalledFonts = nullptr;
    wxStaticText* Label2 = nullptr;
    wxStaticText* Label4 = nullptr;
    wxPanel* SymPic = nullptr;
    wxTextCtrl* SymASCIINum = nullptr;
    wxTextCtrl* SymbSize = nullptr;
    wxTextCtrl* FontChars = nullptr;
    wxTextCtrl* DefaultTextB = nullptr;
    wxStaticText* Label5 = nullptr;
    wxTextCtrl* MinSymNum = nullptr;
    wxStaticText* Label3 = nullptr;
    wxButton* PreviousPar = nullptr;
    wxButton* NextPar = nullptr;
    wxPanel* PalmScreen = nullptr;
    wxScrollBar* PalmScroll = nullptr;
    wxButton* LoadFontB = nullptr;
    wxButton* AddFont = nullptr;
    wxButton* RenameB = nullptr;
    wxButton* Remove = nullptr;
    wxButton* HiLowRes = nullptr;
    wxPanel* Background = nullptr;
    // The saved rendering of the paragraph shown.
    wxBitmap WholeBmpPalm1;

  private:
    explicit PalmManF(wxWindow* owner);
    ~PalmManF() override;
    bool AskFontName(std::string& name) override;
    void ShowMessage(const std::string& message) override;

    wxSizer* BuildTop();
    wxSizer* BuildLists();
    wxSizer* BuildGlyphPanel();
    wxSizer* BuildScreen();
    wxSizer* BuildButtons();
    void BindCommands();
    void BindGlyphScroll();
    void BindScreenScroll();
    void Run(void (PalmFontManager::*command)());
    void ShowLists();
    void ShowGlyphPanel();
    void ShowScreen();
    void PaintStrip(wxPaintEvent& event);
    void PaintGlyph(wxPaintEvent& event);
    void PaintScreen(wxPaintEvent& event);

    wxSizer* glyphPanel_ = nullptr;
    std::vector<std::string> shownExtracted_, shownInstalled_;
    int loadedVersion_ = -1;
    int screenRow_ = 0;
    bool bandOnly_ = false;
};

}  // namespace devfonts
