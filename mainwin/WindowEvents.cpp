#include "mainwin/WindowEvents.h"

namespace mainwin {

WindowServices& WindowHooks() {
    static WindowServices s;
    return s;
}

void OnMainWindowActivate() {
    if (WindowHooks().RefreshScrollBarAndPages) WindowHooks().RefreshScrollBarAndPages();
}

void OnMainWindowDeactivate() {
    if (WindowHooks().ReselectWithoutScrolling) WindowHooks().ReselectWithoutScrolling(false);
}

bool HTW_onresize(int16_t& count) {
    if (++count < 2) return false;
    count = 0;
    WindowServices& s = WindowHooks();
    if (s.TimerBookScreen) s.TimerBookScreen();
    if (s.NudgeScroll) s.NudgeScroll();
    if (s.StartTempBookmarkTimer) s.StartTempBookmarkTimer();
    return true;
}

}  // namespace mainwin
