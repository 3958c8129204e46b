/*
 * Drives the real search, settings, chooser and help windows against book files in a temporary
 * program folder. Each test writes a settings file, opens a window directly or through
 * StartTomeaudit, operates its controls and reads back rows, labels and recorded messages. The
 * windows and the tests share the global Tome() state, which is reset around every test. Work that
 * finishes in the event loop is awaited with Pump, and one test runs a second process to check the
 * handover between instances.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "navhelp/forms/HelpForm.h"
#include "navhelp/forms/HelpPanes.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/winapi/Process.h"
#include "platform/wintest/ReadableWindow.h"
#include "tomeaudit/StartUp.h"
#include "tomeaudit/TomeauditState.h"
#include "tomeaudit/forms/ChoosePathF.h"
#include "tomeaudit/forms/SettingsF.h"
#include "tomeaudit/forms/TomeauditF.h"
#include "tomeaudit/forms/TomeauditStart.h"

using namespace tomeaudit;

namespace {

// Registered during static initialisation, because GoogleTest needs its environments before the
// tests run; GoogleTest owns and deletes the object.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Runs the event loop until the condition holds or the time is up; callers assert the result, so a
// timeout fails the test instead of hanging it.
bool Pump(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// Gives each test its own program folder, an empty library folder and a message box that records
// its texts and answers by itself.
class TomeauditWindows : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    std::string lib;

    void SetUp() override {
        ResetTome();
        core::SetMsgBoxHost(&box);
        // The default answer lets confirmed commands, such as deleting files, go ahead without a
        // script for each question.
        box.DefaultAnswer = "yes";
        lib = dir / "lib";
        core::MakeDir(lib);
    }
    void TearDown() override {
        // Windows opened from another one come before it in the list; a window that is not open
        // gives null and is skipped.
        for (wxWindow* w : {static_cast<wxWindow*>(ChoosePathF::Current()),
                            static_cast<wxWindow*>(SettingsF::Current()),
                            static_cast<wxWindow*>(TomeauditF::Current())})
            if (w) w->Close(true);
        // Closing finishes in the event loop, so the state below is reset only after the windows
        // are gone or the wait has run out.
        Pump([] { return !TomeauditF::Current() && !SettingsF::Current(); });
        StopListening();
        // The host is a pointer to a member of this fixture, so it must be withdrawn before the
        // fixture is destroyed.
        core::SetMsgBoxHost(nullptr);
        ResetTome();
    }
    void Book(const std::string& name) {
        ASSERT_TRUE(core::WriteWholeFile(core::JoinPath(lib, name), "book"));
    }
    // A settings file with the library folders (flag: offered for searching).
    void WriteSettings(const std::vector<std::pair<std::string, bool>>& folders,
                       int16_t autoStart) {
        // Builds the settings in the global state, saves them and clears the state again, so that
        // the window under test has to get them from the file.
        InitGlobals();
        SetDefaultSettings();
        TomeauditState& t = Tome();
        t.AutoStartSearch = autoStart;
        t.LibraryFolderCount = static_cast<int16_t>(folders.size());
        for (const auto& [path, used] : folders) {
            t.LibraryFolders.push_back(path);
            t.LibraryFolderUsed.push_back(used);
        }
        SaveSettings({15, 15, 6000, 4000, false}, 1);
        ResetTome();
    }
    // Opens the window without StartTomeaudit, so no listener runs and the program help window is
    // not set up. The settling is checked with EXPECT because ASSERT works only in functions
    // returning void.
    TomeauditF* Window() {
        TomeauditF* w = TomeauditF::Load();
        w->Show();
        EXPECT_TRUE(wintest::SettleWindow(w));
        return w;
    }
    static std::string Text(wxWindow* w) { return core::WxToAnsi(w->GetLabel()); }
};

TEST_F(TomeauditWindows, TheSearchWindowListsSortsFindsAndDeletes) {
    for (const char* name : {"Pushkin_Poems.fb2", "Pushkin_(Tales2) Belkin.txt",
                             "Annenkov_Pushkin.rtf", "Gogol_Nose.fb2"})
        Book(name);
    // Only folders flagged true are offered for searching, so the box must show lib alone.
    WriteSettings({{"\\nowhere\\", false}, {lib, true}}, 0);
    TomeauditF* w = Window();
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(w->DirToSearchB->GetValue().utf8_string(), core::ToFsPath(lib));
    EXPECT_FALSE(w->FindB->IsEnabled());
    // The minimum size is in pixels and the limits are in twips: at 15 twips per pixel, 6000 twips
    // are 400 pixels.
    const wxSize smallest = w->GetMinSize();
    EXPECT_GE(smallest.x * Tome().TwipsPerPixelX, 6000);
    EXPECT_GE(smallest.y * Tome().TwipsPerPixelY, 4000);

    w->SetWord("pushkin");
    EXPECT_TRUE(w->FindB->IsEnabled());
    w->RunSearch();
    // Three of the four names contain the word, in any position and letter case; Gogol_Nose.fb2
    // does not.
    EXPECT_EQ(core::WxToAnsi(w->GetStatusBar()->GetStatusText()), "found: 3");
    EXPECT_EQ(w->FileListL->GetItemCount(), 3);
    // Sorted by author, descending (the box is unticked in the settings).
    w->SortAscendingB->SetValue(false);
    w->SortedByL->SetValue("author");
    SortFileList(*w);
    // Descending order puts the two Pushkin rows at 0 and 1 and Annenkov at 2, which the find and
    // delete steps below rely on.
    EXPECT_EQ(core::WxToAnsi(w->FileListL->GetItemText(0, 0)), "Pushkin");
    EXPECT_EQ(core::WxToAnsi(w->FileListL->GetItemText(2, 0)), "Annenkov");

    // Find in found: "ann" in the author column, then "next" finds nothing more.
    w->FindNameT->ChangeValue("ann");
    w->FindWhereL->SetValue("author");
    w->IniFindLM(false);
    w->FindText();
    // FoundRow counts from 1 while list items count from 0, so 3 is the item at index 2, Annenkov.
    EXPECT_EQ(w->FindState.FoundRow, 3);
    EXPECT_EQ(Text(w->FindNameB), "next");
    EXPECT_TRUE(w->EdCellT->IsShown());
    // The selection is taken from the cell, so it has the capital of the name and not the small
    // letter typed.
    EXPECT_EQ(core::WxToAnsi(w->EdCellT->GetStringSelection()), "Ann");
    w->FindText();
    EXPECT_EQ(Text(w->FindNameB), "find");

    // "delete" of the selected rows removes their files and rows.
    w->FileListL->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    w->FileListL->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    w->FileListL->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    w->UpdateSelectedFile();
    EXPECT_TRUE(w->DeleteB->IsEnabled());
    w->DeleteSelectedFiles();
    EXPECT_EQ(box.Messages.back(), "delete selected files?");
    // Three rows less the two selected leave Annenkov, which is now item 0 for the commands below.
    EXPECT_EQ(w->Rows().RowCount(), 1);
    EXPECT_TRUE(core::FileExists(core::JoinPath(lib, "Annenkov_Pushkin.rtf")));
    EXPECT_FALSE(core::FileExists(core::JoinPath(lib, "Pushkin_Poems.fb2")));

    // The file commands of the selected row, and a missing help file.
    std::vector<std::string> commands;
    // Replaces the launching of outside programs with a record of each command and its path.
    w->RunFileCommand = [&](const std::string& c, const std::string& p) {
        commands.push_back(c + " " + p);
    };
    ASSERT_EQ(w->FileListL->GetItemCount(), 1);
    w->FileListL->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    w->ViewFile();
    w->GoToFile();
    const std::string annenkov = core::JoinPath(lib, "Annenkov_Pushkin.rtf");
    EXPECT_EQ(commands, (std::vector<std::string>{"view " + annenkov, "go " + annenkov}));
    w->ShowHelp();
    EXPECT_EQ(box.Messages.back(),
              "help file not found\r\n" + core::ToFsPath(dir / "TomeauditReadme.txt"));
}

// The help button and F1 open the read-me in the program's own help
// window, which needs no program of the desktop for text files.
TEST_F(TomeauditWindows, HelpButtonAndF1ShowTheReadMe) {
    namespace fs = std::filesystem;
    // Without this copy the help command would report a missing file in a message box, and the
    // check for no messages would fail.
    fs::copy_file(fs::path(FC_RESOURCES) / "TomeauditReadme.txt",
                  core::ToFsPath(dir / "TomeauditReadme.txt"));
    // The settings file must exist before the start: with no word and no settings, StartTomeaudit
    // shows the usage text, which would count as a message.
    WriteSettings({{lib, true}}, 0);
    // The full start is used because it calls UseProgramHelpWindow, which Window() does not.
    StartTomeaudit({});
    TomeauditF* w = TomeauditF::Current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    // Both ways of asking go through the window's event handlers, so the bindings are tested along
    // with the help command.
    const std::function<void()> asks[] = {
        [&] {
            wxCommandEvent click(wxEVT_BUTTON, w->HelpB->GetId());
            click.SetEventObject(w->HelpB);
            w->HelpB->GetEventHandler()->ProcessEvent(click);
        },
        [&] {
            wxKeyEvent f1(wxEVT_CHAR_HOOK);
            f1.m_keyCode = WXK_F1;
            f1.SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(f1);
        },
    };
    for (const auto& ask : asks) {
        ask();
        navhelp::HelpForm* help = navhelp::HelpForm::Instance();
        ASSERT_NE(help, nullptr);
        // The pane's text can be asked for only once a page has finished loading.
        ASSERT_TRUE(Pump([&] { return help->PagesDone() >= 1; }));
        EXPECT_EQ(core::WxToAnsi(help->GetTitle()), "Tomeaudit Help");
        // Its English and its Russian part read as they are written.
        const std::string text = navhelp::AskPane(help->WB, "document.body.innerText");
        EXPECT_NE(text.find("Finding books"), std::string::npos) << text.substr(0, 200);
        EXPECT_NE(text.find("Поиск книг"), std::string::npos) << text.substr(0, 200);
        EXPECT_TRUE(box.Messages.empty());
        // The help window must be gone before the next round; otherwise its page count would
        // satisfy the wait at once and prove nothing about F1.
        navhelp::HelpForm::CloseHelpWindow();
        ASSERT_TRUE(Pump([] { return navhelp::HelpForm::Instance() == nullptr; }));
    }
}

// Follows one folder list through the settings window, the search window and the chooser, with
// each step building on the list left by the one before.
TEST_F(TomeauditWindows, SettingsWindowAndFolderChooser) {
    const std::string gone = dir / "gone";
    core::MakeDir(gone);
    WriteSettings({{"\\a\\", false}, {lib + "\\", true}, {"\\c\\", false}}, 0);
    TomeauditF* w = Window();
    SettingsF* s = SettingsF::ShowSettings(w);
    ASSERT_TRUE(wintest::SettleWindow(s));
    EXPECT_TRUE(wintest::Readable(s));
    ASSERT_EQ(s->LibraryPathsL->GetCount(), 3u);
    EXPECT_FALSE(s->LibraryPathsL->IsChecked(0));
    EXPECT_TRUE(s->LibraryPathsL->IsChecked(1));

    // Unchecking takes the folder out of the search window's list at once.
    s->LibraryPathsL->Check(1, false);
    s->FillArraysFromControls();
    EXPECT_EQ(w->DirToSearchB->GetCount(), 0u);
    EXPECT_FALSE(w->FindB->IsEnabled());
    // "remove" with nothing checked removes nothing; with one checked the
    // entry last clicked goes, checked or not.
    s->lastClicked_ = 0;
    s->RemoveFolder();
    EXPECT_EQ(s->LibraryPathsL->GetCount(), 3u);
    s->LibraryPathsL->Check(2, true);
    s->RemoveFolder();
    EXPECT_EQ(s->LibraryPathsL->GetCount(), 2u);
    // Element 0 of the stored list is an unused blank, so row n of the window is element n + 1
    // here.
    EXPECT_EQ(Tome().LibraryFolders, (std::vector<std::string>{"", lib + "\\", "\\c\\"}));

    s->ExtsT->ChangeValue(" TXT;FB2 ");
    s->FillArraysFromControls();
    // The typed extensions are stored trimmed and in lower case.
    EXPECT_EQ(Tome().BookExtensions, "txt;fb2");
    wxCommandEvent click(wxEVT_BUTTON, s->DefaultB->GetId());
    s->DefaultB->Command(click);
    EXPECT_EQ(core::WxToAnsi(s->ExtsT->GetValue()), DefaultBookExtensions);

    // The chooser starts at the first checked folder.
    s->LibraryPathsL->Check(0, true);
    s->LibraryPathsL->Check(1, false);
    s->FillArraysFromControls();
    ChoosePathF* c = ChoosePathF::ShowChooser(s);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(c));
    EXPECT_TRUE(wintest::Readable(c));
    ASSERT_EQ(c->TB->GetToolsCount(), 1u);
    const wxToolBarToolBase* root = c->TB->GetToolByPos(0);
    EXPECT_EQ(core::WxToAnsi(root->GetLabel()), "\\");
    EXPECT_EQ(core::WxToAnsi(root->GetShortHelp()), "Fixed Drive");
    // The first checked folder of the settings is shown, its drive pressed.
    EXPECT_TRUE(c->TB->GetToolState(root->GetId()));
    // Passing lib through both path conversions gives it the form in which the chooser returns its
    // path.
    EXPECT_EQ(c->ChosenPath(), core::FromFsPath(core::ToFsPath(lib)));

    c->AddChosenPath();
    EXPECT_EQ(s->LibraryPathsL->GetString(0).utf8_string(), core::ToFsPath(lib + "\\"));
    EXPECT_TRUE(s->LibraryPathsL->IsChecked(0));
    // Adding a folder that is already listed is accepted: both entries are checked, and the search
    // box joins them with "; ".
    EXPECT_EQ(w->DirToSearchB->GetValue().utf8_string(), core::ToFsPath(lib + "\\; " + lib + "\\"));

    // The folder has to exist while it is chosen and be gone when it is added, so that the check
    // in AddChosenPath is the one reached.
    ASSERT_TRUE(c->SetChosenPath(gone));
    std::filesystem::remove(core::ToFsPath(gone));
    c->AddChosenPath();
    EXPECT_EQ(box.Messages.back(), "path " + core::ToFsPath(gone) + " does not exist");
}

// Plays a first run without settings in this process, then hands over from a child process to a
// start in this one.
TEST_F(TomeauditWindows, StartedWithAWordItSearchesAndASecondStartClosesTheFirst) {
    Book("Pushkin_Poems.fb2");
    Book("Herbert_Dune.fb2");
    Book("Herbert_Dune Messiah.txt");
    WriteSettings({{lib, true}}, 1);

    // A first run without arguments and without settings shows the usage.
    core::FileOperation(core::FaDeleteFiles, SettingsPath());
    StartTomeaudit({});
    ASSERT_NE(TomeauditF::Current(), nullptr);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], UsageText());
    EXPECT_TRUE(core::FileExists(ScriptPagePath()));
    TomeauditF::Current()->Close(true);
    ASSERT_TRUE(Pump([] { return !TomeauditF::Current(); }));
    // This process must stop listening, or the child started below would find it as the running
    // instance and ask it to close.
    StopListening();

    // The running instance is another process of this program folder.
    WriteSettings({{lib, true}}, 1);
    const std::string program = dir / "Tomeaudit";
    // Running the copy makes the temporary folder the child's program folder too, so both
    // processes use the same settings file and script page.
    ASSERT_TRUE(std::filesystem::copy_file(TOMEAUDIT_PROGRAM, core::ToFsPath(program)));
    // The first run left this page behind; with it deleted, its return shows how far the child has
    // come.
    core::FileOperation(core::FaDeleteFiles, ScriptPagePath());
    const int32_t first =
        winapi::StartProcess({core::ToFsPath(program), "pushkin"}, winapi::SwNormal);
    ASSERT_NE(first, 0);
    // It listens before it writes the script page.
    ASSERT_TRUE(Pump([&] { return core::FileExists(ScriptPagePath()); }, 30000));

    // This start asks the child to close before it opens its own window; the wait below confirms
    // that the child process really ended.
    StartTomeaudit({"Dune"});
    ASSERT_TRUE(
        Pump([&] { return winapi::GetProcessExitCode(first) != winapi::StillActive; }, 30000));
    TomeauditF* w = TomeauditF::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(core::WxToAnsi(w->FindWhatB->GetValue()), "Dune");
    // Auto-start searches the word by itself.
    ASSERT_TRUE(Pump([&] { return w->Rows().RowCount() == 2; }));
    EXPECT_EQ(core::WxToAnsi(w->GetStatusBar()->GetStatusText()), "found: 2");
    // The closed instance wrote its settings before this one read them.
    EXPECT_TRUE(core::FileExists(SettingsPath()));
}

}  // namespace

namespace {

// A Cyrillic or a Polish word on the command line finds the book as the
// same word typed into the window does, and the list shows its letters: a
// letter the ANSI code page lacks is no wildcard.
TEST_F(TomeauditWindows, AWordOnTheCommandLineFindsItsBooksWhateverItsLetters) {
    Book(core::AnsiText("Пушкин_Стихи.fb2"));
    Book("Gogol_Nose.fb2");
    // The Polish letters have no place in the code page, so this name is made with FromFsPath
    // instead of AnsiText.
    Book(core::FromFsPath("Mickiewicz_Ksi\u0119ga \u0105\u0119.fb2"));
    WriteSettings({{lib, true}}, 1);
    const struct {
        const char *word, *author, *title;
        std::pair<const char*, const char*> found;  // typed, selected
    } cases[] = {{"Пушкин", "Пушкин", "Стихи", {"СТИХИ", "Стихи"}},
                 {"\u0105\u0119",
                  "Mickiewicz",
                  "Ksi\u0119ga \u0105\u0119",
                  {"\u0104\u0118", "\u0105\u0119"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        StartTomeaudit({c.word});
        TomeauditF* w = TomeauditF::Current();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->FindWhatB->GetValue().utf8_string(), c.word);
        ASSERT_TRUE(Pump([&] { return w->Rows().RowCount() == 1; }));
        EXPECT_EQ(w->FileListL->GetItemText(0, 0).utf8_string(), c.author);
        EXPECT_EQ(w->FileListL->GetItemText(0, 1).utf8_string(), c.title);
        // Find in found, the word typed in capitals: the box selects the
        // letters of the name.
        w->FindNameT->ChangeValue(wxString::FromUTF8(c.found.first));
        w->FindWhereL->SetValue("title");
        w->IniFindLM(false);
        w->FindText();
        EXPECT_EQ(Text(w->FindNameB), "next");
        // Typed capitals must match small letters outside ASCII as well, and the selection shows
        // the letters as the name has them.
        EXPECT_EQ(w->EdCellT->GetStringSelection().utf8_string(), c.found.second);
        w->Close(true);
        ASSERT_TRUE(Pump([] { return !TomeauditF::Current(); }));
        // With window and listener both gone, the next word begins from a fresh start.
        StopListening();
    }
}

}  // namespace
