#pragma once
// The main window's small lifecycle handlers and the services of the reading
// view, the edit operations, the toolbar and the menus that they call. Those
// subsystems fill the entries at start-up; an empty slot logs a line.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ServiceSlot.h"

namespace mainwin {

struct WindowServices {
    // Reading view.
    core::ServiceSlot<void()> RefreshScrollBarAndPages{"WindowServices.RefreshScrollBarAndPages",
                                                       "readview"};
    core::ServiceSlot<void()> NudgeScroll{"WindowServices.NudgeScroll", "readview"};
    core::ServiceSlot<void()> StartTempBookmarkTimer{"WindowServices.StartTempBookmarkTimer",
                                                     "readview"};
    core::ServiceSlot<void()> TimerBookScreen{"WindowServices.TimerBookScreen", "readview"};
    // Edit operations.
    core::ServiceSlot<void(bool restore)> ReselectWithoutScrolling{
        "WindowServices.ReselectWithoutScrolling", "editops"};
    // Reloads the element browser when it is open (stand-in: it is not).
    core::ServiceSlot<void()> RefreshElementBrowser{"WindowServices.RefreshElementBrowser",
                                                    "corrector", core::NothingToDo};
    // The toolbar, bound while the main window is open.
    core::ServiceSlot<void()> SetUpMainToolbar{"WindowServices.SetUpMainToolbar", "mainwin"};
    // Runs work once no call waits on the book view: a click that another
    // window gets inside such a wait would find every call into the view
    // refused. Without a main window (no view to wait on) it runs at once.
    core::ServiceSlot<void(const std::function<void()>& work)> AfterViewWait{
        "WindowServices.AfterViewWait", "mainwin",
        [](const std::function<void()>& work) { work(); }};
};
WindowServices& WindowHooks();

void OnMainWindowActivate();
void OnMainWindowDeactivate();

// The book window's resize event: counts to 2 and back to 0; at 2 it arms
// the reading view's page re-layout. True when it did.
bool HTW_onresize(int16_t& bookWindowResizeCount);

}  // namespace mainwin
