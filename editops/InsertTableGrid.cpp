/*
 * Turns pointer places into a table size and that size into a new table. A move over a cell writes
 * its column and row into the two size texts and paints the cells up to it; a click or "apply"
 * then reads the texts, not the blue cells, so a typed size works the same way. Columns and rows
 * count from 1, cell indexes from 0, row by row.
 */
#include "editops/InsertTableGrid.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/StringHelpers.h"
#include "editops/Tables.h"

namespace editops {
namespace {

// Column 3 of row 2 gives 1 * 5 + 3 - 1 = 7; nothing checks the range here.
int CellIndex(int column, int row) {
    return (row - 1) * InsertTableGrid::GridColumns + column - 1;
}

// The leading number of a text, 0 when it has none.
double LeadingValue(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool ReadInt16(const std::string& text, int16_t& value) {
    const std::string t = core::TrimBlanks(text);
    if (t.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    // Rounding and the range check come before the cast, which is undefined for a value that
    // int16_t cannot hold; 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(v);
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        return false;
    value = static_cast<int16_t>(rounded);
    return true;
}

TwipRect InsertTableGrid::CellRect(int index) {
    const int r = index / GridColumns, c = index % GridColumns;
    return {GridOriginX + CellPitch * c, GridOriginY + CellPitch * r, CellSize, CellSize};
}

int InsertTableGrid::CellAt(int32_t x, int32_t y) {
    for (int i = 0; i < GridCellCount; ++i)
        if (CellRect(i).Contains(x, y)) return i;
    return -1;
}

void InsertTableGrid::Load() {
    blue_.fill(false);
    sizeTextsReset_ = false;
    ResetTableSizeTexts();
}

int InsertTableGrid::BlueCount() const {
    int n = 0;
    for (bool b : blue_) n += b ? 1 : 0;
    return n;
}

void InsertTableGrid::ResetTableSizeTexts() {
    columns_ = "3";
    rows_ = "2";
}

void InsertTableGrid::ShowCellSize(int index, int& column, int& row) {
    row = index / GridColumns + 1;
    column = index - (row - 1) * GridColumns + 1;
    if (column < 1 || row < 1) return;
    columns_ = std::to_string(column);
    rows_ = std::to_string(row);
}

void InsertTableGrid::PaintRectangularArea(int colFrom, int colTo, int rowFrom, int rowTo) {
    for (int c = colFrom; c <= colTo; ++c)
        for (int r = rowFrom; r <= rowTo; ++r) blue_[CellIndex(c, r)] = true;
}

void InsertTableGrid::DisPaintRectangularArea(int colFrom, int colTo, int rowFrom, int rowTo) {
    if (colFrom > GridColumns || colTo > GridColumns || rowFrom > GridRows || rowTo > GridRows)
        return;
    for (int c = colFrom; c <= colTo; ++c)
        for (int r = rowFrom; r <= rowTo; ++r) blue_[CellIndex(c, r)] = false;
}

void InsertTableGrid::ClearTableGrid() {
    blue_.fill(false);
}

void InsertTableGrid::MouseMoveOnCell(int index) {
    if (index < 0 || index >= GridCellCount) return;
    sizeTextsReset_ = false;
    int c = 0, r = 0;
    ShowCellSize(index, c, r);
    // For index 7, columns 1 to 3 of rows 1 and 2 turn blue; the next two calls clear what a
    // larger size left to the right and below.
    PaintRectangularArea(1, c, 1, r);
    DisPaintRectangularArea(c + 1, GridColumns, 1, GridRows);
    DisPaintRectangularArea(1, c, r + 1, GridRows);
}

void InsertTableGrid::MouseMoveOnWindow(int32_t x, int32_t y) {
    const bool inside = GridLeft <= x && x <= GridRight && GridTop <= y && y <= GridBottom;
    if (inside) return;
    ClearTableGrid();
    // The texts go back to 3 and 2 once after a visit to a cell, so a size typed afterwards
    // survives further moves over the window.
    if (sizeTextsReset_) return;
    ResetTableSizeTexts();
    sizeTextsReset_ = true;
}

bool InsertTableGrid::MouseUpOnCell(html::Document& doc) {
    int16_t columns = 0, rows = 0;
    if (!ReadInt16(columns_, columns) || !ReadInt16(rows_, rows)) return false;
    return InsertNewTable(doc, columns, rows);
}

bool InsertTableGrid::Apply(html::Document& doc) {
    // A text with no leading number, or one below 1, becomes 1; "3x" passes here but then fails in
    // ReadInt16.
    if (LeadingValue(columns_) < 1) columns_ = "1";
    if (LeadingValue(rows_) < 1) rows_ = "1";
    return MouseUpOnCell(doc);
}

}  // namespace editops
