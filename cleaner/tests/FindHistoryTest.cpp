/*
 * The tests follow the find history from the list the user sees, through the stored items, to its
 * file and back. Additions work on the list; reading the list escapes its entries into items, and
 * filling it turns them back. The limit of forty applies when an entry is added, not when a file
 * is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/FindHistory.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"

namespace cleaner {
namespace {

using Entries = std::vector<std::string>;

TEST(FindHistoryTest, AddingKeepsNewestFirstUniqueAndAtMostForty) {
    struct Case {
        const char* Name;
        Entries Before;
        std::string Text;
        Entries After;
    };
    Entries forty, fortyAfter = {"new"};
    // Entries e0 to e39 are newest first, so adding "new" must drop e39 and keep e0 to e38 behind
    // it.
    for (int i = 0; i < 40; ++i) forty.push_back("e" + std::to_string(i));
    fortyAfter.insert(fortyAfter.end(), forty.begin(), forty.end() - 1);
    const std::vector<Case> cases = {
        {"equal entry moves up", {"x", "abc", "y"}, "abc", {"abc", "x", "y"}},
        {"case-sensitive", {"abc", "x", "y"}, "ABC", {"ABC", "abc", "x", "y"}},
        {"blanks change nothing", {"x"}, "   ", {"x"}},
        {"stored untrimmed", {"x"}, " a ", {" a ", "x"}},
        {"41st pushes the oldest out", forty, "new", fortyAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        VectorHistoryList list;
        list.SetEntries(c.Before);
        // The return value is the number of entries after the addition, also when blanks changed
        // nothing.
        EXPECT_EQ(AddToHistoryList(list, c.Text), static_cast<int>(c.After.size()));
        EXPECT_EQ(list.Entries(), c.After);
    }
}

TEST(FindHistoryTest, FilesAreUtf16EntriesEndedByCr) {
    core::TempProgramFolder dir;
    const std::string path = dir / "FFC_HisFind_Uni.hf";
    VectorHistoryList list;
    list.SetEntries({"ab", "c"});
    HistoryItems items;
    ReadHistoryList(list, items);
    ASSERT_TRUE(WriteFindHistory(items, path));
    // Each character takes two bytes, low byte first, and the last entry is closed by a CR as
    // well. The length of 10 is passed because of the zero bytes.
    EXPECT_EQ(core::ReadWholeFile(path), std::string("a\0b\0\r\0c\0\r\0", 10));

    // Entities on the way out and back: "a<b" and the six characters "&nbsp;".
    list.SetEntries({"a<b", "&nbsp;"});
    ReadHistoryList(list, items);
    // The ampersand is escaped too. Otherwise the typed text "&nbsp;" would come back as a blank.
    EXPECT_EQ(items.Items, (Entries{"a&lt;b", "&amp;nbsp;"}));
    WriteFindHistory(items, path);
    HistoryItems back;
    LoadFindHistory(back, path);
    VectorHistoryList shown;
    FillHistoryList(shown, back);
    EXPECT_EQ(shown.Entries(), (Entries{"a<b", "&nbsp;"}));

    // A long file loads whole; the next addition trims it.
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += "e" + std::to_string(i) + "\r";
    std::string utf16;
    // Braces make a string of two characters, the letter and a zero byte. Parentheses would mean a
    // count and a fill character.
    for (char c : sixty) utf16 += std::string{c, '\0'};
    core::WriteWholeFile(path, utf16);
    LoadFindHistory(back, path);
    // `back` already held two entries, so exactly 60 shows that loading replaces them and does not
    // append.
    EXPECT_EQ(back.Count(), 60);
    FillHistoryList(shown, back);
    EXPECT_EQ(AddToHistoryList(shown, "x"), 40);

    // An empty history deletes its file.
    WriteFindHistory(HistoryItems{}, path);
    EXPECT_FALSE(core::FileExists(path));
    LoadFindHistory(back, path);
    // Loading from a missing file empties the items instead of leaving the 60 from before.
    EXPECT_EQ(back.Count(), 0);
}

TEST(FindHistoryTest, SaveAsTakesTheHistorysExtension) {
    HistoryItems items;
    EXPECT_EQ(HistorySaveAsTarget(items, "/x/my.txt", "hf").Message,
              "list is empty, no sence to save");
    items.Items = {"a"};
    const HistorySaveAs target = HistorySaveAsTarget(items, "/x/my.txt", "hf");
    // The typed extension is replaced by the history's own, and the message stays empty when there
    // is something to save.
    EXPECT_EQ(target.Path, "/x/my.hf");
    EXPECT_EQ(target.Message, "");
}

}  // namespace
}  // namespace cleaner
