#include <gtest/gtest.h>

#include "kyr/forms/ColorsF1.h"
#include "kyr/forms/SettingsF.h"
#include "kyr/forms/ToolListWindows.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using SettingsWindow = kyrformstest::KyrStarted;

// F9's menu item opens the settings; "16pt" and "reload" load the book
// again in the new font size; "default" then the close box leaves the
// defaults live.
TEST_F(SettingsWindow, ReloadShowsTheNewFontSizeAndDefaultsStay) {
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uSettings");
    kyr::SettingsF* w = kyr::SettingsF::Instance();
    ASSERT_NE(w, nullptr);
    w->List("FontSizeT")->SetValue("16pt");
    w->List("OutputStyleL")->SetValue("Tags Tree");
    // The tag colour picked from the grid: the field changes, the live
    // setting not yet.
    const std::string liveTagColour = kyr::Kyr().Settings.TagColor;
    wxCommandEvent colours(wxEVT_BUTTON, w->ColourButton("TagColorT")->GetId());
    w->ColourButton("TagColorT")->GetEventHandler()->ProcessEvent(colours);
    kyr::ColorsF1* grid = kyr::ColorsF1::Instance();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(std::string(grid->SetColorForB->GetValue().utf8_str()), "tag color");
    const kyr::CellRect& cell = grid->Cells()[30];
    grid->ClickAt(cell.Left + 5, cell.Top + 5);
    const std::string picked = grid->Colours()[30];
    EXPECT_EQ(std::string(w->ColourText("TagColorT")->GetValue().utf8_str()), picked);
    EXPECT_EQ(kyr::Kyr().Settings.TagColor, liveTagColour);
    w->ClickReload();
    EXPECT_EQ(kyr::ColorsF1::Instance(), nullptr);  // closed with the settings
    EXPECT_EQ(kyr::Kyr().Settings.TagColor, picked);
    EXPECT_EQ(kyr::Kyr().Settings.ViewFontSize, "16pt");
    EXPECT_EQ(kyr::Kyr().Settings.OutputStyle, "tags tree");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            std::string page;
            form.View().Script("document.documentElement.outerHTML", &page);
            return page.find("16pt") != std::string::npos && page.find(picked) != std::string::npos;
        },
        30000));
    // The in-line tags and schema buttons open their windows.
    w = kyr::SettingsF::Show();
    wxCommandEvent tags(wxEVT_BUTTON, w->TreeTagsB->GetId());
    w->TreeTagsB->GetEventHandler()->ProcessEvent(tags);
    EXPECT_NE(kyr::InLineTagsF::Instance(), nullptr);
    w->ClickDefault();
    w->Close();
    EXPECT_EQ(kyr::Kyr().Settings.ViewFontSize, "10pt");
    EXPECT_EQ(kyr::Kyr().Settings.ValidationMode, "schema");
}

}  // namespace
