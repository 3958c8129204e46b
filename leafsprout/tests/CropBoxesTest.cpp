/*
 * Checks how a page gets its crop box, how boxes are stored and shown, and how mouse drags and
 * function keys change them. The boxes, the view and the lines on the page window are shared state
 * in Leaf(), reset by the fixture, with fake windows recording texts, colours and commands. Pages
 * are numbered from 1 in the calls but from 0 in the current page index. Box coordinates are in
 * twips, so the tests multiply pixel counts by Px.
 */
#include <gtest/gtest.h>

#include "leafsprout/BoxDrag.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/FunctionKeys.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

// Builds a box that differs from others only in left edge, width, zoom and offset; the top of 2
// and the height of 300 pixels are fixed.
CropBox Box(float leftPx, float widthPx, float zoom, int16_t offset) {
    return {leftPx * Px, 2 * Px, widthPx * Px, 300 * Px, zoom, offset};
}

class LeafBoxes : public ::testing::Test {
  protected:
    FakeToolsWindow tools;
    FakePageWindow page;
    void SetUp() override {
        ResetLeaf();
        InitViewGeometry();
        // These limits cap the resizing of a box: with the 6 pixels of the frame, the largest
        // outer box is 606 by 806 pixels.
        SetReaderLimits(600, 800);
        SetToolsWindow(&tools);
        SetPageWindow(&page);
        Leaf().View.PageCount = 6;
        Leaf().View.LargestPageWidth = 612;
        Leaf().View.LargestPageHeight = 792;
        Leaf().Boxes.CurrentBox = {30, 30, 150 * Px, 200 * Px};
        Leaf().View.CurrentZoom = 80;
        Leaf().View.CurrentVerticalOffset = -5;
    }
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetPageWindow(nullptr);
    }
    void OnPage(int p) { Leaf().View.CurrentPageIndex = static_cast<int16_t>(p - 1); }
};

}  // namespace

// Exclusion wins over a particular box, that over the odd or even box, that over the regular box,
// and the last used box comes last. Page 5 has both an exclusion and a particular box and still
// counts as excluded.
TEST_F(LeafBoxes, PrecedenceAsATable) {
    BoxStore& s = Leaf().Boxes;
    s.RegularBox = Box(10, 100, 90, -1);
    s.OddBox = Box(20, 100, 100, -2);
    s.EvenBox = Box(30, 100, 110, -3);
    // Six pages need seven entries, as entry 0 is unused. The table below keeps pointers into this
    // list, so it must not be resized after they are taken.
    s.ParticularBoxes.assign(7, CropBox{});
    s.ParticularBoxes[3] = Box(40, 100, 120, -4);
    s.ParticularBoxes[4] = CropBox{};  // width 0: no box
    s.ExcludedPages.assign(7, false);
    s.ExcludedPages[5] = true;
    s.ParticularBoxes[5] = Box(50, 100, 130, -5);
    const struct {
        int page;
        SelectionKind kind;
        const CropBox* box;
    } cases[] = {
        {1, KindOdd, &s.OddBox},
        {2, KindEven, &s.EvenBox},
        {3, KindParticular, &s.ParticularBoxes[3]},
        {4, KindEven, &s.EvenBox},
        {5, KindExcluded, nullptr},
    };
    for (const auto& c : cases) {
        const BoxChoice choice = ChooseBox(c.page);
        EXPECT_EQ(choice.Kind, c.kind) << c.page;
        // Compares addresses, not values: the choice has to point into the store itself.
        EXPECT_EQ(choice.Box, c.box) << c.page;
    }
    // A width of -1 marks a box as unset, so the search goes on to the next kind.
    s.OddBox.Width = -1;
    EXPECT_EQ(ChooseBox(1).Kind, KindRegular);
    s.RegularBox.Width = -1;
    EXPECT_EQ(ChooseBox(1).Kind, KindLastUsed);
}

// Page 3 is odd, so the current box goes to the odd slot with zoom 125 and offset -5. Unsetting
// clears the position and sets the width to -1 but leaves these two values alone.
TEST_F(LeafBoxes, UnsettingTheOddBoxKeepsItsZoomAndOffset) {
    OnPage(3);
    Leaf().View.CurrentZoom = 125;
    SetParityBox();
    EXPECT_TRUE(Leaf().Boxes.OddBox.IsSet());
    EXPECT_TRUE(tools.Enabled["UnSetBoxForOddB"]);
    UnsetParityBox("odd");
    const CropBox& odd = Leaf().Boxes.OddBox;
    EXPECT_EQ(odd.Width, -1);
    EXPECT_EQ(odd.Left, 0);
    EXPECT_EQ(odd.Zoom, 125);
    EXPECT_EQ(odd.VerticalOffset, -5);
    EXPECT_FALSE(tools.Enabled["UnSetBoxForOddB"]);
}

