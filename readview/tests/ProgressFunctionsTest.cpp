// The reading-progress bar: its layout, the bar read from the view, the page
// and scroll figures of a drag, and a whole drag on a clock the test steps.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GlobalDefinitions.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderMode.h"
#include "readview/ReaderPreferences.h"
#include "readview/ReadingBarServices.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using readview::BarPart;
using readview::ControlRect;
using readviewtest::LinesBook;
using readviewtest::ReadingTest;

// The bottom-line controls of an 800 x 600 window (outer, pixels), with the
// scroll timer on a clock the test steps.
class FakeBar : public readview::ProgressBarControls {
  public:
    std::map<BarPart, ControlRect> Rects;
    std::map<BarPart, bool> Shown;
    std::map<BarPart, int32_t> Colors;
    std::map<BarPart, std::string> Texts;
    bool MenuShown = false;
    int Interval = 0, SinceStart = 0;
    bool Running = false;

    void Place(BarPart part, const ControlRect& r) override { Rects[part] = r; }
    ControlRect Rect(BarPart part) override { return Rects[part]; }
    void Show(BarPart part, bool shown) override { Shown[part] = shown; }
    void SetBackColor(BarPart part, int32_t rgb) override { Colors[part] = rgb; }
    void SetText(BarPart part, const std::string& text) override { Texts[part] = text; }
    void FillMeasures(readview::BarMeasures& m) override {
        m.OuterWidthTwips = 800 * m.TwipsPerPixelX;
        m.OuterHeightTwips = 600 * m.TwipsPerPixelY;
        m.MenuBarShown = MenuShown;
        m.TemplateWidth = 28;
        m.TemplateHeight = 11;
        m.AlarmWidth = m.AlarmHeight = 16;
    }
    // As the window's timer: a new interval starts it afresh.
    void SetScrollTimer(int intervalMs, bool enabled) override {
        if (enabled && (!Running || intervalMs != Interval)) SinceStart = 0;
        Running = enabled;
        Interval = intervalMs;
    }
    void Step(int ms) {
        for (int t = 0; t < ms && Running; ++t)
            if (++SinceStart >= Interval) {
                SinceStart = 0;
                readview::ProgressScrollTimerTick();
            }
    }
};

class ReadingProgress : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        readview::ResetProgressBar();
        readview::ProgressHookTable() = {};
        readview::PreferenceHooks() = {};
        readview::ReaderPreferences() = {};
        core::GlobalDefinitions& g = core::Globals();
        g.TwipsPerPixelX = g.TwipsPerPixelY = 15;
        g.EdgeHeight = 2;
        g.CaptionHeight = 18;
        g.MenuHeight = 19;
        readview::SetBarControls(&bar);
    }
    void TearDown() override {
        readview::SetBarControls(nullptr);
        readview::PreferenceHooks() = {};
        readview::ReaderPreferences() = {};
        ReadingTest::TearDown();
    }
    int Filled() { return bar.Rects[BarPart::Filled].Width; }
    FakeBar bar;
};

