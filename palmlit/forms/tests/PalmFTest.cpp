#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/wx.h>

#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/PalmManager.h"
#include "palmlit/PalmFontList.h"
#include "palmlit/forms/PalmF.h"
#include "pictures/PictureUtilities.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "textlib/TextLibState.h"

namespace {

void PalmPump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class PalmWindowForm : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SettingsHost host;
        core::RestoreSettings(host, true, false);
        core::SetMsgBoxHost(&box_);
        textlib::RegisterCoreTextServices();
        palmlit::PalmWindowWork().Use(nullptr);
    }
    void TearDown() override {
        if (palmlit::PalmF* w = palmlit::PalmF::Current()) w->Close(true);
        PalmPump();
        palmlit::PalmWindowWork().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
        core::ResetGlobals();
        core::ResetSettings();
    }
    static void Click(wxControl* control, wxEventType type) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        if (auto* box = dynamic_cast<wxCheckBox*>(control)) event.SetInt(box->GetValue());
        control->GetEventHandler()->ProcessEvent(event);
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

using ReadableWindowsPalm = PalmWindowForm;

// The window at its first size, with the first-start options.
TEST_F(ReadableWindowsPalm, PalmF) {
    wintest::ToolkitWarnings warnings;
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    EXPECT_EQ(w->FileTypeB->GetValue(), "MobiPocket Reader");
    EXPECT_EQ(w->DeviceTypeL->GetValue(), "Kavo Trov");
    EXPECT_EQ(w->ParIndB->GetValue(), "2");
    EXPECT_FALSE(w->PalmHypC->GetValue());
    EXPECT_FALSE(w->HypWidthB->IsShown() || w->AvaliableFonts->IsShown());
    EXPECT_EQ(w->BookNameB->GetValue(), "untitled");
    EXPECT_FALSE(w->LoadB->IsShown());
}

// The font manager through its slot: "font manager" works only with
// "hyphenate"; picking the second font stores its file.
TEST_F(PalmWindowForm, FontsWithTheFontManager) {
    const std::string fonts = core::Globals().FontsFolder;
    core::MakeDirWithParents(fonts);
    core::WriteWholeFile(core::JoinPath(fonts, "Std.pft"), "pft");
    core::WriteWholeFile(core::JoinPath(fonts, "Bhw.mtf"), "GLYT");
    struct Manager : palmlit::IPalmWindowWork {
        int shown = 0;
        void ShowPalmFontManager() override { ++shown; }
    } manager;
    core::UsingImplementer<palmlit::IPalmWindowWork> passedIn(palmlit::PalmWindowWork(), manager);
    const int& managerShown = manager.shown;
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    PalmPump();
    Click(w->FontManB, wxEVT_BUTTON);
    EXPECT_EQ(managerShown, 0);
    w->PalmHypC->SetValue(true);
    Click(w->PalmHypC, wxEVT_CHECKBOX);
    ASSERT_TRUE(w->AvaliableFonts->IsShown());
    ASSERT_EQ(w->AvaliableFonts->GetCount(), 2u);
    EXPECT_EQ(w->AvaliableFonts->GetString(0), "Std");
    w->AvaliableFonts->SetSelection(1);
    Click(w->AvaliableFonts, wxEVT_LISTBOX);
    EXPECT_EQ(core::Settings().PalmFont, core::JoinPath(fonts, "Bhw.mtf"));
    Click(w->FontManB, wxEVT_BUTTON);
    EXPECT_EQ(managerShown, 1);
    // The manager installs a font and has the window list them again.
    core::WriteWholeFile(core::JoinPath(fonts, "Big.pft"), "pft");
    devfonts::PalmOutputView* view = devfonts::PalmOutput();
    ASSERT_EQ(view, static_cast<devfonts::PalmOutputView*>(w));
    view->MakePalmAvaliableFontsList();
    EXPECT_EQ(w->AvaliableFonts->GetCount(), 3u);
    EXPECT_EQ(w->SelectedFontFile(), core::JoinPath(fonts, "Bhw.mtf"));
    EXPECT_EQ(view->SelectedFonts(), std::vector<int>{2});
    EXPECT_EQ(view->ScreenWidthText(), "320");
    // The manager's pick selects the line and chooses its font.
    view->SelectFont(0);
    EXPECT_EQ(view->SelectedFonts(), std::vector<int>{0});
    EXPECT_EQ(core::Settings().PalmFont, w->SelectedFontFile());
    // Choosing "Pocket PC" takes "hyphenate" away and hides the fonts.
    w->DeviceTypeL->SetValue("Pocket PC");
    Click(w->DeviceTypeL, wxEVT_COMBOBOX);
    EXPECT_FALSE(w->PalmHypC->GetValue());
    EXPECT_FALSE(w->AvaliableFonts->IsShown());
}

