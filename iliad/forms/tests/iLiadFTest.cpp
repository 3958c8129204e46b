/*
 * Runs the real export window on the test machine and checks it against the settings store. The
 * window fills its controls from the settings when shown and writes them back when closed, so the
 * tests load default settings first and let a close finish before reading them. Most control
 * events are sent by hand. Pump then lets queued work run before any state is checked.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "core/ExportRun.h"
#include "core/GlobalDefinitions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "iliad/IliadState.h"
#include "iliad/forms/iLiadF.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// A closed wxFrame is destroyed later, not inside Close, and one handler may queue further events,
// so several rounds are run. Passing true to Yield keeps a nested call from raising an assertion.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class ILiadWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetDefaultIliadSettings();
        core::SetMsgBoxHost(&box_);
    }
    // The window goes first, while the settings it writes to on closing are still there. The
    // message box host is cleared because box_ dies with the fixture.
    void TearDown() override {
        if (iliad::iLiadF* w = iliad::iLiadF::Current()) w->Close(true);
        Pump();
        core::SetMsgBoxHost(nullptr);
        iliad::ResetIliadOutput();
        core::ResetSettings();
        core::ResetGlobals();
    }
    // Needs an open window. A name not in the map throws, and a control of another kind gives
    // null.
    template <class Control>
    static Control* Named(const std::string& name) {
        return dynamic_cast<Control*>(iliad::iLiadF::Current()->Controls.at(name));
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

TEST(ReadableWindows, iLiadF) {
    core::TempProgramFolder folder;
    core::ResetSettings();
    core::InitGlobalDefinitions();
    core::SetDefaultIliadSettings();
    // Created before the window so that warnings raised while it is being built are seen too.
    wintest::ToolkitWarnings warnings;
    iliad::iLiadF* w = iliad::iLiadF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_EQ(w->GetTitle(), " Make iLiad File");
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    w->Close(true);
    Pump();
    core::ResetGlobals();
}

TEST_F(ILiadWindow, ShowsTheSettingsAndKeepsWhatTheUserChanged) {
    iliad::iLiadF* w = iliad::iLiadF::Show(nullptr);
    Pump();
    EXPECT_EQ(Named<wxComboBox>("FileTypeL")->GetValue(), "pdf");
    EXPECT_EQ(Named<wxTextCtrl>("PgWidthT")->GetValue(), "124");
    EXPECT_EQ(Named<wxComboBox>("LineHeightL")->GetCount(), 18u);
    EXPECT_TRUE(Named<wxCheckBox>("BoldB")->GetValue());
    EXPECT_FALSE(w->ShowFileB->IsEnabled());
    EXPECT_TRUE(iliad::IliadOutput().IliadWindowLoaded);
    {
        // Another export under way: no make here.
        const core::ExportRun other;
        // Button states come from update events that normally arrive in idle time, so they are
        // forced here. The other export ends with its block, and the next forced update enables
        // the buttons again.
        w->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(w->MakeFileB->IsEnabled());
        EXPECT_FALSE(w->TestBookB->IsEnabled());
    }
    w->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(w->MakeFileB->IsEnabled());

    // "txt" turns off what a text file has no use for.
    Named<wxComboBox>("FileTypeL")->SetValue("txt");
    // Setting the value in code sends no selection event, so the handler gets one made by hand.
    wxCommandEvent pick(wxEVT_COMBOBOX);
    Named<wxComboBox>("FileTypeL")->ProcessWindowEvent(pick);
    for (const char* off : {"PdfPrinterL", "FontNameL", "MarLeftT", "PgWidthT", "DashesL"})
        EXPECT_FALSE(w->Controls.at(off)->IsEnabled()) << off;
    for (const char* on : {"ParIndB", "SeparateParsB", "CoverPictureL", "ShowPreviewB"})
        EXPECT_TRUE(w->Controls.at(on)->IsEnabled()) << on;

    // The title box builds the file name.
    w->AuthBox->SetValue("Anna Lind");
    // SetValue on a text box does send a text event, so the name follows at once: the last word of
    // "Anna Lind", an underscore, then the title.
    w->TitBox->SetValue("Quiet Harbour");
    EXPECT_EQ(w->FileSavedB->GetValue(), "Lind_Quiet Harbour");
    Named<wxCheckBox>("FileAuthorLastB")->SetValue(false);
    wxCommandEvent tick(wxEVT_CHECKBOX);
    Named<wxCheckBox>("FileAuthorLastB")->ProcessWindowEvent(tick);
    EXPECT_EQ(w->FileSavedB->GetValue(), "Quiet Harbour");
    EXPECT_FALSE(Named<wxCheckBox>("FileAuthorFirstB")->IsEnabled());

    // ChangeValue sends no event, so the new margin can only reach the settings when closing reads
    // the controls. The decimal comma is accepted: "2,5" is stored as 2.5.
    Named<wxTextCtrl>("MarTopT")->ChangeValue("2,5");
    w->Close(true);
    Pump();
    EXPECT_EQ(core::Settings().IliadFileType, "txt");
    EXPECT_EQ(core::Settings().IliadMarTop, 2.5f);
    EXPECT_EQ(core::Settings().IliadFileAuthorLast, 0);
    EXPECT_FALSE(iliad::IliadOutput().IliadWindowLoaded);

    // "default" puts every default back.
    w = iliad::iLiadF::Show(nullptr);
    Pump();
    EXPECT_EQ(Named<wxComboBox>("FileTypeL")->GetValue(), "txt");
    wxCommandEvent press(wxEVT_BUTTON, w->DefaultB->GetId());
    w->DefaultB->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(Named<wxComboBox>("FileTypeL")->GetValue(), "pdf");
    EXPECT_EQ(Named<wxTextCtrl>("MarTopT")->GetValue(), "3");
    EXPECT_TRUE(Named<wxTextCtrl>("PgWidthT")->IsEnabled());
}

}  // namespace
