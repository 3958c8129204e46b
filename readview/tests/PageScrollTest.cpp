/*
 * Drives the scroll bar, page number and position functions against a simulated view and main
 * window, then checks what they leave in the window, the settings and ReadingView(). A test loads
 * a book, then either overrides what the view reports through surface.Content, Top and Client or
 * moves it with ScrollTo, and calls the function under test. Settings, session and hooks are
 * reached through global accessors, so a test sets the ones it depends on before the call. Later
 * expectations in a test often build on the state its earlier calls left.
 */
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "readview/PageScroll.h"
#include "readview/PositionAfterLoad.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReadingView;

TEST_F(ReadingTest, ScrollBarRangeAndScaleFollowTheDocumentHeight) {
    struct Case {
        int Content, Top, Max, Value;
        double Scale;
    };
    // Heights up to 32767 map to the bar one to one. Above that the scale is 32767 / height, here
    // 32767 / 40000 = 0.819175, and the top is multiplied by it to give the bar's value.
    const Case cases[] = {
        {32767, 0, 32767, 0, 1.0},
        {40000, 20000, 32767, 16384, 0.819175},  // 16383.5 rounds to even
        {2500, 1250, 2500, 1250, 1.0},
    };
    Load(LinesBook(3));
    for (const Case& c : cases) {
        surface.Content = c.Content;
        surface.Top = c.Top;
        readview::SetScrollBarRangeAndPosition();
        EXPECT_EQ(window.BarMax, c.Max) << c.Content;
        EXPECT_NEAR(ReadingView().ScrollBarScale, c.Scale, 1e-6) << c.Content;
        EXPECT_EQ(window.BarValue, c.Value) << c.Content;
    }
}

TEST_F(ReadingTest, EditorPageNumbersAndTheirClamps) {
    struct Case {
        int Content, Client, Top;
        const char* Page;
        const char* Pages;
    };
    // 1250 / 600 is 2.08, so the view stands on the third page, while 2500 / 600 is 4.17 and the
    // remainder adds no fifth page. 5900 / 600 is 9.83 and must not give a page beyond the tenth.
    const Case cases[] = {
        {2500, 600, 1250, "3", "4 pages"},
        {500, 600, 0, "1", "1 page"},  // shorter than the view: one page
        {6000, 600, 5900, "10", "10 pages"},
    };
    Load(LinesBook(3));
    for (const Case& c : cases) {
        surface.Content = c.Content;
        surface.Client = c.Client;
        surface.Top = c.Top;
        readview::UpdateScrollBarRangeAndPages();
        EXPECT_EQ(window.EditorBox, c.Page) << c.Content;
        EXPECT_EQ(window.StatusText["TotPg"], c.Pages) << c.Content;
        EXPECT_EQ(window.StatusText["msg"], "");
    }
    // A view not laid out keeps the pages it had.
    surface.Client = 0;
    readview::UpdateScrollBarRangeAndPages();
    EXPECT_EQ(window.EditorBox, "10");
}

TEST_F(ReadingTest, ReaderPageBoxTakesTheMeasuringLabelsSize) {
    Load(LinesBook(3));
    core::Settings().EditorModeFlag = false;
    int bars = 0;
    // The hook supplies the page numbers, so a box reading 12 shows that it ran before the text
    // was made. It holds bars by reference and must not be called after the test returns.
    readview::Hooks().UpdateReadingProgressBar = [&] {
        ++bars;
        ReadingView().CurrentPage = 12;
        ReadingView().PageCount = 20;
    };
    readview::UpdatePageNumbers();
    EXPECT_EQ(window.ReaderBox, "- 12 -");
    EXPECT_EQ(window.BoxWidth, 6 * 7);
    EXPECT_EQ(window.BoxHeight, 15);
    // A move from the progress bar does not redraw it that once.
    ReadingView().ScrollFromProgressBar = true;
    // The flag is good for one update: this call skips the hook, leaving bars at 1, and clears the
    // flag.
    readview::UpdatePageNumbers();
    EXPECT_EQ(bars, 1);
    EXPECT_FALSE(ReadingView().ScrollFromProgressBar);
}

TEST_F(ReadingTest, HorizontalScrollBarIsWhatTheControlHasBeyondTheClient) {
    Load(LinesBook(3));
    surface.Client = 600;
    // 620 less the client's 600 leaves 20, taken as a bar 18 high; 615 leaves only 15, which
    // counts as no bar and gives height 0. The page height is the client's in both cases.
    for (auto [control, shown, height] : {std::tuple{620, true, 18}, {615, false, 0}}) {
        window.ViewHeight = control;
        readview::MeasureBookViewHeight();
        EXPECT_EQ(ReadingView().HorizontalScrollBarShown, shown) << control;
        EXPECT_EQ(ReadingView().HorizontalScrollBarHeight, height) << control;
        EXPECT_EQ(ReadingView().PageHeight, 600);
    }
}

