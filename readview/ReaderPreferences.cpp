/*
 * Turns what is typed and ticked in the preferences dialog into settings and puts the result on
 * the open book and the main window. The page-look path stores the boxes' numbers in
 * core::Settings() and then has the book laid out from those settings, so the storing must come
 * first. Ticks are stored at once, those for the progress bar and the alarm also run the bar's
 * hook, and closing stores them once more without a relayout. The alarm time stays text, padded
 * and wrapped by its change handlers. Window sizes are read and set through BookWindowFrame.
 */
#include "readview/ReaderPreferences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bookdoc/LiveDocument.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "readview/BookSizeWindow.h"
#include "readview/BookSizes.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"
#include "readview/ZoomDialog.h"

namespace readview {

namespace {

// The last values lie one past what a clock shows: a step from 23 may reach 24, and one from 55
// may reach 60, which the change handlers then turn into "00".
constexpr int HourStep = 1, LastHour = 24, MinuteStep = 5, LastMinute = 60;
constexpr int LargestTypedSize = 32767;

// A box's number: its leading number to the nearest whole number, 0 for
// none. One that does not fit the 16-bit field leaves the old value.
int16_t BoxNumber16(const std::string& box, int16_t old) {
    const double typed = core::LeadingNumber(box);
    // The bounds reach half a unit past the field, so 32767.4 is taken and becomes 32767, while
    // 40000 keeps the old value. The test is made on the double, before the narrowing cast could
    // lose anything.
    if (!(typed > std::numeric_limits<int16_t>::min() - 0.5 &&
          typed < std::numeric_limits<int16_t>::max() + 0.5))
        return old;
    return static_cast<int16_t>(RoundEven(typed));
}

// A typed size of the text area: a negative or huge one would reach the
// window system as it is.
int TypedSize(const std::string& box) {
    const double typed = core::LeadingNumber(box);
    // Written as a negation so that zero, a negative number and a NaN all end as 0.
    if (!(typed > 0)) return 0;
    return typed > LargestTypedSize ? LargestTypedSize : RoundEven(typed);
}

// The number in the box within [low, high]; the box shows a corrected one.
int ClampedBox(std::string& box, int low, int high) {
    const double typed = core::LeadingNumber(box);
    // A number beyond a thousand million is replaced by the nearer end before rounding, since it
    // might not fit an int. Otherwise "50" for a range of 80 to 500 gives n = 50 and kept = 80,
    // and the box then reads "80".
    const int n = std::abs(typed) > 1e9 ? (typed < 0 ? low : high) : RoundEven(typed);
    const int kept = std::clamp(n, low, high);
    // The comparison is with the rounded number, so "100.4" stays in the box as typed although 100
    // is used.
    if (kept != n) box = std::to_string(kept);
    return kept;
}

// What both "apply" and "default" do after the new values are in place.
void RelayoutWithSamePosition(bool reset) {
    // The order matters: the place in the book is marked while the old layout still stands, and
    // only then does the new style move the lines. The live document's windows must exist here, as
    // the pointer is used unchecked.
    ReaderControls().StyleRelayoutPending = true;
    bool keep = true;
    bookdoc::LiveDocumentWindows()->SetTempBookmark(keep);
    ApplyReaderStyle(reset);
    CallHook(PreferenceHooks().ShowReadingProgressBar, std::string("show"));
}

void FocusBookAfterPreferences() {
    if (ReadingWindow* w = Window()) w->FocusBookNow();
}

std::string TwoDigits(const std::string& text) {
    return text.size() == 1 ? "0" + text : text;
}

// The hour after a minute's roll-over past 59.
std::string NextHour(const std::string& hour) {
    // An hour without a leading zero is counted on as a number: "23" becomes "24", which the
    // caller's HourChanged turns into "00". An empty box counts as 0 and gives "1", padded later.
    if (hour.empty() || hour[0] != '0')
        return std::to_string(RoundEven(core::LeadingNumber(hour)) + 1);
    // With a leading zero only the last digit counts: "07" gives "08" and "09" gives "10".
    const int last = RoundEven(core::LeadingNumber(hour.substr(hour.size() - 1)));
    return last >= 9 ? "10" : "0" + std::to_string(last + 1);
}

// The frame's extent beside the text area, in pixels.
int FrameWidthPixels() {
    const core::GlobalDefinitions& g = core::Globals();
    // Edge and frame stand on both sides of the text, hence the doubling. The sum is rounded once,
    // after adding, and both size functions below use this same value.
    return RoundEven(2 * (g.EdgeWidth + g.FrameWidth));
}

// The page's top margin is counted twice, above and below the text, while the caption is counted
// once. The status bar is not included; callers add or subtract it themselves.
int FrameHeightPixels(int pageTop) {
    const core::GlobalDefinitions& g = core::Globals();
    return RoundEven(2 * (g.EdgeHeight + g.FrameHeight + pageTop) + g.CaptionHeight);
}

}  // namespace

ReaderPreferencesState& ReaderPreferences() {
    static ReaderPreferencesState state;
    return state;
}

ReaderPreferenceHooks& PreferenceHooks() {
    static ReaderPreferenceHooks hooks;
    return hooks;
}

void TickShowProgressBox() {
    if (ReaderPreferences().Open) CallHook(PreferenceHooks().TickShowProgressBox);
}

// The values are matched to the struct's fields by position: zoom, left, right, top, line height.
// All are strings, so a swapped pair would still compile.
PageLookBoxes CurrentPageLook() {
    const core::SettingsState& s = core::Settings();
    return {std::to_string(s.ReadStyle.Zoom), std::to_string(s.ReaderLeftMargin),
            std::to_string(s.ReaderRightMargin), std::to_string(s.ReaderTopMargin),
            std::to_string(s.ReaderLineHeight)};
}

void ApplyPageLook(PageLookBoxes& boxes) {
    core::SettingsState& s = core::Settings();
    // A margin that does not fit the field keeps its old setting and its box is left as typed; an
    // empty box means 0. Zoom and line height below are clamped instead, and their boxes may be
    // rewritten.
    s.ReaderLeftMargin = BoxNumber16(boxes.Left, s.ReaderLeftMargin);
    s.ReaderRightMargin = BoxNumber16(boxes.Right, s.ReaderRightMargin);
    s.ReaderTopMargin = BoxNumber16(boxes.Top, s.ReaderTopMargin);
    ReadingView().PageMargin = s.ReaderTopMargin;
    s.ReadStyle.Zoom = ClampedBox(boxes.Zoom, LowestZoom, HighestZoom);
    s.ReaderLineHeight =
        static_cast<int16_t>(ClampedBox(boxes.LineHeight, LowestLineHeight, HighestLineHeight));
    // Everything above must be stored by now, because ApplyReaderStyle reads margins, zoom and
    // line height from the settings and not from the boxes.
    RelayoutWithSamePosition(false);
    CallHook(PreferenceHooks().ArrangeReadingProgressBar);
    NudgeScroll();
    FocusBookAfterPreferences();
}

void DefaultPageLook(PageLookBoxes& boxes) {
    core::SettingsState& s = core::Settings();
    s.ReaderLeftMargin = s.ReaderLeftMarginDefault;
    s.ReaderRightMargin = s.ReaderRightMarginDefault;
    s.ReaderTopMargin = s.ReaderTopMarginDefault;
    s.ReaderLineHeight = s.ReaderLineHeightDefault;
    // Only zoom and colours are taken here. In the reader, the reset passed to the relayout below
    // copies the whole default style, font face, size and weight included.
    s.ReadStyle.Zoom = s.ReadStyleDefault.Zoom;
    s.ReadStyle.TextColor = s.ReadStyleDefault.TextColor;
    s.ReadStyle.BackColor = s.ReadStyleDefault.BackColor;
    // Filled after the defaults are in place, so the dialog shows the numbers the book is about to
    // get.
    boxes = CurrentPageLook();
    s.ProgressForeColor = s.ProgressForeColorDefault;
    s.ProgressBackColor = s.ProgressBackColorDefault;
    s.ShowProgress = false;  // the field holds "hidden"
    RelayoutWithSamePosition(true);
    NudgeScroll();
    FocusBookAfterPreferences();
}

bool StepZoomBox(std::string& box, bool up) {
    return StepZoom(box, up);
}

void ShowProgressTicked(bool ticked) {
    // The setting is the reverse of the tick: a ticked box stores false. It is stored before the
    // hook runs, so that the bar's "show" finds the new value.
    core::Settings().ShowProgress = !ticked;
    CallHook(PreferenceHooks().ShowReadingProgressBar, std::string(ticked ? "show" : "hide"));
}

void HyphenateOnLoadTicked(bool ticked) {
    core::Settings().HyphenateOnLoad = ticked ? 1 : 0;
}

// The bar's "show" puts the alarm indicator up exactly when the bar is shown
// and the alarm is on; the dialog is open in the reader only.
void AlarmTicked(bool ticked) {
    core::Settings().AlarmOn = ticked ? 1 : 0;
    CallHook(PreferenceHooks().ShowReadingProgressBar, std::string("show"));
}

void LinkActivationChosen(const std::string& mode) {
    core::Settings().LinkGo = mode;
}

// "08" gives 8 and "00" gives 0, from the last character alone; "10" does not start with a zero
// and is read whole.
int AlarmPartValue(const std::string& box) {
    if (!box.empty() && box[0] == '0')
        return RoundEven(core::LeadingNumber(box.substr(box.size() - 1)));
    return RoundEven(core::LeadingNumber(box));
}

// Wraps before padding: "24" becomes "00" and "7" becomes "07". The suppression holds for one call
// only, since it is cleared at the end whether or not it was needed.
void HourChanged(AlarmBoxes& b) {
    if (!b.SuppressHourWrap && b.Hour == "24") b.Hour = "00";
    b.Hour = TwoDigits(b.Hour);
    b.SuppressHourWrap = false;
}

// The roll-over's own hour change has run the hour's handler already; the
// suppression it sets is not left for the person's next hour, which would
// then show "24".
void MinuteChanged(AlarmBoxes& b) {
    // From 23:60 the minute becomes "00", NextHour gives "24" and HourChanged makes it "00". Were
    // the wrap suppressed on entry, HourChanged would leave "24" and clear the flag, and the
    // second test below would finish the wrap.
    if (b.Minute == "60") {
        b.Minute = "00";
        b.Hour = NextHour(b.Hour);
        HourChanged(b);
        b.SuppressHourWrap = true;
    }
    if (b.Hour == "24") {
        b.Hour = "00";
        HourChanged(b);
    }
    b.Minute = TwoDigits(b.Minute);
    b.SuppressHourWrap = false;
}

// The wrap works upwards only: "23" steps to 24 and shows "00", while a step down from "00" would
// give -1, so it returns false and leaves the box alone.
bool StepHour(AlarmBoxes& b, bool up) {
    const int next = AlarmPartValue(b.Hour) + (up ? HourStep : -HourStep);
    if (next < 0 || next > LastHour) return false;
    b.Hour = std::to_string(next);
    HourChanged(b);
    return true;
}

// "55" steps to 60, which MinuteChanged turns into "00" and the next hour. "58" would give 63,
// past the end, so nothing changes.
bool StepMinute(AlarmBoxes& b, bool up) {
    const int next = AlarmPartValue(b.Minute) + (up ? MinuteStep : -MinuteStep);
    if (next < 0 || next > LastMinute) return false;
    b.Minute = std::to_string(next);
    MinuteChanged(b);
    return true;
}

ClosingBoxes OpeningBoxes() {
    const core::SettingsState& s = core::Settings();
    ClosingBoxes b;
    b.LinkGo = s.LinkGo;
    // Turned round here and back again in ClosePreferences; the two must stay in step, or opening
    // and closing the dialog would flip the bar's setting.
    b.ShowProgress = !s.ShowProgress;
    b.Alarm = s.AlarmOn != 0;
    b.Hyphenate = s.HyphenateOnLoad != 0;
    b.Time.Hour = s.AlarmHour;
    b.Time.Minute = s.AlarmMinute;
    return b;
}

void ClosePreferences(const ClosingBoxes& b) {
    // Cleared first, so TickShowProgressBox no longer reaches for the boxes of a closing dialog.
    ReaderPreferences().Open = false;
    core::SettingsState& s = core::Settings();
    s.LinkGo = b.LinkGo;
    s.ShowProgress = !b.ShowProgress;
    s.AlarmOn = b.Alarm ? 1 : 0;
    s.AlarmHour = b.Time.Hour;
    s.AlarmMinute = b.Time.Minute;
    s.HyphenateOnLoad = b.Hyphenate ? 1 : 0;
    FocusBookAfterPreferences();
}

namespace {

// The preferences' window seen as the book-size presets size it.
class PreferencesSizedWindow : public SizedWindow {
  public:
    // Keeps a reference only, so the frame must outlive the adapter; the callers below make one on
    // the stack for a single call.
    explicit PreferencesSizedWindow(BookWindowFrame& w) : w_(w) {}
    bool IsMaximised() override { return w_.Maximised(); }
    void Maximise() override { w_.Maximise(); }
    void Restore() override {}  // PlaceNormal gives a normal window
    void Place(int left, int top, int width, int height) override {
        w_.PlaceNormal(left, top, width, height);
    }
    int OuterWidth() override { return Bounds()[2]; }
    int OuterHeight() override { return Bounds()[3]; }

