// Formshifter's renaming, chooser, find and help windows as a person reaches
// them: through the program's start-up and its toolbar.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/listbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/FileOperations.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ChooseFilesF.h"
#include "formshifter/forms/ShifterFindF.h"
#include "formshifter/forms/ShifterHelpForm.h"
#include "formshifter/forms/ShifterProgramStart.h"
#include "formshifter/forms/ShifterWindow.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using formshifter::ChooseFilesF;
using formshifter::Shifter;
using formshifter::ShifterFindF;
using formshifter::ShifterHelpForm;

// Sends the click straight into the button's event handling, so everything the handler does is
// finished when this returns. The id and the event object are set because handlers, in the button
// or in a parent the event climbs to, tell the sender by them.
void Press(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

class ShifterWindows : public ::testing::Test {
  protected:
    // The box host is set only after the start-up, so the box holds just the messages of the
    // commands a test runs. No test fills the arguments beforehand, so the program starts here
    // without a file.
    void SetUp() override {
        window = formshifter::StartFormshifter({folder.Fs(), arguments});
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        // The box is a member of this fixture and dies with it; a host pointer left in place would
        // dangle into the next test.
        core::SetMsgBoxHost(nullptr);
        // These windows are reached through static Instance() calls, so one left open would be
        // found by the next test and brought forward instead of built anew. Instance() may be null
        // when a test never opened that window or has closed it.
        for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(ChooseFilesF::Instance()),
                                    static_cast<wxTopLevelWindow*>(ShifterFindF::Instance()),
                                    static_cast<wxTopLevelWindow*>(ShifterHelpForm::Instance())})
            if (w) w->Destroy();
        // Tests that close the window themselves set this pointer to null, so that it is not
        // destroyed twice.
        if (window) window->Destroy();
        // Destroy() on a top-level window only queues it; the idle pass deletes it. That has to
        // happen before the state is reset, so that no window outlives the state it was working
        // on.
        wxTheApp->ProcessIdle();
        formshifter::ResetShifter();
    }
    // Buttons are found by their label among the window's children, so the key must be the label
    // exactly. A failed assertion here leaves only this helper; the test itself runs on.
    void Click(const std::string& key) {
        auto* button =
            dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(wxString::FromUTF8(key), window));
        ASSERT_NE(button, nullptr) << key;
        Press(button);
    }
    std::string Status() { return window->GetStatusBar()->GetStatusText(1).utf8_string(); }
    std::string PaneUtf8() { return window->Pane()->GetValue().utf8_string(); }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // The sort goes by byte value: capitals come before small letters, as "Kovaleva
    // Anna_Notes.txt" before "b.txt".
    std::vector<std::string> Names(const std::string& sub) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.Fs() + "/" + sub))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first and so destroyed last: the folder is still there while the other members go.
    core::TempProgramFolder folder;
    std::vector<std::string> arguments;
    formshifter::ShifterWindow* window = nullptr;
    core::ScriptedMsgBox box;
};

// The name is built from the lines under the "^" mark: "Ivan Petrov" turns to "Petrov Ivan", the
// series "(My Series 5)" shrinks to its initials and number, "(ms5)", and the title "Stories"
// follows. The file is moved, not copied, and the window title follows it to the new name.
TEST_F(ShifterWindows, RenameRusWritesTheTextUnderItsHeader) {
    ASSERT_TRUE(core::WriteWholeFile(folder / "book.txt",
                                     "^\r\n\r\nIvan Petrov\r\nStories\r\n(My Series 5)\r\nText."));
    window->OpenDropped(folder / "book.txt");
    Click("rename rus");
    EXPECT_TRUE(core::FileExists(folder / "Petrov Ivan_(ms5) Stories.txt"));
    EXPECT_FALSE(core::FileExists(folder / "book.txt"));
    EXPECT_EQ(window->GetTitle().utf8_string(), folder.Fs() + "/Petrov Ivan_(ms5) Stories.txt");
    EXPECT_EQ(Shifter().RenameMode, "RenRus");
}

