/*
 * The test checks where a dialog moves so that it does not cover the selected text. Each case
 * gives the positions in pixels, and the helper turns the window and dialog figures into twips.
 * The expected tops follow from a gap of 10 pixels above or below the selection.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cleaner/DialogPlacement.h"

namespace cleaner {
namespace {

// One pixel is 15 twips; the view starts at the screen's origin without
// caption or menu, so a range's pixel figures are its screen position.
PlacementMetrics Screen(double dialogTop, double dialogLeft, int selTop, int selLeft,
                        int selHeight = 20, int selWidth = 100) {
    // The screen is 1024 by 768 pixels and the dialog 300 wide and 200 high. Rectangles are given
    // as top, left, height, width.
    PlacementMetrics m;
    m.Main = {0, 0, 15 * 768, 15 * 1024};
    m.MenuBarShown = false;
    m.ScreenHeight = 15 * 768;
    m.Dialog = {dialogTop * 15, dialogLeft * 15, 200 * 15, 300 * 15};
    m.RangeOffsetTop = selTop;
    m.RangeLeft = selLeft;
    m.RangeHeight = selHeight;
    m.RangeWidth = selWidth;
    return m;
}

TEST(DialogPlacementTest, MovesStraightToTheNearerFreePlace) {
    struct Case {
        const char* Name;
        PlacementMetrics M;
        std::optional<double> TopPixels;
    };
    PlacementMetrics tall = Screen(300, 100, 400, 150);
    tall.Dialog.Height = 15 * 360;
    // An example: a selection at 308 with a dialog 200 high gives 308 - 200 - 10 = 98. The tall
    // dialog would go to 430 but ends at 768 - 360 = 408.
    const std::vector<Case> cases = {
        {"apart, even with the margins", Screen(100, 100, 400, 150), std::nullopt},
        {"8 px below the bottom edge counts as covered", Screen(100, 100, 308, 150), 98},
        {"3 px into the left side does not", Screen(100, 100, 150, 0, 20, 103), std::nullopt},
        {"6 px into the left side does", Screen(100, 100, 150, 0, 20, 106), 180},
        {"near the top: above dropped, goes below", Screen(0, 100, 50, 150), 80},
        {"near the bottom: below dropped, goes above", Screen(560, 100, 740, 150, 20), 530},
        {"equal distances: below", Screen(200, 100, 300, 150, 0), 310},
        {"tall dialog pulled up to the screen's bottom", tall, 408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<double> top = DialogTopAwayFromSelection(c.M);
        // Stops at a mismatch, so an empty result is not read below.
        ASSERT_EQ(top.has_value(), c.TopPixels.has_value());
        if (top) {
            EXPECT_DOUBLE_EQ(*top / 15, *c.TopPixels);
        }
    }
}

}  // namespace
}  // namespace cleaner
