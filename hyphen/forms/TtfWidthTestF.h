#pragma once
// The " TTF Font Viewer": draws one character of an installed font, measures
// how wide it is drawn on an offscreen surface, and shows that beside the
// advance and ABC widths the font reports; it steps or scans through the
// codes and saves a 257-byte width table with a listing.
#include <wx/timer.h>
#include <wx/wx.h>

#include <string>

#include "hyphen/SymbolViewer.h"

namespace hyphen {

class TtfWidthTestF : public wxFrame {
  public:
    // The one window of its kind, made on first use; closing drops it.
    static TtfWidthTestF* Show(wxWindow* owner);
    static TtfWidthTestF* Current();

    wxComboBox* FontNameT = nullptr;
    wxComboBox* FontSizeT = nullptr;
    wxComboBox* FontBoldL = nullptr;
    wxComboBox* FontItalicL = nullptr;
    wxComboBox* CpL = nullptr;
    wxTextCtrl* SymNumT = nullptr;
    wxPanel* SymPic = nullptr;
    wxTextCtrl* SymWidthT = nullptr;
    wxTextCtrl* SymHeightT = nullptr;
    wxTextCtrl* CEwidthT = nullptr;
    wxTextCtrl* www = nullptr;
    wxTextCtrl* SymAApiT = nullptr;
    wxTextCtrl* SymBApiT = nullptr;
    wxTextCtrl* SymCApiT = nullptr;
    wxTextCtrl* SymWidthApiT = nullptr;
    wxCheckBox* ShowBorderB = nullptr;
    wxCheckBox* DefaultCpB = nullptr;
    wxButton* BackB = nullptr;
    wxButton* ForwardB = nullptr;
    wxButton* RefreshB = nullptr;
    wxComboBox* ScanDirL = nullptr;
    wxTextCtrl* DelayT = nullptr;
    wxButton* AutoScanB = nullptr;
    wxButton* SaveTableB = nullptr;
    wxTextCtrl* OutputFileT = nullptr;
    wxStaticText* SaveResultT = nullptr;
    wxTimer TimerNewParams;
    wxTimer TimerAutoScan;
    wxTimer TimerDc;

    const SymbolViewer& Viewer() const { return viewer_; }
    void ApplyViewParameters(bool readNumber);
    void ShowSymbol(const std::string& direction, bool keepPosition, bool advance);
    // The drawn width of a code in the view font, measured offscreen.
    int32_t MeasureDrawnWidth(int32_t code) const;
    void SaveWidthTable();

  private:
    explicit TtfWidthTestF(wxWindow* owner);
    ~TtfWidthTestF() override;
    wxSizer* BuildFontBoxes(wxWindow* panel);
    wxSizer* BuildValueBoxes(wxWindow* panel);
    wxSizer* BuildScanBoxes(wxWindow* panel);
    void BindEvents();
    void ApplyFontToBoxes();
    void ShowAbcWidths();
    void CaptureTick();
    void ScanTick();
    void ToggleScan();
    void PaintSymbol(wxPaintEvent& event);
    std::string CodePage() const;
    wxFont ViewFont() const;
    void OnClose(wxCloseEvent& event);

    SymbolViewer viewer_;
    std::string viewFontName_ = "Vellumin-Th";
    float viewFontSize_ = 16;
    bool viewFontBold_ = false, viewFontItalic_ = false;
    bool closing_ = false;
    bool saving_ = false;
};

}  // namespace hyphen