TEST_F(ShifterWindows, MultiRenameLatRenamesTheSelectedFiles) {
    std::filesystem::create_directory(folder.Fs() + "/books");
    const std::string books = folder.Fs() + "/books/";
    core::WriteWholeFile(core::FromFsPath(books + "a.txt"), "^\nAnna Kovaleva\nNotes\n");
    core::WriteWholeFile(core::FromFsPath(books + "b.txt"), "^\nBoris Bell\nPoems\n");
    core::WriteWholeFile(core::FromFsPath(books + "c.txt"), "^\nCarl Diem\nE\n");
    Shifter().Settings.ChosenFolder = core::FromFsPath(books);
    Click("multi rename lat");
    ChooseFilesF* chooser = ChooseFilesF::Instance();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetTitle(), "rename files to Latin");
    EXPECT_EQ(chooser->ExtensionsB->GetCount(), 10u);
    EXPECT_EQ(chooser->ExtensionsB->GetValue(), "all book files");
    ASSERT_EQ(chooser->File1->GetCount(), 3u);
    // A second command only brings the window forward.
    Click("multi rename rus");
    EXPECT_EQ(ChooseFilesF::Instance(), chooser);
    EXPECT_EQ(chooser->GetTitle(), "rename files to Latin");
    // The mode is set by hand, so the batch below is a Latin one whatever the second command left
    // there.
    Shifter().RenameMode = "RenLatMulti";
    // The list takes several selections, and the second call adds to the first: a.txt and c.txt
    // are chosen, b.txt between them is not.
    chooser->File1->SetSelection(0);
    chooser->File1->SetSelection(2);
    Press(chooser->rename);
    EXPECT_EQ(Shifter().ChosenFiles.size(), 2u);
    EXPECT_EQ(Names("books"),
              (std::vector<std::string>{"Diem Carl_E.txt", "Kovaleva Anna_Notes.txt", "b.txt"}));
    EXPECT_EQ(Status(), "2 files renamed");
    // The chooser covers the status bar: the batch's end is told in a box,
    // with the files whose new name was taken.
    EXPECT_EQ(box.Messages, std::vector<std::string>{"2 files renamed"});
    // d.txt carries the same author and title as b.txt, so both ask for one name. The first to be
    // renamed gets it and the other stays, which gives one renamed and one kept.
    core::WriteWholeFile(core::FromFsPath(books + "d.txt"), "^\nBoris Bell\nPoems\n");
    // The folder is listed again because d.txt was written after the last listing. Rows have
    // shifted with the renaming, so the files are then looked up by name, not by index.
    chooser->ShowFolder(core::FromFsPath(books));
    for (unsigned i = 0; i < chooser->File1->GetCount(); ++i) chooser->File1->Deselect(i);
    chooser->File1->SetSelection(chooser->File1->FindString("b.txt"));
    chooser->File1->SetSelection(chooser->File1->FindString("d.txt"));
    Press(chooser->rename);
    EXPECT_EQ(Status(), "1 files renamed");
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[1],
              "1 file renamed\r\n1 file kept its name: another file has the new name");
    // Nothing selected renames nothing.
    for (unsigned i = 0; i < chooser->File1->GetCount(); ++i) chooser->File1->Deselect(i);
    Press(chooser->rename);
    EXPECT_EQ(Status(), "0 files renamed");
    // Closing ends the batch mode but keeps the folder, so the next chooser can open there.
    chooser->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Shifter().RenameMode, "");
    EXPECT_EQ(Shifter().Settings.ChosenFolder, core::FromFsPath(books));
}

