#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/MsgBox.h"
#include "core/forms/MsgForm.h"

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "coreforms_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
        core::InstallWxServices();
    }
    void TearDown() override { wxEntryCleanup(); }
};

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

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
    core::MsgAsk("Current file has been changed\r\nDo you want to save the changes?", "Foliocrafter message", "yes",
                 "no", "save changes without prompt");
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "no");
    EXPECT_EQ(core::MsgBoxResult().MsgBoxCheckState, 1);
}
