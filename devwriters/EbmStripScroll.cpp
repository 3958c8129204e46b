/*
 * Turns scroll bar and mouse events into movements of the glyph strip that end on a glyph's edge.
 * User events assign Scroll.Value directly, while SetValue and the strip's snap go through
 * OnChange to ValueSetByProgram, which updates the offset and repaints. The flags PageJumpDone and
 * ArrowStepDone tell that handler which highlight to draw, and it clears the one it acts on.
 */
#include "devwriters/EbmStripScroll.h"

#include <algorithm>
#include <cmath>

#include "devwriters/EbmFonts.h"

namespace devwriters {

// The handler captures this, so the scroller must stay at its address while the scroll bar can
// still raise changes.
EbmStripScroller::EbmStripScroller(EbmGlyphStrip& strip) : strip_(strip) {
    strip_.Scroll.OnChange = [this] { ValueSetByProgram(); };
}

// A value set by the program raises the change only when it differs.
void EbmStripScroller::SetValue(double value) {
    const int v =
        std::clamp(static_cast<int>(std::nearbyint(value)), 0, std::max(strip_.Scroll.Maximum, 0));
    if (v != strip_.Scroll.Value) strip_.Scroll.SetValue(v);
}

// Turns the value back into a strip column: 16000 at 15 twips per pixel and factor 1.5 is column
// 1600.
void EbmStripScroller::FollowValue() {
    strip_.RememberedValue = strip_.Scroll.Value;
    strip_.ScrollOffset =
        static_cast<float>(strip_.Scroll.Value) / strip_.TwipsPerPixel() * strip_.Factor;
}

void EbmStripScroller::ValueSetByProgram() {
    FollowValue();
    strip_.PaintStripView();
    if (PageJumpDone) {
        PageJumpDone = false;
        // After a snap the offset lies on a glyph's left edge, where FirstVisibleGlyph reports the
        // glyph that ends there; adding 1 picks the one that starts there.
        strip_.HighlightGlyph(FirstVisible() + 1);
    } else if (ArrowStepDone) {
        ArrowStepDone = false;
    } else {
        strip_.HighlightGlyph(FirstVisible());
    }
}

void EbmStripScroller::ArrowClicked(int direction) {
    if (!strip_.HasFont()) return;
    const int v = std::clamp(strip_.Scroll.Value + direction * strip_.Scroll.SmallChange, 0,
                             std::max(strip_.Scroll.Maximum, 0));
    if (v == strip_.Scroll.Value) return;  // the bar did not move: no change
    strip_.Scroll.Value = v;
    if (direction > 0)
        SelectNextGlyph();
    else
        SelectPreviousGlyph();
    // Needed even after a glyph step, which may return early or leave the value as it is, so that
    // no change is raised.
    FollowValue();
}

void EbmStripScroller::PageClicked(int direction) {
    if (!strip_.HasFont()) return;
    const int v = std::clamp(strip_.Scroll.Value + direction * strip_.Scroll.LargeChange, 0,
                             std::max(strip_.Scroll.Maximum, 0));
    if (v == strip_.Scroll.Value) return;
    strip_.Scroll.Value = v;
    // Half a view in scroll values: 273 pixels at 15 twips and factor 1 are 4095.
    const double half =
        EbmGlyphStrip::StripViewWidth * 0.5 * strip_.TwipsPerPixel() / strip_.Factor;
    const int old = v;
    double target = direction > 0 ? std::min<double>(v + half, strip_.Scroll.Maximum) : v - half;
    if (direction < 0 && target <= 0) {
        target = 0;
        strip_.HighlightGlyph(FirstVisible() + 1);
    }
    SetValue(target);
    FollowValue();
    // Set after the jump and before the snap, so that the change raised by the snap highlights the
    // snapped glyph.
    PageJumpDone = true;
    if (direction < 0 || old > strip_.Tables()->Widths[0]) strip_.SnapStripToGlyph();
    // No pick remains, so the next arrow click starts from the first visible glyph.
    strip_.SelectedCode = -1;
}

void EbmStripScroller::BoxDragged(int value) {
    if (!strip_.HasFont()) return;
    Retaining = false;
    strip_.SelectedCode = -1;
    strip_.Scroll.Value = std::clamp(value, 0, std::max(strip_.Scroll.Maximum, 0));
    // The direct assignment above raises no change, so the offset is computed here; the strip is
    // painted without a highlight during the drag.
    strip_.ScrollOffset =
        static_cast<float>(strip_.Scroll.Value) / strip_.TwipsPerPixel() * strip_.Factor;
    strip_.PaintStripView();
    ThumbDragged = true;
}

void EbmStripScroller::BoxReleased() {
    if (!ThumbDragged) return;
    Retaining = true;
    ThumbDragged = false;
    PageJumpDone = true;
    strip_.SnapStripToGlyph();
    strip_.SelectedCode = -1;
}

void EbmStripScroller::MouseDown(int x) {
    strip_.SelectGlyphAtStripX(strip_.ScrollOffset + x);
}

void EbmStripScroller::SelectNextGlyph() {
    int& code = strip_.SelectedCode;
    if (code < 0) code = FirstVisible() + 1;
    if (code >= 255) return;
    ++code;
    // Set before SetValue, so that the handler leaves the highlight to this method.
    ArrowStepDone = true;
    const double v =
        strip_.Tables()->StripX[static_cast<size_t>(code)] * strip_.TwipsPerPixel() / strip_.Factor;
    // Stopping one short of the maximum keeps the right arrow working: at the maximum itself
    // ArrowClicked would see no movement and drop the click, though later glyphs remain to be
    // picked.
    SetValue(v >= strip_.Scroll.Maximum ? strip_.Scroll.Maximum - 1 : v);
    strip_.HighlightGlyph(code);
}

void EbmStripScroller::SelectPreviousGlyph() {
    int& code = strip_.SelectedCode;
    if (code < 0) code = FirstVisible() + 1;
    if (code <= 0) return;
    --code;
    const auto& x = strip_.Tables()->StripX;
    SetValue(x[static_cast<size_t>(code) + 1] <= 0
                 ? 0.0
                 : x[static_cast<size_t>(code)] * strip_.TwipsPerPixel() / strip_.Factor);
    ArrowStepDone = true;
    // Comes last, to replace the highlight the change handler may have drawn.
    strip_.HighlightGlyph(code);
}

}  // namespace devwriters
