/*
 * Works out where a dialog must go so that it no longer covers the selected text. The selection's
 * box is first turned from pixels into screen twips, then tested against the dialog, and only an
 * overlap leads to a choice between the places above and below it.
 */
#include "cleaner/DialogPlacement.h"

#include <algorithm>
#include <cmath>

namespace cleaner {

namespace {

constexpr double MarginXPixels = 5, MarginYPixels = 10, LowestTopPixels = 1;

// The vertical margin widens the test and the horizontal one narrows it: a dialog close above or
// below counts as covering, a slight overlap at the sides does not.
bool Covers(const TwipsBox& d, const TwipsBox& s, double mx, double my) {
    return s.Top <= d.Bottom() + my && d.Top - my <= s.Bottom() && d.Left + mx <= s.Right() &&
           s.Left <= d.Right() - mx;
}

}  // namespace

TwipsBox SelectionScreenBox(const PlacementMetrics& m) {
    TwipsBox s;
    s.Top = m.ViewTop + m.CaptionAllowance +
            (m.RangeOffsetTop + m.BodyClientTop) * m.TwipsPerPixelY +
            (m.MenuBarShown ? m.MenuAllowance : 0);
    const double statusTop = m.Main.Top + m.Main.Height - m.StatusBarHeight;
    s.Height = std::min(s.Top + m.RangeHeight * m.TwipsPerPixelY, statusTop) - s.Top;
    s.Left = m.ViewLeft + (m.RangeLeft + m.BodyClientLeft) * m.TwipsPerPixelX;
    s.Width = std::min(s.Left + m.RangeWidth * m.TwipsPerPixelX, m.Main.Right()) - s.Left;
    return s;
}

std::optional<double> DialogTopAwayFromSelection(const PlacementMetrics& m) {
    const TwipsBox& d = m.Dialog;
    const TwipsBox s = SelectionScreenBox(m);
    const double my = MarginYPixels * m.TwipsPerPixelY, mx = MarginXPixels * m.TwipsPerPixelX;
    if (!Covers(d, s, mx, my)) return std::nullopt;
    const double lowest = LowestTopPixels * m.TwipsPerPixelY;
    // A position beyond any screen marks a side without room.
    const double never = 5 * m.ScreenHeight;
    double above = s.Top - (d.Height + my);
    if (above < lowest) above = never;
    double below = s.Bottom() + my;
    if (below < lowest || below > m.ScreenHeight - 2 * m.CaptionAllowance) below = never;
    if (above == never && below == never) return std::nullopt;
    // The nearer side wins, and a tie goes below. At 15 twips per pixel, a dialog at 3000 of
    // height 2000 and a selection from 4000 to 4300 give 1850 above and 4450 below; 1150 is less
    // than 1450, so 1850 is taken.
    double top = std::abs(above - d.Top) < std::abs(below - d.Top) ? above : below;
    top = std::max(top, lowest);
    if (top + d.Height > m.ScreenHeight) top = m.ScreenHeight - d.Height;
    return top;
}

}  // namespace cleaner
