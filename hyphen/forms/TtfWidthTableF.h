#pragma once
// The width-table maker " Ttf Table Maker": makes the first reader model's
// character-width table from an installed TrueType family (or one dropped on
// the status bar) and previews how wide and high one character is drawn.
#include <wx/spinbutt.h>
#include <wx/wx.h>

#include <string>

#include "hyphen/WidthTableWindow.h"

namespace hyphen {

class TtfWidthTableF : public wxFrame {
  public:
    // The one window of its kind, made on first use; closing drops it.
    static TtfWidthTableF* Show(wxWindow* owner);
    static TtfWidthTableF* Current();

    wxTextCtrl* FileNameT = nullptr;
    wxTextCtrl* TtfFontFamilyT = nullptr;
    wxButton* MakeWidthTableB = nullptr;
    wxStatusBar* Status = nullptr;
    wxChoice* CharSetT = nullptr;
    wxTextCtrl* SizeT = nullptr;
    wxSpinButton* FontSizeChangeB = nullptr;
    wxTextCtrl* sNumT = nullptr;
    wxSpinButton* AnsiNumChangeB = nullptr;
    wxCheckBox* BoldB = nullptr;
    wxCheckBox* ItalicB = nullptr;
    wxButton* PlotB = nullptr;
    wxPanel* PicWprev = nullptr;
    wxTextCtrl* WidthT = nullptr;
    wxTextCtrl* HeightT = nullptr;
    wxTextCtrl* ValAT = nullptr;
    wxTextCtrl* ValBT = nullptr;
    wxTextCtrl* ValCT = nullptr;
    wxTextCtrl* ValABCT = nullptr;
    wxTextCtrl* RealFontNameT = nullptr;

    // "save": makes the table into the folder of FileNameT.
    void MakeWidthTable();
    void UpdateCharPreview();
    // A file dropped on the status bar.
    void LoadDroppedTtfFile(const std::string& path);

  private:
    explicit TtfWidthTableF(wxWindow* owner);
    ~TtfWidthTableF() override;
    wxSizer* BuildTableGroup(wxWindow* panel);
    wxSizer* BuildPreviewGroup(wxWindow* panel);
    wxTextCtrl* NumberBox(wxWindow* panel, const char* value, wxSpinButton*& spin, int upper);
    void StepBox(wxTextCtrl* box, int step, int upper);
    void PaintPreview(wxPaintEvent& event);
    CharPreviewRequest PreviewRequest() const;
    void OnClose(wxCloseEvent& event);

    DroppedTtfFont dropped_;
    // What the preview draws (empty: nothing).
    std::string shownCharacter_;
    wxFont shownFont_;
};

}  // namespace hyphen
