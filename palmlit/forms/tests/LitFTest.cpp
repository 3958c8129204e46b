/*
 * Drives the LIT export window, its cover panel, the cover preview and the canvas color window as
 * real wx windows. A test opens the window through the fixture, sets a control, sends that
 * control's event by hand, and then reads back labels, pictures, stored settings or files on disk.
 * Work that ends later, such as a window going away or a preview being drawn, needs the event
 * queue pumped before its result is read. Settings and globals are shared by the whole process, so
 * the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bookdoc/CoverFrame.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitColorsF.h"
#include "palmlit/forms/LitCoverPreview.h"
#include "palmlit/forms/LitF.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/winapi/EventLoop.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Several passes, because handling one event may queue another; a closed wx frame, for one, is
// deleted later and not inside Close.
void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class LitWindowTest : public ::testing::Test {
  protected:
    // The settings are restored from a fresh host, so a test starts from the restored defaults and
    // not from what the test before it left.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        palmlit::ResetLit();
        core::SetMsgBoxHost(&boxes_);
    }
    // The order matters: the window closes while its settings and the message box host still
    // exist, and the pumping lets its deletion end before they are reset. The host is unset
    // because boxes_ dies with the fixture.
    void TearDown() override {
        if (palmlit::LitF* w = palmlit::LitF::Current()) w->Close(true);
        PumpEvents();
        core::SetMsgBoxHost(nullptr);
        palmlit::ResetLit();
        core::ResetGlobals();
        core::ResetSettings();
    }
    // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in a
    // function that returns the window.
    static palmlit::LitF* Open() {
        palmlit::LitF* w = palmlit::LitF::Show(nullptr);
        EXPECT_TRUE(wintest::SettleWindow(w));
        return w;
    }
    // SetValue on a wxCheckBox sends no event, so a test sets the box first and then calls this.
    // The box's state goes into the event for handlers that read it there. The handlers have run
    // when ProcessEvent returns.
    static void Click(wxWindow* control, wxEventType type) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        if (type == wxEVT_CHECKBOX) event.SetInt(static_cast<wxCheckBox*>(control)->GetValue());
        control->GetEventHandler()->ProcessEvent(event);
    }

    // Writes a picture of one color and returns its path in the program's own form. The data is
    // PNG whatever extension the name has.
    std::string MakePicture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {20, 90, 160});
        const std::string path = folder_ / name;
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    // Waits at least 10 seconds (2000 rounds of 5 ms) before giving up. The condition is asked
    // once more at the end, so it must bear being called repeatedly.
    static bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return done();
    }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox boxes_;
};

using ReadableWindows = LitWindowTest;

// Runs on the same fixture under the alias, which gives the readability tests a suite name of
// their own to filter by.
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

TEST_F(ReadableWindows, LitCoverPreviewAndLitColorsF) {
    palmlit::LitF* w = Open();
    w->PocketFileB->SetValue(false);
    w->LitInsertCoverFromFc(MakePicture("cover.png", 30, 40));
    // Made only after the main window is up, so this test counts the warnings of the preview and
    // the color window.
    wintest::ToolkitWarnings warnings;
    palmlit::LitCoverPreview* preview = palmlit::LitCoverPreview::Show(w);
    ASSERT_TRUE(wintest::SettleWindow(preview));
    EXPECT_EQ(preview->GetTitle(), " MS Reader cover preview");
    EXPECT_TRUE(wintest::Readable(preview));
    palmlit::LitColorsF* colors = palmlit::LitColorsF::Show(preview);
    ASSERT_TRUE(wintest::SettleWindow(colors));
    EXPECT_EQ(colors->GetTitle(), "MS Reader canvas color");
    EXPECT_TRUE(wintest::Readable(colors));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

TEST_F(LitWindowTest, DroppedPicturesAndTheThumbnail) {
    palmlit::LitF* w = Open();
    palmlit::LitCoverPanel* panel = w->CoverPanel;
    // The hint, wrapped in lines, names the button above it.
    wxString hint = panel->Label5->GetLabel();
    hint.Replace("\n", " ");
    EXPECT_EQ(hint.utf8_string(),
              " drag and drop cover file here or press the button above to browse it");
    // Taken before any picture is dropped, to compare with the panel after the cover is refused.
    const wxRect empty = panel->ThumbRect();
    const std::string wide = MakePicture("wide.png", 100, 50);
    // Two files are dropped at once, and the first becomes the cover.
    panel->DropLitPicture({wide, MakePicture("other.png", 10, 10)});
    EXPECT_EQ(panel->CoverPicturePath, wide);
    EXPECT_TRUE(panel->PreviewP->IsShown());
    EXPECT_TRUE(panel->PicPrew->IsShown());
    EXPECT_FALSE(panel->Label5->IsShown());
    // 1700 twips wide at most, proportions kept.
    EXPECT_EQ(panel->ThumbRect().width, 113);
    // At 15 twips to the pixel 1700 twips are 113.3 pixels, hence 113; the picture is half as high
    // as wide, so 56.7 rounds to 57.
    EXPECT_EQ(panel->ThumbRect().height, 57);
    EXPECT_GT(panel->PreviewP->GetPosition().y, panel->ThumbRect().GetBottom());

    // The editor hands a picture of the book to the open window.
    const std::string fromBook = MakePicture("from book.png", 40, 40);
    bookdoc::OpenCoverTakers().Lit(fromBook);
    EXPECT_EQ(panel->CoverPicturePath, fromBook);

    const std::string jpeg = folder_ / "photo.jpeg";
    imaging::Picture picture;
    picture.Create(20, 30, {1, 2, 3});
    picture.Save(core::ToFsPath(jpeg), imaging::FormatForExtension("jpg"));
    panel->DropLitPicture({jpeg});
    EXPECT_EQ(panel->CoverPicturePath, jpeg);
    EXPECT_TRUE(boxes_.Messages.empty());

    // A format the panel does not show: the user is told, no cover stays.
    panel->DropLitPicture({folder_ / "scan.tif"});
    // ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(boxes_.Messages.size(), 1u);
    EXPECT_TRUE(boxes_.Messages[0].ends_with("tif"));
    EXPECT_EQ(panel->CoverPicturePath, "");
    EXPECT_FALSE(panel->PreviewP->IsShown());
    EXPECT_TRUE(panel->Label5->IsShown());
    EXPECT_EQ(panel->ThumbRect(), empty);
    EXPECT_TRUE(w->BookAuthorB->IsShown());
}

TEST_F(LitWindowTest, ThePreviewFollowsThePocketPcOption) {
    palmlit::LitF* w = Open();
    w->PocketFileB->SetValue(false);
    w->LitInsertCoverFromFc(MakePicture("cover.png", 30, 40));
    Click(w->CoverPanel->PreviewP, wxEVT_BUTTON);
    palmlit::LitCoverPreview* preview = palmlit::LitCoverPreview::Current();
    ASSERT_NE(preview, nullptr);
    // The bitmap need not be there when the click returns, so the test waits for it.
    ASSERT_TRUE(PumpUntil([&] { return preview->Pic->GetBitmap().IsOk(); }));
    EXPECT_EQ(preview->Pic->GetBitmap().GetSize(), wxSize(600, 800));
    // Set before the option changes, to show that the chosen color outlives the redraw at the
    // other size.
    preview->ApplyCanvasColor("#FF0000");
    w->PocketFileB->SetValue(true);
    Click(w->PocketFileB, wxEVT_CHECKBOX);
    // The old 600 by 800 bitmap is still valid after the click, so waiting for IsOk alone could
    // end too early; the new size is what tells the redraw is done.
    ASSERT_TRUE(PumpUntil([&] {
        return preview->Pic->GetBitmap().IsOk() &&
               preview->Pic->GetBitmap().GetSize() == wxSize(240, 300);
    }));
    EXPECT_EQ(palmlit::Lit().LitCanvasColor, "#FF0000");
    // Removing the cover closes the preview.
    w->RemoveCoverPicture();
    EXPECT_TRUE(PumpUntil([] { return palmlit::LitCoverPreview::Current() == nullptr; }));
    EXPECT_FALSE(palmlit::Lit().LitCoverPreviewOpen);
}

// Closing the window while makelit runs (the run keeps the window's events
// going) lets the make end first; the window goes afterwards.
TEST_F(LitWindowTest, ClosingWhileMakeLitRunsWaitsForTheMake) {
    core::CurrentBookFile() = folder_ / "book.html0";
    core::WriteWholeFile(core::CurrentBookFile(), "<HTML><BODY><DIV>Words.</DIV></BODY></HTML>");
    const std::string go = folder_.Fs() + "/go", seen = folder_.Fs() + "/seen";
    const std::filesystem::path program = std::filesystem::path(folder_.Fs()) / "makelit";
    std::ofstream(program, std::ios::binary) << "#!/bin/sh\ni=0\nwhile [ ! -f " + go +
                                                    " ] && [ $i -lt 400 ]; do sleep 0.02; "
                                                    "i=$((i+1)); done\n[ -f " +
                                                    go + " ] && echo closed > " + seen +
                                                    "\nprintf 'LIT book' > \"$2\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The program's runner keeps the window's events going, as its start-up
    // sets it.
    winapi::SetMessagePump([] {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    });
    palmlit::LitF* w = Open();
    // Becomes null when the window is deleted, while the plain pointer would dangle and could not
    // be tested.
    wxWeakRef<wxWindow> alive(w);
    // Queued before the click, because the click returns only when the make has ended; the message
    // pump set above runs this in the meantime.
    w->CallAfter([w, go] {
        w->Close(true);
        std::ofstream(go) << "go";
    });
    Click(w->MakeBookB, wxEVT_BUTTON);
    EXPECT_TRUE(PumpUntil([&] { return !alive; }));
    EXPECT_EQ(palmlit::LitF::Current(), nullptr);
    // The book is finished although the window was closed; no title was typed, so it is named
    // "untitled".
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Settings().LitOutputFolder, "untitled.lit")));
    EXPECT_TRUE(std::filesystem::exists(seen)) << "the window was not closed during the make";
    EXPECT_FALSE(core::ExportRunning());
    winapi::SetMessagePump(nullptr);
    core::CurrentBookFile().clear();
}

TEST_F(LitWindowTest, TypingMakesThePathAndTheOptionsComeBackOnReopening) {
    palmlit::LitF* w = Open();
    const std::string folder = core::Settings().LitOutputFolder;
    w->LatFileB->SetValue(false);
    Click(w->LatFileB, wxEVT_CHECKBOX);
    // Each keystroke makes the path again.
    w->BookTitleB->SetValue("N");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::ToFsPath(core::JoinPath(folder, "N.lit")));
    w->BookTitleB->SetValue(wxString::FromUTF8("Ночь"));
    // The expected name holds the title in Windows-1251, one byte a letter, the form that
    // core::ToFsPath is given here.
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(),
              core::ToFsPath(core::JoinPath(folder, "\xCD\xEE\xF7\xFC.lit")));
    w->LatFileB->SetValue(true);
    Click(w->LatFileB, wxEVT_CHECKBOX);
    // Ticking the box alone makes the path again from the title already typed, now in Latin
    // letters, with the soft sign as an apostrophe.
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("Noch'.lit")) << w->FileSavedB->GetValue();

    // ChangeValue sends no text event, unlike SetValue on a text box, so these values can be kept
    // only if the window reads its boxes later on.
    w->ParIndB->ChangeValue("5");
    w->NoEmptyB->SetValue(true);
    w->PocketFileB->SetValue(false);
    w->LeftMarginsT->ChangeValue("3.5");
    w->RightMarginsT->ChangeValue("4");
    w->LineHeightT->ChangeValue("120");
    w->Close(true);
    // Lets the old window go first, so that the values checked below come from the settings and
    // not from its boxes.
    PumpEvents();
    EXPECT_FALSE(palmlit::Lit().LitWindowOpen);
    EXPECT_FALSE(bookdoc::OpenCoverTakers().Lit.IsBound());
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
    // Points the output setting at another folder that holds a book, so that cleaning by this
    // setting instead of OutFolderLit would be noticed.
    core::Settings().LitOutputFolder = folder_ / "books";
    Click(w->DeleteFilesB, wxEVT_BUTTON);
    // The folder itself goes, not just the files in it.
    EXPECT_FALSE(core::FolderExists(core::Globals().OutFolderLit));
    EXPECT_TRUE(core::FileExists(folder_ / "books\\b.lit"));
    EXPECT_EQ(core::WxToAnsi(w->FileSavedL->GetLabel()), "save file as");
}

}  // namespace
