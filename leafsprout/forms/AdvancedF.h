#pragma once
// The advanced image settings window ("Advanced Text Settings"): the
// selection as captured and as the book will show it, with brightness,
// contrast, equalize, grey levels and colours to try.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/scrolbar.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "leafsprout/AdvancedSettings.h"

namespace leafsprout {

class AdvancedF : public wxDialog {
  public:
    explicit AdvancedF(wxWindow* parent);
    ~AdvancedF() override;
    static AdvancedF* Current();

    // The tried values into the window and a new preview.
    void ApplyBrightness(int value);
    void ApplyContrast(int value);
    void Initial();
    void Original();
    void Set();
    // "set" without ending a modal run (the window is closed by its caller).
    void TakeOver();

    wxScrollBar* BrightnessBar() const { return bright_; }
    wxTextCtrl* BrightnessText() const { return brightText_; }
    wxComboBox* Colours() const { return colours_; }

  private:
    void BuildControls();
    AdvancedChoice Choice() const;
    void ShowChoice(const AdvancedChoice& choice);
    void DrawPreview();
    void RedrawPreview(int brightness, int contrast, bool force);
    void ShowValues();
    void PlaceScrollBars();

    wxStaticBitmap* adjusted_ = nullptr;
    wxStaticBitmap* captured_ = nullptr;
    wxScrollBar* bright_ = nullptr;
    wxScrollBar* contrast_ = nullptr;
    wxTextCtrl* brightText_ = nullptr;
    wxTextCtrl* contrastText_ = nullptr;
    wxComboBox* colours_ = nullptr;
    wxCheckBox* grey_ = nullptr;
    wxCheckBox* equalize_ = nullptr;
    bool scrollGuard_ = false;
};

}  // namespace leafsprout