TEST_F(ReadingProgress, LayoutTable) {
    struct Case {
        bool menu;
        ControlRect empty, filled, marker, pages, time, alarm;
    };
    // Bar left 2 x 2 + 28, width 800 - 2 x 32 - 5 x 2; top 600 - 18 - 6 - 10,
    // less the menu's 19 when it shows; the boxes 2 above the bar.
    const Case cases[] = {
        {false,
         {32, 566, 726, 6},
         {32, 566, 0, 6},
         {31, 567, 1, 4},
         {764, 564, 28, 11},
         {2, 564, 28, 11},
         {2, 548, 16, 16}},
        {true,
         {32, 547, 726, 6},
         {32, 547, 0, 6},
         {31, 548, 1, 4},
         {764, 545, 28, 11},
         {2, 545, 28, 11},
         {2, 529, 16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu ? "menu shown" : "menu hidden");
        bar.MenuShown = c.menu;
        bar.Texts[BarPart::Pages] = "12";
        readview::ArrangeReadingProgressBar();
        EXPECT_EQ(bar.Rects[BarPart::Empty], c.empty);
        EXPECT_EQ(bar.Rects[BarPart::Filled], c.filled);
        EXPECT_EQ(bar.Rects[BarPart::Marker], c.marker);
        EXPECT_EQ(bar.Rects[BarPart::Pages], c.pages);
        EXPECT_EQ(bar.Rects[BarPart::Time], c.time);
        EXPECT_EQ(bar.Rects[BarPart::Alarm], c.alarm);
        EXPECT_EQ(bar.Texts[BarPart::Pages], "") << "filled by the next page count";
        EXPECT_EQ(readview::ProgressBar().Width, 726.0f);
    }
}

TEST_F(ReadingProgress, ShownByModeHiddenFlagAndAlarm) {
    struct Case {
        const char* mode;
        bool hidden;
        int alarm;
        bool barShown, alarmShown;
    };
    const Case cases[] = {
        {"show", false, 1, true, true},   {"show", false, 0, true, false},
        {"show", true, 1, false, false},  {"hide", false, 1, false, false},
        {"Show", false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.hidden ? " hidden" : "") + " alarm " +
                     std::to_string(c.alarm));
        core::Settings().ShowProgress = c.hidden;
        core::Settings().AlarmOn = static_cast<int16_t>(c.alarm);
        readview::ShowReadingProgressBar(c.mode);
        for (BarPart p :
             {BarPart::Filled, BarPart::Empty, BarPart::Marker, BarPart::Time, BarPart::Pages})
            EXPECT_EQ(bar.Shown[p], c.barShown);
        EXPECT_EQ(bar.Shown[BarPart::Alarm], c.alarmShown);
        EXPECT_EQ(bar.Colors[BarPart::Filled], 0xFF0000);
        EXPECT_EQ(bar.Colors[BarPart::Marker], 0xFF0000);
        EXPECT_EQ(bar.Colors[BarPart::Empty], 0xFFFFFF);
    }
}

