/*
 * Checks where the corrector toolbar goes when the main window moves or changes size, at two
 * levels. The first table calls the placement function directly and compares the rectangle it
 * returns, or the absence of one. The second sends messages through the window procedure with a
 * stub toolbar reached by a global hook, then checks both the stub's final rectangle and the
 * procedure's return value. That second test changes global state, so it resets the globals before
 * its rows and clears the hook after them.
 */
#include <gtest/gtest.h>

#include "core/GlobalDefinitions.h"
#include "mainwin/CorrectorFollow.h"

namespace mainwin {
namespace {

struct FollowCase {
    const char* Name;
    CorrectorFollowRequest Request;
    // Empty when the toolbar must stay where it is.
    std::optional<core::PixelRect> Expected;
};

// Leaves ForMainWindow at its default; the rows that expect a place depend on that default being
// true.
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
    // The place is the main window's right edge and top with the toolbar's own size: left 100 +
    // width 800 gives 900. With left 400 the toolbar would end at 1200 + 120 = 1320, past 1280, so
    // the inside-screen option pulls it back to 1280 - 120 = 1160. Left 360 ends exactly at 1280
    // and needs no pull.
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

class ToolbarStub : public CorrectorToolbarWindow {
  public:
    bool FollowsMainWindow() const override { return true; }
    bool KeepsInsideScreen() const override { return inside; }
    core::PixelRect Rect() const override { return rect; }
    // Keeps the requested place, so the test can read the outcome from rect.
    void MoveTo(const core::PixelRect& place) override { rect = place; }
    bool inside = false;
    core::PixelRect rect{5, 7, 120, 300};
};

// The main window's procedure with a loaded toolbar: which messages move it
// and which go on to the window's own handling.
TEST(CorrectorFollow, WindowProcedureTable) {
    struct Case {
        const char* Name;
        unsigned Message;
        bool MainWindow, Inside, Loaded;
        int MainLeft;
        core::PixelRect Expected;
        bool PassedOn;
    };
    // Must equal the stub's starting rectangle, since the rows without a move compare against it.
    const core::PixelRect unmoved{5, 7, 120, 300};
    const Case cases[] = {
        {"follows the right edge", MsgMove, true, false, true, 100, {900, 40, 120, 300}, true},
        {"sized", MsgSize, true, false, true, 100, {900, 40, 120, 300}, true},
        {"inside screen at the edge", MsgMoving, true, true, true, 400, {1160, 40, 120, 300}, true},
        {"other message", 0x0F, true, true, true, 400, unmoved, true},
        {"other window", MsgMove, false, false, true, 100, unmoved, false},
        {"toolbar not loaded", MsgMove, true, false, false, 100, unmoved, true},
    };
    core::ResetGlobals();
    core::Globals().ScreenWidthPixels = 1280;
    for (const Case& c : cases) {
        ToolbarStub toolbar;
        toolbar.inside = c.Inside;
        // Captures this pass's toolbar and row by reference, so the hook is set anew for each row.
        CorrectorToolbarHooks().Loaded = [&]() -> CorrectorToolbarWindow* {
            return c.Loaded ? &toolbar : nullptr;
        };
        const bool passed =
            MainWindowProcedure(c.Message, c.MainWindow, {c.MainLeft, 40, 800, 600});
        EXPECT_EQ(passed, c.PassedOn) << c.Name;
        EXPECT_EQ(toolbar.rect, c.Expected) << c.Name;
    }
    // The last hook still refers to a toolbar that has been destroyed; clearing it keeps later
    // tests from calling it.
    CorrectorToolbarHooks() = {};
}

}  // namespace
}  // namespace mainwin
