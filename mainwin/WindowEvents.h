#pragma once
// The main window's small lifecycle handlers and the services of the reading
// view, the edit operations, the toolbar and the menus that they call. Those
// subsystems' work is passed in at start-up; a call without it logs a line.
#include <cstdint>
#include <functional>
#include <string>

#include "core/PassedIn.h"
#include "core/ServiceSlot.h"

namespace mainwin {

// The work of the reading view, the edit operations and the corrector that
// the handlers below hand on; the start-up passes the program's in.
class IWindowEventWork {
  public:
    virtual ~IWindowEventWork() = default;
    // Reading view.
    virtual void RefreshScrollBarAndPages();
    virtual void NudgeScroll();
    virtual void StartTempBookmarkTimer();
    virtual void TimerBookScreen();
    // Edit operations.
    virtual void ReselectWithoutScrolling(bool restore);
    // Reloads the element browser when it is open (without the corrector it is not).
    virtual void RefreshElementBrowser() {}
};
core::PassedIn<IWindowEventWork>& WindowEventWork();

// What the main window itself serves while it is open.
struct WindowServices {
    // The toolbar.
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
