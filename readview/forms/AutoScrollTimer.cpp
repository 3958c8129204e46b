/*
 * Drives auto-scroll from a wxTimer and connects the engine with that timer and the auto-scroll
 * window. Attaching resets the engine, then hands it both and registers the command; detaching
 * takes them away again. Each tick passes through the book view's wait before it reaches the
 * engine.
 */
#include "readview/forms/AutoScrollTimer.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

#include "core/forms/MainFrame.h"
#include "mainwin/Commands.h"
#include "platform/webview/WebViewSurface.h"
#include "readview/AutoScrollFunctions.h"
#include "readview/forms/AutoScrollF.h"

namespace readview {

namespace {

class AutoScrollWxTimer : public wxTimer, public AutoScrollTicker {
  public:
    explicit AutoScrollWxTimer(core::MainFrame& main) : main_(main) {}
    void Run(int ms) override { Start(ms); }
    void Stand() override { Stop(); }
    // A tick that comes while a script waits on the view runs after that
    // wait (one at a time); the engine is reached anew then, so a timer gone
    // meanwhile is left alone.
    void Notify() override {
        // Ticks that come while one is still waiting are dropped, so a long wait is not followed
        // by a burst of scrolling.
        if (pending_) return;
        pending_ = true;
        main_.BookView().AfterWait([] {
            if (AutoScrollWxTimer* t = Current()) t->Tick();
        });
    }
    static AutoScrollWxTimer* Current();

  private:
    void Tick() {
        // Cleared before the engine's work, so a tick arriving during it can be queued.
        pending_ = false;
        AutoScrollTimerEvent();
    }
    core::MainFrame& main_;
    bool pending_ = false;
};

std::unique_ptr<AutoScrollWxTimer>& TheTimer() {
    static std::unique_ptr<AutoScrollWxTimer> timer;
    return timer;
}

AutoScrollWxTimer* AutoScrollWxTimer::Current() {
    return TheTimer().get();
}

}  // namespace

void AttachAutoScroll(core::MainFrame& main) {
    wxFrame* form = &main.Frame();
    ResetAutoScroll();
    TheTimer() = std::make_unique<AutoScrollWxTimer>(main);
    // The window is made only when the engine first asks for it.
    AutoScrollHosts() = {[form]() -> AutoScrollControls* { return AutoScrollF::Loaded(form); },
                         TheTimer().get()};
    mainwin::RegisterCommand("StartStopAutoScroll",
                             [](const mainwin::CommandArgs&) { StartStopAutoScroll(); });
}

void DetachAutoScroll() {
    mainwin::UnregisterCommand("StartStopAutoScroll");
    // The hosts hold a plain pointer to the timer, so they are emptied before it is destroyed.
    AutoScrollHosts() = {};
    if (TheTimer()) TheTimer()->Stop();
    TheTimer().reset();
    ResetAutoScroll();
}

bool AutoScrollTimerRunning() {
    return TheTimer() && TheTimer()->IsRunning();
}

}  // namespace readview
