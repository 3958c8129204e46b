/*
 * Checks that the corrector's floating toolbar, once bound, follows the main window's moves and
 * builds its menu states from the current settings. A fake maker hands out one fake window whose
 * rectangle the tests read back. SetUp binds the hooks before it sets the maker, and the toolbar
 * is loaded by running its command.
 */
#include <gtest/gtest.h>

#include "apps/Foliocrafter/bindings/BookViewSinks.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "corrector/ToolFloat.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/CorrectorFollow.h"

namespace mainwin {
namespace {

// Remembers only the name and the rectangle it is given; the other calls have no effect.
class PlacedWindow : public corrector::ToolFloatWindow {
  public:
    void SetElementName(const std::string& text) override { name = text; }
    std::string ElementName() const override { return name; }
    void SetSelectionModeButton(bool, const std::string&) override {}
    void SetScrollButton(int, bool) override {}
    void SetContentsButton(int, const std::string&) override {}
    void Arrange() override {}
    core::PixelRect Rect() const override { return rect; }
    void MoveTo(const core::PixelRect& place) override { rect = place; }
    void SetVisible(bool) override {}
    void TakeFocus() override {}
    void Release() override {}
    std::string name;
    core::PixelRect rect{0, 0, 90, 500};
};

class OneWindow : public corrector::ToolFloatMaker {
  public:
    // Returns the same member window each time, so the maker keeps ownership and must outlive the
    // loaded toolbar.
    corrector::ToolFloatWindow* Make(bool) override { return &window; }
    PlacedWindow window;
};

class ToolFloatBindings : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::ResetForm1();
        corrector::ResetCorrector();
        core::Globals().ScreenWidthPixels = 1000;
        BindToolFloat();
        corrector::SetToolFloatMaker(&maker);
    }
    void TearDown() override {
        // Unloaded while the maker is still set, since the loaded window is a member of it.
        corrector::UnloadToolFloat();
        corrector::SetToolFloatMaker(nullptr);
        ClearCommands();
    }
    OneWindow maker;
};

// The toolbar goes to the main window's right edge at the same top: 100 + 500 = 600. With a width
// of 850 the edge is at 950, and 950 + 90 passes the screen's 1000, so keeping it inside gives
// 1000 - 90 = 910.
TEST_F(ToolFloatBindings, TheMainWindowsMovesTakeTheLoadedWindowAlong) {
    struct Case {
        bool Follows, InsideScreen;
        int MainWidth;
        core::PixelRect Expected;
    } const cases[] = {
        {true, true, 500, {600, 20, 90, 500}},
        {true, true, 850, {910, 20, 90, 500}},   // pulled inside the screen
        {true, false, 850, {950, 20, 90, 500}},  // beyond its edge
        {false, true, 500, {5, 5, 90, 500}},     // left where it is
    };
    ASSERT_TRUE(RunCommand({"ShowCorrectorToolbar"}));
    ASSERT_NE(CorrectorToolbarHooks().Loaded(), nullptr);
    for (const Case& c : cases) {
        corrector::Corrector().CorrectorToolbarFollowsMain = c.Follows;
        corrector::Corrector().CorrectorToolbarInsideScreen = c.InsideScreen;
        // Put back before each case, so that the last one shows a window that was not moved.
        maker.window.rect = {5, 5, 90, 500};
        MainWindowProcedure(MsgMove, true, {100, 20, c.MainWidth, 700});
        EXPECT_EQ(maker.window.rect, c.Expected) << c.MainWidth << c.Follows << c.InsideScreen;
    }
    // Closed: nothing follows.
    corrector::UnloadToolFloat();
    EXPECT_EQ(CorrectorToolbarHooks().Loaded(), nullptr);
    EXPECT_FALSE(BookViewCorrector().CorrectorToolbarShown());
}

// The steps build on each other: the inside-screen toggle clears the last state, which stays
// cleared in the final check, where turning off following and ownership clears three more.
TEST_F(ToolFloatBindings, ThePopUpMenuTakesItsStatesFromTheMainWindowsRoutine) {
    using Items = corrector::FloatMenuItems;
    EXPECT_EQ(corrector::FloatMenuNow(), (Items{true, true, true, true, true, true}));
    corrector::ToggleMoveInsideScreen();
    EXPECT_EQ(corrector::FloatMenuNow(), (Items{true, true, true, true, true, false}));
    corrector::ToggleMoveWithMainWindow();
    core::Form1().CorrectorToolbarOwned = false;
    EXPECT_EQ(corrector::FloatMenuNow(), (Items{false, true, true, false, false, false}));
}

}  // namespace
}  // namespace mainwin