// Opening and closing empty the work folder; the type change turns the
// extension; a cleared book name comes back as "untitled".
TEST_F(PalmWindowForm, WorkFolderNamesAndStoredOptions) {
    core::MakeDirWithParents(core::Globals().TmpOutFolder);
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    PalmPump();
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    w->BookNameB->SetValue("Rain & Snow: Part 1/2?");
    EXPECT_EQ(w->PalmDbName, "Rain & Snow: Part 1/2?");
    EXPECT_TRUE(w->FileSavedB->GetValue().EndsWith("/Rain Snow Part 1 2.prc"))
        << w->FileSavedB->GetValue();
    w->FileTypeB->SetValue("Simple prc-file");
    Click(w->FileTypeB, wxEVT_COMBOBOX);
    EXPECT_EQ(w->DeviceTypeL->GetCount(), 3u);
    EXPECT_FALSE(w->CoverFr->IsShown());
    w->BookNameB->SetValue("");
    EXPECT_EQ(w->BookNameB->GetValue(), "untitled");
    w->ParIndB->ChangeValue("9");
    core::MakeDirWithParents(core::Globals().TmpOutFolder);
    w->Close(true);
    PalmPump();
    EXPECT_EQ(devfonts::PalmOutput(), nullptr);
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_EQ(core::Settings().PalmFileType, "Simple prc-file");
    EXPECT_EQ(core::Settings().ParIndent, 6);
}

// A dropped ".jpeg" is taken, of several files the first; the book's maker
// hands a picture over while the window is open; a rejected one clears the
// cover and its thumbnail.
TEST_F(PalmWindowForm, CoverFromADropAndFromTheEditor) {
    struct PictureCheck : bookdoc::IMakerServices {
        std::string CheckPictureForPreview(const std::string& path, float left,
                                           float top) override {
            return pictures::CheckPictureForPreview(path, left, top);
        }
    } pictureCheck;
    core::UsingImplementer<bookdoc::IMakerServices> passed(bookdoc::MakerServices(), pictureCheck);
    imaging::Picture picture;
    picture.Create(30, 40, {200, 30, 30});
    const std::string jpeg = folder_ / "cover.jpeg", png = folder_ / "other.png";
    picture.Save(core::ToFsPath(jpeg), imaging::FormatForExtension("jpg"));
    picture.Save(core::ToFsPath(png), imaging::FormatForExtension("png"));
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    PalmPump();
    w->CoverFr->DropCoverFiles({jpeg, png});
    EXPECT_EQ(w->CoverFr->CoverFile, jpeg);
    // 30 x 40 pixels: 1676.25 twips wide from the first box's height, centred.
    EXPECT_FLOAT_EQ(w->CoverFr->ThumbLayout().PreviewWidth, 2235 * 30 / 40.0f);
    EXPECT_TRUE(w->CoverFr->PicPrew->IsShown());
    EXPECT_FALSE(w->CoverFr->Label5->IsShown());
    EXPECT_EQ(w->ReadMakeOptions().CoverFile, jpeg);
    bookdoc::OpenCoverTakers().Palm(png);
    EXPECT_EQ(w->CoverFr->CoverFile, png);
    bookdoc::OpenCoverTakers().Palm(folder_ / "notes.txt");
    EXPECT_EQ(w->CoverFr->CoverFile, "");
    EXPECT_FALSE(w->CoverFr->PicPrew->IsShown());
    w->Close(true);
    PalmPump();
    EXPECT_FALSE(bookdoc::OpenCoverTakers().Palm.IsBound());
}

// Opened from the MultiBook window the naming and "make book" rest; only the
// options are edited, and stored on closing.
TEST_F(PalmWindowForm, MultiBookModeEditsOptionsOnly) {
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    PalmPump();
    EXPECT_EQ(w->BookNameB->GetValue(), "");
    EXPECT_FALSE(w->MakeBookB->IsEnabled());
    EXPECT_EQ(w->PalmDbName, "noname");
    w->FileSavedB->ChangeValue("kept path");
    w->FileTypeB->SetValue("Palm Reader");
    Click(w->FileTypeB, wxEVT_COMBOBOX);
    EXPECT_EQ(w->FileSavedB->GetValue(), "kept path");
    EXPECT_EQ(w->BookNameB->GetValue(), "");
    w->Close(true);
    PalmPump();
    EXPECT_EQ(core::Settings().PalmFileType, "Palm Reader");
    bookdoc::ResetBookMaker();
}

