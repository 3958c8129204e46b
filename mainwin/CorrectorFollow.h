#pragma once
// Where the floating corrector toolbar goes when the main window moves or is
// sized: beside the main window's right edge, at its top, pulled back inside
// the screen when the user asked for that.
#include <optional>

#include "core/MsgBox.h"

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

}  // namespace mainwin
