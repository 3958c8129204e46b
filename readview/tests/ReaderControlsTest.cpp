#include <gtest/gtest.h>

#include "mainwin/BookEvents.h"
#include "readview/LinePaging.h"
#include "readview/ReaderControls.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReaderControls;

constexpr int Aligned = 1015;  // line 51 at the margin of 5

class ScrollBarChange : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(200));
        PageByPage(5);
        ScrollTo(Aligned);
        ReaderControls().LastScrollBarValue = Aligned;
    }
    // One change of the bar by d that is acted on: where the view goes.
    int After(int d) {
        ScrollTo(Aligned);
        ReaderControls().LastScrollBarValue = Aligned;
        ReaderControls().ScrollBarEchoToggle = 1;
        readview::ScrollBarChanged(Aligned + d);
        return ScrollTop();
    }
};

TEST_F(ScrollBarChange, StepsOfTheBarPickTheMove) {
    struct Case {
        int Step, Top;
    };
    const Case cases[] = {
        {20, Aligned + 580}, {-20, Aligned - 580}, {1, Aligned + 20},  {-1, Aligned - 20},
        {2, Aligned + 20},   {15, Aligned + 20},   {-2, Aligned - 20}, {-19, Aligned - 20},
        {16, Aligned},       {19, Aligned},        {21, Aligned},      {400, Aligned},
    };
    for (const Case& c : cases) EXPECT_EQ(After(c.Step), c.Top) << c.Step;
}

TEST_F(ScrollBarChange, TheProgramsOwnUpdateOfTheBarIsAnEcho) {
    window.EchoChanges = true;
    window.BarValue = Aligned + 1;
    readview::ScrollBarChanged(window.BarValue);  // the first change is taken as an echo
    EXPECT_EQ(ScrollTop(), Aligned);
    for (int click = 1; click <= 3; ++click) {
        window.BarValue += 1;  // the arrow moved the thumb
        readview::ScrollBarChanged(window.BarValue);
        EXPECT_EQ(ScrollTop(), Aligned + 20 * click) << click;
        EXPECT_EQ(ReaderControls().ScrollBarEchoToggle, 1);
    }
}

// A line is 20 pixels, the step of the bar that means a page: the bar's
// following the program's own moves must not be read as a step.
TEST_F(ScrollBarChange, TheProgramsOwnMovesAndTheScrollEndAreNoStepsOfTheBar) {
    PageByPage(5, false);
    window.EchoChanges = true;
    ScrollTo(Aligned);
    window.BarValue = Aligned;
    ReaderControls().LastScrollBarValue = Aligned;
    ReaderControls().ScrollBarEchoToggle = 1;  // the next change is acted on
    struct Case {
        void (*Move)();
        int To;
    };
    const Case cases[] = {{readview::ScrollLineDown, Aligned + 20},
                          {readview::ScrollLineUp, Aligned},
                          {readview::ScrollLineUp, Aligned - 20}};
    for (const Case& c : cases) {
        const readview::ProgramMove command;
        c.Move();
        EXPECT_EQ(ScrollTop(), c.To);
    }
    // The scroll-end tick shows where the view stands, a line off the bar.
    ScrollTo(Aligned);
    window.BarValue = Aligned - 20;
    ReaderControls().LastScrollBarValue = Aligned - 20;
    ReaderControls().ScrollBarEchoToggle = 1;
    readview::ScrollEndTick(false);
    EXPECT_EQ(ScrollTop(), Aligned);
    EXPECT_EQ(window.BarValue, Aligned);
}

TEST_F(ScrollBarChange, FlagsOfOtherWindowsSteerOneChange) {
    mainwin::BookEvents().KeyScrollPending = true;  // a page key moved the view
    EXPECT_EQ(After(20), Aligned);
    EXPECT_FALSE(mainwin::BookEvents().KeyScrollPending);
    ReaderControls().ScrollBarChangeFromFind = true;
    EXPECT_EQ(After(20), Aligned);
    EXPECT_EQ(ReaderControls().LastScrollBarValue, Aligned + 20);
    ReaderControls().ScrollBarChangeFromJump = true;
    EXPECT_EQ(After(20), Aligned);
    EXPECT_FALSE(ReaderControls().ScrollBarChangeFromJump);
    EXPECT_EQ(After(20), Aligned + 580);
    // Running auto-scroll leaves the bar alone.
    readview::ReadingView().AutoScrollRunning = true;
    EXPECT_EQ(After(20), Aligned);
}

TEST_F(ScrollBarChange, TheTopOfTheBarIsTheTopOfTheBookUnaligned) {
    ScrollTo(Aligned);
    ReaderControls().ScrollBarEchoToggle = 1;
    readview::ScrollBarChanged(0);
    EXPECT_EQ(ScrollTop(), 0);
    // A dragged thumb scrolls freely; the change that ends the drag aligns.
    readview::ScrollBarThumbDragged(1007);
    EXPECT_EQ(ScrollTop(), 1007);
    EXPECT_EQ(window.EditorBox, "");  // reader mode: the page box is the reader's
    readview::ScrollBarChanged(1007);
    EXPECT_EQ(ScrollTop(), 995);
    EXPECT_FALSE(ReaderControls().ScrollBarThumbMoved);
}

TEST_F(ScrollBarChange, ScrollTimerRecordsThePositionOnceTheButtonIsUp) {
    int recorded = 0, waited = 0;
    readview::ControlHooks().RememberReadingPosition = [&](bool, bool) { ++recorded; };
    readview::ControlHooks().WaitWithMessagePump = [&](int ms) { waited += ms; };
    readview::BookViewScrolled();
    EXPECT_TRUE(ReaderControls().ScrollTimerOn);
    EXPECT_TRUE(readview::ScrollEndTick(true));
    EXPECT_TRUE(readview::ScrollEndTick(true));
    EXPECT_EQ(recorded, 0);
    EXPECT_FALSE(readview::ScrollEndTick(false));
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(waited, 50);
    // A move through the history is not recorded.
    readview::BookViewScrolled();
    ReaderControls().PositionHistoryMoving = true;
    EXPECT_FALSE(readview::ScrollEndTick(false));
    EXPECT_EQ(recorded, 1);
    // A progress-bar drag keeps the timer off.
    ReaderControls().ProgressBarDragging = true;
    readview::BookViewScrolled();
    EXPECT_FALSE(ReaderControls().ScrollTimerOn);
}

}  // namespace
