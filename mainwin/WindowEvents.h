#pragma once
// The main window's small lifecycle handlers and the services of the reading
// view, the edit operations, the toolbar and the menus that they call. Those
// subsystems fill the entries at start-up; an empty entry is skipped.
#include <cstdint>
#include <functional>
#include <string>

namespace mainwin {

struct WindowServices {
    // Reading view.
    std::function<void()> RefreshScrollBarAndPages;
    std::function<void()> NudgeScroll;
    std::function<void()> StartTempBookmarkTimer;
    std::function<void()> TimerBookScreen;
    // Edit operations.
    std::function<void(bool restore)> ReselectWithoutScrolling;
    // The refresh after a load: the charset of the document, then the open
    // export windows (with False).
    std::function<void()> SetCharsetFromDocument;
    std::function<void(bool)> RefreshBookMakerWindows;
    // Menus and toolbar.
    std::function<void()> SetTopMenuCaptions;
    std::function<void()> SetUpMainToolbar;
    std::function<void(const std::string& action)> HideShowUpperMenu;
};
WindowServices& WindowHooks();

void OnMainWindowActivate();
void OnMainWindowDeactivate();

// The book window's resize event: counts to 2 and back to 0; at 2 it arms
// the reading view's page re-layout. True when it did.
bool HTW_onresize(int16_t& bookWindowResizeCount);

}  // namespace mainwin
