/*
 * Opens the real Franklin window on a temporary program folder and checks what loading, clicking
 * and closing do to the controls and the shared settings. Message boxes are scripted, while beeps
 * and help requests are recorded, so a test can examine them without a person present. Many checks
 * work by closing the window and reading the settings, or by opening it again, because closing is
 * what stores the options. Destruction of a closed window is delayed, so events are pumped after
 * each close.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "devwriters/FranklinBook.h"
#include "devwriters/forms/FranklinF.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "textlib/TextLibState.h"

namespace {

// Handling one event can queue another, hence several rounds. Passing true to Yield makes a nested
// call return quietly instead of raising an assertion.
void PumpFranklin() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class FranklinWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        textlib::RegisterCoreTextServices();
        // Set after ResetSettings, which would otherwise discard it; books and shown paths then
        // lie inside the temporary folder.
        core::Settings().EbmOutputFolder = folder_ / "Ebm";
        core::SetMsgBoxHost(&box_);
        bookdoc::ResetBookMaker();
        devwriters::ResetFranklin();
        core::HelpWindow().Use(&shownHelp_);
    }
    // Closing stores options, so it has to finish before the settings are reset, or values from
    // this test would leak into the next. The help recorder and message box belong to the fixture
    // and are unhooked before it goes away.
    void TearDown() override {
        if (devwriters::FranklinF* w = devwriters::FranklinF::Current()) w->Close(true);
        PumpFranklin();
        core::HelpWindow().Use(nullptr);
        bookdoc::ResetBookMaker();
        core::SetMsgBoxHost(nullptr);
        core::ResetGlobals();
        core::ResetSettings();
    }
    // The files hold only a placeholder word, which is enough for tests that look at the list of
    // names and never build a book from them.
    void InstallFonts(const std::vector<std::string>& names) {
        core::MakeDirWithParents(core::Globals().FontsFolder);
        for (const std::string& name : names)
            core::WriteWholeFile(core::JoinPath(core::Globals().FontsFolder, name), "font");
    }
    static std::string Text(wxTextCtrl* box) { return box->GetValue().utf8_string(); }
    // Needs an open window, since Current is used without a null test. The old window stores its
    // values on closing and the new one loads them.
    void Reopen() {
        devwriters::FranklinF::Current()->Close(true);
        PumpFranklin();
        devwriters::FranklinF::Show(nullptr);
    }

    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
    // Declared before the counter that refers to it, because members are built in order of
    // declaration; help_ and shownHelp_ below follow the same rule.
    int beeps_ = 0;
    core::CountedBeeps countedBeeps{beeps_};
    // The English page of each help the window asks for.
    class ShownHelp : public core::IHelpWindow {
      public:
        explicit ShownHelp(std::vector<std::string>& pages) : pages_(pages) {}
        void ShowCurrentHelp(const std::string&, const std::string& english,
                             const std::string&) override {
            // Only the file name is kept, so the expected value does not depend on the temporary
            // folder.
            pages_.push_back(core::FileOperation(core::FaFileName, english));
        }

      private:
        std::vector<std::string>& pages_;
    };
    std::vector<std::string> help_;
    ShownHelp shownHelp_{help_};
};

// Runs without the fixture, so it sets up and resets the shared state itself.
TEST(FranklinWindowAlone, OpensWithItsTitleAndReadable) {
    core::TempProgramFolder folder;
    core::ResetSettings();
    core::InitGlobalDefinitions();
    // With hyphenation on and no font installed, loading would beep and ask for help; off, the
    // window opens undisturbed.
    core::Settings().FranklinHyphenate = 0;
    wintest::ToolkitWarnings warnings;
    devwriters::FranklinF* w = devwriters::FranklinF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_EQ(w->GetTitle(), " Make Franklin eBookMan file");
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    w->Close(true);
    PumpFranklin();
    core::ResetGlobals();
    core::ResetSettings();
}

TEST_F(FranklinWindow, NoDeviceFontWhileLoadingBeepsAndOpensTheHelp) {
    core::Settings().FranklinHyphenate = 1;
    // The named font does not exist and neither does any other, so loading must empty the setting,
    // beep once and ask for one help page.
    core::Settings().FranklinFont = "gone.fns";
    devwriters::FranklinF* w = devwriters::FranklinF::Show(nullptr);
    EXPECT_EQ(w->AvaliableFonts->GetCount(), 0u);
    EXPECT_EQ(core::Settings().FranklinFont, "");
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(help_, std::vector<std::string>{"CrafterEBMHyphenationsHelpEng.htm"});
    EXPECT_TRUE(w->FontManB->IsShown());
}

TEST_F(FranklinWindow, AVanishedFontGivesTheFirstAndAClearedBoxKeepsTheChoice) {
    InstallFonts({"a.fns", "b.fns"});
    core::Settings().FranklinHyphenate = 1;
    // The stored font is missing but others exist, so the first in the list takes its place, in
    // the box and in the setting.
    core::Settings().FranklinFont = core::JoinPath(core::Globals().FontsFolder, "gone.fns");
    devwriters::FranklinF* w = devwriters::FranklinF::Show(nullptr);
    EXPECT_EQ(w->AvaliableFonts->GetSelection(), 0);
    EXPECT_EQ(core::Settings().FranklinFont, core::JoinPath(core::Globals().FontsFolder, "a.fns"));
    w->AvaliableFonts->SetSelection(1);
    // SetSelection sends no event, so the pick is delivered by hand, with the index in the event
    // as a real click would have it.
    wxCommandEvent pick(wxEVT_LISTBOX, w->AvaliableFonts->GetId());
    pick.SetInt(1);
    w->AvaliableFonts->GetEventHandler()->ProcessEvent(pick);
    const std::string b = core::JoinPath(core::Globals().FontsFolder, "b.fns");
    EXPECT_EQ(core::Settings().FranklinFont, b);
    // With the box cleared, the list is moved to the first font without an event. Closing must
    // store hyphenation as off and still leave the second font as the choice.
    w->PalmHypC->SetValue(false);
    w->AvaliableFonts->SetSelection(0);
    w->Close(true);
    PumpFranklin();
    EXPECT_EQ(core::Settings().FranklinFont, b);
    EXPECT_EQ(core::Settings().FranklinHyphenate, 0);
}

TEST_F(FranklinWindow, ClosingStoresTheIndentClampedOrKeepsIt) {
    core::Settings().ParIndent = 3;
    devwriters::FranklinF::Show(nullptr);
    struct Case {
        const char* Box;
        int32_t Stored;
    };
    // The cases run as a chain, each window loading what the one before stored: 3 at the start,
    // then 9 is stored as 6, -3 as 0, abc leaves 0, and 4 is stored as it is.
    for (const Case& c : {Case{"9", 6}, {"-3", 0}, {"abc", 0}, {"4", 4}}) {
        devwriters::FranklinF::Current()->ParIndB->ChangeValue(c.Box);
        Reopen();
        EXPECT_EQ(core::Settings().ParIndent, c.Stored) << c.Box;
    }
}

TEST_F(FranklinWindow, TheBoxesFollowTheNamesAndMultiBookEmptiesThem) {
    devwriters::FranklinF* w = devwriters::FranklinF::Show(nullptr);
    // No book is loaded, so the name falls back to a default, and the output path is built from
    // it.
    EXPECT_EQ(Text(w->BookNameB), "untitled");
    EXPECT_EQ(Text(w->FileSavedB), core::ToFsPath(core::JoinPath(folder_ / "Ebm", "untitled.prc")));
    w->BookNameB->SetValue("The quick brown fox jumps over lazy dogs");
    // The typed title has 40 characters and the name used for the book is its first 30, ending
    // after a whole word; the box keeps the full text.
    EXPECT_EQ(w->BookName(), "The quick brown fox jumps over");
    EXPECT_EQ(Text(w->BookNameB), "The quick brown fox jumps over lazy dogs");
    w->Close(true);
    PumpFranklin();
    // Switched between two windows, so the second one loads in MultiBook mode from the beginning.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    w = devwriters::FranklinF::Show(nullptr);
    EXPECT_EQ(Text(w->BookNameB), "");
    EXPECT_EQ(Text(w->FileSavedB), "");
    EXPECT_FALSE(w->MakeBookB->IsEnabled());
}

TEST_F(FranklinWindow, TheFontQuestionsFirstButtonClosesTheWindowWithoutABook) {
    core::WriteWholeFile(folder_ / "book.htm", "<HTML><BODY><P>word</P></BODY></HTML>");
    core::CurrentBookFile() = folder_ / "book.htm";
    // Hyphenation is on and no font is installed, which is what makes the build ask its question.
    core::Settings().FranklinHyphenate = 1;
    devwriters::FranklinF* w = devwriters::FranklinF::Show(nullptr);
    // The answer must be waiting before the click, because the handler runs to its end inside
    // ProcessEvent.
    box_.Answers = {{"yes", 0}};
    wxCommandEvent make(wxEVT_BUTTON, w->MakeBookB->GetId());
    w->MakeBookB->GetEventHandler()->ProcessEvent(make);
    // The window goes away only after pending events are handled, so Current is tested after the
    // pump.
    PumpFranklin();
    EXPECT_EQ(devwriters::FranklinF::Current(), nullptr);
    EXPECT_EQ(core::Settings().FranklinHyphenate, 0);
    EXPECT_FALSE(core::FileExists(core::JoinPath(folder_ / "Ebm", "untitled.prc")));
    // The path names a file in this test's temporary folder, so it is cleared before that folder
    // disappears.
    core::CurrentBookFile().clear();
}

}  // namespace
