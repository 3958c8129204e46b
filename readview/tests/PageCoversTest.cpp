#include <gtest/gtest.h>

#include <string>

#include "platform/html/TextRange.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReadingView;

constexpr int PageMargin = 5, Edge = 2;

class Covers : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        window.Edge = Edge;
        window.Top = 0;
    }
    ControlRect TopCover() { return window.Covers[Cover::Top]; }
    ControlRect BottomCover() { return window.Covers[Cover::Bottom]; }
};

TEST_F(Covers, EngineScrollOrAutoScrollHidesBoth) {
    Load(LinesBook(200));
    PageByPage(PageMargin);
    ScrollTo(100);
    readview::UpdatePageCovers();
    EXPECT_TRUE(window.Shown[Cover::Top] && window.Shown[Cover::Bottom]);
    ReadingView().AutoScrollRunning = true;
    readview::UpdatePageCovers();
    EXPECT_FALSE(window.Shown[Cover::Top] || window.Shown[Cover::Bottom]);
    ReadingView().AutoScrollRunning = false;
    core::Settings().ScrollType = "MS";
    readview::UpdatePageCovers();
    EXPECT_FALSE(window.Shown[Cover::Top] || window.Shown[Cover::Bottom]);
}

TEST_F(Covers, TopCoverHidesTheLineTheMarginCuts) {
    Load(LinesBook(200));
    PageByPage(PageMargin);
    struct Case {
        int Top, Height;
        const char* What;
    };
    const Case cases[] = {
        {5, Edge + PageMargin, "near the top: the margin band"},
        {6, 14 + Edge, "the line the margin cuts"},
        {15, PageMargin + Edge, "an aligned page: down to the margin"},
    };
    for (const Case& c : cases) {
        ScrollTo(c.Top);
        readview::UpdatePageCovers();
        EXPECT_EQ(TopCover(), (ControlRect{2, 0, 800, c.Height})) << c.What;
        EXPECT_TRUE(window.Shown[Cover::Top]);
    }
}

TEST_F(Covers, BottomCoverStartsAtTheCutLine) {
    Load(LinesBook(200));
    PageByPage(PageMargin);
    // Line 30 starts exactly at PH - m: the cover starts under the line above.
    for (auto [top, lineTop] : {std::pair{5, 595}, {15, 585}, {24, 576}}) {
        ScrollTo(top);
        readview::UpdatePageCovers();
        const int y = lineTop + Edge;
        EXPECT_EQ(BottomCover(), (ControlRect{2, y, 800, window.Status - y})) << top;
    }
}

// A picture at the page's foot that a page holds whole is covered from its
// top (the next page shows it whole); one taller than a page, and one at the
// page's head, get the plain covers.
TEST_F(Covers, PictureLinesGetThePlainCoversUnlessTheNextPageHoldsThemWhole) {
    LoadWithPicture(40, 300);
    PageByPage(PageMargin);
    ScrollTo(300);  // the picture, 300 high, at the page's foot from 500
    readview::UpdatePageCovers();
    const int atPicture = 500 + Edge;
    EXPECT_EQ(BottomCover(), (ControlRect{2, atPicture, 800, window.Status - atPicture}));
    ScrollTo(850);  // and at its head
    readview::UpdatePageCovers();
    EXPECT_EQ(TopCover(), (ControlRect{2, 0, 800, Edge + PageMargin}));
    LoadWithPicture(40, 700);
    PageByPage(PageMargin);
    ScrollTo(300);  // a picture taller than the page at its foot
    readview::UpdatePageCovers();
    const int y = 600 + Edge;
    EXPECT_EQ(BottomCover(), (ControlRect{2, y, 800, window.Status - y}));
}

TEST_F(Covers, EditorHasNoTopCoverAndANarrowerBottomOne) {
    Load(LinesBook(200));
    window.Top = 28;
    PageByPage(PageMargin, false);
    ScrollTo(15);
    readview::UpdatePageCovers();
    EXPECT_FALSE(window.Shown[Cover::Top]);
    const int y = 28 + 585 + Edge;
    EXPECT_EQ(BottomCover(), (ControlRect{2, y, 780, window.Status - y}));
    // A picture at the foot: no bottom cover in the editor.
    LoadWithPicture(40, 300);
    ScrollTo(300);
    readview::UpdatePageCovers();
    EXPECT_FALSE(window.Shown[Cover::Bottom]);
}