TEST_F(ShifterWindows, ChooserPatternEntries) {
    std::string shown;
    // The second argument is filled by the call with the entry the box shows at first.
    EXPECT_EQ(formshifter::PatternEntries("RenRusMulti", shown),
              (std::vector<std::string>{"*.txt", "*.htm;*.html;*.shtml", "*.fb2"}));
    EXPECT_EQ(shown, "*.txt");
    for (const char* name :
         {"a.htm", "b.html0", "c.cit", "d.kml", "e.xml", "f.jpg", "g.pdf", "h.txt", "i.TXT"})
        core::WriteWholeFile(folder / name, "x");
    Shifter().Settings.ChosenFolder = folder.Path() + "\\";
    Click("multi rename rus");
    ChooseFilesF* chooser = ChooseFilesF::Instance();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetTitle(), "rename files to Russian");
    // The list honours the entry the box shows from the start.
    ASSERT_EQ(chooser->ExtensionsB->GetValue(), "*.txt");
    std::vector<std::string> listed;
    for (unsigned i = 0; i < chooser->File1->GetCount(); ++i)
        listed.push_back(chooser->File1->GetString(i).utf8_string());
    std::sort(listed.begin(), listed.end());
    // The pattern "*.txt" also matches "i.TXT": letter case does not count.
    EXPECT_EQ(listed, (std::vector<std::string>{"h.txt", "i.TXT"}));
    // Of the nine files written above, seven pass the book patterns. An entry typed by hand may
    // hold several patterns parted by semicolons; "*.html0;*.cit" leaves b.html0 and c.cit.
    chooser->SetPattern(formshifter::PatternOfEntry("all book files"));
    EXPECT_EQ(chooser->File1->GetCount(), 7u);
    chooser->SetPattern(formshifter::PatternOfEntry("*.html0;*.cit"));
    EXPECT_EQ(chooser->File1->GetCount(), 2u);
    // A separator is added only where the folder does not end in one: "\" gives "\a.txt" here,
    // while "\books" further down gives "\books\a.txt".
    EXPECT_EQ(formshifter::JoinChosen("\\", "a.txt"), "\\a.txt");
    // The chooser must really be gone, idle pass included, or the next command would bring it
    // forward with its old folder instead of opening a new one.
    chooser->Destroy();
    wxTheApp->ProcessIdle();

    // Without a folder chosen before, the chooser opens in the user's folder.
    const std::string home = folder.Fs() + "/home";
    std::filesystem::create_directory(home);
    const char* kept = getenv("HOME");
    // Copied into a string at once, since setenv may invalidate the pointer getenv returned.
    const std::string keptHome = kept ? kept : "";
    setenv("HOME", home.c_str(), 1);
    Shifter().Settings.ChosenFolder.clear();
    Click("multi rename rus");
    ASSERT_NE(ChooseFilesF::Instance(), nullptr);
    EXPECT_EQ(ChooseFilesF::Instance()->FolderShown(), core::FromFsPath(home));
    setenv("HOME", keptHome.c_str(), 1);
    EXPECT_EQ(formshifter::JoinChosen("\\books", "a.txt"), "\\books\\a.txt");
}

