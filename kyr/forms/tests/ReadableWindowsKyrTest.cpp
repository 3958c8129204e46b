#include <gtest/gtest.h>
#include <wx/app.h>

#include "kyr/KyrSettings.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using ReadableWindows = kyrformstest::KyrWindows;

// The report at its first size, with the longest text a run gives it, then
// with a short one: the window shrinks to its least size around it.
TEST_F(ReadableWindows, CommLineInfoF) {
    kyr::InitKyrDefinitions(folder.Path());
    kyr::CommLineInfoF* window = kyr::CommLineInfoF::Get();
    window->ShowActionReport(
        "validation failed\r\n...loading file to Kyr...wait, please...\r\n"
        "a third line\r\nand a fourth",
        "", false, true);
    ASSERT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));
    EXPECT_EQ(window->GetTitle(), " Vuvider Book validation result");
    const wxPoint place = window->GetScreenPosition();
    EXPECT_LE(place.x, 10);
    EXPECT_LE(place.y, 80);
    const wxSize wide = window->GetClientSize();
    window->ShowActionReport("ok", "", false, true);
    EXPECT_LT(window->GetClientSize().x, wide.x);
    EXPECT_LT(window->GetClientSize().y, wide.y);
    // A short text gets the least size, 3500 by 1300 twips outside.
    const kyr::KyrState& k = kyr::Kyr();
    EXPECT_NEAR(window->GetClientSize().x + 2 * k.EdgeWidth, 3500 / k.TwipsPerPixelX, 1);
    EXPECT_NEAR(window->GetClientSize().y + 2 * k.EdgeHeight + k.CaptionHeight,
                1300 / k.TwipsPerPixelY, 1);
    EXPECT_TRUE(wintest::Readable(window));
}

}  // namespace
