#pragma once
// The work behind the main window's lifecycle handlers, in the reading view,
// the edit operations and the corrector. The start-up passes one in
// (BindOpenSteps); a test derives from it to watch one routine and keep the
// others real.
#include "mainwin/WindowEvents.h"

namespace mainwin {

class ProgramWindowEventWork : public IWindowEventWork {
  public:
    void RefreshScrollBarAndPages() override;
    void NudgeScroll() override;
    void StartTempBookmarkTimer() override;
    // Its tick asks for the book-loading screen, which shows nothing.
    void TimerBookScreen() override {}
    void ReselectWithoutScrolling(bool restore) override;
    void RefreshElementBrowser() override;
};

}  // namespace mainwin
