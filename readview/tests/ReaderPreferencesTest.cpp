/*
 * Checks the reader's preferences without a real dialog: the page look, the zoom and wake-up
 * boxes, the check boxes and the size of the main window. The boxes hold typed text, which the
 * commands read and in part correct in place, with the results kept in the shared settings. The
 * fixture records the bar, tick and bookmark calls in one list, which shows their order as well as
 * their number. A fake frame takes the place of the main window for the size commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "readview/BookSizes.h"
#include "readview/ReaderPreferences.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::AlarmBoxes;
using readview::PageLookBoxes;

// The reader on a book of 40 lines, with the calls of the page-look commands
// recorded in their order.
class PreferencesTest : public ReadingTest {
  protected:
    void SetUp() override {
        // The base SetUp resets the settings, so the switch to the reader has to come after it.
        ReadingTest::SetUp();
        Load(LinesBook(40));
        core::Settings().EditorModeFlag = false;
        readview::PreferenceHooks() = {};
        readview::ReaderPreferences() = {};
        readview::PreferenceHooks().ShowReadingProgressBar = [this](const std::string& mode) {
            calls.push_back("bar " + mode);
        };
        readview::PreferenceHooks().ArrangeReadingProgressBar = [this] {
            calls.push_back("arrange");
        };
        readview::PreferenceHooks().TickShowProgressBox = [this] { calls.push_back("tick"); };
        bookdoc::LiveDocumentWindows().Use(&bookmark);
    }
    void TearDown() override {
        // The hooks hold this and the document windows hold the bookmark member, so both are let
        // go while the fixture still exists.
        bookdoc::LiveDocumentWindows().Use(nullptr);
        readview::PreferenceHooks() = {};
        ReadingTest::TearDown();
    }
    std::vector<std::string> calls;
    struct Bookmark : bookdoc::ILiveDocumentWindows {
        // A reference to the fixture's list, so a bookmark falls in sequence with the hook calls.
        std::vector<std::string>& calls;
        explicit Bookmark(std::vector<std::string>& c) : calls(c) {}
        void SetTempBookmark(bool&) override { calls.push_back("bookmark"); }
    } bookmark{calls};
};

TEST_F(PreferencesTest, ApplyTakesTheBoxesClampedAndLaysTheBookOutAtTheSamePlace) {
    struct Case {
        PageLookBoxes Typed, Shown;
        int Zoom, Left, Right, Top, LineHeight;
    };
    // Zoom is held between 1 and 4 and the line height between 80 and 500, and the box shows the
    // corrected number: 7 becomes 4 and 50 becomes 80. Margin boxes keep their text while the
    // setting takes the leading whole number, 15 from 15px, 2 from 2.5 and 0 from abc. The cases
    // share the settings, so the last one finds the 15 and 2 of the one before it and must stay
    // behind it.
    const Case cases[] = {
        {{"7", "25", "30", "8", "50"}, {"4", "25", "30", "8", "80"}, 4, 25, 30, 8, 80},
        {{"0", "abc", "0", "0", "900"}, {"1", "abc", "0", "0", "500"}, 1, 0, 0, 0, 500},
        {{"3", "15px", "2.5", "999", "150"},
         {"3", "15px", "2.5", "999", "150"},
         3,
         15,
         2,
         999,
         150},
        // A margin beyond the 16-bit field keeps the one before.
        {{"2", "70000", "1e300", "-32768", "120"},
         {"2", "70000", "1e300", "-32768", "120"},
         2,
         15,
         2,
         -32768,
         120},
    };
    core::SettingsState& s = core::Settings();
    for (const Case& c : cases) {
        calls.clear();
        PageLookBoxes boxes = c.Typed;
        readview::ApplyPageLook(boxes);
        EXPECT_EQ(boxes, c.Shown) << c.Typed.Zoom;
        EXPECT_EQ(s.ReadStyle.Zoom, c.Zoom) << c.Typed.Zoom;
        EXPECT_EQ(s.ReaderLeftMargin, c.Left) << c.Typed.Zoom;
        EXPECT_EQ(s.ReaderRightMargin, c.Right) << c.Typed.Zoom;
        EXPECT_EQ(s.ReaderTopMargin, c.Top) << c.Typed.Zoom;
        EXPECT_EQ(s.ReaderLineHeight, c.LineHeight) << c.Typed.Zoom;
        EXPECT_EQ(readview::ReadingView().PageMargin, c.Top) << c.Typed.Zoom;
        EXPECT_EQ(window.Zoom, c.Zoom) << c.Typed.Zoom;
        EXPECT_EQ(doc.Body()->GetStyle().Get("marginLeft"), std::to_string(c.Left) + "px");
        EXPECT_EQ(calls, (std::vector<std::string>{"bookmark", "bar show", "arrange"}));
        // The scroll timer's next tick measures anew and returns to the mark.
        EXPECT_TRUE(readview::ReaderControls().StyleRelayoutPending);
        // Cleared by hand so that the next case has to set it anew.
        readview::ReaderControls().StyleRelayoutPending = false;
    }
    EXPECT_EQ(window.FocusNow, 4);
}

TEST_F(PreferencesTest, DefaultBringsBackTheLookAndTheBarButNotTheBox) {
    core::SettingsState& s = core::Settings();
    s.ReaderLeftMargin = 40;
    s.ReaderTopMargin = 0;
    s.ReaderLineHeight = 300;
    s.ReadStyle = {4, "FF0000", "000000", "Arial", "large", "normal"};
    s.ProgressForeColor = "&H0000FF00";
    s.ProgressBackColor = "&H00000000";
    s.ShowProgress = true;  // hidden
    PageLookBoxes boxes{"4", "40", "12", "0", "300"};
    readview::DefaultPageLook(boxes);
    EXPECT_EQ(boxes, (PageLookBoxes{"2", "10", "12", "5", "120"}));
    EXPECT_EQ(s.ReadStyle, s.ReadStyleDefault);
    EXPECT_EQ(s.ReaderLeftMargin, 10);
    EXPECT_EQ(s.ProgressForeColor, "&H00FF0000");
    EXPECT_EQ(s.ProgressBackColor, "&H00FFFFFF");
    EXPECT_FALSE(s.ShowProgress);
    EXPECT_EQ(window.Zoom, 2);
    EXPECT_EQ(doc.BgColor(), "#f0f8ff");
    // The bar is shown again; the dialog's box is left as it was.
    EXPECT_EQ(calls, (std::vector<std::string>{"bookmark", "bar show"}));
    EXPECT_TRUE(readview::ReaderControls().StyleRelayoutPending);
}

TEST(ReaderPreferences, ZoomArrowsBeepAtOneAndFour) {
    struct Case {
        const char* Box;
        bool Up, Moves;
        const char* After;
    };
    // A step past either end returns false and leaves the box alone; 2 goes to 3 or 1.
    for (const Case& c : {Case{"1", false, false, "1"}, Case{"4", true, false, "4"},
                          Case{"2", true, true, "3"}, Case{"2", false, true, "1"}}) {
        std::string box = c.Box;
        EXPECT_EQ(readview::StepZoomBox(box, c.Up), c.Moves) << c.Box << c.Up;
        EXPECT_EQ(box, c.After) << c.Box << c.Up;
    }
}

TEST(ReaderPreferences, WakeUpBoxesKeepTwoDigitsAndRollOver) {
    struct Case {
        AlarmBoxes Before;
        bool Minute;  // the minute box changed, else the hour box
        const char *Hour, *Min;
    };
    // An hour of 24 turns to 00, and a minute of 60 becomes 00 and carries into the hour, so 09:60
    // gives 10:00 and 23:60 gives 00:00. The third value of a row is SuppressHourWrap, which lets
    // 24 stand for one change. A minute change also turns an hour of 24 to 00, with 24:15 giving
    // 00:15.
    const Case cases[] = {
        {{"7", "50"}, false, "07", "50"},        {{"24", "50"}, false, "00", "50"},
        {{"24", "50", true}, false, "24", "50"}, {{"12", "50"}, false, "12", "50"},
        {{"09", "60"}, true, "10", "00"},        {{"23", "60"}, true, "00", "00"},
        {{"05", "60"}, true, "06", "00"},        {{"12", "5"}, true, "12", "05"},
        {{"24", "15"}, true, "00", "15"},
    };
    for (const Case& c : cases) {
        AlarmBoxes b = c.Before;
        c.Minute ? readview::MinuteChanged(b) : readview::HourChanged(b);
        EXPECT_EQ(b.Hour, c.Hour) << c.Before.Hour << ":" << c.Before.Minute;
        EXPECT_EQ(b.Minute, c.Min) << c.Before.Hour << ":" << c.Before.Minute;
        // The flag is spent by the change, so the row that begins with true also ends with false.
        EXPECT_FALSE(b.SuppressHourWrap) << c.Before.Hour << ":" << c.Before.Minute;
    }
}

TEST(ReaderPreferences, WakeUpSpinnersStepTheShownTime) {
    AlarmBoxes b{"09", "55"};
    // A step is five minutes: 55 goes to 60, which rolls over to 00 and takes the hour from 09 to
    // 10.
    ASSERT_TRUE(readview::StepMinute(b, true));
    EXPECT_EQ(b.Hour, "10");
    EXPECT_EQ(b.Minute, "00");
    ASSERT_TRUE(readview::StepMinute(b, true));
    EXPECT_EQ(b.Minute, "05");
    b = {"23", "55"};
    ASSERT_TRUE(readview::StepMinute(b, true));
    EXPECT_EQ(b.Hour, "00");
    // After the roll-over an hour stepped to 24 still wraps.
    b.Hour = "23";
    ASSERT_TRUE(readview::StepHour(b, true));
    EXPECT_EQ(b.Hour, "00");
    // Stepping down from 00 is refused in the hour box and in the minute box, rather than rolling
    // back.
    EXPECT_FALSE(readview::StepHour(b, false));
    b.Minute = "00";
    EXPECT_FALSE(readview::StepMinute(b, false));
    EXPECT_EQ(b.Minute, "00");
    struct Value {
        const char* Box;
        int Number;
    };
    // The whole text has to be a number here: 08x gives 0, whereas a margin box takes 15 from
    // 15px.
    for (const Value& v : {Value{"07", 7}, Value{"10", 10}, Value{"0", 0}, Value{"abc", 0},
                           Value{"", 0}, Value{"08x", 0}})
        EXPECT_EQ(readview::AlarmPartValue(v.Box), v.Number) << v.Box;
}

TEST_F(PreferencesTest, CheckBoxesActAtOnceAndClosingTakesTheRestButNotThePageLook) {
    core::SettingsState& s = core::Settings();
    readview::ShowProgressTicked(false);
    // The setting holds the reverse of the box: unticked stores true and hides the bar, ticked
    // stores false.
    EXPECT_TRUE(s.ShowProgress);
    readview::ShowProgressTicked(true);
    EXPECT_FALSE(s.ShowProgress);
    readview::AlarmTicked(true);
    EXPECT_EQ(s.AlarmOn, 1);
    readview::HyphenateOnLoadTicked(true);
    EXPECT_EQ(s.HyphenateOnLoad, 1);
    readview::LinkActivationChosen("triple click");
    EXPECT_EQ(s.LinkGo, "triple click");
    EXPECT_EQ(calls, (std::vector<std::string>{"bar hide", "bar show", "bar show"}));

    readview::ReaderPreferences().Open = true;
    readview::ClosingBoxes b = readview::OpeningBoxes();
    EXPECT_EQ(b.LinkGo, "triple click");
    EXPECT_TRUE(b.ShowProgress && b.Alarm && b.Hyphenate);
    EXPECT_EQ(b.Time.Hour, "23");
    EXPECT_EQ(b.Time.Minute, "50");
    b.LinkGo = "single click";
    b.ShowProgress = false;
    b.Alarm = false;
    b.Hyphenate = false;
    b.Time = {"07", "05"};
    // Closing must not write the page look, so the margin is compared with its value from before.
    const int16_t left = s.ReaderLeftMargin;
    readview::ClosePreferences(b);
    EXPECT_FALSE(readview::ReaderPreferences().Open);
    EXPECT_EQ(s.LinkGo, "single click");
    EXPECT_TRUE(s.ShowProgress);
    EXPECT_EQ(s.AlarmOn, 0);
    EXPECT_EQ(s.HyphenateOnLoad, 0);
    EXPECT_EQ(s.AlarmHour, "07");
    EXPECT_EQ(s.AlarmMinute, "05");
    EXPECT_EQ(s.ReaderLeftMargin, left);
    EXPECT_EQ(window.FocusNow, 1);
}

TEST_F(PreferencesTest, ThePickerTicksTheBoxOnlyWhileTheDialogIsOpen) {
    // Outside the dialog there is no box to tick, so the hook is not called.
    readview::TickShowProgressBox();
    EXPECT_TRUE(calls.empty());
    readview::ReaderPreferences().Open = true;
    readview::TickShowProgressBox();
    EXPECT_EQ(calls, std::vector<std::string>{"tick"});
}

// A main window of outer bounds, as the size commands see it.
class FakeFrame : public readview::BookWindowFrame {
  public:
    bool Max = false;
    // A corner away from 0, 0 tells a size command that keeps the place from one that moves the
    // window.
    int Left = 40, Top = 30, Width = 0, Height = 0, Status = 22;
    bool Maximised() override { return Max; }
    void OuterBounds(int& l, int& t, int& w, int& h) override {
        l = Left;
        t = Top;
        w = Width;
        h = Height;
    }
    int StatusHeight() override { return Status; }
    void Maximise() override { Max = true; }
    void PlaceNormal(int l, int t, int w, int h) override {
        Max = false;
        Left = l;
        Top = t;
        Width = w;
        Height = h;
    }
};

class WindowSizes : public PreferencesTest {
  protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        core::GlobalDefinitions& g = core::Globals();
        // Edge and frame add up to 6 on a side, hence the 12 in the sums of the tests below.
        g.EdgeWidth = g.EdgeHeight = 2;
        g.FrameWidth = g.FrameHeight = 4;
        g.CaptionHeight = 19;
        readview::InitBookSizeTables({1280, 1024, 2, 2, 4, 4, 19});
        // Set after the base SetUp, which resets the reading view; the margin counts twice in the
        // height.
        readview::ReadingView().PageMargin = 5;
    }
};

TEST_F(WindowSizes, UserSizeRoundTripLeavesTheWindowAsItWas) {
    FakeFrame f;
    // A text area of 600 x 800: the frame's 12 across; status 22, frame 12,
    // two top margins 10 and the caption 19 down.
    f.Width = 612;
    f.Height = 863;
    const readview::UserSizeBoxes boxes = readview::UserSizeOfWindow(f);
    EXPECT_EQ(boxes, (readview::UserSizeBoxes{"600", "800"}));
    readview::ApplyUserSize(f, boxes);
    EXPECT_EQ(f.Left, 40);
    EXPECT_EQ(f.Top, 30);
    EXPECT_EQ(f.Width, 612);
    EXPECT_EQ(f.Height, 863);
    struct Case {
        const char *Width, *Height;
        int OuterWidth, OuterHeight;
    };
    // Nothing typed is 0; a negative or huge size goes no further than the
    // window system takes.
    for (const Case& c : {Case{"320", "abc", 332, 63}, Case{"-50", "1e12", 12, 32830},
                          Case{"430.5", "650", 442, 713}}) {
        // The outer size is the typed one plus 12 across and 63 down. So 320 gives 332, abc counts
        // as 0 and gives 63, -50 is raised to 0 and gives 12, 1e12 is cut to 32767 and gives
        // 32830, and 430.5 loses its fraction and gives 442.
        readview::ApplyUserSize(f, {c.Width, c.Height});
        EXPECT_EQ(f.Width, c.OuterWidth) << c.Width;
        EXPECT_EQ(f.Height, c.OuterHeight) << c.Height;
        EXPECT_EQ(f.Left, 40);
    }
    // The window is now 442 x 713; the standard book has the same width but a height of 681, so
    // the width alone does not give the name.
    EXPECT_EQ(readview::BookSizeNameOfWindow(f), "user");
}

TEST_F(WindowSizes, PresetsSizeTheWindowAtOnceAndNameIt) {
    FakeFrame f;
    f.Max = true;
    // A preset places the window at 0, 0, unlike a typed size, which keeps the corner. The outer
    // 442 x 681 leaves a text area of 430 x 618.
    readview::ApplyBookSizePreset(f, "standard book");
    EXPECT_FALSE(f.Max);
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.Top, 0);
    EXPECT_EQ(f.Width, 442);
    EXPECT_EQ(f.Height, 681);
    EXPECT_EQ(readview::BookSizeNameOfWindow(f), "standard book");
    readview::ApplyBookSizePreset(f, "Standard Book");
    EXPECT_EQ(f.Width, 442);
    readview::ApplyBookSizePreset(f, "full screen");
    EXPECT_TRUE(f.Max);
    EXPECT_EQ(readview::BookSizeNameOfWindow(f), "full screen");
}

}  // namespace
