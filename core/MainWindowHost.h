#pragma once
// What the core services need of the main window. The main window registers
// itself at start-up; without one (console tools, tests) the calls do nothing.
#include <cstdint>
#include <string>

namespace core {

enum class WindowShowState { Normal, Minimized, Maximized };

class IMainWindow {
  public:
    virtual ~IMainWindow() = default;
    // Status-bar panels by key: "msg", "Lang", "SymNum". Texts are UTF-8.
    virtual void SetStatusPanelText(const std::string& key, const std::string& text) = 0;
    virtual std::string StatusPanelText(const std::string& key) const = 0;
    // The hourglass (true) or the default pointer (false).
    virtual void SetBusyPointer(bool busy) = 0;
    // The page-number box of the book view, repainted at once.
    virtual void SetPageNumBoxVisible(bool visible) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual WindowShowState ShowState() const = 0;
    virtual int32_t ClientWidthTwips() const = 0;
    // Switches one of the main window's timers on ("TimerBlank",
    // "TimerRefreshBookMakers", "Timer_SelAfterFormat").
    virtual void SwitchTimerOn(const std::string& timer) = 0;
    // Colours of the named decoration controls (system colour values).
    virtual void SetControlBackColor(const std::string& control, int32_t color) = 0;
    virtual void SetControlTextColor(const std::string& control, int32_t color) = 0;
    // Focus to the book view when it exists.
    virtual void FocusBookView() = 0;
    // A window of that width (pixels) is to stand at the window's right
    // edge: where the screen has no room for it, the window moves left and
    // then narrows (not below its first width). True when it moved.
    virtual bool LeaveRoomBeside(int /*width*/) { return false; }
};

void SetMainWindow(IMainWindow* window);
IMainWindow* MainWindow();

// Status texts: a busy text (with the hourglass and the page box hidden on
// request) and the text after the work (pointer and page box restored on
// request). Texts are UTF-8 and begin with a blank and three dots.
void ShowStatusBusy(const std::string& text, bool hourglass = false, bool hideBox = false);
void ShowStatusDone(const std::string& text = "", bool resetPointer = true, bool showBox = true);

}  // namespace core
