/*
 * Checks the find window's logic apart from its controls: what goes into the boxes, how the window
 * is resized, and how histories are saved and loaded. Most tests hand plain values to a function
 * and compare the result. The history tests work with a temporary program folder and scripted
 * message boxes, and read back what an earlier step of the same test wrote, so their order counts.
 * The last test opens a book with the shared fixture, because its function reads the selection
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "cleaner/FindWindowLogic.h"
#include "cleaner/tests/FindTestFixture.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"

namespace cleaner {
namespace {

TEST(FindWindowLogicTest, PastedTextIsOneLineOfAtMostFiftyCharacters) {
    struct Case {
        const char* Name;
        // A text given by the caller is taken before the clipboard, which counts only when the
        // first is empty.
        std::string Given, Clipboard, Expected;
    } cases[] = {
        {"80 characters paste 50", "", std::string(80, 'q'), std::string(50, 'q')},
        {"CR LF pairs removed", "", "a\r\nb", "ab"},
        {"single CR and LF stay", "", "a\rb\nc", "a\rb\nc"},
        {"a given text wins", "xyz", "clip", "xyz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastedBoxText(c.Given, c.Clipboard), c.Expected) << c.Name;
    std::string cyrillic;  // characters, not bytes
    for (int i = 0; i < 60; ++i) cyrillic += "\xD1\x8F";
    // The letter takes two bytes in UTF-8, so 50 characters are 100 bytes; a cut at 50 bytes would
    // keep just 25 of them.
    EXPECT_EQ(PastedBoxText("", cyrillic), cyrillic.substr(0, 100));
}

// Unlike a paste, a selection that is too long is refused with a message and not cut, and one of
// blanks alone counts as none.
TEST(FindWindowLogicTest, BookSelectionGoesIntoABoxUpToFiftyCharacters) {
    EXPECT_EQ(BookSelectionForBox(std::string(50, 'w')).Text, std::string(50, 'w'));
    EXPECT_EQ(BookSelectionForBox(std::string(51, 'w')).Message,
              "too long text selected in the main window");
    EXPECT_EQ(BookSelectionForBox("   ").Message, "no text selected in the main window");
}

// Shift is how far the buttons move to stay Gap away from the right edge. At width 360 it is 360 -
// 8 - 352 = 0, and at 460 it is 100. A width of 100 is first raised to 300, which gives -60.
TEST(FindWindowLogicTest, HeightSnapsBackAndWidthKeepsItsMinimum) {
    FindWindowFitRequest r;
    r.FixedHeight = 160;
    r.MinWidth = 300;
    r.ButtonsRight = 352;
    r.Gap = 8;
    r.Width = 360;
    r.Height = 220;
    FindWindowFit fit = FitFindWindow(r);
    EXPECT_EQ(fit.Height, 160);
    EXPECT_EQ(fit.Shift, 0);
    r.Width = 460;  // 1500 twips wider
    EXPECT_EQ(FitFindWindow(r).Shift, 100);
    r.Width = 100;
    fit = FitFindWindow(r);
    EXPECT_EQ(fit.Width, 300);
    EXPECT_EQ(fit.Shift, 300 - 360);
}

TEST(FindWindowLogicTest, EachModeKeepsItsOwnPairOfHistoryFiles) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    VectorHistoryList find, replace;
    find.SetEntries({"a<b", "cat"});
    replace.SetEntries({"dog"});
    SaveHistoryLists(find, replace, false);
    VectorHistoryList regFind, regReplace;
    regFind.SetEntries({"c.t"});
    SaveHistoryLists(regFind, regReplace, true);

    EXPECT_TRUE(core::FileExists(HistoryFiles(false).Find));
    // A missing file therefore has to load as an empty list, not as an error.
    EXPECT_FALSE(core::FileExists(HistoryFiles(true).Replace));  // an empty list has no file
    VectorHistoryList loadedFind, loadedReplace;
    LoadHistoryLists(loadedFind, loadedReplace, false);
    EXPECT_EQ(loadedFind.Entries(), (std::vector<std::string>{"a<b", "cat"}));
    EXPECT_EQ(loadedReplace.Entries(), (std::vector<std::string>{"dog"}));
    // The lists still hold the plain mode's entries, so this also shows that loading replaces
    // them: "dog" has to go although there is no file to read.
    LoadHistoryLists(loadedFind, loadedReplace, true);
    EXPECT_EQ(loadedFind.Entries(), (std::vector<std::string>{"c.t"}));
    EXPECT_TRUE(loadedReplace.Entries().empty());
}

TEST(FindWindowLogicTest, HistoryFilesOfEachKindHaveTheirExtensionAndFilter) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    struct Case {
        bool Replace, RegExp;
        const char *Extension, *Filter;
    } cases[] = {
        {false, false, "hf", "find history (*.hf)|*.hf|"},
        {true, false, "hr", "replace history (*.hr)|*.hr|"},
        {false, true, "rghf", "find history (RegExp) (*.rghf)|*.rghf|"},
        {true, true, "rghr", "replace history (RegExp) (*.rghr)|*.rghr|"},
    };
    for (const Case& c : cases) {
        // Two flags side by side: replace comes first, then the mode. Swapped, they would still
        // compile and give the wrong extension.
        const HistoryFileKind kind = HistoryKind(c.Replace, c.RegExp);
        EXPECT_EQ(kind.Extension, c.Extension);
        EXPECT_EQ(kind.Filter, c.Filter);
    }
}

// "save as" takes the history's extension, asks before overwriting and says
// so when the list is empty; "load from file" replaces the list.
TEST(FindWindowLogicTest, HistorySavedAsAndLoadedFromAChosenFile) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ScriptedMsgBox boxes;
    core::SetMsgBoxHost(&boxes);
    const HistoryFileKind kind = HistoryKind(false, false);
    HistoryItems items;
    EXPECT_FALSE(SaveHistoryToChosenFile(items, kind, folder / "empty.txt"));
    EXPECT_EQ(boxes.Messages.back(), "list is empty, no sence to save");
    items.Items = {"ab", "c"};
    ASSERT_TRUE(SaveHistoryToChosenFile(items, kind, folder / "my.txt"));
    EXPECT_FALSE(core::FileExists(folder / "my.txt"));
    // Two bytes for each character, low byte first, and a CR after each entry: five characters
    // make 10 bytes. The length is given because the text has zero bytes in it and would otherwise
    // end after "a".
    EXPECT_EQ(core::ReadWholeFile(folder / "my.hf"), std::string("a\0b\0\r\0c\0\r\0", 10));

    items.Items = {"new"};
    // Answers are taken by the number of the box. The first save to my.hf met no file and asked
    // nothing, so "no" goes to the next save and "yes" to the one after.
    boxes.Answers = {{"", 0}, {"no", 0}, {"yes", 0}};  // the first box was the "empty" one
    EXPECT_FALSE(SaveHistoryToChosenFile(items, kind, folder / "my.hf"));
    EXPECT_EQ(boxes.Messages.back(),
              "File exists:\n" + core::ToFsPath(folder / "my.hf") + "\nReplace?");
    VectorHistoryList list;
    list.SetEntries({"typed"});
    ASSERT_TRUE(LoadHistoryFromFile(list, folder / "my.hf"));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"ab", "c"}));  // kept by the "no"
    EXPECT_TRUE(SaveHistoryToChosenFile(items, kind, folder / "my.hf"));
    // A file that cannot be found is reported by the result.
    EXPECT_FALSE(LoadHistoryFromFile(list, folder / "missing.hf"));
    ASSERT_TRUE(LoadHistoryFromFile(list, folder / "my.hf"));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"new"}));
    // The message box host is a local of the test and must be withdrawn before it goes.
    core::SetMsgBoxHost(nullptr);
}

class TakeSelectionTest : public FindFixture {};

// An empty result can mean two things, no selection or a block too wide for the box, and the
// selection option tells them apart. The first paragraph is [0,30), so the wide one starts at 32
// and ends at 32 + 74 = 106.
TEST_F(TakeSelectionTest, ShortSelectionIsTheFindTextAndABlockBecomesTheScope) {
    const std::string wide = "cat " + std::string(66, 'x') + " cat";
    Open("<HTML><BODY><DIV>a thirty character word here..</DIV><DIV>" + wide +
         "</DIV></BODY></HTML>");
    Select(2, 30);
    EXPECT_EQ(TakeSelectionForFind(), "thirty character word here..");
    EXPECT_FALSE(win.Opts.Selection);
    Select(0, 0);
    EXPECT_EQ(TakeSelectionForFind(), "");
    Select(32, 106);  // the paragraph wider than 500 px
    EXPECT_EQ(TakeSelectionForFind(), "");
    EXPECT_TRUE(win.Opts.Selection);
    EXPECT_EQ(FindState().SearchRange.Start(), 32);
}

}  // namespace
}  // namespace cleaner
