/*
 * Checks the geometry of a floating toolbar window in its expanded and shrunk forms, its docking
 * beside the main window, its stored position and its dragging by mouse. The layout tests build a
 * request from the design values, run it through FloatingForm_Arrange and compare the result in
 * twips with pixel figures multiplied by P. Only the stored position goes through the global
 * settings, so those tests have a fixture that resets them. The drag tests feed one WindowDrag a
 * press, some moves and a release, in that order.
 */
#include <gtest/gtest.h>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "corrector/FloatingLayout.h"

namespace corrector {
namespace {

// 15 twips a pixel and a one-pixel border, the design toolbars.
constexpr float P = 15;

FloatLayout Arrange(bool shrunk) {
    return FloatingForm_Arrange(DesignArrangeRequest(shrunk, P, P, P));
}

// The rectangles are written in pixels in spite of their type; the test scales them to twips
// before comparing.
struct LayoutCase {
    const char* Name;
    bool Shrunk;
    float WidthPx;
    float ElNameLeftPx;
    const char* Caption;
    TwipsRect Correct, Format, UpDown, Ebooks, Close;
};

// In pixels: the caption buttons from 2 to 15, the line, the name box from
// 16 to 29, the line at 30, so the toolbars start at 31 and Correct ends at
// 31 + 21 x 22 = 493.
TEST(FloatingLayout, ToolbarsOfBothFormsStandWhereTheirColumnsAre) {
    // Left edges count back from the window's width: expanded, Format starts at 90.5 - 1 - 59 - 1
    // - 1.5 = 28 and E-books at 64. The bars written as 493 minus their height end level with
    // Correct. In the shrunk form Up/Down and E-books share the column at 32: Up/Down runs from 31
    // to 207 and E-books starts at 251, so they do not overlap.
    const LayoutCase cases[] = {
        {"expanded",
         false,
         90.5f,
         0,
         "Corrector",
         {2, 31, 23, 462},
         {90.5f - 1 - 59 - 1 - 1.5f, 31, 59, 210},
         {(90.5f - 23) / 2 - 1, 493 - 176, 23, 176},
         {90.5f - 1 - 23 - 1 - 1.5f, 493 - 242, 23, 242},
         {90.5f - 2 - 30 - 1.5f, 2, 30, 13}},
        {"shrunk",
         true,
         58.5f,
         1,
         "Cor..",
         {2, 31, 23, 462},
         {},
         {58.5f - 2 - 23 - 1.5f, 31, 23, 176},
         {58.5f - 2 - 23 - 1.5f, 493 - 242, 23, 242},
         {58.5f - 2 - 30 - 1.5f, 2, 30, 13}},
    };
    auto px = [](TwipsRect r) {
        return TwipsRect{r.Left * P, r.Top * P, r.Width * P, r.Height * P};
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const FloatLayout l = Arrange(c.Shrunk);
        EXPECT_FLOAT_EQ(l.Width, c.WidthPx * P);
        // Both forms are equally high, 499 pixels; shrinking changes only the width.
        EXPECT_FLOAT_EQ(l.Height, (462 + 31 + 6) * P);
        EXPECT_STREQ(l.Caption, c.Caption);
        EXPECT_EQ(l.CaptionBold, !c.Shrunk);
        EXPECT_EQ(l.FormatVisible, !c.Shrunk);
        EXPECT_FLOAT_EQ(l.ElNameL.Left, c.ElNameLeftPx * P);
        EXPECT_FLOAT_EQ(l.ElNameL.Top, 16 * P);
        EXPECT_FLOAT_EQ(l.ToolbarsTop, 31 * P);
        EXPECT_EQ(l.Correct, px(c.Correct));
        // The shrunk form hides Format, so its rectangle is left empty in the table and not
        // compared.
        if (!c.Shrunk) {
            EXPECT_EQ(l.Format, px(c.Format));
        }
        EXPECT_EQ(l.UpDown, px(c.UpDown));
        EXPECT_EQ(l.Ebooks, px(c.Ebooks));
        EXPECT_EQ(l.Close, px(c.Close));
    }
}

// The right and bottom strips start three pixels before the window's size, not one: at a height of
// 499 pixels the bottom strip is at 496. The caption fills what the buttons leave: expanded, Close
// starts at 57, so the caption is 56 pixels wide.
TEST(FloatingLayout, FrameStripsAndCaptionFollowTheWindowSize) {
    for (bool shrunk : {false, true}) {
        const FloatLayout l = Arrange(shrunk);
        const float w = l.Width, h = l.Height;
        EXPECT_EQ(l.BorderTop, (TwipsRect{0, 0, w, P}));
        EXPECT_EQ(l.BorderBot, (TwipsRect{0, h - 3 * P, w, P}));
        EXPECT_EQ(l.BorderLeft, (TwipsRect{0, 0, P, h}));
        EXPECT_EQ(l.BorderRight, (TwipsRect{w - 3 * P, 0, P, h}));
        // From the left strip to the first caption button, down to the line.
        EXPECT_EQ(l.Cap, (TwipsRect{P, P, l.Close.Left - P, 14 * P}));
    }
}

// A bar's top is moved up by the offset of its first button, so that the button itself keeps its
// place. Close goes from 2 to 2 - 3 = -1 pixels and the toolbars from 31 to 31 - 2 = 29.
TEST(FloatingLayout, ButtonOffsetsInsideTheToolbarsShiftTheirTops) {
    FloatArrangeRequest r = DesignArrangeRequest(false, P, P, P);
    r.Correct.FirstTop = 2 * P;
    r.Close.FirstTop = 3 * P;
    r.Ebooks.FirstTop = 4 * P;
    const FloatLayout l = FloatingForm_Arrange(r);
    EXPECT_FLOAT_EQ(l.Close.Top, -P);
    EXPECT_FLOAT_EQ(l.ToolbarsTop, 29 * P);
    // Button 1 of Correct still starts under the line; E-books still ends
    // with Correct's last button.
    EXPECT_FLOAT_EQ(l.Correct.Top + r.Correct.FirstTop, 31 * P);
    EXPECT_FLOAT_EQ(l.Ebooks.Top + r.Ebooks.FirstTop + 242 * P, 493 * P);
}

TEST(FloatingLayout, PlacementDocksAtTheMainWindowOrFlushWithTheScreen) {
    // Only the width and height of this rectangle matter; its left and top are replaced. On a
    // screen 1300 wide the furthest left edge is 1300 - 91 = 1209, and a main window ending at 100
    // + 1109 = 1209 just fits it.
    const core::PixelRect tool{500, 600, 91, 500};
    struct Case {
        core::PixelRect Main;
        int Left;
    } const cases[] = {
        {{100, 50, 800, 600}, 900},    // room to the right
        {{100, 50, 1109, 600}, 1209},  // exactly reaching the screen's edge
        {{100, 50, 1110, 600}, 1209},  // one pixel beyond it: flush
        {{400, 70, 1800, 600}, 1209},  // the main window passes the edge itself
    };
    for (const Case& c : cases) {
        const core::PixelRect r = PlaceBesideMainWindow(c.Main, tool, 1300);
        EXPECT_EQ(r, (core::PixelRect{c.Left, c.Main.Top, 91, 500})) << c.Main.Width;
    }
}

// Sets the scale and the screen width that storing a position depends on, after clearing what
// earlier tests left in the globals.
class StoredPosition : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetGlobals();
        core::ResetSettings();
        core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = P;
        core::Globals().ScreenWidthPixels = 1000;
    }
};

