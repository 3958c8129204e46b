/*
 * Draws the loaded font's glyphs once into WholeStrip, then copies a view-sized window of it each
 * time the offset or the highlight changes. ShowLoadedFont comes first: it sets the range, factor
 * and offset that painting and picking read. Glyph positions are pixel columns of the strip, while
 * the scroll bar counts twips divided by Factor. The free functions hold that arithmetic and need
 * no strip object.
 */
#include "devwriters/EbmGlyphStrip.h"

#include <algorithm>
#include <cmath>

#include "devwriters/EbmFonts.h"

namespace devwriters {
namespace {

constexpr double EbmMaxScrollTwips = 32000;
constexpr uint32_t EbmViewBackground = 0xC0C0C0;

// Halves go to the even neighbour in the default rounding mode: 12.5 and 11.5 both give 12.
int EbmRound(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace

// With 4000 columns, a 546 pixel view, a last width of 6 and 15 twips per pixel, r is 60000 - 8100
// = 51900. That passes 32000, so Maximum is 32000 and Factor about 1.62. A negative r, from a
// strip narrower than the view, gives Maximum 0.
EbmStripRange StripScrollRange(int stripWidth, int viewWidth, int lastWidth, float twipsPerPixel) {
    const double r = static_cast<double>(stripWidth) * twipsPerPixel -
                     static_cast<double>(viewWidth - lastWidth) * twipsPerPixel;
    if (r <= EbmMaxScrollTwips) return {std::max(EbmRound(r), 0), 1.0f};
    return {static_cast<int>(EbmMaxScrollTwips), static_cast<float>(r / EbmMaxScrollTwips)};
}

int GlyphAtStripX(const std::array<int32_t, 257>& stripX, double x) {
    for (int i = 0; i < 256; ++i)
        if (stripX[static_cast<size_t>(i) + 1] >= x) return i;
    return -1;
}

// A glyph ending exactly at the offset matches: with StripX 0, 5, 9 an offset of 5 gives code 0
// and an offset of 7 gives code 1.
int FirstVisibleGlyph(const std::array<int32_t, 257>& stripX, double offset) {
    for (int i = 0; i < 255; ++i)
        if (stripX[static_cast<size_t>(i) + 1] >= offset) return i;
    return 0;
}

// With StripX 0, 5, 9, offset 7, value 105, 15 twips and factor 1, the first glyph starts at 5, so
// the value becomes 105 - 30 = 75, which is column 5.
int SnappedScrollValue(const std::array<int32_t, 257>& stripX, double offset, int value,
                       float twipsPerPixel, float factor) {
    const int first = FirstVisibleGlyph(stripX, offset);
    const double d = stripX[static_cast<size_t>(first)] - offset;
    return static_cast<int>(std::nearbyint(value + d * twipsPerPixel / factor));
}

EbmGlyphStrip::EbmGlyphStrip(float twipsPerPixel) : k_(twipsPerPixel > 0 ? twipsPerPixel : 15) {
    StripView.Reset(StripViewWidth, StripViewHeight, Paper);
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, EbmViewBackground);
}

int EbmGlyphStrip::StripTop() const {
    return EbmRound((StripViewHeight - (tables_ ? tables_->GlyphHeight : 0)) / 2.0);
}

// Keeps a pointer to the tables, not a copy: they must outlive their use here, until Clear or the
// next font. The pointer is set before StripTop, which centres by the glyph height.
void EbmGlyphStrip::ShowLoadedFont(const EbmFontTables& tables) {
    tables_ = &tables;
    const EbmStripRange range =
        StripScrollRange(tables.StripWidth, StripViewWidth, tables.Widths[255], k_);
    Scroll.Maximum = range.Maximum;
    Factor = range.Factor;
    Scroll.Value = 0;
    Scroll.SmallChange = 1;
    Scroll.LargeChange = 3;
    ScrollOffset = 0;
    SelectedCode = 0;
    RememberedValue = 0;
    // The extra width of code 255 matches StripScrollRange: at the maximum the view's right edge
    // falls on this picture's right edge.
    WholeStrip.Reset(tables.StripWidth + tables.Widths[255], StripViewHeight, Paper);
    const int top = StripTop();
    for (int y = 0; y < tables.GlyphHeight; ++y)
        for (int x = 0; x < tables.StripWidth; ++x)
            if (tables.StripInk(x, y)) WholeStrip.Set(x, top + y, Ink);
    PaintStripView();
    HighlightGlyph(0);
}

void EbmGlyphStrip::Clear() {
    tables_ = nullptr;
    WholeStrip = devfonts::PixelBuffer();
    StripView.Reset(StripViewWidth, StripViewHeight, Paper);
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, EbmViewBackground);
    SymASCIINum.clear();
    SymbSize.clear();
    SelectedCode = -1;
    Scroll.Value = Scroll.Maximum = 0;
    RememberedValue = 0;
    ScrollOffset = 0;
    Factor = 1;
}

void EbmGlyphStrip::PaintStripView() {
    StripView.Reset(StripViewWidth, StripViewHeight, Paper);
    const int offset = EbmRound(ScrollOffset);
    for (int y = 0; y < std::min(WholeStrip.Height, StripViewHeight); ++y)
        for (int x = 0; x < StripViewWidth; ++x)
            if (x + offset >= 0 && x + offset < WholeStrip.Width)
                StripView.Set(x, y, WholeStrip.At(x + offset, y));
}

// Repainting first wipes the previous highlight. SelectedCode is left to the caller.
void EbmGlyphStrip::HighlightGlyph(int code) {
    if (!tables_ || code < 0 || code > 255) return;
    PaintStripView();
    const int x0 = EbmRound(tables_->StripX[static_cast<size_t>(code)] - ScrollOffset);
    const int y0 = StripTop(), x1 = tables_->StripX[static_cast<size_t>(code)];
    for (int y = 0; y < tables_->GlyphHeight; ++y)
        for (int x = 0; x < tables_->Widths[static_cast<size_t>(code)]; ++x)
            StripView.Set(x0 + x, y0 + y, tables_->StripInk(x1 + x, y) ? Paper : Magenta);
    DrawEnlargedGlyph(code);
}

void EbmGlyphStrip::DrawEnlargedGlyph(int code) {
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, EbmViewBackground);
    if (!tables_ || code < 0 || code > 255) return;
    const int w = tables_->Widths[static_cast<size_t>(code)], h = tables_->GlyphHeight;
    // The view is 160 / 5 = 32 cells wide, so a glyph 7 wide starts at cell 12, pixel 60.
    const int x0 = EbmRound((GlyphViewWidth / CellSize - w) / 2.0);
    const int y0 = EbmRound((GlyphViewHeight / CellSize - h) / 2.0);
    const int x1 = tables_->StripX[static_cast<size_t>(code)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t colour = tables_->StripInk(x1 + x, y) ? Ink : Paper;
            for (int dy = 0; dy < CellSize; ++dy)
                for (int dx = 0; dx < CellSize; ++dx)
                    GlyphView.Set((x0 + x) * CellSize + dx, (y0 + y) * CellSize + dy, colour);
        }
    SymASCIINum = "ASCII=" + std::to_string(code);
    SymbSize = "width=" + std::to_string(w) + ", height=" + std::to_string(h);
}

// A column beyond the strip keeps the current pick.
void EbmGlyphStrip::SelectGlyphAtStripX(double x) {
    if (!tables_) return;
    const int code = GlyphAtStripX(tables_->StripX, x);
    if (code < 0) return;
    HighlightGlyph(code);
    SelectedCode = code;
}

int EbmGlyphStrip::GetFirstVisibleGlyph() const {
    return tables_ ? FirstVisibleGlyph(tables_->StripX, ScrollOffset) : 0;
}

void EbmGlyphStrip::SnapStripToGlyph() {
    if (!tables_) return;
    // SetValue goes through the change handler, which recomputes ScrollOffset; a plain assignment
    // to Value would leave the offset behind.
    Scroll.SetValue(SnappedScrollValue(tables_->StripX, ScrollOffset, Scroll.Value, k_, Factor));
}

}  // namespace devwriters