  private:
    // The order is that of OuterBounds: left, top, width, height. Hence the indexes 2 and 3 above.
    std::array<int, 4> Bounds() {
        std::array<int, 4> b{};
        w_.OuterBounds(b[0], b[1], b[2], b[3]);
        return b;
    }
    BookWindowFrame& w_;
};

}  // namespace

std::string BookSizeNameOfWindow(BookWindowFrame& window) {
    PreferencesSizedWindow sized(window);
    return BookSizeShown(sized);
}

void ApplyBookSizePreset(BookWindowFrame& window, const std::string& name) {
    PreferencesSizedWindow sized(window);
    ApplyBookSize(sized, name);
}

// The reverse of ApplyUserSize: with an edge of 4 and a frame of 1, an outer width of 810 shows as
// "800", and typing 800 gives 810 again. Both read the current PageMargin, so a margin changed in
// between changes the height.
UserSizeBoxes UserSizeOfWindow(BookWindowFrame& window) {
    int left = 0, top = 0, width = 0, height = 0;
    window.OuterBounds(left, top, width, height);
    const int pageTop = ReadingView().PageMargin;
    return {std::to_string(width - FrameWidthPixels()),
            std::to_string(height - window.StatusHeight() - FrameHeightPixels(pageTop))};
}

void ApplyUserSize(BookWindowFrame& window, const UserSizeBoxes& boxes) {
    int left = 0, top = 0, width = 0, height = 0;
    window.OuterBounds(left, top, width, height);
    const int w = TypedSize(boxes.Width), h = TypedSize(boxes.Height);
    const int pageTop = ReadingView().PageMargin;
    window.PlaceNormal(left, top, w + FrameWidthPixels(),
                       window.StatusHeight() + h + FrameHeightPixels(pageTop));
}

}  // namespace readview
