/*
 * Converts between cell numbers, pixel positions and colour codes of the picker grid. Cells count
 * from 1, row by row, which leaves 0 free to mean "no cell".
 */
#include "pictures/PaletteGrid.h"

#include "core/ColorOperation.h"
#include "core/StringHelpers.h"
#include "pictures/ColorTable.h"

namespace pictures {

CellRect PaletteCellRect(int32_t cell, GridOrigin origin) {
    // Cell 14 gives column 1 and row 1, so from origin 0 it spans 16 to 28 both ways.
    const int32_t column = (cell - 1) % PaletteColumns;
    const int32_t row = (cell - 1) / PaletteColumns;
    CellRect r;
    r.Left = origin.Left + 2 + PaletteCellStep * column;
    r.Top = origin.Top + 2 + PaletteCellStep * row;
    r.Right = r.Left + PaletteCellSize;
    r.Bottom = r.Top + PaletteCellSize;
    return r;
}

int32_t PaletteHitTest(int32_t x, int32_t y, GridOrigin origin) {
    for (int32_t n = 1; n <= PaletteCells; ++n) {
        const CellRect r = PaletteCellRect(n, origin);
        if (r.Left < x && x < r.Right && r.Top < y && y < r.Bottom) return n;
    }
    return 0;
}

int32_t FindPaletteCell(const std::string& code) {
    const std::string sought = core::UpperAscii(code);
    const auto& table = DefaultColorTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (sought == table[i]) return static_cast<int32_t>(i) + 1;
    return 0;
}

PaletteRgb EntryRgb(const std::string& entry) {
    const int32_t value = core::HtmlColorToRgbValue(entry);
    PaletteRgb rgb;
    // Red sits in the lowest byte: 0x302010 gives red 0x10, green 0x20 and blue 0x30.
    rgb.Red = static_cast<uint8_t>(value & 0xFF);
    rgb.Green = static_cast<uint8_t>((value >> 8) & 0xFF);
    rgb.Blue = static_cast<uint8_t>((value >> 16) & 0xFF);
    return rgb;
}

}  // namespace pictures
