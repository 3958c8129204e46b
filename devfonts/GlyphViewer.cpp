/*
 * Draws the glyph strip of the loaded Palm font and one glyph enlarged from it by position, and
 * keeps both in step with a scroll bar. ShowLoadedFont must run after each font load, since it
 * takes the scroll range and the canvas from the shared DeviceFonts() state. Clicks choose a glyph
 * by strip position, while scroll changes arrive at ScrollChanged, which tells a step, a page and
 * a free move apart by the distance from the previous value. Moves made by the viewer itself come
 * back through the same handler before the call that made them returns.
 */
#include "devfonts/GlyphViewer.h"

#include <algorithm>
#include <cmath>

#include "devfonts/DeviceFontHelpers.h"
#include "devfonts/DeviceFontState.h"

namespace devfonts {
namespace {

const DeviceFontState& Font() {
    return DeviceFonts();
}
// Codes outside the table have width 0, so drawing code -1 paints no glyph columns.
int Width(int code) {
    return code >= 0 && code < 257 ? Font().GlyphWidthTable[static_cast<size_t>(code)] : 0;
}
int Location(int code) {
    return code >= 0 && code < 258 ? Font().GlyphLocationTable[static_cast<size_t>(code)] : 0;
}
// The bounds are tested here because the grid's At does no check of its own.
bool Ink(int x, int y) {
    const FontPixelGrid& g = Font().Pixels;
    return x >= 0 && x < g.Width && y >= 0 && y < g.Height && g.At(x, y);
}

}  // namespace

void PixelBuffer::Reset(int width, int height, uint32_t colour) {
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    Pixels.assign(static_cast<size_t>(Width) * Height, colour);
}

void PixelBuffer::Set(int x, int y, uint32_t colour) {
    // Points outside are dropped, which lets a glyph partly out of view be drawn without clipping
    // by the caller.
    if (x >= 0 && x < Width && y >= 0 && y < Height)
        Pixels[static_cast<size_t>(y) * Width + x] = colour;
}

void ScrollBarModel::SetValue(int value) {
    // The inner max keeps the clamp's bounds in order should Maximum be negative.
    Value = std::clamp(value, 0, std::max(Maximum, 0));
    // Raised even when the value stays the same; the page move in ScrollChanged depends on that.
    if (OnChange) OnChange();
}

GlyphViewer::GlyphViewer(int twipsPerPixel) : k_(twipsPerPixel > 0 ? twipsPerPixel : 15) {
    // The handler captures this, so the viewer must stay at the address where it was built.
    Scroll.OnChange = [this] { ScrollChanged(); };
    StripView.Reset(StripViewWidth, StripViewHeight, White);
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, Silver);
}

void GlyphViewer::ShowLoadedFont() {
    const PalmFontHeader& h = Font().Header;
    const int w = Font().Pixels.Width;
    // Scroll units are pixels times k_. With a strip 1000 wide, a last glyph of 6 and k_ 15, the
    // range is (1000 - 546 + 6) * 15 = 6900.
    const double range = static_cast<double>(w - StripViewWidth + Width(h.LastChar())) * k_;
    Scroll.Maximum = range <= 32000 ? std::max(Round(range), 0) : 32000;
    // Beyond 32000 units Factor stretches each unit: a range of 36900 gives about 1.153, and
    // OffsetOf(32000) still reaches pixel 2460.
    Factor = range <= 32000 ? 1.0f : static_cast<float>(range / 32000);
    // Set directly, without raising a change, so previousValue_ and StripOffset are brought to 0
    // by hand below.
    Scroll.Value = 0;
    Scroll.SmallChange = 1;
    Scroll.LargeChange = 3;
    previousValue_ = 0;
    StripOffset = 0;
    CurrentGlyph = h.FirstChar();
    DrawFontStrip();
    HighlightGlyphInStrip(CurrentGlyph);
    ShowGlyph(CurrentGlyph);
}

void GlyphViewer::DrawFontStrip() {
    const int height = Font().Header.Height();
    // Halves go to even: a height of 11 gives 10.5 and so row 10. The highlight uses the same
    // formula, which keeps it on the same rows.
    const int y = Round((StripViewHeight - height) / 2.0);
    Canvas.Reset(Font().Pixels.Width, StripViewHeight, White);
    for (int x = 0; x < Font().Pixels.Width; ++x)
        for (int row = 0; row < height; ++row)
            if (Ink(x, row)) Canvas.Set(x, y + row, Black);
    CopyCanvas();
}

void GlyphViewer::CopyCanvas() {
    StripView.Reset(StripViewWidth, StripViewHeight, White);
    const int offset = Round(StripOffset);
    for (int y = 0; y < std::min(Canvas.Height, StripViewHeight); ++y)
        for (int x = 0; x < StripViewWidth; ++x)
            if (x + offset >= 0 && x + offset < Canvas.Width)
                StripView.Set(x, y, Canvas.At(x + offset, y));
}

void GlyphViewer::HighlightGlyphInStrip(int code) {
    // Copying the canvas again wipes the previous highlight before the new one is painted in
    // inverse colours.
    CopyCanvas();
    const int w = Width(code), s = Location(code), height = Font().Header.Height();
    const int x0 = Round(s - StripOffset), y = Round((StripViewHeight - height) / 2.0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < w; ++column)
            StripView.Set(x0 + column, y + row, Ink(s + column, row) ? White : DarkBlue);
}