// "make book" with a fake dropbook: the book is placed and announced, and
// "load file" and "go to file" appear. While another export runs, opening
// leaves its work folder alone.
TEST_F(PalmWindowForm, MakesAPalmReaderBookAndAnnouncesIt) {
    const std::string book = folder_ / "book.html0";
    core::WriteWholeFile(book, "<HTML><BODY><DIV align=justify>Some words.</DIV></BODY></HTML>");
    core::CurrentBookFile() = book;
    const std::string tool = folder_ / "dropbook.exe";
    core::WriteWholeFile(tool, "#!/bin/sh\nprintf 'PDB' > tmp.pdb\n");
    chmod(core::ToFsPath(tool).c_str(), 0755);
    {
        core::ExportRun other;
        core::MakeDirWithParents(core::Globals().TmpOutFolder);
        palmlit::PalmF::Show(nullptr);
        PalmPump();
        EXPECT_TRUE(core::FolderExists(core::Globals().TmpOutFolder));
    }
    palmlit::PalmF* w = palmlit::PalmF::Current();
    w->FileTypeB->SetValue("Palm Reader");
    Click(w->FileTypeB, wxEVT_COMBOBOX);
    w->BookNameB->SetValue("Some Book");
    Click(w->MakeBookB, wxEVT_BUTTON);
    EXPECT_EQ(w->FileSavedL->GetLabel(), "the file has been saved as");
    EXPECT_TRUE(w->LoadB->IsShown() && w->GoToB->IsShown());
    EXPECT_EQ(core::ReadWholeFile(w->PalmOutputPath), "PDB");
    EXPECT_TRUE(box_.Messages.empty());
    // A new book name asks for a new make.
    w->BookNameB->SetValue("Other Book");
    EXPECT_EQ(w->FileSavedL->GetLabel(), "save file as");
}

// "make book" stays where the person found it: through every file type, the
// cover panel shown or not, and after a make that shows "load file" and
// "go to file".
TEST_F(PalmWindowForm, TheMakeBookButtonKeepsItsPlace) {
    const std::string book = folder_ / "book.html0";
    core::WriteWholeFile(book, "<HTML><BODY><DIV align=justify>Some words.</DIV></BODY></HTML>");
    core::CurrentBookFile() = book;
    const std::string tool = folder_ / "dropbook.exe";
    core::WriteWholeFile(tool, "#!/bin/sh\nprintf 'PDB' > tmp.pdb\n");
    chmod(core::ToFsPath(tool).c_str(), 0755);
    palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    const wxPoint place = w->MakeBookB->GetScreenPosition();
    const wxSize size = w->GetSize();
    for (const char* type : {"Palm Reader", "Palm Reader Pro", "Simple prc-file",
                             "MobiPocket Reader", "Palm Reader"}) {
        SCOPED_TRACE(type);
        w->FileTypeB->SetValue(type);
        Click(w->FileTypeB, wxEVT_COMBOBOX);
        PalmPump();
        EXPECT_EQ(w->MakeBookB->GetScreenPosition(), place);
        EXPECT_EQ(w->GetSize(), size);
    }
    w->BookNameB->SetValue("Some Book");
    Click(w->MakeBookB, wxEVT_BUTTON);
    PalmPump();
    ASSERT_TRUE(w->LoadB->IsShown());
    EXPECT_EQ(w->MakeBookB->GetScreenPosition(), place);
    EXPECT_EQ(w->GetSize(), size);
}

// "make book" of the MobiPocket type without a Palm font for "hyphenate":
// the second button goes on without hyphenation and unticks the box (no
// publisher here: "cannot create file"); the first button closes the window.
TEST_F(PalmWindowForm, FontQuestionAndTheMobiPocketFailure) {
    const std::string book = folder_ / "book.html0";
    core::WriteWholeFile(book, "<HTML><BODY><DIV align=justify>Some words.</DIV></BODY></HTML>");
    core::CurrentBookFile() = book;
    struct NoHelp : palmlit::IPalmWindowWork {
        void ShowCurrentHelp(const std::string&, const std::string&, const std::string&) override {}
    } noHelp;
    core::UsingImplementer<palmlit::IPalmWindowWork> passedIn(palmlit::PalmWindowWork(), noHelp);
    core::Settings().PalmFileType = "MobiPocket Reader";
    core::Settings().PalmDeviceType = "Palm (color)";
    core::Settings().PalmHyphenate = 1;
    for (const char* answer : {"no", "yes"}) {
        SCOPED_TRACE(answer);
        box_.Messages.clear();
        box_.Shown.clear();
        box_.Answers = {{answer, 0}};
        palmlit::PalmF* w = palmlit::PalmF::Show(nullptr);
        PalmPump();
        w->PalmHypC->SetValue(true);
        w->BookNameB->SetValue("Some Book");
        Click(w->MakeBookB, wxEVT_BUTTON);
        PalmPump();
        ASSERT_GE(box_.Messages.size(), 1u);
        EXPECT_EQ(box_.Messages[0].substr(0, 24), "Palm fonts are not found");
        if (std::string(answer) == "yes") {
            EXPECT_EQ(palmlit::PalmF::Current(), nullptr);
            EXPECT_EQ(box_.Messages.size(), 1u);
            continue;
        }
        EXPECT_FALSE(w->PalmHypC->GetValue());
        ASSERT_EQ(box_.Messages.size(), 2u);
        EXPECT_EQ(box_.Messages[1], "cannot create MobiPocket file");
        EXPECT_EQ(w->FileSavedL->GetLabel(), "cannot create file");
        EXPECT_FALSE(w->LoadB->IsShown() || w->GoToB->IsShown());
        EXPECT_FALSE(core::FileExists(w->PalmOutputPath));
        w->Close(true);
        PalmPump();
    }
}

}  // namespace
