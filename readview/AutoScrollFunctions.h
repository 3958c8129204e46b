#pragma once
// Auto-scroll: the book moves by itself, pixel by pixel ("pixels"), a text
// line at a time ("lines"), or a line at a time after the time it takes to
// read it ("symbols"), on the main window's auto-scroll timer, until it is
// stopped or reaches the end of the book (with a beep). A negative speed
// scrolls towards the beginning. The type and the speed are read from the
// auto-scroll window at every tick, so a change there counts at the next.
#include <functional>
#include <string>

namespace readview {

// The auto-scroll window's controls as the engine reads them.
class AutoScrollControls {
  public:
    virtual ~AutoScrollControls() = default;
    virtual std::string ScrollTypeText() = 0;
    virtual std::string SpeedBoxText() = 0;
    virtual void ShowStartStopCaption(const std::string& caption) = 0;
    // Gives the book the keyboard focus a moment later, when the window
    // that started auto-scroll has it no more.
    virtual void StartFocusTimer() = 0;
};

// The main window's auto-scroll timer: it fires every ms (above 0) or stands.
class AutoScrollTicker {
  public:
    virtual ~AutoScrollTicker() = default;
    virtual void Run(int ms) = 0;
    virtual void Stand() = 0;
};

struct AutoScrollHost {
    // The window's controls; the window is made, hidden, when it is not
    // there. Null when there is no window to make.
    std::function<AutoScrollControls*()> Controls;
    AutoScrollTicker* Ticker = nullptr;
};
AutoScrollHost& AutoScrollHosts();

// The timer as the engine set it: its interval and whether it is on.
struct AutoScrollTimerState {
    int Interval = 0;
    bool Enabled = false;
};
AutoScrollTimerState& AutoScrollTimer();
void ResetAutoScroll();

inline constexpr int MaxTimerInterval = 65535;
inline constexpr int PictureStepMs = 100, EmptyLineMs = 200;
inline constexpr int AutoScrollTallLine = 40, TopEndSlack = 5, TopSnapSlack = 30;
inline constexpr int ShortLineChars = 15, MinReadChars = 25;

// The speed of the window's box for the current type: a typed speed becomes
// the type's stored speed; none (0, no number) is the stored one or the
// type's default.
float GetAutoScrollSpeed();
void StartStopAutoScroll();
// The timer's event: one tick, after which the first tick is over.
void AutoScrollTimerEvent();
void AutoScrollTick();
// The reading time of the first line of the page.
void SetSymbolModeInterval();
void AutoScrollLineDown(bool symbolMode);
void AutoScrollLineUp(bool symbolMode);
// The timer's interval in ms, rounded; 0 stands the timer (auto-scroll
// stays on), and one the timer cannot take leaves the interval before.
void SetAutoScrollInterval(double ms);

}  // namespace readview
