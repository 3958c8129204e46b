#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "kyr/ListFiles.h"
#include "kyr/tests/KyrFixture.h"
#include "kyr/tests/MemoryLists.h"

namespace {

using kyrtest::KyrFixture;

using kyrtest::MemoryList;
using kyrtest::MemoryTextBox;

class ListFiles : public KyrFixture {
  protected:
    std::string path = folder / "FbTagsList.dat";
};

TEST_F(ListFiles, ReadListFile) {
    struct Case {
        std::string text;
        std::vector<std::string> entries;
    };
    // A file as short as "em" with its line break yields nothing. Lines are trimmed and blank ones
    // dropped; CRLF and the byte 01 separate entries, a lone LF does not.
    const Case cases[] = {
        {"em\r\n", {}},
        {"emph\r\n", {"emph"}},
        {"<p>\r\n <a> \r\n\r\n<b>", {"<p>", "<a>", "<b>"}},
        {"<p>\n<a>\n", {"<p>\n<a>\n"}},
        {"<p>\x01<a>\r\n", {"<p>", "<a>"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(core::WriteWholeFile(path, c.text));
        const kyr::EntryArray read = kyr::ReadListFile(path);
        EXPECT_EQ(read.Count, static_cast<int32_t>(c.entries.size())) << c.text;
        // An empty result still holds one empty string, so Count tells the number of entries, not
        // the size of Items.
        EXPECT_EQ(read.Items, c.entries.empty() ? std::vector<std::string>{""} : c.entries);
    }
    EXPECT_EQ(kyr::ReadListFile(folder / "none.dat").Count, 0);
}

TEST_F(ListFiles, DefaultsWithAnEmptyElementWriteAnEmptyLine) {
    MemoryList list;
    kyr::EntryArray entries;
    kyr::RestoreDefaultList(list, {"<a>", "", "<b>"}, entries, path);
    EXPECT_EQ(core::ReadWholeFile(path), "<a>\r\n\r\n<b>\r\n");
    // The empty default counts in the array and the file but is not shown in the list.
    EXPECT_EQ(entries.Count, 3);
    EXPECT_EQ(list.Entries, (std::vector<std::string>{"<a>", "<b>"}));
}

TEST_F(ListFiles, EditingAndSavingTheList) {
    MemoryList list;
    MemoryTextBox box;
    // Duplicates are judged with case, so "<A>" joins "<a>"; the second "<a>" and the empty text
    // are not added.
    for (const char* text : {"<a>", "<A>", "<a>", ""}) {
        box.Value = text;
        kyr::AddTextBoxToList(list, box);
    }
    EXPECT_EQ(list.Entries, (std::vector<std::string>{"<a>", "<A>"}));
    EXPECT_TRUE(box.Hidden);
    list.Add(" <b> ");
    list.Selected = {true, false, true};
    kyr::RemoveSelectedListItems(list);
    EXPECT_EQ(list.Entries, std::vector<std::string>{"<A>"});
    list.Add(" <b> ");
    kyr::EntryArray entries;
    kyr::SaveListToFile(list, entries, path);
    EXPECT_EQ(core::ReadWholeFile(path), "<A>\r\n<b>\r\n");
    // A list of blanks alone deletes the file instead of writing an empty one.
    list.Entries = {"  "};
    list.Selected = {false};
    kyr::SaveListToFile(list, entries, path);
    EXPECT_FALSE(core::FileExists(path));
    EXPECT_EQ(entries.Count, 0);
}

}  // namespace
