#pragma once
// " Set Colors": the colour table as a grid; a left click on a cell marks it
// and gives its colour at once to the target the list names (the book's text
// or background, the selected text only when there is a selection, the
// reading progress bar in reader mode, or the citation document). Modeless,
// one at a time.
#include <wx/frame.h>

#include <string>
#include <vector>

#include "pictures/PaletteGrid.h"

class wxButton;
class wxComboBox;
class wxPanel;

namespace pictures {

class ColorsF1 : public wxFrame {
  public:
    // Beside `owner` when there is room on the screen.
    static ColorsF1* Show(wxWindow* owner);
    static ColorsF1* Instance();

    std::string TargetText() const;
    void SetTargetText(const std::string& text);
    int32_t SelectedCell() const { return selectedCell_; }
    GridOrigin Origin() const { return origin_; }
    wxPanel* Surface() const { return panel_; }

  private:
    explicit ColorsF1(wxWindow* owner);
    ~ColorsF1() override;
    void MakeControls();
    void PlaceBeside(wxWindow* owner);
    void OnPaint(wxPaintEvent& e);
    void OnMouseDown(wxMouseEvent& e);
    void OnClose(wxCloseEvent& e);

    wxPanel* panel_ = nullptr;
    wxComboBox* SetColorForB = nullptr;
    wxButton* HelpB = nullptr;
    std::vector<std::string> tableColors_;
    GridOrigin origin_;
    int32_t selectedCell_ = 1;
    bool marked_ = false;
};

}  // namespace pictures
