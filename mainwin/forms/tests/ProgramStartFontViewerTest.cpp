/*
 * Drives the font viewer through the menus of a started main form and reads the results from its
 * controls. One test covers opening and closing; the other steps to the next code, then compares
 * drawn widths with the font's own metrics. Measuring may finish after the event that starts it,
 * so the test pumps until the viewer reports it.
 */
#include <gtest/gtest.h>

#include "hyphen/forms/TtfWidthTableF.h"
#include "hyphen/forms/TtfWidthTestF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/fonts/TrueTypeFaces.h"

namespace {

using namespace programstart;

class FontViewerWindow : public ProgramStart {};

TEST_F(FontViewerWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnTtfFontViewer")); },
                   [] { return hyphen::TtfWidthTestF::Current(); });
}

TEST_F(FontViewerWindow, FontViewerFromTheMenuMeasuresCode128AndStepsForward) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuItem* viewer = menus.Item("MnTtfFontViewer");
    ASSERT_NE(viewer, nullptr);
    // No menu is really pulled down here, so the open event is sent by hand before the enabled
    // state is checked.
    wxMenuEvent refresh(wxEVT_MENU_OPEN, 0, menus.TopMenu(6));
    form->GetEventHandler()->ProcessEvent(refresh);
    ASSERT_TRUE(viewer->IsEnabled());
    wxCommandEvent run(wxEVT_MENU, viewer->GetId());
    form->GetEventHandler()->ProcessEvent(run);
    hyphen::TtfWidthTestF* window = hyphen::TtfWidthTestF::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Pump([&] { return window->Viewer().Measured; }, 3000));
    EXPECT_EQ(window->Viewer().CurrentCode, 128);
    EXPECT_EQ(window->SymNumT->GetValue().utf8_string(), "128");
    EXPECT_FALSE(window->SymWidthT->GetValue().empty());

    wxCommandEvent forward(wxEVT_BUTTON, window->ForwardB->GetId());
    window->ForwardB->GetEventHandler()->ProcessEvent(forward);
    // Checked without pumping: the handler itself must move 128 to 129 before returning.
    EXPECT_EQ(window->SymNumT->GetValue().utf8_string(), "129");
    EXPECT_TRUE(Pump([&] { return window->Viewer().Measured; }, 3000));

    // Offscreen, "W" is drawn wider than "i" and within a pixel of its advance.
    window->FontNameT->SetValue("DejaVu Sans");
    window->FontSizeT->SetValue("16");
    window->ApplyViewParameters(false);
    fonts::CodePageWidths widths;
    // Face and size must match the fields set above, or the two widths are not comparable.
    ASSERT_TRUE(fonts::MeasureCodePage({"DejaVu Sans", 1251, 16, false, false}, widths));
    const int32_t w = window->MeasureDrawnWidth('W');
    EXPECT_GT(w, window->MeasureDrawnWidth('i'));
    // With an advance of 15, drawn widths from 14 to 16 pass.
    EXPECT_LE(std::abs(w - widths.Chars['W'].Advance), 1) << w;
    EXPECT_TRUE(boxes.Seen.empty());
    EXPECT_TRUE(CloseAndWait(window));
    EXPECT_EQ(hyphen::TtfWidthTestF::Current(), nullptr);
}

}  // namespace
