/*
 * Decides by plain arithmetic whether the find window covers the found text and, if so, which top
 * moves it above or below.
 */
#include "kyr/FindPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace kyr {

namespace {

constexpr int VerticalMargin = 10;
constexpr int HorizontalMargin = 5;
constexpr int LeastTop = 1;

struct Span {
    int Top, Bottom, Left, Right;
};

// A range running past the visible edge counts only up to that edge.
Span FoundSpan(const FindPlacementRequest& r) {
    Span s{r.Found.Top, r.Found.Top + r.Found.Height, r.Found.Left, r.Found.Left + r.Found.Width};
    s.Bottom = std::min(s.Bottom, r.VisibleBottom);
    s.Right = std::min(s.Right, r.VisibleRight);
    return s;
}

// Vertically the window must clear the text by more than 10 pixels; horizontally an overlap under
// 5 pixels is tolerated.
bool Covers(const PixelRect& w, const Span& s) {
    return w.Top + w.Height + VerticalMargin >= s.Top && w.Top - VerticalMargin <= s.Bottom &&
           w.Left + HorizontalMargin <= s.Right && w.Left + w.Width - HorizontalMargin >= s.Left;
}

}  // namespace

std::optional<int> PlaceFindWindowAwayFromRange(const FindPlacementRequest& r) {
    const Span found = FoundSpan(r);
    const PixelRect& w = r.FindWindow;
    if (!Covers(w, found)) return std::nullopt;
    const int above = found.Top - w.Height - VerticalMargin;
    const int below = found.Bottom + VerticalMargin;
    const bool aboveOk = above >= LeastTop;
    const bool belowOk = below >= LeastTop && below <= r.ScreenHeight - 2 * r.CaptionAllowance;
    if (!aboveOk && !belowOk) return std::nullopt;
    int top = below;
    // The nearer place wins, below on a tie. A window 200 high at 250, with text from 300 to 320,
    // could go to 90 or 330; 330 is nearer.
    if (!belowOk || (aboveOk && std::abs(w.Top - above) < std::abs(w.Top - below))) top = above;
    top = std::max(top, LeastTop);
    // Fitting on the screen takes precedence over the chosen distance.
    if (top + w.Height > r.ScreenHeight) top = r.ScreenHeight - w.Height;
    return top;
}

int FoundRangeScreenTop(int mainTop, int captionAllowance, int viewTop, int rangeOffsetTop,
                        int bodyClientTop) {
    // The main window counts its caption allowance twice.
    return mainTop + captionAllowance + viewTop + rangeOffsetTop + captionAllowance + bodyClientTop;
}

}  // namespace kyr
