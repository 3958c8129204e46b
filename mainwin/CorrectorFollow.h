#pragma once
// Where the floating corrector toolbar goes when the main window moves or is
// sized: beside the main window's right edge, at its top, pulled back inside
// the screen when the user asked for that.
#include <optional>

#include "core/MsgBox.h"
#include "core/ServiceSlot.h"

namespace mainwin {

// The window messages the main window's procedure answers by moving the toolbar.
inline constexpr unsigned MsgMove = 3, MsgSize = 5, MsgMoving = 0x216;

struct CorrectorFollowRequest {
    unsigned Message = 0;
    bool ForMainWindow = true;      // the message is the main window's
    bool ToolbarShown = false;      // the toolbar is loaded
    bool Follows = false;           // "move with main window"
    bool InsideScreen = false;      // "move inside screen"
    core::PixelRect Main, Toolbar;  // both windows' rectangles as read now
    int ScreenWidth = 0;
};

// The toolbar's new rectangle (its size unchanged); none when the message
// leaves it where it is.
std::optional<core::PixelRect> CorrectorToolbarPlace(const CorrectorFollowRequest& r);

// The floating corrector toolbar as the main window sees it; the toolbar's
// window implements it.
class CorrectorToolbarWindow {
  public:
    virtual ~CorrectorToolbarWindow() = default;
    virtual bool FollowsMainWindow() const = 0;  // "move with main window"
    virtual bool KeepsInsideScreen() const = 0;  // "move inside screen"
    // Screen pixels.
    virtual core::PixelRect Rect() const = 0;
    // Moves it, size unchanged, and repaints it.
    virtual void MoveTo(const core::PixelRect& place) = 0;
};

struct CorrectorToolbarServices {
    // The toolbar while it is loaded, else null.
    core::ServiceSlot<CorrectorToolbarWindow*()> Loaded{"CorrectorToolbarServices.Loaded",
                                                        "corrector"};
};
CorrectorToolbarServices& CorrectorToolbarHooks();

// The main window's procedure for one window message: the move and size
// messages of the main window take the loaded toolbar along. Answers whether
// the message goes on to the window's own handling: every message of the main
// window does, another window's does not.
bool MainWindowProcedure(unsigned message, bool forMainWindow, const core::PixelRect& mainWindow);

}  // namespace mainwin
