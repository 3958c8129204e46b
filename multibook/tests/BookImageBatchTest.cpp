/*
 * Checks the batch list of html0 books, whose Names and Paths are parallel lists that adding and
 * removing must keep in step, and the status texts made from its count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multibook/BookImageBatch.h"

namespace {

using multibook::BookImageBatch;

TEST(BookImageBatch, TakesHtml0BooksOnceWhateverTheirLetterCase) {
    BookImageBatch batch;
    // The .txt file is passed over without counting in the result, which tells only of repeats.
    EXPECT_EQ(batch.AddDropped({"d:\\b\\a.html0", "d:\\b\\b.txt", "d:\\b\\c.HTML0"}), 0);
    EXPECT_EQ(batch.Names, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(batch.Paths, (std::vector<std::string>{"d:\\b\\a.html0", "d:\\b\\c.HTML0"}));
    // Listed again, in another letter case too: one beep each, nothing added.
    EXPECT_EQ(batch.AddDropped({"d:\\b\\a.html0", "D:\\B\\C.html0"}), 2);
    EXPECT_EQ(batch.Count(), 2);
}

TEST(BookImageBatch, RemovingRowsKeepsNamesAndPathsPaired) {
    BookImageBatch batch;
    batch.AddDropped({"p\\1.html0", "p\\2.html0", "p\\3.html0", "p\\4.html0", "p\\5.html0"});
    // Indexes count from 0 in the list as it stood: 3 and 1 take out "4" and "2". The repeated 3
    // must not take "5" as well, and 9 is past the end.
    batch.RemoveAt({3, 1, 3, 9});
    EXPECT_EQ(batch.Names, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(batch.Paths, (std::vector<std::string>{"p\\1.html0", "p\\3.html0", "p\\5.html0"}));
    EXPECT_EQ(multibook::BatchStatusTexts("GEB1150", batch.Count(), 0, 0),
              (std::vector<std::string>{"GEB1150", "total: 3", "made: 0", "failed: 0"}));
}

}  // namespace
