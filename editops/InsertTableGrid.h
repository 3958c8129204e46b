#pragma once
// The logic of the insert-table window: a 5 x 5 grid whose cells turn blue
// from the top left to the cell under the pointer, the table size shown as
// columns and rows, and the table of that size (or of the typed one)
// inserted after the first selected element. Places are twips of the
// window's client area, as the window is laid out.
#include <array>
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace editops {

struct TwipRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int32_t x, int32_t y) const {
        return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
    }
};

// A text as a 16-bit whole number the way the window reads its boxes: the
// whole text a number (blanks around allowed), a fraction rounded to the
// even number; false for anything else or a value out of range.
bool ReadInt16(const std::string& text, int16_t& value);

class InsertTableGrid {
  public:
    static constexpr int GridColumns = 5, GridRows = 5, GridCellCount = GridColumns * GridRows;
    static constexpr int32_t CellPitch = 300, CellSize = 285, GridOriginX = 90, GridOriginY = 60;
    // The grid's rectangle, gaps between the cells included.
    static constexpr int32_t GridLeft = GridOriginX,
                             GridRight = GridOriginX + (GridColumns - 1) * CellPitch + CellSize,
                             GridTop = GridOriginY,
                             GridBottom = GridOriginY + (GridRows - 1) * CellPitch + CellSize;
    static TwipRect CellRect(int index);
    // The cell at a point, -1 in the gaps and outside.
    static int CellAt(int32_t x, int32_t y);

    InsertTableGrid() { Load(); }
    void Load();

    bool Blue(int index) const { return index >= 0 && index < GridCellCount && blue_[index]; }
    int BlueCount() const;
    const std::string& ColumnsText() const { return columns_; }
    const std::string& RowsText() const { return rows_; }
    void SetColumnsText(const std::string& text) { columns_ = text; }
    void SetRowsText(const std::string& text) { rows_ = text; }
    bool SizeTextsReset() const { return sizeTextsReset_; }

    // The pointer over a cell, over the window elsewhere (twips), over a box.
    void MouseMoveOnCell(int index);
    void MouseMoveOnWindow(int32_t x, int32_t y);
    void ClearTableGrid();
    // A click on a cell and "apply": the table of the size shown goes into
    // the book; false when nothing was inserted.
    bool MouseUpOnCell(html::Document& doc);
    bool Apply(html::Document& doc);

    void ResetTableSizeTexts();
    void ShowCellSize(int index, int& column, int& row);
    void PaintRectangularArea(int colFrom, int colTo, int rowFrom, int rowTo);
    void DisPaintRectangularArea(int colFrom, int colTo, int rowFrom, int rowTo);

  private:
    std::array<bool, GridCellCount> blue_{};
    std::string columns_, rows_;
    bool sizeTextsReset_ = false;
};

}  // namespace editops
