#pragma once
// The geometry of the colour grid shared by the colour pickers: 17 rows of 12
// cells of 12 x 12 pixels with 2-pixel gaps, below or beside the window's own
// controls at a caller-given origin.
#include <cstdint>
#include <string>

namespace pictures {

inline constexpr int32_t PaletteColumns = 12;
inline constexpr int32_t PaletteCellStep = 14;
inline constexpr int32_t PaletteCellSize = 12;

// Device pixels; Right and Bottom lie one past the cell.
struct CellRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct GridOrigin {
    int32_t Left = 0, Top = 0;
};

// Cell n (1 to 204).
CellRect PaletteCellRect(int32_t cell, GridOrigin origin);
// The first cell whose inside (strictly between its edges) holds the point,
// or 0: the left and top outline pixels and the gaps miss.
int32_t PaletteHitTest(int32_t x, int32_t y, GridOrigin origin);
// The cell whose built-in code is `code` (upper-cased first; the first of
// the built-in list, so always a shown cell), 0 when none.
int32_t FindPaletteCell(const std::string& code);
// The drawing colour of an entry as wx wants it: red, green, blue.
struct PaletteRgb {
    uint8_t Red = 0, Green = 0, Blue = 0;
};
PaletteRgb EntryRgb(const std::string& entry);

}  // namespace pictures