class PageBox : public ReadingTest {
  protected:
    // Ten pages of 600 pixels, page 4 shown.
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(10));
        surface.Content = 6000;
        surface.Client = 600;
        surface.Top = 1800;
        PageByPage(PageMargin, false);
    }
};

TEST_F(PageBox, EnterGoesToTheTypedPage) {
    struct Case {
        const char* Typed;
        bool Reader;
        int Top;
        const char* Box;
    };
    const Case cases[] = {
        {"abc", false, 1800, "4"},
        {"0", false, 1800, "4"},
        {"40000", false, 1800, "4"},
        // The reader's fifth page: four turns of the page less its margins.
        {"abc", true, 1800, "- 4 -"},
        {"3", false, 1200, "3"},
        {"- 5 -", true, 2320, "5"},
        {"1", false, 0, "1"},
        {"10", false, 6000, "10"},
        {"99", false, 6000, "10"},
        {"-3", false, 1200, "3"},
    };
    for (const Case& c : cases) {
        surface.Top = 1800;
        core::Settings().EditorModeFlag = !c.Reader;
        ReadingView().CurrentPage = 4;
        (c.Reader ? window.ReaderBox : window.EditorBox) = c.Typed;
        readview::GoToTypedPage(readview::KeyEnter);
        EXPECT_EQ(*surface.Top, c.Top) << c.Typed;
        EXPECT_EQ(c.Reader ? window.ReaderBox : window.EditorBox, c.Box) << c.Typed;
    }
    EXPECT_EQ(window.FocusNow, static_cast<int>(std::size(cases)));
    // Another key is the box's own.
    surface.Top = 1800;
    window.EditorBox = "2";
    readview::GoToTypedPage('2');
    EXPECT_EQ(*surface.Top, 1800);
}

class Jumps : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(50) + "<DIV id=goal>Goal</DIV>" + LinesBook(100));
    }
};

TEST_F(Jumps, NothingWithoutTargetOrPosition) {
    PageByPage(PageMargin);
    ScrollTo(300);
    readview::GoToElement({"nowhere", "", 0, 0});
    EXPECT_EQ(ScrollTop(), 300);
}

TEST_F(Jumps, ReaderOwnScrollPutsTheElementsLineAtTheMargin) {
    PageByPage(PageMargin);
    int bars = 0;
    readview::Hooks().UpdateReadingProgressBar = [&] { ++bars; };
    readview::GoToElement({"goal"});
    EXPECT_EQ(ScrollTop(), 1000 - PageMargin);
    EXPECT_EQ(bars, 1);
    // The second name serves when the first finds nothing; a position goes first.
    readview::GoToElement({"nowhere", "goal"});
    EXPECT_EQ(ScrollTop(), 1000 - PageMargin);
    readview::ElementJump at{"goal", "", 507};
    at.UsePosition = true;
    readview::GoToElement(at);
    EXPECT_EQ(ScrollTop(), 500 - PageMargin);  // the line the top edge cut
    // A view that scrolls in steps of 3 stops a pixel short of the element:
    // still the element's line, as near the margin as the steps allow.
    surface.ScrollGrain = 3;
    readview::GoToElement({"goal"});
    EXPECT_EQ(ScrollTop(), 993);
}

TEST_F(Jumps, EngineScrollSelectsAndCentresFarSelections) {
    core::Settings().ScrollType = "MS";
    for (auto [from, to] : {std::pair{900, 700}, {750, 750}}) {
        ScrollTo(from);
        readview::ElementJump j{"goal"};
        j.Select = j.Centre = true;
        readview::GoToElement(j);
        EXPECT_EQ(ScrollTop(), to) << from;
        EXPECT_EQ(html::GetSelection(&doc).CreateRange().Text(), "Goal");
    }
}

}  // namespace
