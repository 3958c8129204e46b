#include "mainwin/CorrectorFollow.h"

namespace mainwin {

std::optional<core::PixelRect> CorrectorToolbarPlace(const CorrectorFollowRequest& r) {
    if (!r.ForMainWindow) return std::nullopt;
    if (r.Message != MsgMove && r.Message != MsgSize && r.Message != MsgMoving) return std::nullopt;
    if (!r.ToolbarShown || !r.Follows) return std::nullopt;
    const int mainRight = r.Main.Left + r.Main.Width;
    int left = mainRight;
    if (r.InsideScreen && mainRight + r.Toolbar.Width > r.ScreenWidth)
        left = r.ScreenWidth - r.Toolbar.Width;
    return core::PixelRect{left, r.Main.Top, r.Toolbar.Width, r.Toolbar.Height};
}

}  // namespace mainwin