TEST_F(ReadingTest, ScrollTypeAppliesTogglesAndShowsOnTheButton) {
    Load(LinesBook(100));
    mainwin::MainToolbar().ScrollButtonIndex = 1;
    // The toggle also stores the new type in Recent[0], so the list needs an entry.
    core::Settings().Recent.resize(2);
    core::Settings().ScrollType = "XX";
    readview::ApplyScrollType();
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_FALSE(window.BarShown);
    EXPECT_FALSE(window.Shown[Cover::Top]);
    EXPECT_FALSE(window.Shown[Cover::Bottom]);
    EXPECT_TRUE(window.ButtonPressed);
    EXPECT_EQ(window.ButtonTip, "Microsoft scroll");

    // An unknown type toggles to BR, just as MS would, although applying it gives MS.
    core::Settings().ScrollType = "XX";
    readview::ToggleScrollType();
    EXPECT_EQ(core::Settings().ScrollType, "BR");
    EXPECT_EQ(core::Settings().Recent[0].ScrollType, "BR");
    EXPECT_TRUE(window.BarShown);
    // 100 lines of 20 pixels make 2000, which fits the bar unscaled.
    EXPECT_EQ(window.BarMax, 2000);
    EXPECT_EQ(window.BarLarge, 20);
    EXPECT_EQ(window.BarSmall, 1);
    EXPECT_FALSE(window.ButtonPressed);
    EXPECT_EQ(window.ButtonImage, 17);
    EXPECT_EQ(window.FocusSoon, 1);
    readview::ToggleScrollType();
    EXPECT_EQ(core::Settings().ScrollType, "MS");
}

TEST_F(ReadingTest, RefreshOnActivationOnlyForAnEditedBookWithTheOwnScroll) {
    Load(LinesBook(100));
    for (auto [type, saved, refreshed] :
         {std::tuple{"BR", true, false}, {"MS", false, false}, {"BR", false, true}}) {
        // No real range is negative, so any other value afterwards shows that the bar was
        // refreshed.
        window.BarMax = -1;
        core::Settings().ScrollType = type;
        core::Session().BookSaved = saved;
        readview::RefreshScrollBarAndPages();
        EXPECT_EQ(window.BarMax != -1, refreshed) << type << saved;
    }
}

TEST_F(ReadingTest, NudgeMovesOnePixelAwayFromTheTop) {
    Load(LinesBook(100));
    // The step goes either way, 5 to 6 and 6 to 5, but from 0 there is no pixel above, so it has
    // to go down.
    for (auto [from, to] : {std::pair{5, 6}, {6, 5}, {0, 1}}) {
        ScrollTo(from);
        readview::NudgeScroll();
        EXPECT_EQ(ScrollTop(), to) << from;
    }
}

}  // namespace

namespace {

using namespace readviewtest;
using readview::ReadingView;

TEST_F(ReadingTest, ALoadRestoresTheStoredShareOrStartsAtTheTop) {
    Load(LinesBook(3));
    surface.Content = 10000;
    surface.Top = 0;
    core::Settings().ScrollType = "BR";
    ReadingView().RelativeScrollPosition = 0.5;
    readview::RestoreReadingPosition();
    EXPECT_EQ(*surface.Top, 5000);
    EXPECT_EQ(window.BarValue, 5000);

    // The engine stops at the end of a shorter document.
    surface.Top.reset();
    // Without the overrides the view's own height and top count again, and with them its stop at
    // the end.
    surface.Content.reset();
    Load(LinesBook(252));  // 5040 high: the last screen starts at 4440
    ReadingView().RelativeScrollPosition = 0.5;
    core::Settings().ScrollType = "??";
    readview::RestoreReadingPosition();
    EXPECT_EQ(ScrollTop(), 2520);
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_FALSE(window.Shown[Cover::Top] || window.Shown[Cover::Bottom]);
    // 0.95 of 5040 asks for 4788, but the view stops at 4440. The share is then taken anew from
    // the place reached, about 0.881, so position and share agree.
    ReadingView().RelativeScrollPosition = 0.95;
    readview::RestoreReadingPosition();
    EXPECT_EQ(ReadingView().ScrollPosition, 4440);
    EXPECT_NEAR(ReadingView().RelativeScrollPosition, 4440 / 5040.0, 1e-9);

    core::Settings().ScrollType = "BR";
    // The type and the covers are reset while the view stays put, and the page box follows the
    // view: 4440 / 600 is 7.4, so page 8.
    readview::ResetScrollToTop(true);
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_FALSE(window.Shown[Cover::Top] || window.Shown[Cover::Bottom]);
    EXPECT_EQ(ScrollTop(), 4440);  // not scrolled
    EXPECT_EQ(window.EditorBox, "8");
}

}  // namespace