void GlyphViewer::ShowGlyph(int code) {
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, Silver);
    const int w = Width(code), height = Font().Header.Height(), s = Location(code);
    const int x = Round((GlyphViewWidth - w) / 2.0), y = Round((GlyphViewHeight - height) / 2.0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < w; ++column)
            GlyphView.Set(x + column, y + row, Ink(s + column, row) ? Black : White);
    const PalmFontHeader& h = Font().Header;
    SymASCIINum = "symbol # " + std::to_string(code);
    SymbSize = "width=" + std::to_string(w) + ", height=" + std::to_string(height);
    FontChars = "first char=" + std::to_string(h.FirstChar()) +
                ", last char=" + std::to_string(h.LastChar());
}

// Takes the first code whose right edge, the next code's location, reaches stripX. With edges at
// 100 and 106, position 103 falls to the glyph between them, and position 106 still does.
void GlyphViewer::SelectGlyphAtPosition(int stripX) {
    int code = -1;
    for (int c = 0; c <= 256; ++c)
        if (Location(c + 1) >= stripX) {
            code = c;
            break;
        }
    const PalmFontHeader& h = Font().Header;
    // LastChar() + 1 is accepted as the missing-symbol glyph; -1, when no edge reaches the
    // position, is refused here too.
    if (code < h.FirstChar() || code > h.LastChar() + 1) return;
    ShowGlyph(code);
    HighlightGlyphInStrip(code);
    CurrentGlyph = code;
}

int GlyphViewer::FindFirstVisibleGlyph() const {
    // At offset 0 the search can stop at code 0 at once, which is answered with the font's first
    // character.
    for (int c = 0; c <= 256; ++c)
        if (Location(c + 1) >= StripOffset) return c == 0 ? Font().Header.FirstChar() : c;
    return -1;
}

void GlyphViewer::SelectFirstVisibleGlyph() {
    CurrentGlyph = FindFirstVisibleGlyph();
    HighlightGlyphInStrip(CurrentGlyph);
    ShowGlyph(CurrentGlyph);
}

void GlyphViewer::MoveScroll(double by) {
    // Tells the nested ScrollChanged to keep the glyph already chosen instead of selecting the
    // first visible one.
    stepFlag_ = true;
    Scroll.SetValue(Round(Scroll.Value + by));
}

void GlyphViewer::ShowNextGlyph() {
    if (CurrentGlyph == -1) CurrentGlyph = FindFirstVisibleGlyph();
    if (CurrentGlyph >= Font().Header.LastChar() + 1) return;
    ++CurrentGlyph;
    // Scrolls once the new glyph starts within 10 pixels of the right edge or beyond it. A width
    // of 6 with k_ 15 and Factor 1 moves the bar 90 units, which is 6 pixels.
    if (StripViewWidth - 10 + StripOffset <= Location(CurrentGlyph))
        MoveScroll(static_cast<double>(Width(CurrentGlyph)) * k_ / Factor);
    HighlightGlyphInStrip(CurrentGlyph);
    ShowGlyph(CurrentGlyph);
}

void GlyphViewer::ShowPreviousGlyph() {
    if (CurrentGlyph <= Font().Header.FirstChar()) return;
    --CurrentGlyph;
    if (StripOffset + 10 >= Location(CurrentGlyph))
        MoveScroll(-static_cast<double>(Width(CurrentGlyph)) * k_ / Factor);
    HighlightGlyphInStrip(CurrentGlyph);
    ShowGlyph(CurrentGlyph);
}

void GlyphViewer::Click(int x) {
    // The view's x becomes a strip position by adding the scrolled offset.
    if (Font().CurrentFontKind != "Mobi") SelectGlyphAtPosition(x + Round(StripOffset));
}

void GlyphViewer::ScrollDragged() {
    GlyphView.Reset(GlyphViewWidth, GlyphViewHeight, Silver);
    SymASCIINum.clear(), SymbSize.clear(), FontChars.clear();
    // previousValue_ is left alone, so the next ScrollChanged measures its distance from before
    // the drag.
    StripOffset = OffsetOf(Scroll.Value);
    CopyCanvas();
}

void GlyphViewer::ScrollChanged() {
    const int value = Scroll.Value, d = value - previousValue_;
    if (d == Scroll.SmallChange || d == -Scroll.SmallChange) {
        previousValue_ = value;  // before the step, whose own move is nested
        StripOffset = OffsetOf(value);
        if (d > 0)
            ShowNextGlyph();
        else
            ShowPreviousGlyph();
        return;
    }
    if (d == Scroll.LargeChange || d == -Scroll.LargeChange) {
        const double half = StripViewWidth * 0.5 * k_ / Factor;
        // The bar has already moved by LargeChange, so a page from 0 goes to 3 + 4095 = 4098 with
        // k_ 15 and Factor 1.
        int next = Round(d > 0 ? std::min<double>(value + half, Scroll.Maximum) : value - half);
        if (next <= 0) next = 0;
        // Stored before SetValue so that the nested change sees a distance of 0 and takes the
        // free-move path below instead of paging again.
        previousValue_ = next;
        Scroll.Value = next;
        StripOffset = OffsetOf(next);
        // The page move's own change: the first visible glyph becomes current.
        Scroll.SetValue(next);
        return;
    }
    StripOffset = OffsetOf(value);
    CopyCanvas();
    previousValue_ = value;
    // The flag covers a single change and is cleared by it.
    if (stepFlag_)
        stepFlag_ = false;
    else
        SelectFirstVisibleGlyph();
    if (CurrentGlyph >= 0) HighlightGlyphInStrip(CurrentGlyph);
}

}  // namespace devfonts
