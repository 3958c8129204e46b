#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "reader2/SettingsControls.h"
#include "reader2/forms/ReaderAddFontF.h"
#include "reader2/forms/ReaderF.h"

namespace {

// Registered during static initialisation, so the toolkit is set up before the first test runs;
// googletest owns the object and deletes it.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Several rounds, because handling one pending event can queue another. The true passed to Yield
// makes a nested call return quietly instead of raising an assertion.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

class ReaderWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetDefaultReaderOptions();
        core::SetDefaultReaderStyles();
        core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
        core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
    }
    void TearDown() override {
        // The order matters: closing stores the controls in the records, so a reset made first
        // would be overwritten and the values would leak into the next test. The pump lets the
        // deferred destruction of the window finish.
        if (reader2::ReaderF* w = reader2::ReaderF::Current()) w->Close(true);
        Pump();
        core::ResetReaderRecords();
        core::ResetGlobals();
    }
    // Needs an open window. An unknown name throws from at(), while a control of another type
    // gives null.
    template <class Control>
    static Control* Named(const std::string& name) {
        return dynamic_cast<Control*>(reader2::ReaderF::Current()->Controls.at(name));
    }
    core::TempProgramFolder folder_;
};

TEST_F(ReaderWindow, OpensReadableWithTheRecordsShown) {
    // Created before the window, so that warnings raised while it is being built are counted too.
    wintest::ToolkitWarnings warnings;
    reader2::ReaderF* w = reader2::ReaderF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_EQ(w->GetTitle(), " Make Kavo Reader file");
    EXPECT_EQ(w->TabStrip1->GetPageCount(), 3u);
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    EXPECT_EQ(Named<wxTextCtrl>("MarLeftT")->GetValue(), "10");
    EXPECT_EQ(Named<wxComboBox>("ParFontSizeL")->GetValue(), "10");
    EXPECT_EQ(Named<wxComboBox>("ParFontL")->GetString(0), "Dutch801 Rm BT Roman");
    EXPECT_FALSE(Named<wxComboBox>("TableFontL")->IsEnabled());
    // Starts at 1 because the first page was already checked when the window opened.
    for (int tab = 1; tab < 3; ++tab) {
        w->TabStrip1->SetSelection(static_cast<size_t>(tab));
        ASSERT_TRUE(wintest::SettleWindow(w));
        EXPECT_TRUE(wintest::Readable(w)) << "tab " << tab;
    }
}

TEST_F(ReaderWindow, AChangedOptionSurvivesClosingAndOpening) {
    reader2::ReaderF::Show(nullptr);
    Pump();
    // ChangeValue sends no text event, so the 25 can reach the records only when closing reads the
    // controls.
    Named<wxTextCtrl>("MarLeftT")->ChangeValue("25");
    // Not a valid orientation: closing still succeeds, and the record keeps the default "portrait"
    // while the valid margin beside it is stored.
    Named<wxComboBox>("PageOrientationL")->SetValue("Sideways");
    reader2::ReaderF::Current()->Close(true);
    Pump();
    EXPECT_EQ(core::ReaderRecords().ReaderOptions.MarLeft, "25");
    EXPECT_EQ(core::ReaderRecords().ReaderOptions.PageOrientation, "portrait");
    reader2::ReaderF::Show(nullptr);
    Pump();
    EXPECT_EQ(Named<wxTextCtrl>("MarLeftT")->GetValue(), "25");
    // Landscape switches both head and foot off; portrait without page
    // breaks the foot alone.
    Named<wxComboBox>("PageOrientationL")->SetValue("landscape");
    // Setting the value from code sends no selection event, so one is sent by hand to run the
    // handler that enables and disables the dependent boxes.
    wxCommandEvent pick(wxEVT_COMBOBOX);
    Named<wxComboBox>("PageOrientationL")->ProcessWindowEvent(pick);
    EXPECT_FALSE(Named<wxCheckBox>("PageHeadersB")->IsEnabled());
    EXPECT_FALSE(Named<wxCheckBox>("PageFootersB")->IsEnabled());
}

TEST_F(ReaderWindow, ShiftRotatesTheAuthorAndTheGenreButtonsKeepTheList) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    reader2::ReaderF* w = reader2::ReaderF::Show(nullptr);
    Pump();
    w->BookAuthorB->ChangeValue("Tolstoy Leo");
    wxCommandEvent shift(wxEVT_BUTTON, w->ShiftBookAuthorB->GetId());
    w->ShiftBookAuthorB->GetEventHandler()->ProcessEvent(shift);
    EXPECT_EQ(w->BookAuthorB->GetValue(), "Leo Tolstoy");
    // Blanks alone count as no author: the box keeps its two spaces and one message is reported.
    w->BookAuthorB->ChangeValue("  ");
    w->ShiftBookAuthorB->GetEventHandler()->ProcessEvent(shift);
    EXPECT_EQ(w->BookAuthorB->GetValue(), "  ");
    EXPECT_EQ(box.Messages, std::vector<std::string>{"Error. No text in \"author\" box"});

    // Starts from an empty list so the counts are exact: adding "poetry" twice leaves 1 entry, and
    // removing it leaves 0.
    w->GenreC->Clear();
    w->GenreC->ChangeValue("poetry");
    wxCommandEvent add(wxEVT_BUTTON, w->AddGenreB->GetId());
    w->AddGenreB->GetEventHandler()->ProcessEvent(add);
    w->AddGenreB->GetEventHandler()->ProcessEvent(add);
    EXPECT_EQ(w->GenreC->GetCount(), 1u);
    wxCommandEvent remove(wxEVT_BUTTON, w->RemoveGenreB->GetId());
    w->RemoveGenreB->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(w->GenreC->GetCount(), 0u);
    // The host is a pointer to a local object, so it must be cleared before that object goes out
    // of scope.
    core::SetMsgBoxHost(nullptr);
}

