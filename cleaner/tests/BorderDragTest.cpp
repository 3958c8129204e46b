#include <gtest/gtest.h>

#include "cleaner/BorderDrag.h"

namespace cleaner {
namespace {

constexpr float Px = 15;  // twips per pixel

// The window's design: table 30..1995, border 2130 (70 high), comment 2220..3165.
PaneGeometry Design() {
    PaneGeometry g;
    g.TableTop = 30;
    g.TableHeight = 2100;
    g.BorderTop = 2130;
    g.BorderHeight = 70;
    g.CommentTop = 2220;
    g.CommentHeight = 945;
    return g;
}

TEST(BorderDrag, MovesBothPanesAndStopsAtTheLimits) {
    winapi::SetCursorPos({100, 400});
    BorderDrag drag;
    PaneGeometry g = Design();
    drag.Press(30, g, Px);
    // 150 twips down: the table grows and the comment pane shrinks by as much.
    winapi::SetCursorPos({100, 410});
    EXPECT_TRUE(drag.Move(180, g));
    EXPECT_EQ(g.BorderTop, 2280);
    EXPECT_EQ(g.TableHeight, 2250);
    EXPECT_EQ(g.CommentTop, 2370);
    EXPECT_EQ(g.CommentHeight, 795);

    // Past the comment pane's bottom less 3 pixels: nothing moves, the
    // pointer goes back to its last accepted place.
    winapi::SetCursorPos({100, 500});
    const PaneGeometry before = g;
    EXPECT_FALSE(drag.Move(30 + (3165 - 45 - 2280 - 70), g));
    EXPECT_EQ(g.BorderTop, before.BorderTop);
    EXPECT_EQ(winapi::GetCursorPos(), (winapi::ScreenPoint{100, 410}));
    EXPECT_TRUE(drag.Move(30 + (3165 - 45 - 2280 - 70) - 1, g));

    // Up to the table's top + 2 pixels: the same.
    EXPECT_FALSE(drag.Move(30 - (g.BorderTop - 60), g));
    EXPECT_TRUE(drag.Move(30 - (g.BorderTop - 61), g));
    EXPECT_EQ(g.BorderTop, 61);

    drag.Release();
    EXPECT_FALSE(drag.Move(0, g));
    EXPECT_EQ(g.BorderTop, 61);
}

}  // namespace
}  // namespace cleaner