TEST_F(ShifterWindows, FindAndReplaceInThePane) {
    window->Pane()->ChangeValue("banana");
    // The selection from 1 to 2 is the first "a" of "banana"; the find window takes it as the text
    // to look for.
    window->Pane()->SetSelection(1, 2);
    Click("Find");
    ShifterFindF* find = ShifterFindF::Instance();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->cboFind->GetValue(), "a");
    EXPECT_FALSE(find->cboReplace->IsShown());
    // The first press only opens the replace field and leaves the text alone; from then on the
    // button replaces.
    Press(find->cmdReplace);
    EXPECT_TRUE(find->cboReplace->IsShown());
    EXPECT_EQ(find->cmdReplace->GetLabel(), "&Replace");
    EXPECT_EQ(PaneUtf8(), "banana");
    find->cboReplace->SetValue("aa");
    // Each "a" of the original becomes "aa" once, three in all. The search goes on behind the
    // inserted text; if it looked at that text again, it would keep finding new matches.
    Press(find->cmdReplaceAll);
    EXPECT_EQ(PaneUtf8(), "baanaanaa");
    EXPECT_EQ(box.Messages, std::vector<std::string>{"3 replacements have been made."});
    EXPECT_FALSE(find->cmdReplaceAll->IsEnabled());
    // Find from the start, find next to the end, then back to "&Find".
    window->Pane()->ChangeValue("Cat cat concatenate");
    find->cboFind->SetValue("cat");
    // Whole words with case ignored match "Cat" and "cat" but not "concatenate". The first two
    // presses find them, the third finds nothing, reports it and sets the label back.
    find->chkWholeWord->SetValue(true);
    Press(find->cmdFind);
    EXPECT_EQ(find->cmdFind->GetLabel(), "&Find Next");
    Press(find->cmdFind);
    Press(find->cmdFind);
    EXPECT_EQ(find->cmdFind->GetLabel(), "&Find");
    EXPECT_EQ(box.Messages.back(), "Text not found");
}

TEST_F(ShifterWindows, HelpSwitchesLanguageAndKeepsIt) {
    std::filesystem::create_directory(folder.Fs() + "/help");
    for (const char* page : {"FormshifterHelpRus.htm", "FormshifterHelpEng.htm"})
        std::filesystem::copy_file(std::string(FC_HELP_SOURCE) + "/" + page,
                                   folder.Fs() + "/help/" + page);
    Click("help");
    ShifterHelpForm* help = ShifterHelpForm::Instance();
    ASSERT_NE(help, nullptr);
    // The button names the language it switches to, not the one shown: "russian" stands over the
    // English page.
    EXPECT_EQ(help->lang->GetLabel(), "russian");
    EXPECT_NE(help->CurrentHelpFile().find("FormshifterHelpEng.htm"), std::string::npos);
    // The page loads asynchronously, so the event loop is run until the count of finished pages
    // rises or the limit is reached. Switching the language loads a second page, hence 2 below.
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return help->PagesDone() >= 1; }, 20000));
    EXPECT_EQ(help->HtmlHelp->GetZoom(), wxWEBVIEW_ZOOM_SMALL);
    Press(help->lang);
    EXPECT_EQ(help->lang->GetLabel(), "english");
    EXPECT_NE(help->CurrentHelpFile().find("FormshifterHelpRus.htm"), std::string::npos);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return help->PagesDone() >= 2; }, 20000));
    // Closing writes the settings file and destroys the window, so the pointer is cleared for
    // TearDown. The language is then read back from the file itself, not from memory.
    window->Close(true);
    window = nullptr;
    wxTheApp->ProcessIdle();
    const formshifter::ShifterSettings read =
        formshifter::DecodeSettings(core::ReadWholeFile(folder / "Formshifter.ini"));
    EXPECT_NE(read.HelpInRussian, 0);
}

TEST_F(ShifterWindows, ReadableCompanionWindows) {
    // Points the chooser at the test's own folder, so that its list does not depend on the user's
    // home folder.
    Shifter().Settings.ChosenFolder = folder.Path() + "\\";
    Click("multi rename lat");
    Click("Find");
    Click("help");
    for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(ChooseFilesF::Instance()),
                                static_cast<wxTopLevelWindow*>(ShifterFindF::Instance()),
                                static_cast<wxTopLevelWindow*>(ShifterHelpForm::Instance())}) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(wintest::SettleWindow(w));
        EXPECT_TRUE(wintest::Readable(w)) << w->GetTitle();
    }
    // Pressing Replace shows a further field, so the find window is laid out and checked a second
    // time in that form.
    Press(ShifterFindF::Instance()->cmdReplace);
    ASSERT_TRUE(wintest::SettleWindow(ShifterFindF::Instance()));
    EXPECT_TRUE(wintest::Readable(ShifterFindF::Instance()));
}

}  // namespace