// The bar of a 726-pixel width whose filled part starts at 32, read from
// (ScrollTop, scrollHeight, PageHeight).
TEST_F(ReadingProgress, BarFromTheViewTable) {
    struct Case {
        const char* what;
        double top, height, page;
        bool known;
        bool apply;
        int width;
    };
    const Case cases[] = {
        {"middle: 1700 of 3700 below half a page", 2000, 4000, 600, true, true, 334},
        {"a quarter: 181.5 px to 182", 1225, 4000, 600, true, true, 182},
        {"three quarters: 544.5 px to 544", 3075, 4000, 600, true, true, 544},
        {"page height 0", 1225, 4000, 0, true, true, 222},
        {"above half a page keeps the width", 100, 4000, 600, true, false, -39},
        {"a book shorter than a page", 0, 400, 600, true, false, -2178},
        {"no room below half a page: no fraction", 0, 300, 600, false, false, 0},
        {"a view not laid out yet (no height) shows no place", 0, 0, 600, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const readview::BarReading r = readview::ReadBarFromView(c.top, c.height, c.page, 726, 32);
        EXPECT_EQ(r.FractionKnown, c.known);
        if (!c.known) continue;
        EXPECT_EQ(r.ApplyWidth, c.apply);
        EXPECT_EQ(readview::RoundEven(r.Width), c.width);
        EXPECT_FLOAT_EQ(r.MarkerLeft, r.Width + 31);
    }
}

// The reader's pages of a book whose page turns bring 512 pixels on, on a
// page of 528 with margins of 5: the screens a reader turns through from the
// first to the one that shows the book's end, numbered 1 to their count.
TEST_F(ReadingProgress, ReaderPagesRunOneToTheirCountOverTheScreens) {
    struct Case {
        const char* what;
        double height;
        std::vector<double> tops;  // the screens' tops, as the turns go
    };
    const Case cases[] = {
        {"ten screens, the last turn shorter",
         5123,
         {0, 505, 1017, 1529, 2041, 2553, 3065, 3577, 4089, 4595}},
        {"a last turn of a few lines", 4629, {0, 505, 1017, 1529, 2041, 2553, 3065, 3577, 4101}},
        {"a book of one page", 400, {0}},
        // The turns stop where the text's end shows, short of the view's own end.
        {"the last turn stops at the end of the text",
         5123,
         {0, 505, 1017, 1529, 2041, 2553, 3065, 3577, 4089, 4350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.tops.size(); ++i) {
            const readview::ReaderPages p =
                readview::ReaderPagesOf(c.tops[i], c.height, 528, 512, 5, 264);
            EXPECT_EQ(p.Count, static_cast<int>(c.tops.size()));
            EXPECT_EQ(p.Current, static_cast<int>(i) + 1) << c.tops[i];
        }
    }
    EXPECT_EQ(readview::ReaderPagesOf(0, 0, 528, 512, 5, 264).Count, 0);
    EXPECT_EQ(readview::ReaderPagesOf(0, 4000, 0, 512, 5, 264).Count, 0);
}

// A page counted turn by turn is the last only where the book's end shows.
TEST_F(ReadingProgress, TurnedPagesStayBetweenTheFirstAndTheLast) {
    struct Case {
        int current, turned, shown;
    };
    for (const Case c : {Case{10, 7, 10}, Case{5, 12, 9}, Case{5, 0, 1}, Case{5, 6, 6}}) {
        readview::ReaderPages pages;
        pages.Count = 10;
        pages.Current = c.current;
        EXPECT_EQ(readview::TurnedPageNumber(pages, c.turned), c.shown) << c.turned;
    }
}

// The same through the view: a negative width leaves the filled part and
// still moves the marker; page height 0 keeps the page count.
TEST_F(ReadingProgress, UpdateFromTheViewKeepsWhatItCannotCompute) {
    Load(LinesBook(200));
    PageByPage(0);
    readview::ArrangeReadingProgressBar();
    ScrollTo(2000);
    readview::UpdateReadingProgressBar();
    EXPECT_EQ(Filled(), 334);
    EXPECT_EQ(bar.Rects[BarPart::Marker].Left, 32 + 334 - 1);
    // Seven screens: six turns of 600 pixels, the last to the top of 3400.
    EXPECT_EQ(readview::ReadingView().PageCount, 7);
    EXPECT_EQ(readview::ReadingView().CurrentPage, 4);
    ScrollTo(100);
    readview::UpdateReadingProgressBar();
    EXPECT_EQ(Filled(), 334);
    EXPECT_EQ(bar.Rects[BarPart::Marker].Left, 32 - 39 - 1);
    readview::ReadingView().PageHeight = 0;
    readview::ReadingView().PageCount = 9;
    readview::UpdateReadingProgressBar();
    EXPECT_EQ(readview::ReadingView().PageCount, 9);
    readview::ShowTotalPages();
    EXPECT_EQ(bar.Texts[BarPart::Pages], "9");
}

TEST_F(ReadingProgress, PageScrollAndPositionFigures) {
    struct PageCase {
        float width;
        int pages, page;
    };
    const PageCase pageCases[] = {
        {363, 6, 4}, {0, 6, 1}, {726, 6, 6}, {60.5f, 6, 1}, {100, 0, 0}, {-20, 6, 1},
    };
    for (const PageCase& c : pageCases)
        EXPECT_EQ(readview::PageFromBarWidth(c.width, c.pages, 726), c.page) << c.width;
    EXPECT_EQ(readview::BarScrollTarget(363, 726, 4000), 2000);
    EXPECT_EQ(readview::BarScrollTarget(5, 726, 4000), 28);
    struct NearCase {
        int target;
        double top;
        bool scrolls;
    };
    const NearCase nearCases[] = {
        {2039, 2000, false}, {2050, 2000, true}, {1951, 2000, false}, {51, 2, false},
        {50, 40, true},      {28, 40, true},     {0, 0, true},
    };
    for (const NearCase& c : nearCases)
        EXPECT_EQ(readview::BarTargetNeedsScroll(c.target, c.top), c.scrolls) << c.target;
    EXPECT_EQ(readview::WidthForPosition(0, 4000, 726), 1.0f);
    EXPECT_EQ(readview::WidthForPosition(2000, 4000, 726), 363.0f);
    EXPECT_EQ(readview::WidthForPosition(500, 0, 726), 1.0f);
}

TEST_F(ReadingProgress, PositionBeforeAJumpOnlyInTheReader) {
    Load(LinesBook(200));
    PageByPage(0, false);
    readview::ArrangeReadingProgressBar();
    bar.Rects[BarPart::Filled].Width = 50;
    readview::UpdateProgressBarForPosition(2000);
    EXPECT_EQ(Filled(), 50) << "editor mode";
    core::Settings().EditorModeFlag = false;
    readview::UpdateProgressBarForPosition(2000);
    EXPECT_EQ(Filled(), 363);
    EXPECT_EQ(bar.Rects[BarPart::Marker].Left, 32 + 363 - 1);
    readview::UpdateProgressBarForPosition(0);
    EXPECT_EQ(Filled(), 1);
}

TEST_F(ReadingProgress, ClockShowsHoursAndMinutes) {
    EXPECT_EQ(readview::SystemTimeText(21, 5, 7, true), "9:05:07 PM");
    EXPECT_EQ(readview::SystemTimeText(0, 0, 0, true), "12:00:00 AM");
    EXPECT_EQ(readview::SystemTimeText(21, 5, 7, false), "21:05:07");
    EXPECT_EQ(readview::ReaderClockText("9:05:07 PM"), "9:05");
    EXPECT_EQ(readview::ReaderClockText("21:05:07"), "21:05");
    EXPECT_EQ(readview::ReaderClockText("21:05"), "21:05");
}

// A press, moves and a release on a book of 4000 pixels, the timer stepped.
TEST_F(ReadingProgress, DragScript) {
    Load(LinesBook(200));
    PageByPage(0);
    readview::ProgressHookTable().SystemTime = [] {
        return readview::SystemTimeText(21, 5, 7, true);
    };
    readview::ArrangeReadingProgressBar();
    const bool& pressed = readview::ReaderControls().ProgressBarDragging;

    readview::BeginProgressBarDrag(363);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Filled(), 363) << "the end is set at the press";
    EXPECT_EQ(bar.Rects[BarPart::Marker].Left, 32 + 363 - 1);
    // Half the bar of seven pages: 3.5 halves to 4, and one on.
    EXPECT_EQ(readview::ReadingView().CurrentPage, 5);
    EXPECT_EQ(bar.Texts[BarPart::Time], "9:05");
    EXPECT_TRUE(bar.Running);
    EXPECT_EQ(bar.Interval, readview::FirstTickMs);
    readview::DragProgressBar(100);
    EXPECT_EQ(Filled(), 363) << "the move that follows the press";
    EXPECT_EQ(ScrollTop(), 0);
    bar.Step(9);
    EXPECT_EQ(ScrollTop(), 0);
    bar.Step(1);
    EXPECT_EQ(ScrollTop(), 2000) << "first tick 10 ms after the press";
    EXPECT_TRUE(readview::ReadingView().ScrollFromProgressBar);
    EXPECT_EQ(bar.Interval, readview::TickMs);

    readview::DragProgressBar(-5);
    readview::DragProgressBar(727);
    EXPECT_EQ(Filled(), 363) << "moves off the bar";
    readview::DragProgressBar(370);
    EXPECT_EQ(Filled(), 370);
    bar.Step(100);
    EXPECT_EQ(ScrollTop(), 2000) << "target 2039 is within 50 of the view";

    // Near the top every target is scrolled to: 44 lands on the line at 40,
    // 28 then on the line at 20.
    readview::DragProgressBar(8);
    bar.Step(100);
    EXPECT_EQ(ScrollTop(), 40);
    ASSERT_EQ(bar.Rects[BarPart::Marker].Left, 39);
    readview::DragProgressMarker(-2);
    EXPECT_EQ(Filled(), 5) << "the marker's moves count from the marker";
    bar.Step(100);
    EXPECT_EQ(ScrollTop(), 20);

    readview::EndProgressBarDrag();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(readview::ReadingView().ScrollPosition, 20);
    EXPECT_EQ(window.FocusNow, 1);
    EXPECT_TRUE(bar.Running) << "the timer stops at its next tick";
    bar.Step(100);
    EXPECT_FALSE(bar.Running);
    EXPECT_FALSE(readview::ProgressBar().TimerOn);
    readview::DragProgressBar(300);
    EXPECT_EQ(Filled(), 5) << "no drag after the release";
}

// A press on the marker starts no timer; its first move does.
TEST_F(ReadingProgress, MarkerPressWaitsForItsFirstMove) {
    Load(LinesBook(200));
    PageByPage(0);
    readview::ArrangeReadingProgressBar();
    readview::UpdateProgressBarForPosition(2000);
    readview::BeginProgressMarkerDrag();
    EXPECT_FALSE(bar.Running);
    EXPECT_EQ(readview::ReadingView().CurrentPage, 5);
    readview::DragProgressMarker(0);
    EXPECT_TRUE(bar.Running);
    EXPECT_EQ(bar.Interval, readview::TickMs);
    bar.Step(100);
    // 362 of 726 pixels is 1994, in the line that starts at 1980.
    EXPECT_EQ(Filled(), 362);
    EXPECT_EQ(ScrollTop(), 1980);
}

TEST_F(ReadingProgress, ColourPickerPaintsAndShowsTheBar) {
    core::Settings().EditorModeFlag = false;
    core::Settings().ShowProgress = true;
    int ticked = 0;
    // The reader preferences are open: their "show progress" box is ticked.
    readview::ReaderPreferences().Open = true;
    readview::PreferenceHooks().TickShowProgressBox = [&] { ++ticked; };
    EXPECT_FALSE(readview::ProgressBarShown());
    readview::ShowProgressBarAgain();
    EXPECT_FALSE(core::Settings().ShowProgress);
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(bar.Shown[BarPart::Empty]);
    readview::SetProgressColor(true, 0x0000FF);
    EXPECT_EQ(core::Settings().ProgressForeColor, "&H000000FF");
    EXPECT_EQ(bar.Colors[BarPart::Filled], 0x0000FF);
    EXPECT_EQ(bar.Colors[BarPart::Marker], 0x0000FF);
    readview::SetProgressColor(false, 0x00C0D0);
    EXPECT_EQ(core::Settings().ProgressBackColor, "&H0000C0D0");
    EXPECT_EQ(bar.Colors[BarPart::Empty], 0x00C0D0);
    readview::ShowReadingProgressBar("show");
    EXPECT_EQ(bar.Colors[BarPart::Filled], 0x0000FF) << "kept in the settings";
}

}  // namespace

namespace {

// A window over the book takes the bar away and gives it back, the alarm
// sign left alone; a bar the reader has switched off stays as it is.
TEST_F(ReadingProgress, OverlaysHideAndShowTheBarButNotTheAlarm) {
    Load(LinesBook(20));
    readview::BindReadingBarServices();
    core::Settings().EditorModeFlag = false;
    core::Settings().AlarmOn = 1;
    readview::ShowReadingProgressBar("show");
    ASSERT_TRUE(bar.Shown[BarPart::Alarm]);
    readview::ShowHideReaderOverlays("show");
    for (BarPart p :
         {BarPart::Filled, BarPart::Empty, BarPart::Marker, BarPart::Time, BarPart::Pages})
        EXPECT_FALSE(bar.Shown[p]);
    EXPECT_TRUE(bar.Shown[BarPart::Alarm]);
    readview::ShowHideReaderOverlays("hide");
    EXPECT_TRUE(bar.Shown[BarPart::Empty]);
    core::Settings().ShowProgress = true;
    bar.Shown[BarPart::Empty] = false;
    readview::ShowHideReaderOverlays("hide");
    EXPECT_FALSE(bar.Shown[BarPart::Empty]) << "switched off by the reader";
}

}  // namespace