TEST_F(LeafBoxes, CropRectangleOfEveryKindIsTheOuterBoxLessOneLine) {
    BoxStore& s = Leaf().Boxes;
    s.CurrentBox = {100 * Px, 50 * Px, 200 * Px, 300 * Px};
    const CropBox stored{100 * Px, 50 * Px, 200 * Px, 300 * Px, 150.5f, -7};
    // The crop starts 1 pixel further in (+3 - 2) and is 6 pixels smaller each way, so 200 by 300
    // becomes 194 by 294.
    const BoxRect expected{(100 + 3 - 2) * Px, (50 + 3 - 2) * Px, 194 * Px, 294 * Px};
    for (const char* kind : {"regular set", "odd", "particular", "regular last"}) {
        // Starts every round without boxes; otherwise the odd box of one round would hide the last
        // used box of a later one.
        ClearAllBoxes();
        const std::string k = kind;
        if (k == "regular set") s.RegularBox = stored;
        if (k == "odd") s.OddBox = stored;
        if (k == "particular") {
            s.ParticularBoxes.assign(7, CropBox{});
            s.ParticularBoxes[1] = stored;
        }
        BoxRect crop;
        int16_t zoom = 0, offset = 0;
        EXPECT_EQ(GetBoxForPage(1, crop, zoom, offset), k);
        EXPECT_EQ(crop, expected) << k;
        // The last used box has no zoom or offset of its own and takes the view's, 80 and -5.
        EXPECT_EQ(zoom, k == "regular last" ? 80 : 150) << k;  // 150.5 rounds to even
        EXPECT_EQ(offset, k == "regular last" ? -5 : -7) << k;
    }
}

TEST_F(LeafBoxes, ExcludedPageStillGivesTheCurrentBox) {
    OnPage(2);
    ExcludeCurrentPage();
    // The list grows on the first exclusion to the page count plus one, 6 + 1 = 7.
    EXPECT_EQ(Leaf().Boxes.ExcludedPages.size(), 7u);
    EXPECT_EQ(page.KindText, "page is excluded from output by user");
    BoxRect crop;
    int16_t zoom = 0, offset = 0;
    EXPECT_EQ(GetBoxForPage(2, crop, zoom, offset), "excluded");
    EXPECT_EQ(crop, CropRectOf(Leaf().Boxes.CurrentBox));
    EXPECT_EQ(zoom, 80);
    EXPECT_EQ(offset, -5);
}

TEST_F(LeafBoxes, ShowBoxForPageFitsTheReaderInTheWindow) {
    tools.Texts["rWidthT"] = "600";
    tools.Texts["rHeightT"] = "800 px";
    page.Width = 500 * Px;
    page.Height = 1000 * Px;
    Leaf().Boxes.CurrentBox = {2 * Px, 2 * Px, 100 * Px, 100 * Px};
    ShowBoxForPage(1, false);
    // The wanted outer width is 600 + 6 = 606, but a window of 500 pixels leaves only 500 - 4 =
    // 496. The height of 800 + 6 = 806 fits. The size shown is again without the frame: 496 - 6 =
    // 490.
    EXPECT_EQ(Leaf().Boxes.CurrentBox, (BoxRect{2 * Px, 2 * Px, 496 * Px, 806 * Px}));
    EXPECT_EQ(page.KindText, "regular selection: last used box");
    EXPECT_EQ(tools.Texts["pWidthT"], "490");
    EXPECT_EQ(tools.Colours["pWidthT"], BlueColour);

    page.Width = 1000 * Px;
    ShowBoxForPage(1, false);
    EXPECT_EQ(Leaf().Boxes.CurrentBox, (BoxRect{2 * Px, 2 * Px, 606 * Px, 806 * Px}));
    EXPECT_EQ(Leaf().Boxes.Lines, Leaf().Boxes.CurrentBox);
    EXPECT_EQ(tools.Texts["pWidthT"], "600");

    // An empty reader size leaves the box as it is.
    tools.Texts["rWidthT"] = "";
    Leaf().Boxes.CurrentBox = {2 * Px, 2 * Px, 100 * Px, 100 * Px};
    ShowBoxForPage(1, false);
    EXPECT_EQ(Leaf().Boxes.CurrentBox.Width, 100 * Px);
    EXPECT_EQ(tools.Colours["pWidthT"], RedColour);
}

