/*
 * Paints the colour grid and the sunken mark of one cell. Both functions take their rectangles
 * from PaletteCellRect, so the mark fits its cell only when both get the same origin. The mark has
 * to be drawn after the grid, because its inner ring covers the cell's black outline.
 */
#include "pictures/forms/PaletteDraw.h"

#include "pictures/ColorTable.h"

namespace pictures {
namespace {

// The two rings of a sunken edge: the outer one shadow above and left,
// highlight below and right; the inner one dark shadow and light.
struct EdgeRing {
    wxColour TopLeft, BottomRight;
};

void DrawRing(wxDC& dc, const CellRect& r, const EdgeRing& ring) {
    dc.SetPen(wxPen(ring.TopLeft));
    dc.DrawLine(r.Left, r.Bottom - 1, r.Left, r.Top);
    dc.DrawLine(r.Left, r.Top, r.Right - 1, r.Top);
    dc.SetPen(wxPen(ring.BottomRight));
    dc.DrawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    // DrawLine leaves out its end point, so this line runs to Right to fill the bottom right
    // corner pixel.
    dc.DrawLine(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
}

}  // namespace

void DrawPaletteGrid(wxDC& dc, const std::vector<std::string>& colors, GridOrigin origin) {
    dc.SetPen(*wxBLACK_PEN);
    for (int32_t n = 1; n <= PaletteCells; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        // A list shorter than the grid is allowed: the cells past its end count as empty entries.
        const PaletteRgb rgb = EntryRgb(i < colors.size() ? colors[i] : "");
        dc.SetBrush(wxBrush(wxColour(rgb.Red, rgb.Green, rgb.Blue)));
        const CellRect r = PaletteCellRect(n, origin);
        dc.DrawRectangle(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
}

void DrawPaletteMark(wxDC& dc, int32_t cell, GridOrigin origin) {
    if (cell < 1 || cell > PaletteCells) return;
    const CellRect c = PaletteCellRect(cell, origin);
    const CellRect outer{c.Left - 1, c.Top - 1, c.Right + 1, c.Bottom + 1};
    const CellRect inner{c.Left, c.Top, c.Right, c.Bottom};
    DrawRing(dc, outer, {wxColour(128, 128, 128), wxColour(255, 255, 255)});
    DrawRing(dc, inner, {wxColour(64, 64, 64), wxColour(212, 208, 200)});
}

}  // namespace pictures
