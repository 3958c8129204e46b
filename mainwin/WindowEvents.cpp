/*
 * Passes the main window's activation, deactivation and resize on to work that start-up supplies
 * through WindowEventWork(). Both holders are function-local statics, built at first use, so the
 * listing at program start can reach them whatever the order in which files are initialised.
 */
#include "mainwin/WindowEvents.h"

#include "core/ServiceSlot.h"

namespace mainwin {

WindowServices& WindowHooks() {
    static WindowServices s;
    return s;
}
// Without the work passed in, each call logs its line.
void IWindowEventWork::RefreshScrollBarAndPages() {
    core::NotPassedIn("IWindowEventWork.RefreshScrollBarAndPages", "readview");
}
void IWindowEventWork::NudgeScroll() {
    core::NotPassedIn("IWindowEventWork.NudgeScroll", "readview");
}
void IWindowEventWork::StartTempBookmarkTimer() {
    core::NotPassedIn("IWindowEventWork.StartTempBookmarkTimer", "readview");
}
void IWindowEventWork::TimerBookScreen() {
    core::NotPassedIn("IWindowEventWork.TimerBookScreen", "readview");
}
// The flag is ignored here; only the missing work is logged.
void IWindowEventWork::ReselectWithoutScrolling(bool) {
    core::NotPassedIn("IWindowEventWork.ReselectWithoutScrolling", "editops");
}

core::PassedIn<IWindowEventWork>& WindowEventWork() {
    static core::PassedIn<IWindowEventWork> holder{"IWindowEventWork", "apps"};
    return holder;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool WindowHooksSlotsListed = core::ListSlotsAtStart(&WindowHooks);
[[maybe_unused]] const bool WindowEventWorkListed = core::ListSlotsAtStart(&WindowEventWork);
}  // namespace

void OnMainWindowActivate() {
    WindowEventWork()->RefreshScrollBarAndPages();
}

void OnMainWindowDeactivate() {
    WindowEventWork()->ReselectWithoutScrolling(false);
}

// The caller keeps the count between events. Starting from 0, the first event makes it 1 and
// returns false; the second makes it 2, resets it to 0 and runs the three steps.
bool HTW_onresize(int16_t& count) {
    if (++count < 2) return false;
    count = 0;
    IWindowEventWork& work = *WindowEventWork();
    work.TimerBookScreen();
    work.NudgeScroll();
    work.StartTempBookmarkTimer();
    return true;
}

}  // namespace mainwin
