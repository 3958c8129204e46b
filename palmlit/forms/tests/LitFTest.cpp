#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitF.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class LitWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        palmlit::ResetLit();
        core::SetMsgBoxHost(&boxes_);
    }
    void TearDown() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->Close(true);
        PumpEvents();
        core::SetMsgBoxHost(nullptr);
        palmlit::ResetLit();
        core::ResetGlobals();
        core::ResetSettings();
    }
    static palmlit::LitF* Open() {
        palmlit::LitF* w = palmlit::LitF::Show(nullptr);
        EXPECT_TRUE(wintest::SettleWindow(w));
        return w;
    }
    static void Click(wxWindow* control, wxEventType type) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        if (type == wxEVT_CHECKBOX) event.SetInt(static_cast<wxCheckBox*>(control)->GetValue());
        control->GetEventHandler()->ProcessEvent(event);
    }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox boxes_;
};

using ReadableWindows = LitWindowTest;

TEST_F(ReadableWindows, LitF) {
    wintest::ToolkitWarnings warnings;
    palmlit::LitF* w = Open();
    EXPECT_EQ(w->GetTitle(), " Make MS Reader file");
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    EXPECT_TRUE(palmlit::Lit().LitWindowOpen);
    EXPECT_FALSE(w->LoadB->IsShown());
    EXPECT_FALSE(w->GoToB->IsShown());
}

TEST_F(LitWindowTest, TypingMakesThePathAndTheOptionsComeBackOnReopening) {
    palmlit::LitF* w = Open();
    const std::string folder = core::Settings().LitOutputFolder;
    w->LatFileB->SetValue(false);
    Click(w->LatFileB, wxEVT_CHECKBOX);
    // Each keystroke makes the path again.
    w->BookTitleB->SetValue("N");
    EXPECT_EQ(core::WxToAnsi(w->FileSavedB->GetValue()), core::JoinPath(folder, "N.lit"));
    w->BookTitleB->SetValue(wxString::FromUTF8("Ночь"));
    EXPECT_EQ(core::WxToAnsi(w->FileSavedB->GetValue()),
              core::JoinPath(folder, "\xCD\xEE\xF7\xFC.lit"));
    w->LatFileB->SetValue(true);
    Click(w->LatFileB, wxEVT_CHECKBOX);
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Noch'.lit")) << w->FileSavedB->GetValue();

    w->ParIndB->ChangeValue("5");
    w->NoEmptyB->SetValue(true);
    w->PocketFileB->SetValue(false);
    w->LeftMarginsT->ChangeValue("3.5");
    w->RightMarginsT->ChangeValue("4");
    w->LineHeightT->ChangeValue("120");
    w->Close(true);
    PumpEvents();
    EXPECT_FALSE(palmlit::Lit().LitWindowOpen);
    w = Open();
    EXPECT_EQ(w->ParIndB->GetValue(), "5");
    EXPECT_TRUE(w->NoEmptyB->GetValue());
    EXPECT_FALSE(w->PocketFileB->GetValue());
    EXPECT_TRUE(w->LatFileB->GetValue());
    EXPECT_EQ(w->LeftMarginsT->GetValue() + "/" + w->RightMarginsT->GetValue() + "/" +
                  w->LineHeightT->GetValue(),
              "3.5/4/120");
}

TEST_F(LitWindowTest, CleanLitDirEmptiesTheProgramsOwnFolderOnly) {
    palmlit::LitF* w = Open();
    core::MakeDirWithParents(core::Globals().OutFolderLit);
    core::WriteWholeFile(core::JoinPath(core::Globals().OutFolderLit, "a.lit"), "a");
    core::MakeDirWithParents(folder_ / "books");
    core::WriteWholeFile(folder_ / "books\\b.lit", "b");
    core::Settings().LitOutputFolder = folder_ / "books";
    Click(w->DeleteFilesB, wxEVT_BUTTON);
    EXPECT_FALSE(core::FolderExists(core::Globals().OutFolderLit));
    EXPECT_TRUE(core::FileExists(folder_ / "books\\b.lit"));
    EXPECT_EQ(core::WxToAnsi(w->FileSavedL->GetLabel()), "save file as");
}

}  // namespace
