#pragma once
// The eBookMan font manager " EBM Font Manager": the fonts of an opened
// device font file and the installed .fns fonts, installing, renaming and
// removing them, the glyph strip with its scroll bar and the enlarged glyph,
// the width listing, and a book paragraph (or the editor's selection) paged
// on the device screen. Its rules are EbmFontManager's; this window mirrors
// that state and turns its events into the rules' calls.
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "devwriters/EbmFontManager.h"
#include "devwriters/EbmStripScroll.h"

namespace devwriters {

class FranklinManF : public wxFrame {
  public:
    // Shows the one window, made on first use.
    static FranklinManF* Show(wxWindow* owner);
    static FranklinManF* Current();

    // The installed list again (the Franklin window calls it after a pick in
    // its own list, with true).
    void Franklin_MakeInstalledFontsList(bool keepExportSelection);
    // The open dialog's file ("" for a cancel), or the dropped files.
    void OpenFontFile(const std::string& path);
    void DropFiles(const std::vector<std::string>& files);
    void ShowWidthTable();
    void PreviewSelectedText();

    EbmFontManager Manager;
    EbmStripScroller Scroller{Manager.Strip};

    wxListBox *InstalledFonts = nullptr, *ExtractedFontNames = nullptr;
    wxButton *LoadFontB = nullptr, *AddFont = nullptr, *RenameB = nullptr, *Remove = nullptr;
    wxButton *PrintWidthTableB = nullptr, *SelectedTextPrevB = nullptr;
    wxButton *NextPar = nullptr, *PreviousPar = nullptr;
    wxPanel *FontPic = nullptr, *SymPic = nullptr, *SkinPic = nullptr, *FranklinScreen = nullptr;
    wxScrollBar* HScroll = nullptr;
    wxTextCtrl *SymASCIINum = nullptr, *SymbSize = nullptr;
    std::string ScreenClickZone;

  private:
    explicit FranklinManF(wxWindow* owner);
    ~FranklinManF() override;
    wxSizer* BuildLists(wxWindow* parent);
    wxSizer* BuildGlyphs(wxWindow* parent);
    wxSizer* BuildScreen(wxWindow* parent);
    void BindEvents();
    void BindScrollEvents();
    void BindScreenEvents();
    void LoadFontFileFromDialog();
    void ShowParagraph(int32_t paragraph);
    // Mirrors the rules' state into the controls and repaints the pictures.
    void Mirror();
    void SyncScrollBar();
    void PaintScreen(wxPaintEvent& event);
    void SetPointer(const std::string& zone);
};

}  // namespace devwriters
