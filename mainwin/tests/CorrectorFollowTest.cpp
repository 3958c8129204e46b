#include <gtest/gtest.h>

#include "mainwin/CorrectorFollow.h"

namespace mainwin {
namespace {

struct FollowCase {
    const char* Name;
    CorrectorFollowRequest Request;
    std::optional<core::PixelRect> Expected;
};

CorrectorFollowRequest Request(unsigned message, bool insideScreen, int mainLeft) {
    CorrectorFollowRequest r;
    r.Message = message;
    r.ToolbarShown = true;
    r.Follows = true;
    r.InsideScreen = insideScreen;
    r.Main = {mainLeft, 40, 800, 600};
    r.Toolbar = {5, 7, 120, 300};
    r.ScreenWidth = 1280;
    return r;
}

TEST(CorrectorFollow, ToolbarPlaceByMessageAndOptions) {
    CorrectorFollowRequest otherWindow = Request(MsgMove, false, 100);
    otherWindow.ForMainWindow = false;
    CorrectorFollowRequest notFollowing = Request(MsgMove, false, 100);
    notFollowing.Follows = false;
    CorrectorFollowRequest notShown = Request(MsgSize, false, 100);
    notShown.ToolbarShown = false;
    const FollowCase cases[] = {
        {"follows the right edge on move", Request(MsgMove, false, 100),
         core::PixelRect{900, 40, 120, 300}},
        {"and on size", Request(MsgSize, false, 100), core::PixelRect{900, 40, 120, 300}},
        {"and while moving", Request(MsgMoving, false, 100), core::PixelRect{900, 40, 120, 300}},
        {"inside screen at the edge", Request(MsgMove, true, 400),
         core::PixelRect{1160, 40, 120, 300}},
        {"inside screen with room left", Request(MsgMove, true, 100),
         core::PixelRect{900, 40, 120, 300}},
        {"exactly filling the screen stays", Request(MsgMove, true, 360),
         core::PixelRect{1160, 40, 120, 300}},
        {"off the screen without the option", Request(MsgMove, false, 400),
         core::PixelRect{1200, 40, 120, 300}},
        {"other message", Request(0x0F, true, 400), std::nullopt},
        {"other window", otherWindow, std::nullopt},
        {"option off", notFollowing, std::nullopt},
        {"toolbar not loaded", notShown, std::nullopt},
    };
    for (const FollowCase& c : cases)
        EXPECT_EQ(CorrectorToolbarPlace(c.Request), c.Expected) << c.Name;
}

}  // namespace
}  // namespace mainwin
