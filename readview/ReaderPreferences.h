#pragma once
// The reader preferences' work: the page look typed into five boxes and put
// on the book by "apply" (clamped), the default look, the check boxes that act
// at once, the wake-up time's two boxes, what the dialog leaves behind when it
// closes, and the main window's size from a preset or from a typed text-area
// size. The window in readview/forms only forwards its events here.
#include <functional>
#include <string>

namespace readview {

inline constexpr int LowestLineHeight = 80, HighestLineHeight = 500;

struct ReaderPreferencesState {
    // The dialog is loaded: the colour picker ticks its "show progress" box
    // then, and the current book size goes into its size box.
    bool Open = false;
};
ReaderPreferencesState& ReaderPreferences();

// The reading-progress bar and the dialog's own boxes; an empty entry does
// nothing.
struct ReaderPreferenceHooks {
    // "show" shows the bar unless the reader has switched it off (and the
    // alarm indicator with it when the alarm is on); any other text hides it.
    std::function<void(const std::string& mode)> ShowReadingProgressBar;
    std::function<void()> ArrangeReadingProgressBar;
    // Ticks the open dialog's "show progress" box.
    std::function<void()> TickShowProgressBox;
};
ReaderPreferenceHooks& PreferenceHooks();

// The colour picker has shown the bar in a new colour: the open dialog's box
// says so.
void TickShowProgressBox();

// The page-look boxes as the dialog shows them.
struct PageLookBoxes {
    std::string Zoom, Left, Right, Top, LineHeight;
    bool operator==(const PageLookBoxes&) const = default;
};
PageLookBoxes CurrentPageLook();
// "apply": margins as typed, zoom 1 to 4 and line height 80 to 500 (a box
// whose number was out of range shows the corrected one); the book is laid
// out anew and comes back to the same first line.
void ApplyPageLook(PageLookBoxes& boxes);
// "default": the reader's default look and bar colours, the bar shown again.
void DefaultPageLook(PageLookBoxes& boxes);
// The zoom arrows: false (a beep) at the end of 1 to 4; nothing is applied.
bool StepZoomBox(std::string& box, bool up);

// The check boxes and the link mode act when clicked.
void ShowProgressTicked(bool ticked);
void HyphenateOnLoadTicked(bool ticked);
void AlarmTicked(bool ticked);
void LinkActivationChosen(const std::string& mode);

// The wake-up time's boxes. Each handler is what the box's change runs; a
// change a handler makes runs the other box's handler at once.
struct AlarmBoxes {
    std::string Hour, Minute;
    bool SuppressHourWrap = false;
};
// A box's number: its last digit when it starts with "0", else its number.
int AlarmPartValue(const std::string& box);
void HourChanged(AlarmBoxes& boxes);
void MinuteChanged(AlarmBoxes& boxes);
// The spinners step the shown number (hour 0 to 24 by 1, minute 0 to 60 by
// 5) and put it into the box, whose change handler follows; false at the end.
bool StepHour(AlarmBoxes& boxes, bool up);
bool StepMinute(AlarmBoxes& boxes, bool up);

// What the dialog holds when it closes; the page-look boxes are not read.
struct ClosingBoxes {
    std::string LinkGo;
    bool ShowProgress = true, Alarm = false, Hyphenate = false;
    AlarmBoxes Time;
};
ClosingBoxes OpeningBoxes();
void ClosePreferences(const ClosingBoxes& boxes);

// The main window as the size commands see it: outer pixels.
class BookWindowFrame {
  public:
    virtual ~BookWindowFrame() = default;
    virtual bool Maximised() = 0;
    virtual void OuterBounds(int& left, int& top, int& width, int& height) = 0;
    virtual int StatusHeight() = 0;
    virtual void Maximise() = 0;
    // A normal window at those bounds.
    virtual void PlaceNormal(int left, int top, int width, int height) = 0;
};
// The preset that matches the window, "full screen" or "user".
std::string BookSizeNameOfWindow(BookWindowFrame& window);
// A preset takes effect at once; an unknown name changes nothing.
void ApplyBookSizePreset(BookWindowFrame& window, const std::string& name);

// The user-size boxes: the window's text area.
struct UserSizeBoxes {
    std::string Width, Height;
    bool operator==(const UserSizeBoxes&) const = default;
};
UserSizeBoxes UserSizeOfWindow(BookWindowFrame& window);
// The window keeps its left and top and gets the text area typed.
void ApplyUserSize(BookWindowFrame& window, const UserSizeBoxes& boxes);

}  // namespace readview
