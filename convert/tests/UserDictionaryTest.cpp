/*
 * Exercises the user's word list against a real file in a temporary program folder. Loading fills
 * one shared list that lookups, additions and the editor all work on. The editor changes that list
 * between Begin and either Done, which writes the file, or Cancel, which brings the words back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/UserDictionary.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"

namespace convert {
namespace {

class UserDictionaryTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    void SetUp() override {
        core::InitGlobalDefinitions();
        // The list outlives a test, so words left by an earlier one would otherwise show up in
        // this one.
        ResetUserDictionary();
    }
    static const std::string& Path() { return core::Globals().CustomDictionaryFile; }
    static void WriteFile(const std::string& text) {
        ASSERT_TRUE(core::WriteWholeFile(Path(), text));
    }
    static std::vector<std::string> Words() { return UserDictionary().Words; }
};

TEST_F(UserDictionaryTest, LoadingTrimsAndSkipsBlankLines) {
    WriteFile("  alpha \r\n\r\n   \r\nbeta\r\n\tgamma\ndelta");
    LoadUserDictionary();
    // Only spaces are trimmed, so the tab before gamma stays. A lone \n ends a line as \r\n does,
    // and the last word needs no line end.
    EXPECT_EQ(Words(), (std::vector<std::string>{"alpha", "beta", "\tgamma", "delta"}));
    // The word looked up is trimmed too.
    EXPECT_TRUE(IsInUserDictionary(" beta "));
    // Letter case counts: a word that differs only in case is not hidden.
    EXPECT_FALSE(IsInUserDictionary("Alpha"));
}

TEST_F(UserDictionaryTest, NoFileIsAnEmptyListAndTheFirstAddMakesIt) {
    LoadUserDictionary();
    EXPECT_TRUE(Words().empty());
    EXPECT_FALSE(core::FileExists(Path()));
    UserDictionaryEditor editor;
    editor.Begin();
    EXPECT_TRUE(editor.Lines().empty());
    // An empty found-word box does nothing: no file, no next word.
    EXPECT_FALSE(AddToUserDictionary(""));
    EXPECT_FALSE(core::FileExists(Path()));
    // The word is stored without its blanks, and a word already in the list is added again, which
    // gives two equal lines in the file.
    EXPECT_TRUE(AddToUserDictionary(" word "));
    EXPECT_TRUE(AddToUserDictionary("word"));
    EXPECT_EQ(core::ReadWholeFile(Path()), "word\r\nword\r\n");
}

TEST_F(UserDictionaryTest, RemovingEveryLineClearsAll) {
    WriteFile("one\r\ntwo\r\nthree\r\n");
    LoadUserDictionary();
    UserDictionaryEditor editor;
    editor.Begin();
    // An empty selection removes nothing.
    editor.Remove({});
    EXPECT_EQ(editor.Lines().size(), 3u);
    editor.Remove({1});
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"one", "three"}));
    // A removal reaches the shared list at once, before Done is called.
    EXPECT_EQ(Words(), editor.Lines());
    // The numbers are positions in the list as it now stands: after "two" has gone, 0 and 1 are
    // "one" and "three".
    editor.Remove({0, 1});
    EXPECT_TRUE(editor.Lines().empty());
    EXPECT_TRUE(Words().empty());
    // "done" writes the list.
    editor.Done();
    EXPECT_EQ(core::ReadWholeFile(Path()), "");
}

TEST_F(UserDictionaryTest, CancelKeepsTheWordsOfTheFile) {
    WriteFile("one\r\ntwo\r\nthree\r\n");
    LoadUserDictionary();
    UserDictionaryEditor editor;
    editor.Begin();
    editor.Remove({0});
    // Both kinds of edit are made before the cancel, so undoing only the last one would not be
    // enough.
    editor.ClearAll();
    editor.Cancel();
    EXPECT_TRUE(IsInUserDictionary("two"));
    // The next "add" writes the whole list, not the shortened one.
    AddToUserDictionary("four");
    EXPECT_EQ(core::ReadWholeFile(Path()), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

}  // namespace
}  // namespace convert
