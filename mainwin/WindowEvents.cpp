#include "mainwin/WindowEvents.h"

#include "core/ServiceSlot.h"

namespace mainwin {

WindowServices& WindowHooks() {
    static WindowServices s;
    return s;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool WindowHooksSlotsListed = core::ListSlotsAtStart(&WindowHooks);
}  // namespace

void OnMainWindowActivate() {
    WindowHooks().RefreshScrollBarAndPages();
}

void OnMainWindowDeactivate() {
    WindowHooks().ReselectWithoutScrolling(false);
}

bool HTW_onresize(int16_t& count) {
    if (++count < 2) return false;
    count = 0;
    WindowServices& s = WindowHooks();
    s.TimerBookScreen();
    s.NudgeScroll();
    s.StartTempBookmarkTimer();
    return true;
}

}  // namespace mainwin
