#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/MsgBox.h"
#include "core/forms/MsgForm.h"
#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment(core::InstallWxServices));

}  // namespace

TEST(MsgFormWindow, SecondButtonWithTickedBox) {
    // While the modal box runs its loop: tick the box, then click "no".
    wxTheApp->CallAfter([] {
        core::MsgForm* form = core::MsgForm::Current();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->But2->IsShown());
        EXPECT_TRUE(form->DoNotShowB->IsShown());
        EXPECT_EQ(form->BoxBut->GetLabel(), "yes");
        form->DoNotShowB->SetValue(true);
        wxCommandEvent click(wxEVT_BUTTON, form->But2->GetId());
        click.SetEventObject(form->But2);
        form->But2->GetEventHandler()->ProcessEvent(click);
    });
    core::MsgAsk("Current file has been changed\r\nDo you want to save the changes?",
                 "Foliocrafter message", "yes", "no", "save changes without prompt");
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "no");
    EXPECT_EQ(core::MsgBoxResult().MsgBoxCheckState, 1);
}
