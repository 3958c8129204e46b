#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>

#include "kyr/KyrSettings.h"
#include "kyr/forms/CleanUpF.h"
#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/ToolListWindows.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using ReadableWindows = kyrformstest::KyrStarted;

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

// Each window of the program at its first size, opened as the user opens it.
TEST_F(ReadableWindows, Form1) {
    kyr::Form1& form = StartWithBook();
    ASSERT_TRUE(wintest::SettleWindow(&form));
    EXPECT_TRUE(wintest::Readable(&form));
}

TEST_F(ReadableWindows, ToolWindows) {
    kyr::Form1& form = StartWithBook();
    const std::pair<const char*, std::function<wxTopLevelWindow*()>> windows[] = {
        {"uBookCleaner", [] { return kyr::CleanUpF::Instance(); }},
        {"uInLineTags", [] { return kyr::InLineTagsF::Instance(); }},
        {"uShowSchema", [] { return kyr::SchemasF::Instance(); }},
        {"uSettings", [] { return kyr::SettingsF::Instance(); }}};
    for (const auto& [item, window] : windows) {
        form.ClickMenuItem(item);
        wxTopLevelWindow* w = window();
        ASSERT_NE(w, nullptr) << item;
        ASSERT_TRUE(wintest::SettleWindow(w)) << item;
        EXPECT_TRUE(wintest::Readable(w)) << item;
    }
    // The colour table, from a colour button of the settings.
    wxButton* fore = kyr::SettingsF::Instance()->ColourButton("ForeColorT");
    wxCommandEvent push(wxEVT_BUTTON, fore->GetId());
    fore->GetEventHandler()->ProcessEvent(push);
    ASSERT_NE(kyr::ColorsF1::Instance(), nullptr);
    ASSERT_TRUE(wintest::SettleWindow(kyr::ColorsF1::Instance()));
    EXPECT_TRUE(wintest::Readable(kyr::ColorsF1::Instance()));
}

}  // namespace
