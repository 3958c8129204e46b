/*
 * Keeps a floating toolbar at the main window's right edge. MainWindowProcedure collects the
 * settings and both rectangles into a request, CorrectorToolbarPlace computes the new place from
 * that request alone, and MoveTo applies it.
 */
#include "mainwin/CorrectorFollow.h"

#include "core/GlobalDefinitions.h"

namespace mainwin {

std::optional<core::PixelRect> CorrectorToolbarPlace(const CorrectorFollowRequest& r) {
    if (!r.ForMainWindow) return std::nullopt;
    if (r.Message != MsgMove && r.Message != MsgSize && r.Message != MsgMoving) return std::nullopt;
    if (!r.ToolbarShown || !r.Follows) return std::nullopt;
    const int mainRight = r.Main.Left + r.Main.Width;
    int left = mainRight;
    // With the main window ending at 1800, a toolbar 200 wide and a screen of 1920, 2000 is too
    // far, so left becomes 1720 and the toolbar overlaps the main window.
    if (r.InsideScreen && mainRight + r.Toolbar.Width > r.ScreenWidth)
        left = r.ScreenWidth - r.Toolbar.Width;
    return core::PixelRect{left, r.Main.Top, r.Toolbar.Width, r.Toolbar.Height};
}

CorrectorToolbarServices& CorrectorToolbarHooks() {
    static CorrectorToolbarServices s;
    return s;
}
namespace {
[[maybe_unused]] const bool CorrectorToolbarSlotsListed =
    core::ListSlotsAtStart(&CorrectorToolbarHooks);
}  // namespace

bool MainWindowProcedure(unsigned message, bool forMainWindow, const core::PixelRect& mainWindow) {
    if (!forMainWindow) return false;
    if (message != MsgMove && message != MsgSize && message != MsgMoving) return true;
    CorrectorToolbarWindow* toolbar = CorrectorToolbarHooks().Loaded();
    if (!toolbar) return true;
    CorrectorFollowRequest r;
    r.Message = message;
    // Loaded gave a toolbar, which is all this flag stands for.
    r.ToolbarShown = true;
    r.Follows = toolbar->FollowsMainWindow();
    r.InsideScreen = toolbar->KeepsInsideScreen();
    r.Main = mainWindow;
    r.Toolbar = toolbar->Rect();
    r.ScreenWidth = static_cast<int>(core::Globals().ScreenWidthPixels);
    if (const auto place = CorrectorToolbarPlace(r)) toolbar->MoveTo(*place);
    return true;
}

}  // namespace mainwin
