/*
 * Checks the screen arithmetic on plain numbers: measures go in, rectangles come out, and no
 * window is made. A rectangle is left, top, width, height.
 */
#include <gtest/gtest.h>

#include "readview/BookScreenLayout.h"

namespace {

using readview::ControlRect;

TEST(BookScreenLayout, EditorViewSitsBetweenToolbarAndStatusWithTheBarAtItsRight) {
    readview::ScreenMeasures m;
    m.ClientWidth = 800;
    m.ClientHeight = 560;
    m.ToolbarHeight = 28;
    m.StatusHeight = 20;
    m.ScrollBarWidth = 17;
    m.PageBoxWidth = 40;
    m.PageBoxHeight = 21;
    const readview::EditorScreen e = readview::EditorLayout(m);
    // The height is what toolbar and status line leave: 560 - 28 - 20 = 512.
    EXPECT_EQ(e.View, (ControlRect{0, 28, 800, 512}));
    // Two pixels wider than the bar's 17 and set in by two at top and bottom: 800 - 19 = 781, 28 +
    // 2 = 30, 512 - 4 = 508.
    EXPECT_EQ(e.VScroll, (ControlRect{781, 30, 19, 508}));
    // Ten pixels left of the middle: (800 - 40) / 2 - 10.
    EXPECT_EQ(e.PageBoxLeft, 370);
    EXPECT_EQ(e.PageBoxTop, 540);
}

// The view reaches beyond the window's right edge by what its own bar takes
// from the page, and no more: the page's text and margins stay inside.
TEST(BookScreenLayout, ReaderViewIsWidenedByItsOwnBarAndItsEdgesCovered) {
    struct Case {
        int PageBar, ViewWidth, CoverWidth, PageBoxLeft;
    };
    // With a page bar of 17 the view is 800 + 17 wide, and the cover, which starts at 2, is two
    // less. The page box is centred on the widened view: (817 - 43) / 2 - 10 = 377.
    for (const Case& c : {Case{17, 817, 815, 377}, Case{0, 800, 798, 368}}) {
        SCOPED_TRACE(c.PageBar);
        readview::ScreenMeasures m;
        m.OuterWidth = 808;
        m.OuterHeight = 600;
        m.ClientWidth = 800;
        m.ClientHeight = 560;
        m.StatusHeight = 20;
        m.ScrollBarWidth = 17;
        m.PageBarWidth = c.PageBar;
        m.EdgeHeight = 2;
        m.ReaderTopMargin = 5;
        m.PageBoxWidth = 43;
        const readview::ReaderScreen r = readview::ReaderLayout(m);
        EXPECT_EQ(r.View, (ControlRect{0, 0, c.ViewWidth, 540}));
        EXPECT_EQ(r.StatusCover, (ControlRect{2, 538, c.CoverWidth, 27}));
        EXPECT_EQ(r.BorderStrip, (ControlRect{0, 0, 2, 600 * 15}));
        EXPECT_EQ(r.PageMargin, 5);
        EXPECT_EQ(r.ScrollBarWidth, 17);
        EXPECT_EQ(r.PageBoxLeft, c.PageBoxLeft);
        EXPECT_EQ(r.PageBoxTop, 538);
        // Farther left than the window is wide, so a control as wide as the window is still hidden
        // there.
        EXPECT_LT(r.OutOfSight, -m.ClientWidth);
    }
}

TEST(BookScreenLayout, WholeScreenPutsTheCaptionAboveTheScreen) {
    const readview::WholeScreen w = readview::WholeScreenWindow(768, 4, 18);
    // Two borders of 4 and the caption of 18 lie above the screen; the height grows by the same
    // 26, so the lower edge stays at 768.
    EXPECT_EQ(w.Top, -26);
    EXPECT_EQ(w.Height, 794);
}

}  // namespace
