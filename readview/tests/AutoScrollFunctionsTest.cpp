/*
 * Runs automatic scrolling over test books without real time passing: a fake scroll window
 * supplies type and speed, and a stepped clock stands for the timer. StartStopAutoScroll reads the
 * window and sets the clock running, Advance calls AutoScrollTimerEvent for each tick that falls
 * due, and the tests then read the scroll position, the interval, the bar and the beeps. Settings,
 * view state and hosts are shared by the whole program, so the fixture sets them before a test and
 * takes its hosts out afterwards. Start is a toggle underneath: between two starts there has to be
 * a stop or a reset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "readview/AutoScrollFunctions.h"
#include "readview/AutoScrollSettings.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::AutoScrollTimer;
using readview::ReadingView;

// The lines of the test book are 20 pixels high, so line n stands at the margin when the scroll
// top is 20n - 5: 15, 35, 55 and so on. The expected positions below follow from this.
constexpr int StepMargin = 5;

// A test may change Type and Speed while the scroll runs, as a person would in the open window;
// captions are kept in the order they were shown.
class FakeScrollWindow : public readview::AutoScrollControls {
  public:
    std::string Type = "lines", Speed = "10";
    std::vector<std::string> Captions;
    int FocusTimers = 0;
    std::string ScrollTypeText() override { return Type; }
    std::string SpeedBoxText() override { return Speed; }
    void ShowStartStopCaption(const std::string& caption) override { Captions.push_back(caption); }
    void StartFocusTimer() override { ++FocusTimers; }
};

// The timer on a clock that the test moves on: a tick is due an interval
// after the timer was set running or after the tick before.
class SteppedClock : public readview::AutoScrollTicker {
  public:
    // Now, Every and Due are milliseconds; an empty Due means that the timer stands.
    int Now = 0, Every = 0, Ticks = 0;
    std::optional<int> Due;
    void Run(int ms) override {
        Every = ms;
        Due = Now + ms;
    }
    void Stand() override { Due.reset(); }
    // Runs every tick due up to and including the new time: with an interval of 100, Advance(300)
    // gives ticks at 100, 200 and 300. The interval has to be above 0, or Due would never pass the
    // end and the loop would not finish.
    void Advance(int ms) {
        const int until = Now + ms;
        while (Due && *Due <= until) {
            Now = *Due;
            // The next tick is set before the event runs, so that a Run or Stand called inside the
            // event has the last word. As Now is already the tick's time, a new interval counts
            // from this tick.
            Due = Now + Every;
            ++Ticks;
            readview::AutoScrollTimerEvent();
        }
        Now = until;
    }
};

class AutoScroll : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        readview::ResetAutoScroll();
        // The hosts point into this fixture, so both members must outlive every tick.
        readview::AutoScrollHosts() = {[this] { return &scrollWindow; }, &clock};
        core::Settings().AutoScrollShown = 0;
    }
    void TearDown() override {
        // Emptied before the fixture's window and clock are destroyed, so that no pointer to them
        // stays in the shared hosts.
        readview::AutoScrollHosts() = {};
        ReadingTest::TearDown();
    }
    void Start(const std::string& type, const std::string& speed) {
        // The type goes into the settings as well as the window, so both agree when the scroll
        // starts.
        core::Settings().AutoScrollType = type;
        scrollWindow.Type = type;
        scrollWindow.Speed = speed;
        readview::StartStopAutoScroll();
    }
    bool Running() { return ReadingView().AutoScrollRunning; }

    FakeScrollWindow scrollWindow;
    SteppedClock clock;
    int beeps = 0;
    // Declared after beeps, which it takes at construction and counts in.
    core::CountedBeeps countedBeeps{beeps};
};

TEST_F(AutoScroll, TheSpeedSetsTheTimerAndItsSignTheDirection) {
    struct Case {
        const char* Type;
        const char* Box;
        float StoredLines;
        int Interval;
        float StoredAfter;  // the type's stored speed after the start
        const char* What;
    };
    // The interval is 1000 divided by the speed without its sign: 10 gives 100 ms, -4 gives 250,
    // 0.3 gives 3333. For 2000 the result is half a millisecond, which becomes 0 and leaves the
    // timer standing.
    const Case cases[] = {
        {"pixels", "10", 0.3f, 100, 10, "ten pixels a second"},
        {"pixels", "-4", 0.3f, 250, -4, "backwards at the same pace"},
        {"lines", "abc", 0, 3333, 0, "no number and none stored: the default 0.3"},
        {"lines", "0", 2, 500, 2, "0 in the box: the stored speed"},
        {"lines", "0.4", 2, 2500, 0.4f, "a typed speed is the type's speed from then on"},
        {"pixels", "2000", 0.3f, 0, 2000, "too fast for the timer: it stands"},
    };
    Load(LinesBook(200));
    PageByPage(StepMargin);
    for (const Case& c : cases) {
        // The case before is still running; without the reset the next Start would stop it.
        readview::ResetAutoScroll();
        // Assigned in place: the hosts keep the address of this clock.
        clock = SteppedClock();
        core::Settings().AutoScrollSpeedLines = c.StoredLines;
        Start(c.Type, c.Box);
        EXPECT_TRUE(Running()) << c.What;
        EXPECT_EQ(AutoScrollTimer().Interval, c.Interval) << c.What;
        EXPECT_EQ(clock.Due.has_value(), c.Interval > 0) << c.What;
        EXPECT_FLOAT_EQ(readview::SpeedOfUnit(c.Type), c.StoredAfter) << c.What;
    }
    // Running, not moving, until it is stopped.
    ScrollTo(100);
    clock.Advance(5000);
    EXPECT_EQ(clock.Ticks, 0);
    EXPECT_EQ(ScrollTop(), 100);
    EXPECT_TRUE(Running());
}

TEST_F(AutoScroll, AnIntervalBeyondTheTimersRangeKeepsThePreviousOne) {
    Load(LinesBook(200));
    PageByPage(StepMargin);
    Start("lines", "0.5");
    ASSERT_EQ(AutoScrollTimer().Interval, 2000);
    // 65535 is the longest interval taken; one more is ignored and 2000 stays.
    readview::SetAutoScrollInterval(65536);
    EXPECT_EQ(AutoScrollTimer().Interval, 2000);
    readview::SetAutoScrollInterval(65535);
    EXPECT_EQ(AutoScrollTimer().Interval, 65535);
    EXPECT_EQ(clock.Every, 65535);
    // A speed of 0 (a type text that is none of the types) keeps it too.
    core::Settings().AutoScrollType = "slow";
    scrollWindow.Speed = "0";
    // The first call stops the running scroll, the second starts it again with the changed type
    // and speed.
    readview::StartStopAutoScroll();
    readview::StartStopAutoScroll();
    EXPECT_EQ(AutoScrollTimer().Interval, 65535);
}

TEST_F(AutoScroll, PixelsMoveOnEveryTickFromTheFirst) {
    Load(LinesBook(200));
    PageByPage(StepMargin);
    ScrollTo(40);
    Start("pixels", "10");
    // Three ticks of one pixel each, 40 to 43: pixels have no waiting first tick.
    clock.Advance(300);
    EXPECT_EQ(ScrollTop(), 43);
    EXPECT_DOUBLE_EQ(ReadingView().ScrollPosition, 43);
    EXPECT_NEAR(ReadingView().RelativeScrollPosition, 43.0 / ReadingView().DocumentHeight, 1e-9);
    // The type is read at every tick: "lines" goes on a line at a time, and
    // a type that is none of the three is read and kept as "lines".
    scrollWindow.Type = "bogus";
    scrollWindow.Speed = "5";
    clock.Advance(100);
    EXPECT_EQ(core::Settings().AutoScrollType, "lines");
    EXPECT_EQ(ScrollTop(), 35);  // the cut line 2 comes to the margin
    EXPECT_EQ(AutoScrollTimer().Interval, 200);
}

TEST_F(AutoScroll, StartAndStopFollowTheWindowAndGiveTheBookTheFocus) {
    Load(LinesBook(200));
    PageByPage(StepMargin);
    // The caption calls depend on the window being shown, -1 in the settings; the focus and the
    // final alignment do not.
    for (const bool shown : {true, false}) {
        scrollWindow.Captions.clear();
        core::Settings().AutoScrollShown = shown ? -1 : 0;
        scrollWindow.FocusTimers = window.FocusNow = 0;
        ScrollTo(47);
        Start("pixels", "10");
        EXPECT_TRUE(readview::ReaderControls().AutoScrollFirstTick);
        EXPECT_EQ(scrollWindow.FocusTimers, 1);
        clock.Advance(100);
        EXPECT_FALSE(readview::ReaderControls().AutoScrollFirstTick);
        readview::StartStopAutoScroll();
        EXPECT_FALSE(Running());
        EXPECT_FALSE(clock.Due.has_value());
        EXPECT_FALSE(AutoScrollTimer().Enabled);
        EXPECT_EQ(window.FocusNow, 1);
        // Stopped, the cut first line of the page stands at the margin.
        EXPECT_EQ(ScrollTop(), 35);
        EXPECT_EQ(window.BarValue, 35);
        // The button names what the next press does, so a start shows "stop" and a stop shows
        // "start".
        const std::vector<std::string> captions =
            shown ? std::vector<std::string>{"stop", "start"} : std::vector<std::string>{};
        EXPECT_EQ(scrollWindow.Captions, captions) << shown;
    }
}

TEST_F(AutoScroll, LinesComeToTheMarginOneATickAfterAFirstTickThatWaits) {
    struct Case {
        int From;
        std::vector<int> Tops;
        const char* What;
    };
    const Case cases[] = {
        {15, {15, 35, 55}, "the next line comes to the margin"},
        {25, {25, 15, 35}, "a cut first line is uncovered first"},
        {0, {0, 15, 35}, "at the top a line above the margin gives way to the next"},
    };
    Load(LinesBook(200));
    PageByPage(StepMargin);
    for (const Case& c : cases) {
        ScrollTo(c.From);
        Start("lines", "10");
        std::vector<int> tops;
        for (int tick = 0; tick < 3; ++tick) {
            clock.Advance(100);
            tops.push_back(ScrollTop());
        }
        EXPECT_EQ(tops, c.Tops) << c.What;
        EXPECT_EQ(window.BarValue, c.Tops.back()) << c.What;
        // Stops the scroll, so that the next case's Start is a start again and has its own waiting
        // tick.
        readview::StartStopAutoScroll();
    }
}

TEST_F(AutoScroll, LinesBackwardsGoToTheTopNearIt) {
    struct Case {
        int From, To;
        const char* What;
    };
    const Case cases[] = {
        {95, 75, "one line back"},
        {45, 35, "the cut line above comes into view"},
        {StepMargin + 30, 0, "within the margin and 30 pixels: the top"},
    };
    Load(LinesBook(200));
    PageByPage(StepMargin);
    for (const Case& c : cases) {
        ScrollTo(c.From);
        // Called directly, so neither the timer nor a waiting first tick plays a part.
        readview::AutoScrollLineUp(false);
        EXPECT_EQ(ScrollTop(), c.To) << c.What;
        EXPECT_DOUBLE_EQ(ReadingView().ScrollPosition, c.To) << c.What;
    }
}

TEST_F(AutoScroll, APictureAtTheTopGoesInTenPixelStepsEveryTenthOfASecond) {
    LoadWithPicture(10, 200);  // the picture spans [200, 400) of the book
    PageByPage(StepMargin);
    // Puts the picture's upper edge exactly at the margin.
    ScrollTo(200 - StepMargin);
    Start("lines", "1");
    clock.Advance(1000);  // the first tick only waits
    ASSERT_EQ(ScrollTop(), 195);
    clock.Advance(1000);
    EXPECT_EQ(ScrollTop(), 205);
    // The step into the picture also shortens the interval, so the following ticks come after 100
    // ms instead of 1000.
    EXPECT_EQ(AutoScrollTimer().Interval, readview::PictureStepMs);
    std::vector<int> tops, expected;
    // The last step, 395, brings the picture's end at 400 to the margin.
    for (int top = 215; top <= 395; top += 10) {
        clock.Advance(100);
        tops.push_back(ScrollTop());
        expected.push_back(top);
    }
    EXPECT_EQ(tops, expected);
    // Past the picture the next line comes to the margin at the line's pace.
    clock.Advance(100);
    // The line at 400 is already at the margin, so the one at 420 is next: 420 - 5.
    EXPECT_EQ(ScrollTop(), 415);
    EXPECT_EQ(AutoScrollTimer().Interval, 1000);
}

TEST_F(AutoScroll, SymbolsWaitTheReadingTimeOfTheFirstLine) {
    struct Case {
        std::string Line;
        int Interval;
        const char* What;
    };
    std::string blanks14, blanks15;
    for (int i = 0; i < 14; ++i) blanks14 += "&nbsp;";
    blanks15 = blanks14 + "&nbsp;";
    // At 20 characters a second each one takes 50 ms: 25 make 1250 and 40 make 2000. The short
    // line is raised to 25 characters, while an empty line has a wait of its own, 200 ms.
    const Case cases[] = {
        {"abcdefghij", 1250, "ten characters count as 25"},
        {std::string(40, 'x'), 2000, "forty characters"},
        {blanks14, 200, "fourteen blanks are an empty line"},
        {blanks15, 1250, "fifteen blanks count as 25 characters"},
    };
    for (const Case& c : cases) {
        readview::ResetAutoScroll();
        // The 12 characters cut off are the length of the opening HTML and BODY tags, which are
        // written here in front of the measured line.
        Load("<HTML><BODY><DIV>" + c.Line + "</DIV>" + LinesBook(100).substr(12));
        PageByPage(StepMargin);
        ScrollTo(0);
        Start("symbols", "20");
        ASSERT_EQ(AutoScrollTimer().Interval, 50) << c.What;
        clock.Advance(50);  // the first tick measures
        EXPECT_EQ(ScrollTop(), 0) << c.What;
        EXPECT_EQ(AutoScrollTimer().Interval, c.Interval) << c.What;
        readview::StartStopAutoScroll();
    }
}

TEST_F(AutoScroll, TheEndOfTheBookStopsItWithABeep) {
    // Forward at the end: the first tick finds it; in "lines" nothing moved.
    Load(LinesBook(40));
    PageByPage(0);
    // The greatest scroll top the book can have.
    const int end = doc.Body()->ScrollHeight() - doc.Body()->ClientHeight();
    ScrollTo(end);
    Start("lines", "10");
    clock.Advance(100);
    EXPECT_FALSE(Running());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ScrollTop(), end);
    EXPECT_FALSE(clock.Due.has_value());

    // Backwards it ends 5 pixels from the top.
    PageByPage(StepMargin);
    // One pixel a tick: at 6 the scroll still runs, and the second tick reaches the limit of 5.
    ScrollTo(7);
    Start("pixels", "-10");
    clock.Advance(100);
    EXPECT_TRUE(Running());
    EXPECT_EQ(beeps, 1);
    clock.Advance(100);
    EXPECT_FALSE(Running());
    EXPECT_EQ(beeps, 2);
    clock.Advance(1000);
    // One tick forward and two backwards; the last 1000 ms added none, so the clock was stopped as
    // well.
    EXPECT_EQ(clock.Ticks, 3);
}

}  // namespace
