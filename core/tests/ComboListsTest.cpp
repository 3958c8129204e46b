/*
 * Checks how combo lists are saved to and loaded from a file, and how the editing routines change
 * entries and text, using the in-memory ListModel in place of a window. In the file a carriage
 * return ends each entry, and several of the expected results follow from that one rule.
 */
#include <gtest/gtest.h>

#include "core/ComboLists.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"

using namespace core;

namespace {

using Entries = std::vector<std::string>;

class ComboListFiles : public ::testing::Test {
  protected:
    // Declared before path, whose initializer uses it.
    TempProgramFolder dir;
    std::string path = dir / "list.dat";
};

TEST_F(ComboListFiles, SavedEntriesAreCleanedAndLoadBack) {
    ListModel list({"  a  b ", "", "c"});
    SaveComboListToFile(path, list, "normal");
    EXPECT_EQ(ReadWholeFile(path), "a b\rc\r");

    ListModel loaded({"old"}, "old");
    // Loading replaces the old entries, and the text becomes the first loaded entry; the default
    // "normal" is not used because the file has entries.
    LoadListFromFile(path, loaded, "normal");
    EXPECT_EQ(loaded.Entries(), (Entries{"a b", "c"}));
    EXPECT_EQ(loaded.Text(), "a b");
}

// A carriage return kept inside an entry would split it in two on the next load, so the line end
// becomes a single blank.
TEST_F(ComboListFiles, LineEndsInsideAnEntryAreWrittenAsBlanks) {
    ListModel list({"x\r\ny", "z"});
    SaveComboListToFile(path, list, "");
    EXPECT_EQ(ReadWholeFile(path), "x y\rz\r");
}

TEST_F(ComboListFiles, EmptyListLeavesNoFile) {
    WriteWholeFile(path, "old\r");
    ListModel list;
    SaveComboListToFile(path, list, "normal");
    EXPECT_FALSE(FileExists(path));
}

// The default is written trimmed but without a closing carriage return. The reader drops an
// unfinished last line, so the list loads empty and the text comes from the default passed to the
// load, not from the file.
TEST_F(ComboListFiles, BlankEntriesSaveTheDefaultWhichLoadsAsNoEntry) {
    ListModel list({"  ", " "});
    SaveComboListToFile(path, list, " normal ");
    EXPECT_EQ(ReadWholeFile(path), "normal");

    ListModel loaded;
    LoadListFromFile(path, loaded, "default");
    EXPECT_EQ(loaded.ListCount(), 0);
    EXPECT_EQ(loaded.Text(), "default");
}

TEST_F(ComboListFiles, ReadingRules) {
    struct Case {
        std::string content;
        Entries entries;
    } cases[] = {
        {"a\rb", {"a"}},                // the last line without CR is dropped
        {"a\r\nb\r\n", {"a", "\nb"}},   // CR LF: the line feed begins the next entry
        {"  x   y \r\r  \r", {"x y"}},  // blanks squeezed, empty pieces skipped
        {"", {}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(path, c.content);
        ListModel loaded;
        LoadListFromFile(path, loaded, "");
        EXPECT_EQ(loaded.Entries(), c.entries) << c.content;
    }
}

// Unlike a file that holds no complete entry, a missing file does not put the default into the
// text.
TEST_F(ComboListFiles, MissingFileEmptiesTheListAndKeepsTheText) {
    ListModel list({"a"}, "kept");
    LoadListFromFile(dir / "none.dat", list, "default");
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.Text(), "kept");
}

// Texts are compared without outer blanks but with case: " x" does not match "X" and is added in
// front as "x". Adding leaves the typed text untouched, while removing sets it to the first
// remaining entry, or to nothing when the list is empty. A move on a one-entry list does nothing,
// even if the text is not listed.
TEST(ComboListEditing, AddRemoveAndMoveToTop) {
    struct Case {
        const char* name;
        void (*op)(ListControl&);
        Entries before;
        std::string text;
        Entries after;
        std::string textAfter;
    } cases[] = {
        {"add listed", AddComboTextToList, {"x"}, "  x ", {"x"}, "  x "},
        {"add other case", AddComboTextToList, {"X"}, " x", {"x", "X"}, " x"},
        {"add empty", AddComboTextToList, {"a"}, "  ", {"a"}, "  "},
        {"remove all equal", RemoveComboTextFromList, {"a", "b", " a"}, "a", {"b"}, "b"},
        {"remove last", RemoveComboTextFromList, {"a"}, "a", {}, ""},
        {"remove blank text", RemoveComboTextFromList, {"a"}, " ", {"a"}, " "},
        {"move to top", MoveComboTextToTop, {"a", "b", "c", "b"}, "b", {"b", "a", "c"}, "b"},
        {"move on one entry", MoveComboTextToTop, {"a"}, "b", {"a"}, "b"},
    };
    for (const Case& c : cases) {
        ListModel list(c.before, c.text);
        c.op(list);
        EXPECT_EQ(list.Entries(), c.after) << c.name;
        EXPECT_EQ(list.Text(), c.textAfter) << c.name;
    }
}

// Unlike MoveComboTextToTop, this keeps later duplicates: a, b, c, c becomes c, a, b, c. A text
// already on top changes nothing, and one not in the list is inserted there.
TEST(ComboListEditing, MoveTextToTopMovesOnlyTheFirstEqualEntry) {
    ListModel list({"a", "b", "c", "c"});
    MoveTextToTopOfList(" c ", list);
    EXPECT_EQ(list.Entries(), (Entries{"c", "a", "b", "c"}));
    MoveTextToTopOfList("c", list);
    EXPECT_EQ(list.Entries(), (Entries{"c", "a", "b", "c"}));
    MoveTextToTopOfList("d", list);
    EXPECT_EQ(list.Entries(), (Entries{"d", "c", "a", "b", "c"}));
    ListModel empty;
    MoveTextToTopOfList("e", empty);
    EXPECT_EQ(empty.Entries(), (Entries{"e"}));
}

TEST(ComboListEditing, ContainsTextAndFill) {
    ListModel empty;
    // A blank text counts as contained even in an empty list, whereas any other text needs an
    // equal entry.
    EXPECT_TRUE(ListContainsText(" ", empty));
    EXPECT_FALSE(ListContainsText("a", empty));
    ListModel list({" a "});
    EXPECT_TRUE(ListContainsText("a", list));
    EXPECT_FALSE(ListContainsText("A", list));

    FillComboFromArray(list, {"p", "q"}, "");
    EXPECT_EQ(list.Entries(), (Entries{"p", "q"}));
    EXPECT_EQ(list.Text(), "p");
    // A given default becomes the text even though "r" is not among the entries.
    FillComboFromArray(list, {"p", "q"}, "r");
    EXPECT_EQ(list.Text(), "r");
}

// Entry 3 moves to index 2 once entry 1 is gone, so the result shows that the selection is
// followed correctly while the list shrinks.
TEST(ComboListEditing, DeleteSelectedKeepsTheOthersInOrder) {
    ListModel list({"0", "1", "2", "3", "4"});
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    DeleteSelectedListItems(list);
    EXPECT_EQ(list.Entries(), (Entries{"0", "2", "4"}));
    EXPECT_EQ(list.SelCount(), 0);
}

}  // namespace