// x and y are distances moved, not positions. Moving the top line by 180 would leave a height of
// 20, so it stops at 30, with the bottom edge kept at 300 and the top at 270. A bottom edge pulled
// by 700 would give 900 and stops at 806.
TEST_F(LeafBoxes, DragArithmetic) {
    const BoxRect start{100 * Px, 100 * Px, 200 * Px, 200 * Px};
    const struct {
        CropElement element;
        float x, y;
        BoxRect expected;
    } cases[] = {
        // The left line stops at 30 pixels, its right edge still.
        {CropElement::LnL, 190 * Px, 0, {270 * Px, 100 * Px, 30 * Px, 200 * Px}},
        {CropElement::LnL, -10 * Px, 5 * Px, {90 * Px, 100 * Px, 210 * Px, 200 * Px}},
        // The right line stops at the reader's width + 6 pixels.
        {CropElement::LnR, 900 * Px, 0, {100 * Px, 100 * Px, 606 * Px, 200 * Px}},
        {CropElement::LnB, 0, 10 * Px, {100 * Px, 100 * Px, 200 * Px, 210 * Px}},
        {CropElement::LnT, 0, 180 * Px, {100 * Px, 270 * Px, 200 * Px, 30 * Px}},
        // A corner moves two edges, each by its own rule.
        {CropElement::CrTLv, 190 * Px, -10 * Px, {270 * Px, 90 * Px, 30 * Px, 210 * Px}},
        {CropElement::CrBRh, 5 * Px, 700 * Px, {100 * Px, 100 * Px, 205 * Px, 806 * Px}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeStep(c.element, start, c.x, c.y), c.expected)
            << static_cast<int>(c.element);
}

TEST_F(LeafBoxes, DragsThroughTheWindowState) {
    const float w = 700 * Px, h = 900 * Px;
    PlaceCropLines({100 * Px, 100 * Px, 200 * Px, 200 * Px});
    PageWindowDrag drag;
    // A press outside the box on the picture moves it by the pointer's travel.
    const HitTarget picture = HitTest(500 * Px, 500 * Px, w, h);
    ASSERT_EQ(picture.Kind, HitKind::Picture);
    EXPECT_FALSE(InsideCropLines(500 * Px, 500 * Px));
    EXPECT_TRUE(InsideCropLines(150 * Px, 150 * Px));
    drag.Press(picture, MouseButton::Left, 500 * Px, 500 * Px, 0, 0);
    drag.Move(picture, true, 520 * Px, 490 * Px);
    // The pointer went 20 pixels right and 10 up from the press at 500,500, so the box goes from
    // 100,100 to 120,90 and keeps its size.
    EXPECT_EQ(Leaf().Boxes.Lines, (BoxRect{120 * Px, 90 * Px, 200 * Px, 200 * Px}));
    // The right button neither moves nor ends the drag.
    drag.Move(picture, false, 600 * Px, 600 * Px);
    drag.Release(picture, MouseButton::Right);
    EXPECT_TRUE(drag.BoxDragActive());
    // An empty target is enough here: the left button ends the drag wherever the pointer is.
    drag.Release(HitTarget{}, MouseButton::Left);
    EXPECT_FALSE(drag.BoxDragActive());
    EXPECT_EQ(Leaf().Boxes.CurrentBox.Left, 120 * Px);

    // A handle over the line wins the hit.
    EXPECT_EQ(HitTest(121 * Px, 91 * Px, w, h).Element, CropElement::CrTLv);
    // The box now spans 120 to 320 pixels across, so 318 lies on its right line.
    const HitTarget right = HitTest(318 * Px, 200 * Px, w, h);
    ASSERT_EQ(right.Element, CropElement::LnR);
    drag.Press(right, MouseButton::Left, 1 * Px, 0, 0, 0);
    drag.Move(right, true, 50 * Px, 0);
    // For a line, the x of the move is itself the growth: 200 + 50 = 250, with the press at 1
    // pixel not subtracted. The current box follows during the move, before any release.
    EXPECT_EQ(Leaf().Boxes.CurrentBox.Width, 250 * Px);
    EXPECT_EQ(tools.Texts["pWidthT"], "244");

    // The strips move the window; the hidden bottom strip does not.
    const HitTarget top = HitTest(300 * Px, 1 * Px, w, h);
    ASSERT_EQ(top.Kind, HitKind::Strip);
    drag.Press(top, MouseButton::Left, 300 * Px, 1 * Px, 1000, 2000);
    // A strip drag returns the new window position: the old one plus the pointer's travel of 10
    // and 5 pixels.
    const auto moved = drag.Move(top, true, 310 * Px, 6 * Px);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->Left, 1000 + 10 * Px);
    EXPECT_EQ(moved->Top, 2000 + 5 * Px);
    drag.Release(top, MouseButton::Left);
    EXPECT_FALSE(drag.WindowMoveActive());
    EXPECT_NE(HitTest(300 * Px, h - 1, w, h).Kind, HitKind::Strip);
    const HitTarget bottom{HitKind::Strip, CropElement::LnT, Strip::Bottom};
    drag.Press(bottom, MouseButton::Left, 0, 0, 0, 0);
    EXPECT_FALSE(drag.Move(bottom, true, 50, 50).has_value());
}

TEST_F(LeafBoxes, FunctionKeysReachTheirCommands) {
    OnPage(4);
    // Codes 112 to 123 are F1 to F12. Seven of these keys send a command to the tools window; F3
    // instead stores a box for the current page. Code 65 is no function key and adds nothing.
    for (int16_t key = 112; key <= 123; ++key) HandleFunctionKey(key);
    HandleFunctionKey(65);
    const std::vector<std::string> expected = {"open", "preview 4", "advanced", "save image ''",
                                               "book", "test book", "summary"};
    EXPECT_EQ(tools.Commands, expected);
    EXPECT_TRUE(HasParticularBox(4));  // F3
    EXPECT_EQ(page.KindText, "particular selection");
    SetToolsWindow(nullptr);
    HandleFunctionKey(113);  // no tools window: nothing happens
}
