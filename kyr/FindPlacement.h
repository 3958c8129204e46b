#pragma once
// Where the find window goes so that it does not cover the text just found:
// a pure rule over screen rectangles in pixels (the caller reads them from
// the toolkit and the view).
#include <optional>

namespace kyr {

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct FindPlacementRequest {
    PixelRect FindWindow;  // on the screen
    // The found range on the screen (its top with the caption allowance in
    // twice, as the main window measures it).
    PixelRect Found;
    // The last row and column of the main view a found text may count to:
    // the main window's bottom less two status-bar heights, and its right.
    int VisibleBottom = 0, VisibleRight = 0;
    int ScreenHeight = 0;
    int CaptionAllowance = 0;  // caption height + edge height
};

// The find window's new top; none when it stays where it is.
std::optional<int> PlaceFindWindowAwayFromRange(const FindPlacementRequest& r);

// The found range's screen top from the main window's measures.
int FoundRangeScreenTop(int mainTop, int captionAllowance, int viewTop, int rangeOffsetTop,
                        int bodyClientTop);

}  // namespace kyr
