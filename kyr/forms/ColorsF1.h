#pragma once
// Kyr's colour table window: a grid of 204 colours of the colour table file;
// a left click passes the cell's colour to the settings window's field that
// the list names.
#include <wx/combobox.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "kyr/SettingsValues.h"

namespace kyr {

// The colour that a text of "#" and six hexadecimal digits names.
wxColour ColourOfText(const std::string& hex);

class ColorsF1 : public wxFrame {
  public:
    static ColorsF1* Show();
    static ColorsF1* Instance();

    wxComboBox* SetColorForB = nullptr;
    const std::vector<CellRect>& Cells() const { return cells_; }
    const std::vector<std::string>& Colours() const { return colours_; }
    int SelectedCell() const { return selected_; }
    // A left click at the point (pixels of the client area).
    void ClickAt(double x, double y);

  private:
    ColorsF1();
    ~ColorsF1() override;
    void ApplyPickedColor();
    void OnPaint(wxPaintEvent& e);

    std::vector<CellRect> cells_;
    std::vector<std::string> colours_;
    int selected_ = 1;
    bool picked_ = false;
};

}  // namespace kyr