// The flag tells unloading from a change of form. Without it 950 is stored as it is, though 950 +
// 90 passes the screen's 1000; with it the left edge is pulled back to 910. A window that fits,
// 300 + 90, is stored unchanged, and the top is never corrected here.
TEST_F(StoredPosition, ShrinkExpandKeepsThePositionAndUnloadPullsItInside) {
    const core::PixelRect beyond{950, 40, 90, 500};
    StoreToolbarPosition(beyond, false);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, 950 * P);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarTop, 40 * P);
    StoreToolbarPosition(beyond, true);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, (1000 - 90) * P);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarTop, 40 * P);
    StoreToolbarPosition({300, 40, 90, 500}, true);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, 300 * P);
}

// Arranging carries nothing over from one call to the next, so switching forms back and forth
// cannot make the window creep.
TEST(FloatingLayout, ShrinkExpandTwiceGivesTheSameLayout) {
    const FloatLayout first = Arrange(false);
    const FloatLayout shrunk = Arrange(true);
    EXPECT_FALSE(shrunk == first);
    EXPECT_TRUE(Arrange(false) == first);
    EXPECT_TRUE(Arrange(true) == shrunk);
}

struct DragCase {
    const char* Name;
    FloatArea Area;
    int Button;
    bool Moves;
    PressAction Action;
};

