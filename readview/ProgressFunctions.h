#pragma once
// The reader's bottom line: a thin bar of how far the book is read (a filled
// part over the empty bar and a one-pixel marker at its end), the time of day
// at its left, the page count at its right and the alarm sign above the time.
// The reader presses and drags the bar or the marker; while the button is
// held a timer scrolls the book to the place the bar shows. The figures are
// pure functions; the window's controls are reached through BarControls.
#include <cstdint>
#include <functional>
#include <string>

#include "readview/ReadingWindow.h"

namespace readview {

// ProgressWhite, ProgressBlue, ProgIndL, TimeL, TotalPagesL, WakeUpP.
enum class BarPart { Empty, Filled, Marker, Time, Pages, Alarm };

struct BarMeasures;

// The main window's bottom-line controls and the bar's scroll timer
// TimerProgScroll, whose tick calls ProgressScrollTimerTick.
class ProgressBarControls {
  public:
    virtual ~ProgressBarControls() = default;
    virtual void Place(BarPart part, const ControlRect& r) = 0;
    virtual ControlRect Rect(BarPart part) = 0;
    virtual void Show(BarPart part, bool shown) = 0;
    // A system colour value (red in the low byte).
    virtual void SetBackColor(BarPart part, int32_t rgb) = 0;
    virtual void SetText(BarPart part, const std::string& text) = 0;
    // The window's share of the layout's measures: its outer size, its menu
    // bar, the size of the hidden template label ProgShiftL ("00:00") that
    // the boxes take, the alarm sign's size. The screen's figures are set.
    virtual void FillMeasures(BarMeasures& m) = 0;
    virtual void SetScrollTimer(int intervalMs, bool enabled) = 0;
};
ProgressBarControls* BarControls();
void SetBarControls(ProgressBarControls* controls);

// The bar's geometry (pixels of the main window's client area) and its
// flags. Pressed is ReaderControls().ProgressBarDragging, the scroll from
// the bar ReadingView().ScrollFromProgressBar.
struct ProgressBarState {
    float Left = 0, Top = 0, Width = 0, Height = 6, LabelTop = 0;
    // The move that follows a press at the same point is no drag.
    bool SkipNextBarMove = false;
    int TimerIntervalMs = 100;
    bool TimerOn = false;
};
ProgressBarState& ProgressBar();
void ResetProgressBar();

struct ProgressHooks {
    // The system's time of day in its own format, such as "9:05:07 PM".
    std::function<std::string()> SystemTime;
};
ProgressHooks& ProgressHookTable();

inline constexpr int BarHeight = 6, FirstTickMs = 10, TickMs = 100, NearTarget = 50;

// --- figures ---

struct BarMeasures {
    float OuterWidthTwips = 0, OuterHeightTwips = 0, TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    float EdgeHeight = 0, CaptionHeight = 0, MenuBarHeight = 0;
    bool MenuBarShown = false;
    int TemplateWidth = 0, TemplateHeight = 0, AlarmWidth = 0, AlarmHeight = 0;
};
struct BarLayout {
    float Left = 0, Top = 0, Width = 0, LabelTop = 0;
    ControlRect Empty, Filled, Marker, Time, Pages, Alarm;
};
BarLayout ProgressBarLayout(const BarMeasures& m);

// The bar as the view stands: the filled width (not applied when it is
// negative, near the top of the book) and the marker's left.
struct BarReading {
    bool FractionKnown = false;
    float Width = 0;
    bool ApplyWidth = false;
    float MarkerLeft = 0;
};
BarReading ReadBarFromView(double scrollTop, double scrollHeight, double pageHeight, float barWidth,
                           float filledLeft);
// The reader's pages: the screens that its page turns go through, each turn
// bringing `pageStep` pixels of the book on (the page less its two margins,
// in whole lines). The first screen is page 1 and every one that shows the
// end of the book's text (above the body's bottom margin, which is no text)
// the last, whatever the turns that lead there; no pages (0) while the view
// has no height.
struct ReaderPages {
    int Count = 0;
    int Current = 0;
};
ReaderPages ReaderPagesOf(double scrollTop, double scrollHeight, double pageHeight, double pageStep,
                          int pageMargin, int bottomMargin);
// The number of a page that page turns reached (`turned`, counted turn by
// turn): the last page only where the book's end shows, page 1 at least.
int TurnedPageNumber(const ReaderPages& pages, int turned);
// The reader's page that a jump to a place of the book (its top in the
// document) shows, the page shown for a place on it; 0 in the editor, or
// while it cannot be told.
int PageOfPlace(int top);
// The reader's page the view stands on (0 while it cannot be told), and the
// page a page turn has just brought.
int ReaderPageNow();
void RememberPageTurn(int page);
// The page a filled width stands for: from 1 up to the page count.
int PageFromBarWidth(float filledWidth, int pages, float barWidth);
// The scroll top a filled width stands for.
int BarScrollTarget(float filledWidth, float barWidth, double scrollHeight);
// Targets near the view are left alone, except near the top of the book.
bool BarTargetNeedsScroll(int target, double scrollTop);
// The filled width for a scroll top the view is about to go to: at least 1.
float WidthForPosition(double target, double scrollHeight, float barWidth);
// Hours and minutes of a time in the system's format.
std::string ReaderClockText(const std::string& systemTime);
// A time of day as the system writes it ("9:05:07 PM" or "21:05:07").
std::string SystemTimeText(int hour, int minute, int second, bool twelveHour);
// "&H00BBGGRR" of a system colour value.
std::string ColorSettingText(int32_t rgb);

// --- the module's operations ---

void ShowReadingProgressBar(const std::string& mode);
void ArrangeReadingProgressBar();
void UpdateReaderClock();
void UpdateReadingProgressBar();
void ShowTotalPages();
void UpdateProgressBarForPosition(double target);
// x: the pointer's place within the pressed control, in pixels.
void BeginProgressBarDrag(int x);
void DragProgressBar(int x);
void BeginProgressMarkerDrag();
void DragProgressMarker(int x);
void EndProgressBarDrag();
void SetPageFromProgressBar();
void ScrollToProgressBarPosition();
// The timer's tick: the scroll is one from the bar.
void ProgressScrollTimerTick();
// The colour picker's share: shown, shown anew, and a new colour.
bool ProgressBarShown();
void ShowProgressBarAgain();
void SetProgressColor(bool filled, int32_t rgb);

}  // namespace readview
