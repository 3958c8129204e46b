/*
 * Opens the imp-file window on a temporary program folder and checks what its controls show, what
 * closing stores and what its commands do to covers and files. Settings, globals, the book maker
 * and the message box host are shared by the whole process, so the fixture sets them up before a
 * test and undoes them after it. Tests set controls directly, send button clicks by hand, and
 * close the window and pump events before they open another.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "devwriters/ImpBook.h"
#include "devwriters/forms/ImpF.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "textlib/TextLibState.h"

namespace {

// wxWidgets leaves part of a window's closing to the event loop, and one event may queue more, so
// several passes are made. The argument true lets Yield return quietly when a yield is already
// under way.
void PumpImp() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class ImpWindow : public ::testing::Test {
  protected:
    // The reset comes first because it would wipe the output folder set below. box_ and
    // pictureCheck_ are handed over as pointers to members, so TearDown has to withdraw both
    // before the fixture goes.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        textlib::RegisterCoreTextServices();
        core::Settings().ImpOutputFolder = folder_ / "Books";
        core::SetMsgBoxHost(&box_);
        bookdoc::ResetBookMaker();
        bookdoc::MakerServices().Use(&pictureCheck_);
    }
    void TearDown() override {
        // A test may leave its window open or stop early at an ASSERT. Closing writes options to
        // the settings, so it has to be over before they are reset.
        if (devwriters::ImpF* w = devwriters::ImpF::Current()) w->Close(true);
        PumpImp();
        bookdoc::ResetBookMaker();
        bookdoc::MakerServices().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
        core::ResetGlobals();
        core::ResetSettings();
    }
    static void Click(wxButton* b) {
        wxCommandEvent click(wxEVT_BUTTON, b->GetId());
        b->GetEventHandler()->ProcessEvent(click);
    }
    static std::string Text(wxTextCtrl* box) { return box->GetValue().utf8_string(); }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    // The program's picture check answers for every readable picture.
    struct PictureCheck : bookdoc::IMakerServices {
        std::string CheckPictureForPreview(const std::string&, float, float) override { return ""; }
    } pictureCheck_;
};

TEST(ImpWindowAlone, OpensWithItsTitleAndReadable) {
    core::TempProgramFolder folder;
    core::ResetSettings();
    core::InitGlobalDefinitions();
    wintest::ToolkitWarnings warnings;
    devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_EQ(w->GetTitle(), " Make imp-file (GEB1150/2150, REB1200)");
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    w->Close(true);
    PumpImp();
    core::ResetGlobals();
    core::ResetSettings();
}

TEST_F(ImpWindow, OpensWithTheStoredOptionsAndAClampedIndent) {
    struct Case {
        int32_t Stored;
        const char* Shown;
    };
    // The indent shown is held to 0 to 6: a stored 9 shows as 6, -1 as 0, and 3 stays. The
    // settings are written before Show, which fills the boxes from them.
    for (const Case& c : {Case{9, "6"}, {-1, "0"}, {3, "3"}}) {
        core::Settings().ParIndent = c.Stored;
        core::Settings().ImpDeviceType = "REB1200";
        core::Settings().ImpHyphenate = 0;
        devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
        EXPECT_EQ(Text(w->ParIndB), c.Shown);
        EXPECT_EQ(w->DeviceTypeL->GetValue(), "REB1200");
        EXPECT_FALSE(w->ImpHypC->GetValue());
        EXPECT_TRUE(w->RemParSepB->GetValue());
        // No book in the editor: the stand-ins and the name made of them.
        EXPECT_EQ(Text(w->BookTitleB), "untitled");
        EXPECT_EQ(Text(w->BookAuthorB), "unknown");
        EXPECT_EQ(Text(w->FileSavedB),
                  core::ToFsPath(core::JoinPath(folder_ / "Books", "untitled.imp")));
        EXPECT_EQ(w->FileSavedL->GetLabel(), "save file as");
        w->Close(true);
        PumpImp();
    }
}

TEST_F(ImpWindow, ClosingKeepsTheOptionsButNotTheJoiningBox) {
    devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
    w->DeviceTypeL->SetValue("GEB2150");
    w->BookLanguageL->SetValue("German");
    w->ParIndB->ChangeValue("4");
    w->ImpHypC->SetValue(false);
    w->ImpPrevB->SetValue(false);
    w->RemParSepB->SetValue(false);
    Click(w->CancelBut);
    PumpImp();
    // With the old window gone, the next Show has to fill its boxes from the settings, which the
    // checks after it rely on.
    ASSERT_EQ(devwriters::ImpF::Current(), nullptr);
    const auto& s = core::Settings();
    EXPECT_EQ(s.ImpDeviceType, "GEB2150");
    EXPECT_EQ(s.ImpBookLanguage, "German");
    EXPECT_EQ(s.ParIndent, 4);
    EXPECT_EQ(s.ImpHyphenate, 0);
    EXPECT_EQ(s.ImpPreview, 0);
    w = devwriters::ImpF::Show(nullptr);
    EXPECT_EQ(w->BookLanguageL->GetValue(), "German");
    EXPECT_EQ(Text(w->ParIndB), "4");
    EXPECT_FALSE(w->ImpPrevB->GetValue());
    EXPECT_TRUE(w->RemParSepB->GetValue());
}

TEST_F(ImpWindow, TheTitleNamesTheFileAndMultiBookOnlyEditsOptions) {
    devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
    // SetValue sends a text event, ChangeValue does not; the file name follows the title through
    // that event. Colon, quotes and question mark are left out, giving Night Train.imp.
    w->BookTitleB->SetValue("Night: \"Train\"?");
    EXPECT_EQ(Text(w->FileSavedB),
              core::ToFsPath(core::JoinPath(folder_ / "Books", "Night Train.imp")));
    w->BookTitleB->SetValue("");
    EXPECT_EQ(Text(w->BookTitleB), "untitled");
    w->Close(true);
    PumpImp();

    // Set before Show: the boxes then stay empty instead of taking untitled and unknown.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    w = devwriters::ImpF::Show(nullptr);
    EXPECT_EQ(Text(w->BookTitleB), "");
    EXPECT_EQ(Text(w->BookAuthorB), "");
    EXPECT_EQ(Text(w->FileSavedB), "");
    EXPECT_FALSE(w->MakeFileB->IsEnabled());
    EXPECT_FALSE(w->FileSavedB->IsEnabled());
    EXPECT_FALSE(w->CoverFr->IsEnabled());
}

TEST_F(ImpWindow, CoversComeFromTheEditorAndTheRefreshClearsThem) {
    imaging::Picture picture;
    picture.Create(30, 40, {10, 20, 30});
    const std::string cover = folder_ / "cover.png";
    picture.Save(core::ToFsPath(cover), "PNG");
    devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
    ASSERT_TRUE(bookdoc::OpenCoverTakers().Imp.IsBound());
    bookdoc::OpenCoverTakers().Imp(cover);
    EXPECT_EQ(w->ReadOptions().CoverPath, cover);
    // ChangeValue edits the title without an event, so it is RefreshFromBook that brings untitled
    // back and drops the cover.
    w->BookTitleB->ChangeValue("Edited");
    w->RefreshFromBook();
    EXPECT_EQ(w->ReadOptions().CoverPath, "");
    EXPECT_EQ(Text(w->BookTitleB), "untitled");
    w->Close(true);
    PumpImp();
    EXPECT_FALSE(bookdoc::OpenCoverTakers().Imp.IsBound());
}

TEST_F(ImpWindow, CleanImpDirLeavesTheConfiguredFolder) {
    // The Imp folder must exist beforehand, or finding it gone would prove nothing.
    core::MakeDirWithParents(folder_ / "Imp");
    core::MakeDirWithParents(folder_ / "Books");
    core::WriteWholeFile(folder_ / "Books\\kept.imp", "x");
    devwriters::ImpF* w = devwriters::ImpF::Show(nullptr);
    Click(w->DeleteFilesB);
    EXPECT_FALSE(core::FolderExists(folder_ / "Imp"));
    EXPECT_TRUE(core::FileExists(folder_ / "Books\\kept.imp"));
}

}  // namespace