// Travel is measured from the press point and added to the last position. Pressed at 60, 90 with
// the window at 1000, 2000, a move to 90, 75 gives 1030, 1985. The next, to 75, 90, adds 15 and 0,
// giving 1045, 1985; measured from the previous pointer reading it would go left instead.
TEST(FloatingDrag, PressesThatDragMoveTheWindowByThePointersTravel) {
    const DragCase cases[] = {
        {"free area, left", FloatArea::Window, LeftButton, true, PressAction::Drag},
        {"free area, right", FloatArea::Window, RightButton, false, PressAction::PopupMenu},
        {"free area, middle", FloatArea::Window, MiddleButton, false, PressAction::PopupMenu},
        {"caption, left", FloatArea::Caption, LeftButton, true, PressAction::Drag},
        {"caption, right", FloatArea::Caption, RightButton, true, PressAction::Drag},
        {"Correct button", FloatArea::CorrectBar, LeftButton, true, PressAction::Drag},
        {"Up/Down button", FloatArea::UpDownBar, LeftButton, true, PressAction::Drag},
        {"E-books, right", FloatArea::EbooksBar, RightButton, true, PressAction::Drag},
        {"Format button", FloatArea::FormatBar, LeftButton, false, PressAction::None},
        {"caption button", FloatArea::CloseBar, LeftButton, false, PressAction::None},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WindowDrag drag;
        EXPECT_EQ(drag.Press(c.Area, c.Button, {1000, 2000}, 60, 90), c.Action);
        // The control moves with the window, so the pointer reads its
        // travel since the last move each time.
        const auto first = drag.Move(c.Area, c.Button, 90, 75);
        const auto second = drag.Move(c.Area, c.Button, 75, 90);
        if (!c.Moves) {
            EXPECT_FALSE(first.has_value());
            EXPECT_FALSE(drag.Dragging());
            continue;
        }
        ASSERT_TRUE(first && second);
        EXPECT_EQ(*first, (WindowDrag::Position{1030, 1985}));
        EXPECT_EQ(*second, (WindowDrag::Position{1045, 1985}));
        drag.Release(c.Area, c.Button);
        // After the release of the dragging button a move yields no position.
        EXPECT_FALSE(drag.Move(c.Area, c.Button, 99, 99).has_value());
    }
}

TEST(FloatingDrag, TheFreeAreaDragsOnlyUnderTheLeftButtonAlone) {
    WindowDrag drag;
    drag.Press(FloatArea::Window, LeftButton, {0, 0}, 10, 10);
    // The button argument of a move is a mask of those held down. The refused move must not shift
    // the window or end the drag: the next one still counts its 10 pixels from the press point.
    EXPECT_FALSE(drag.Move(FloatArea::Window, LeftButton | RightButton, 20, 20).has_value());
    // A release of another button leaves the drag running.
    drag.Release(FloatArea::Window, RightButton);
    EXPECT_EQ(drag.Move(FloatArea::Window, LeftButton, 20, 20), (WindowDrag::Position{10, 10}));
}

}  // namespace
}  // namespace corrector
