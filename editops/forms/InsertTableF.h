#pragma once
// " insert table": the 5 x 5 grid that paints the table size under the
// pointer and inserts that table on a click, the typed size with "apply".
// It stays open for more tables until "close"; one at a time.
#include <wx/frame.h>

#include "editops/InsertTableGrid.h"

class wxButton;
class wxPanel;
class wxTextCtrl;

namespace editops {

class InsertTableF : public wxFrame {
  public:
    // Shown at the screen point (the window's top left), owned by `owner`.
    static InsertTableF* Show(wxWindow* owner, const wxPoint& at);
    static InsertTableF* Instance();

    const InsertTableGrid& Grid() const { return grid_; }
    wxPanel* GridPanel() const { return gridPanel_; }
    // The middle of a cell in the grid panel.
    wxPoint CellPoint(int index) const;
    void CloseInsertTableDialog();

  private:
    InsertTableF(wxWindow* owner, const wxPoint& at);
    ~InsertTableF() override;
    void MakeControls();
    void OnPaintGrid(wxPaintEvent& e);
    void OnGridMouse(wxMouseEvent& e);
    void OnGridUp(wxMouseEvent& e);
    void OnWindowMouse(wxMouseEvent& e);
    // The boxes show the grid's texts, and the grid takes what was typed.
    void ShowTexts();
    void TakeTexts();
    void Insert(bool apply);

    InsertTableGrid grid_;
    wxPanel* panel_ = nullptr;
    wxPanel* gridPanel_ = nullptr;
    wxTextCtrl* ColumnsT = nullptr;
    wxTextCtrl* RowsT = nullptr;
    wxButton* ApplayB = nullptr;
    wxButton* CloseB = nullptr;
};

}  // namespace editops
