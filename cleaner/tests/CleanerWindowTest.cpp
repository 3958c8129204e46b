/*
 * The tests drive the cleaner window end to end against a temporary program folder, with scripted
 * dialogs in place of real ones. A case puts a rule file in the folder, names it in the settings,
 * opens the window and edits cells through the table's document. It then checks the rows, caption,
 * settings and files that result. Settings, globals, the rule set and the font dialog state are
 * shared by the whole process, so the fixture resets them around each case. Time is the fixture's
 * own counter, which the measuring probe moves forward, so waits end without real delay.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "cleaner/CleanerWindow.h"
#include "cleaner/RuleFile.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/EventLoop.h"

namespace cleaner {
namespace {

// The dialogs answer from a script and remember what they were asked.
class ScriptedDialogs : public ICleanerDialogs {
  public:
    // Answers are used up from the front, one per open or save dialog, so their order must match
    // the order of the calls.
    std::deque<std::string> Files;
    // Questions are answered No unless a test sets this, so an overwrite that needs consent is
    // refused by default.
    bool Yes = false;
    std::vector<std::string> Titles, Questions;
    std::string AskOpenFile(const std::string& title, const std::string&, const std::string&,
                            bool) override {
        return Next(title);
    }
    std::string AskSaveFile(const std::string& title, const std::string&,
                            const std::string&) override {
        return Next(title);
    }
    bool AskYesNo(const std::string& question) override {
        Questions.push_back(question);
        return Yes;
    }

  private:
    std::string Next(const std::string& title) {
        // The title is recorded before the script is looked at, so a dialog that finds no answer
        // left still counts as asked.
        Titles.push_back(title);
        if (Files.empty()) return "";
        std::string f = Files.front();
        Files.pop_front();
        return f;
    }
};

// The measuring view: loads after `loadsAfter` of the test's clock.
class Probe : public IRowHeightProbe {
  public:
    uint32_t* clock = nullptr;
    // An absolute reading of the clock, not a delay: at 0 the first poll already reports loaded,
    // while now + 60000 needs 120 polls of 500 ms.
    uint32_t loadsAfter = 0;
    int32_t height = 22;
    int loads = 0;
    void Load(const std::string&) override { ++loads; }
    // Each poll moves the shared clock on by 500 ms. Without that step a loop waiting on this
    // probe would see time stand still and could not reach its timeout.
    bool Loaded() override {
        *clock += 500;
        return *clock >= loadsAfter;
    }
    int32_t InputHeight() override { return height; }
};

// Reads the rows back through the interface, so the tests see what the window reports and not a
// copy made when the file was loaded.
std::vector<CleanUpRow> Rows(const ICleanUpRows& rows) {
    std::vector<CleanUpRow> out;
    for (int32_t i = 0; i < rows.RowCount(); ++i) out.push_back(rows.Row(i));
    return out;
}

// Puts a table into one comparable string: find, replace, then three flag places for case, regular
// expression and enabled, with a dash for off. "a||c-e;" is a row that finds "a", replaces it with
// nothing, minds case, is no regular expression and is enabled.
std::string Describe(const std::vector<CleanUpRow>& rows) {
    std::string s;
    for (const CleanUpRow& r : rows)
        s += r.Find + "|" + r.Replace + "|" + (r.CaseSensitive ? "c" : "-") +
             (r.RegExp ? "r" : "-") + (r.Enabled ? "e" : "-") + ";";
    return s;
}

// The editor's tables, as far as the cases need them, and a viewer that
// keeps what it was asked to show.
class WindowWork : public ICleanerWindowWork {
  public:
    // The two functions agree for 9 and 12 points: 9 gives x-small and back 9, 12 gives medium and
    // back 12. Other sizes do not survive the round trip.
    std::string PointsToCssFontSize(double p) override { return p <= 9 ? "x-small" : "medium"; }
    std::string CssFontSizeToPoints(const std::string& w) override {
        // An unknown word yields an empty string, which the font test relies on with "huge" to see
        // the old size kept.
        return w == "x-small" ? "9" : w == "medium" ? "12" : "";
    }
    bool ShowFileInViewer(const std::string& path, const std::string& caption, bool) override {
        shownPath = path;
        shownCaption = caption;
        return true;
    }
    std::string shownPath, shownCaption;
};

class CleanerWindowTest : public ::testing::Test {
  protected:
    WindowWork work;
    // Declared after `work` because it refers to it: members are built in order and destroyed in
    // reverse, so `work` outlives this registration.
    core::UsingImplementer<ICleanerWindowWork> passedIn{CleanerWindowWork(), work};
    core::TempProgramFolder prog;
    std::string folder;
    uint32_t now = 1000;
    ScriptedDialogs dialogs;
    void SetUp() override {
        // The reset comes first, as it would otherwise wipe the font chosen below. Nine points
        // bold is the starting state that the font test compares against.
        core::ResetSettings();
        core::SettingsState& s = core::Settings();
        s.CleanerFontName = "MS Sans Serif";
        s.CleanerFontSize = 9.0f;
        s.CleanerFontBold = true;
        ResetRuleSet();
        ResetFontDlg();
        folder = prog / "BookCleaner";
        core::MakeDir(folder);
        core::GlobalDefinitions& g = core::Globals();
        // The paths of the temporary pages must lie in the test's own folder, since the window
        // writes them there and the tests read them back or check that they are gone.
        g.CleanerFolder = folder;
        g.CleanerTmpPage = core::JoinPath(folder, "$$$TmpCleanUp.htm");
        g.CleanerCommentTmpPage = core::JoinPath(folder, "$$$TmpCommentCleanUp.htm");
        g.CleanerCommTmpPage = core::JoinPath(folder, "$$$TmpComm.htm");
        // Code that asks for the time gets `now`, which stands still except when the probe is
        // polled. The empty pause keeps polling loops from sleeping.
        winapi::SetMillisecondClock([this] { return now; });
        winapi::SetPollPause([] {});
    }
    void TearDown() override {
        // The clock function captures this fixture, which is destroyed after the test, so it must
        // be taken out before then.
        winapi::SetMillisecondClock({});
        winapi::SetPollPause({});
        ResetFontDlg();
        core::ResetGlobals();
        core::ResetSettings();
        ResetRuleSet();
    }
    std::string Path(const std::string& name) { return core::JoinPath(folder, name); }
    // A rule file of two rules and a small comment page.
    std::string PutTwoRules(const std::string& name) {
        const std::string path = Path(name);
        // A copy is used because the tests overwrite and delete their rule files, while the one in
        // the test data has to stay as it is.
        core::WriteWholeFile(path,
                             core::ReadWholeFile(std::string(FC_TEST_DATA) + "/two_rules.bcf"));
        return path;
    }
    // Edits as a user would, in the table's document: the element with the given name at the given
    // zero-based row gets the text, converted from UTF-8 to the document's encoding. "RepWhat" is
    // the find column and "RepBy" the replacement. The window's stored file is not touched.
    static void Type(CleanUpWindow& w, const char* cell, int row, const std::string& utf8) {
        html::Document& t = w.Table();
        SetCellValue(t.GetElementsByName(cell).Item(row), t.FromUtf8(utf8));
    }
};

TEST_F(CleanerWindowTest, OpensTheRuleFileAndSavesTheEditedTableAs) {
    core::Settings().CleanerRuleFile = PutTwoRules("two.bcf");
    CleanUpWindow w(dialogs);
    w.SetListWidth(1000, 17);
    w.Open();
    // The second row finds a Cyrillic letter, given as its two UTF-8 bytes, and is a regular
    // expression that is switched off.
    EXPECT_EQ(Describe(Rows(w)), "a||c-e;\xD0\xB6|b|-r-;");
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): two.bcf");
    EXPECT_EQ(w.GetCleanUpScope(), 4);
    EXPECT_TRUE(ApplyButtonEnabled(w.Scope));

    Type(w, "RepBy", 0, "A");
    // The name has no extension; the save has to add it, giving rules.bcf.
    dialogs.Files = {Path("rules")};
    w.AskSaveCleanUpFileAs();
    const std::string saved = core::ReadWholeFile(Path("rules.bcf"));
    const std::string comment = core::ReadWholeFile(core::Globals().CleanerCommentTmpPage);
    // The expected bytes are built again from the live table, the scope and the comment page just
    // written, so the file must hold the edit "A" and not the loaded text.
    EXPECT_EQ(saved, CleanUpFileBytes(w.Table(), 4, comment));
    EXPECT_EQ(saved.back(), comment.back());
    EXPECT_NE(comment.find(">c<"), std::string::npos) << comment;
    EXPECT_EQ(core::Settings().CleanerRuleFile, Path("rules.bcf"));
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): rules.bcf");
    EXPECT_TRUE(dialogs.Questions.empty());

    // Over the existing file the question comes; No changes nothing.
    Type(w, "RepBy", 0, "B");
    // The other extension is replaced and not appended to, so this names rules.bcf again and meets
    // the file saved above.
    dialogs.Files = {Path("rules.txt")};
    w.AskSaveCleanUpFileAs();
    ASSERT_EQ(dialogs.Questions.size(), 1u);
    EXPECT_EQ(dialogs.Questions[0], "File exists:\r\n" + Path("rules.bcf") + "\r\nReplace?");
    // The table now holds "B", but the scripted answer is No, so the file must still have the
    // bytes with "A".
    EXPECT_EQ(core::ReadWholeFile(Path("rules.bcf")), saved);

    // Clearing the rule set first makes sure that the texts checked next come from the file and
    // not from what an earlier load left behind.
    ResetRuleSet();
    ASSERT_TRUE(LoadCleanUpFile(true, Path("rules.bcf")));
    EXPECT_EQ(RuleSet().ReplaceTexts[0], "A");
    EXPECT_EQ(RuleSet().FindTexts[1], "\xD0\xB6");
}

TEST_F(CleanerWindowTest, AHeaderOnlyFileOpensAsANewRowUnderItsOwnName) {
    const std::string path = Path("empty.bcf");
    // The length is passed because the text starts with a zero byte; without it the string would
    // end there and the file would be empty.
    core::WriteWholeFile(path, std::string("\0\0\0\0\4\0\1\0", 8));
    core::Settings().CleanerRuleFile = path;
    CleanUpWindow w(dialogs);
    w.Open();
    // A file without rows still gives the user one row to type in: empty, with only the enabled
    // flag set.
    EXPECT_EQ(Describe(Rows(w)), "||--e;");
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): empty.bcf");
    EXPECT_EQ(core::Settings().CleanerRuleFile, path);
    const std::string body = w.Comment().Body()->InnerHtml();
    EXPECT_NE(body.find("Type your comments here."), std::string::npos) << body;
    EXPECT_EQ(w.Comment().DesignMode(), "On");
}

TEST_F(CleanerWindowTest, NoRuleFileGivesANewUnsavedTable) {
    // The settings name a file that does not exist, which must lead to a new table and not to an
    // error at opening.
    core::Settings().CleanerRuleFile = Path("gone.bcf");
    CleanUpWindow w(dialogs);
    w.Open();
    EXPECT_EQ(w.RowCount(), 1);
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): New.bcf (NOT SAVED)");
    // A save of a table whose rows were all removed writes one empty row.
    w.Editor().RemoveAllRows();
    // With an empty path the save picks the target itself. For a new table that is New.bcf in the
    // cleaner folder, and the caption then drops its "not saved" mark.
    ASSERT_TRUE(w.WriteCleanUpFile(""));
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): New.bcf");
    ResetRuleSet();
    ASSERT_TRUE(LoadCleanUpFile(true, Path("New.bcf")));
    EXPECT_EQ(RuleSet().CleanUpRowCount, 1);
}

TEST_F(CleanerWindowTest, DeletingTheShownFileAmongOthersStartsANewTable) {
    const std::string shown = PutTwoRules("shown.bcf");
    const std::string other = PutTwoRules("other.bcf");
    core::Settings().CleanerRuleFile = shown;
    core::Settings().CleanerInBeforeFile = "shown.bcf";
    CleanUpWindow w(dialogs);
    w.Open();
    // A multiple choice arrives as the folder, then the bare file names, separated by zero bytes.
    // The separators are built as one-character strings because a literal would end at the zero
    // and add nothing.
    dialogs.Files = {folder + std::string(1, '\0') + "other.bcf" + std::string(1, '\0') +
                     "shown.bcf"};
    w.AskDeleteCleanUpFiles();
    // Both files go although the scripted answer to questions is No, so the deletion does not hang
    // on that answer.
    EXPECT_FALSE(core::FileExists(shown));
    EXPECT_FALSE(core::FileExists(other));
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): New.bcf (NOT SAVED)");
    EXPECT_EQ(w.RowCount(), 1);
    // The stage setting still names the deleted file; only the window falls back to a new table.
    EXPECT_EQ(core::Settings().CleanerInBeforeFile, "shown.bcf");
    EXPECT_EQ(dialogs.Titles.back(), "Delete CleanUp file(s)");
}

TEST_F(CleanerWindowTest, ClosingDiscardsEditsAndReopeningShowsTheSavedFile) {
    core::Settings().CleanerRuleFile = PutTwoRules("two.bcf");
    {
        // The inner block ends this window's life before the second one opens, so nothing of the
        // edit can be carried over in the object.
        CleanUpWindow w(dialogs);
        w.Open();
        Type(w, "RepWhat", 0, "edited");
        w.ReleaseCleanUpWindow();
    }
    // Releasing the window also removes the temporary comment page from the folder.
    EXPECT_FALSE(core::FileExists(core::Globals().CleanerCommentTmpPage));
    CleanUpWindow again(dialogs);
    again.Open();
    EXPECT_EQ(again.Row(0).Find, "a");
}

TEST_F(CleanerWindowTest, LoadAndStageChoicesShowFilesOnlyWhenTheyDiffer) {
    const std::string two = PutTwoRules("two.bcf");
    core::Settings().CleanerRuleFile = Path("gone.bcf");
    CleanUpWindow w(dialogs);
    w.Open();
    // Two answers for two calls: the first path does not exist and must leave the one-row table
    // alone, the second loads two rows.
    dialogs.Files = {Path("nothing.bcf"), two};
    w.AskLoadCleanUpFile();
    EXPECT_EQ(w.RowCount(), 1);
    w.AskLoadCleanUpFile();
    EXPECT_EQ(w.RowCount(), 2);
    EXPECT_EQ(dialogs.Titles, (std::vector<std::string>{"Load CleanUp file", "Load CleanUp file"}));

    // The shown file binds without a reload: the edit stays.
    Type(w, "RepWhat", 1, "kept");
    // The page count grows when the table page is built again, so an equal count proves that no
    // reload took place. Checking the rows alone could not tell this apart from a rebuild that
    // carries edits over.
    const uint64_t pages = w.TablePageCount();
    EXPECT_TRUE(w.ChooseStage(CleanUpStage::After, "two.bcf").Bound);
    EXPECT_EQ(w.TablePageCount(), pages);
    EXPECT_EQ(w.Row(1).Find, "kept");
    // The stage setting keeps the bare file name, not the full path.
    EXPECT_EQ(core::Settings().CleanerInAfterFile, "two.bcf");

    // Another file opens; a vanished one is reported with its path.
    PutTwoRules("three.bcf");
    w.ChooseStage(CleanUpStage::Before, "three.bcf");
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): three.bcf");
    // The loaded text is back in the second row: opening another file replaces the table,
    // including the edit "kept".
    EXPECT_EQ(w.Row(1).Find, "\xD0\xB6");
    EXPECT_FALSE(w.ChooseStage(CleanUpStage::Before, "lost.bcf").Bound);
    EXPECT_EQ(w.LastMessage(), "file not found\r\n" + core::ToFsPath(Path("lost.bcf")));
}

TEST_F(CleanerWindowTest, ADamagedRuleFileIsRefusedAndTheTableStays) {
    const std::string two = PutTwoRules("two.bcf");
    core::Settings().CleanerRuleFile = two;
    CleanUpWindow w(dialogs);
    w.Open();
    Type(w, "RepWhat", 0, "kept");
    // Five rows promised, the bytes of none.
    const std::string bad = Path("bad.bcf");
    // Here too the length is needed, as the second byte is zero. The ten bytes are counted again
    // at the end to show that the file was not written to.
    core::WriteWholeFile(bad, std::string("\5\0\0\0\4\0\1\0\1\0", 10));
    dialogs.Files = {bad};
    w.AskLoadCleanUpFile();
    EXPECT_EQ(w.LastMessage(), "cannot read rule file\r\n" + bad);
    // The setting must stay on the good file along with the caption and rows. If it moved to the
    // refused path, the save below would overwrite the damaged file with the kept table.
    EXPECT_EQ(core::Settings().CleanerRuleFile, two);
    EXPECT_EQ(w.Caption(), " Book Cleaner (FOR EXPERTS ONLY): two.bcf");
    EXPECT_EQ(w.Row(0).Find, "kept");
    // Saved, it goes to the file shown, and the damaged one stays as it was.
    ASSERT_TRUE(w.WriteCleanUpFile(""));
    EXPECT_EQ(core::ReadWholeFile(bad).size(), 10u);

    // Opened on a damaged file, the window starts a new table.
    w.ReleaseCleanUpWindow();
    core::Settings().CleanerRuleFile = bad;
    CleanUpWindow again(dialogs);
    again.Open();
    EXPECT_EQ(again.RowCount(), 1);
    EXPECT_EQ(again.Caption(), " Book Cleaner (FOR EXPERTS ONLY): New.bcf (NOT SAVED)");
    EXPECT_EQ(again.LastMessage(), "cannot read rule file\r\n" + bad);
}

TEST_F(CleanerWindowTest, AResizeKeepsTheRowsAsEdited) {
    core::Settings().CleanerRuleFile = PutTwoRules("two.bcf");
    CleanUpWindow w(dialogs);
    w.SetListWidth(600, 17);
    w.Open();
    // One typed text and one ticked box, so that both kinds of cell have to survive the rebuild.
    // Neither is in the rule file.
    Type(w, "RepWhat", 1, "typed");
    SetCellTicked(w.Table().GetElementsByName("Case").Item(1), true);
    const std::string before = Describe(Rows(w));
    w.SetListWidth(1000, 18);
    w.LoadReplacementTable({true, 0});
    EXPECT_EQ(Describe(Rows(w)), before);
    // Equal rows would also be seen if nothing had been rebuilt, so a column width in the new
    // markup is checked as well.
    EXPECT_NE(w.Table().Body()->InnerHtml().find("width:401;"), std::string::npos);
}

TEST_F(CleanerWindowTest, TableFontChoicesMeasureAndRebuildOnlyOnAChange) {
    core::Settings().CleanerRuleFile = PutTwoRules("two.bcf");
    CleanUpWindow w(dialogs);
    w.Open();
    w.PrepareTableFontDialog();
    EXPECT_EQ(FontDlg().FontDlgSizeList->size(), 6u);
    // The settings' 9 points go through the size table above and come out as x-small.
    EXPECT_EQ(FontDlg().FontDlgSize, "x-small");
    Probe probe;
    probe.clock = &now;
    FontDlgState& d = FontDlg();
    struct Case {
        std::string Name, Size, Style;
        bool Rebuilt;
        std::string FontName;
        float FontSize;
        int32_t RowHeight;
    };
    const Case cases[] = {
        // The font shown already: nothing happens.
        {"MS Sans Serif", "x-small", "bold", false, "MS Sans Serif", 9.0f, 17},
        // An unknown size word keeps the size; the new name still applies.
        {"Arial", "huge", "", true, "Arial", 9.0f, 22},
        {"", "medium", "normal", true, "Arial", 12.0f, 22},
    };
    // The cases run on one window and build on each other: the third has no name and expects
    // Arial, which the second case set.
    for (const Case& c : cases) {
        d.FontDlgChosenName = c.Name;
        d.FontDlgChosenSize = c.Size;
        d.FontDlgChosenStyle = c.Style;
        // The return value and the page count must agree: a pick reports true exactly when the
        // table page was built again.
        const uint64_t pages = w.TablePageCount();
        EXPECT_EQ(w.FontDlg_BookCleanerFont(probe), c.Rebuilt) << c.Name << c.Size;
        EXPECT_EQ(w.TablePageCount() != pages, c.Rebuilt);
        EXPECT_EQ(core::Settings().CleanerFontName, c.FontName);
        EXPECT_EQ(core::Settings().CleanerFontSize, c.FontSize);
        // The first case keeps 17 because nothing is measured; the others take the probe's 22.
        EXPECT_EQ(w.TableRowHeight, c.RowHeight);
        EXPECT_EQ(w.RowCount(), 2);
    }
    EXPECT_NE(w.Table().Body()->InnerHtml().find("height=22;"), std::string::npos);
    // A measurement that times out leaves 17.
    probe.loadsAfter = now + 60000;
    // The last case left the style normal, so bold is a real change. Without one the call would
    // return early and never wait for the probe.
    d.FontDlgChosenStyle = "bold";
    EXPECT_TRUE(w.FontDlg_BookCleanerFont(probe));
    EXPECT_EQ(w.TableRowHeight, 17);
}

TEST_F(CleanerWindowTest, TheViewerShowsTheCommentAsEdited) {
    core::Settings().CleanerRuleFile = PutTwoRules("two.bcf");
    CleanUpWindow w(dialogs);
    w.Open();
    // The edit exists only in the comment's document, so the viewer page has to be written from
    // there and not from the rule file.
    w.Comment().Body()->SetInnerHtml("edited note");
    EXPECT_TRUE(w.ShowCommentInViewer(false));
    EXPECT_EQ(work.shownPath, core::Globals().CleanerCommTmpPage);
    EXPECT_EQ(work.shownCaption, " Book Cleaner Comments: two.bcf");
    EXPECT_NE(core::ReadWholeFile(work.shownPath).find("edited note"), std::string::npos);
}

TEST_F(CleanerWindowTest, AnOldRuleFileBecomesARuleFileOfTheFolder) {
    core::Settings().CleanerRuleFile = Path("gone.bcf");
    const std::string dat = prog / "old.dat";
    // The old format is plain text with one value on each line. The last three lines end up as the
    // flags c, - and e of the row, and the leading 4 as the scope.
    core::WriteWholeFile(dat, "4\r\n1\r\nx\r\ny\r\nTrue\r\nFalse\r\nTrue\r\n");
    CleanUpWindow w(dialogs);
    w.Open();
    dialogs.Files = {dat};
    w.ImportOldCleanUpFile();
    EXPECT_EQ(Describe(Rows(w)), "x|y|c-e;");
    EXPECT_EQ(w.GetCleanUpScope(), 4);
    ResetRuleSet();
    // The source lies outside the cleaner folder, but the result is written into it under the same
    // base name with the new extension.
    ASSERT_TRUE(LoadCleanUpFile(true, Path("old.bcf")));
    EXPECT_EQ(RuleSet().FindTexts[0], "x");
}

}  // namespace
}  // namespace cleaner
