#pragma once
// "MS Reader canvas color": the 204 cells of the colour table; a left click
// inside a cell marks it and makes its colour the cover's canvas colour,
// redrawn in the cover preview at once. Modeless, one at a time.
#include <wx/wx.h>

#include <string>
#include <vector>

namespace palmlit {

class LitColorsF : public wxFrame {
  public:
    static LitColorsF* Show(wxWindow* owner);
    static LitColorsF* Current();

    // The grid's surface and what a click at the pixel does there.
    wxPanel* Surface() const { return panel_; }
    void ClickAt(int x, int y);
    int SelectedCell() const { return selectedCell_; }
    const std::vector<std::string>& CellColors() const { return cellColors_; }

  private:
    explicit LitColorsF(wxWindow* owner);
    ~LitColorsF() override;
    void OnPaint(wxPaintEvent& event);

    wxPanel* panel_ = nullptr;
    std::vector<std::string> cellColors_;
    int selectedCell_ = 1;
    bool marked_ = false;
};

}  // namespace palmlit