TEST_F(ReaderWindow, TheChooserAddsReadableFontsOnceAtTheTop) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    reader2::ReaderF* w = reader2::ReaderF::Show(nullptr);
    Pump();
    // An entry already present shows where the new font goes: "DejaVu Sans" must land at index 0,
    // above it.
    w->ExternalFontsL->Append("Some Font");
    reader2::ReaderAddFontF chooser(w, w->ExternalFontsL);
    chooser.Show();
    EXPECT_FALSE(chooser.AddFontB->IsEnabled());  // until the fonts are listed
    // Listing the fonts finishes some time after Show, so events are pumped until the button is
    // enabled, for ten seconds at most.
    const wxLongLong until = wxGetLocalTimeMillis() + 10000;
    while (!chooser.AddFontB->IsEnabled() && wxGetLocalTimeMillis() < until) Pump();
    ASSERT_TRUE(chooser.AddFontB->IsEnabled());
    EXPECT_NE(chooser.EmbeddedFontL->FindString("DejaVu Sans", true), wxNOT_FOUND);
    chooser.EmbeddedFontL->SetValue("DejaVu Sans");
    EXPECT_TRUE(chooser.AddChosenExternalFont());
    EXPECT_EQ(w->ExternalFontsL->GetString(0), "DejaVu Sans");
    // Duplicates are matched without regard to case, and the message gives the name as "DejaVu
    // Sans", not as typed. Both refusals leave the list at 2 entries.
    chooser.EmbeddedFontL->SetValue("dejavu sans");
    EXPECT_FALSE(chooser.AddChosenExternalFont());
    chooser.EmbeddedFontL->SetValue("No Such Font Face");
    EXPECT_FALSE(chooser.AddChosenExternalFont());
    EXPECT_EQ(w->ExternalFontsL->GetCount(), 2u);
    wxArrayInt selected;
    w->ExternalFontsL->GetSelections(selected);
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{"font \"DejaVu Sans\" already in the list",
                                        "font \"No Such Font Face\" cannot be embedded"}));
    core::SetMsgBoxHost(nullptr);
}

}  // namespace

namespace {

TEST_F(ReaderWindow, CleaningTheOutputFoldersFollowsTheAnswer) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    reader2::ReaderF* w = reader2::ReaderF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    const std::string standard = core::Globals().OutFolderKavoReader;
    core::MakeDirWithParents(standard);
    // Asserted, because if the file were never written, the later check that it is gone would pass
    // without any cleaning.
    ASSERT_TRUE(core::WriteWholeFile(core::JoinPath(standard, "old.lrf"), "book"));
    // Answers are used in order: the first call gets "no" and leaves the folder, the second gets
    // "yes" and removes the old book. Two messages mean one question per call.
    box.Answers = {{"no", 0}, {"yes", 0}};
    w->CleanOutputPath();
    EXPECT_TRUE(core::FolderExists(standard));
    w->CleanOutputPath();
    EXPECT_FALSE(core::FileExists(core::JoinPath(standard, "old.lrf")));
    EXPECT_EQ(box.Messages.size(), 2u);
    core::SetMsgBoxHost(nullptr);
}

// The file names of the pages the help window is asked for, and the caption.
class ShownHelp : public core::IHelpWindow {
  public:
    // Keeps just the file names, so the comparison doesn't depend on the folder the pages are in.
    void ShowCurrentHelp(const std::string& russian, const std::string& english,
                         const std::string& caption) override {
        shown = {core::FileOperation(core::FaFileName, russian),
                 core::FileOperation(core::FaFileName, english), caption};
    }
    std::vector<std::string> shown;
};

// "help" shows the window's page in the help window, not a message.
TEST_F(ReaderWindow, HelpShowsTheWindowsPagePair) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    ShownHelp help;
    // Declared after help, so it is destroyed first and the help object outlives its use here.
    core::UsingImplementer<core::IHelpWindow> using_(core::HelpWindow(), help);
    const std::vector<std::string>& shown = help.shown;
    reader2::ReaderF* w = reader2::ReaderF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByName("help", w));
    ASSERT_NE(button, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    button->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(shown, (std::vector<std::string>{"CrafterMakeReaderHelpRus.htm",
                                               "CrafterMakeReaderHelpEng.htm",
                                               "Make Kavo Reader file \"Quick Help\""}));
    EXPECT_TRUE(box.Messages.empty());
    core::SetMsgBoxHost(nullptr);
}

}  // namespace
