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

// The close's question: a third button, "cancel", beside the other two and
// inside the box; Esc presses it.
TEST(MsgFormWindow, CancelBesideYesAndNoAnswersEsc) {
    bool shown = false;
    wxTheApp->CallAfter([&] {
        core::MsgForm* form = core::MsgForm::Current();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->But3->IsShown());
        EXPECT_EQ(form->But3->GetLabel(), "cancel");
        const wxRect box(wxPoint(0, 0), form->GetClientSize());
        for (wxButton* b : {form->BoxBut, form->But2, form->But3})
            EXPECT_TRUE(box.Contains(b->GetRect())) << b->GetLabel();
        EXPECT_FALSE(form->But2->GetRect().Intersects(form->But3->GetRect()));
        shown = true;
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        esc.SetEventObject(form);
        form->GetEventHandler()->ProcessEvent(esc);
    });
    std::string title = "Foliocrafter message", first = "yes";
    core::MyMsgBox("?", title, first, "cancel", "", 0, 0, "no", "save changes without prompt",
                   false, true, "0");
    EXPECT_TRUE(shown);
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "cancel");
}

namespace {

// A maker window that counts the times it is brought to the front.
class CountingFrame : public wxFrame {
  public:
    CountingFrame() : wxFrame(nullptr, wxID_ANY, "maker") {}
    void Raise() override {
        ++Raised;
        wxFrame::Raise();
    }
    int Raised = 0;
};

}  // namespace

// The replace question of a maker window: when the box goes, the window
// whose command asked comes to the front again, not the main window behind
// it.
TEST(MsgFormWindow, TheWindowThatAskedComesBackToTheFront) {
    auto* maker = new CountingFrame;
    maker->Show();
    wxWindow* top = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(maker);
    maker->Raised = 0;
    wxTheApp->CallAfter([] {
        core::MsgForm* form = core::MsgForm::Current();
        ASSERT_NE(form, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, form->BoxBut->GetId());
        click.SetEventObject(form->BoxBut);
        form->BoxBut->GetEventHandler()->ProcessEvent(click);
    });
    core::MsgAsk("the file is there already", "", "replace", "new name");
    EXPECT_EQ(core::MsgBoxResult().MsgBoxAnswer, "yes");
    EXPECT_GE(maker->Raised, 1);
    wxTheApp->SetTopWindow(top);
    maker->Destroy();
}
