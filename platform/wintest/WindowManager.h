#pragma once
// A window manager on the test's own display, as a person's desktop has one.
// It frames every window, and the frame's size reaches the toolkit only once
// the window is on its way to the screen: what a window does with that late
// news (keep its controls whole, paint at once) shows only under one.
#include <sys/types.h>
#include <wx/toplevel.h>

#include <string>

struct _XDisplay;

namespace wintest {

// Whether the toolkit sees a window manager on the display (and so waits for
// the frame's size before it shows a window).
bool WindowManagerSeen();

// Whether the window manager on the display frames a window of the
// caller's own (bounded): it has then finished starting. It names itself on
// the screen before that, and a request that reaches it meanwhile may wait,
// unread, for whatever comes next, so the screen is nudged while it frames.
bool WindowManagerFrames(_XDisplay* display);

// The window's place among the desktop's windows as the window manager
// stacks them, counted from the bottom (higher is nearer the viewer); -1 when
// it stands among none.
int StackingPlace(wxTopLevelWindow* window);

// The desktop a window manager makes: its own plain one, or a laptop's,
// whose title bars are taller and whose panel takes the foot of the screen.
enum class Desktop { Plain, Laptop };

// The height of the laptop desktop's panel.
inline constexpr int LaptopPanelHeight = 30;

class WindowManager {
  public:
    // Starts the window manager on the display and waits until it frames a
    // window and the toolkit sees it (bounded); Problem() says what went
    // wrong.
    explicit WindowManager(Desktop desktop = Desktop::Plain);
    // Ends it, and waits until it has gone.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Empty while the window manager runs and the toolkit sees it.
    const std::string& Problem() const { return problem_; }

  private:
    pid_t pid_ = 0;
    std::string problem_;
    std::string configFolder_;
};

}  // namespace wintest
