#pragma once
// The main window's keys that belong to the window, not to the book: Alt
// pressed and released alone opens the menu bar at its first menu, as desktop
// programs do (the arrow keys then walk the menus), and Esc cancels an
// outside tool that a book's import waits for. The keys are watched on the
// window itself before the book view gets them; the book's own Alt keys stay
// as they are.
#include <functional>
#include <utility>
#include <vector>

#include "mainwin/MenuLetters.h"

class wxFrame;
class wxWindow;

namespace mainwin {

// A key pressed in the window, as the toolkit names it, with its modifiers
// and the time the server gave the press.
struct WindowKey {
    unsigned Name = 0;
    bool Ctrl = false, Alt = false, Shift = false;
    unsigned Time = 0;
};

// The display server's time now (the clock of the keys' times); 0 when it
// cannot be read.
unsigned DisplayServerTime(wxWindow& window);

class MainWindowKeys {
  public:
    // Asked first of every key pressed in the window: true drops the key,
    // which then reaches no window.
    std::function<bool(const WindowKey&)> Screen;

    // The frame with its menu bar, and the view whose button presses end a
    // lone Alt (Alt+click is the book's).
    MainWindowKeys(wxFrame& frame, wxWindow& view);
    ~MainWindowKeys();
    MainWindowKeys(const MainWindowKeys&) = delete;
    MainWindowKeys& operator=(const MainWindowKeys&) = delete;

    // Opens the first shown menu of the frame's bar for the keyboard; false
    // when the bar is hidden or the toolkit cannot.
    static bool OpenMenuBar(wxFrame& frame);

  private:
    static int OnKey(void* grabWidget, void* event, void* self);
    static int OnButtonPress(void* widget, void* event, void* self);
    static int OnFocusOut(void* widget, void* event, void* self);
    void Connect(void* widget, const char* signal, void* handler);

    wxFrame& frame_;
    LoneAltKey alt_;
    std::vector<std::pair<void*, unsigned long>> handlers_;
    unsigned snooper_ = 0;
};

}  // namespace mainwin
