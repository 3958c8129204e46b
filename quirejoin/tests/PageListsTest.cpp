// The two lists of page images: what a drop adds, the sorted list, remove
// and clear, and that the book follows the list shown.
#include <gtest/gtest.h>

#include "quirejoin/PageLists.h"

namespace {

using quirejoin::PageLists;
using Strings = std::vector<std::string>;

TEST(QuirePageLists, DropTakesFilesWhoseExtensionHoldsPng) {
    PageLists lists;
    lists.AddDropped({"d:\\p\\one.png", "d:\\p\\two.PNG", "d:\\p\\three.pngx", "d:\\p\\four.jpg",
                      "d:\\p\\png", "d:\\p\\one.png"});
    EXPECT_EQ(lists.Added(),
              (Strings{"d:\\p\\one.png", "d:\\p\\two.PNG", "d:\\p\\three.pngx", "d:\\p\\one.png"}));
    EXPECT_EQ(lists.Sorted().size(), 4u);
    EXPECT_EQ(lists.CountText(), "number of files: 4");
}

TEST(QuirePageLists, SortedListShowsTheSortedOrder) {
    PageLists lists;
    lists.AddDropped({"d:\\c.png", "d:\\a.png"});
    lists.AddDropped({"d:\\B.png"});
    EXPECT_EQ(lists.Shown(true), (Strings{"d:\\a.png", "d:\\B.png", "d:\\c.png"}));
    EXPECT_EQ(lists.Shown(false), (Strings{"d:\\c.png", "d:\\a.png", "d:\\B.png"}));
}

TEST(QuirePageLists, RemoveTakesTheSameTextFromTheOtherListAndClearEmptiesBoth) {
    PageLists lists;
    lists.AddDropped({"d:\\c.png", "d:\\a.png", "d:\\b.png", "d:\\a.png"});
    lists.RemoveSelected({0, 2}, true);  // a.png and b.png of the sorted list
    EXPECT_EQ(lists.Sorted(), (Strings{"d:\\a.png", "d:\\c.png"}));
    EXPECT_EQ(lists.Added(), (Strings{"d:\\c.png", "d:\\a.png"}));
    EXPECT_EQ(lists.CountText(), "number of files: 2");
    lists.RemoveSelected({0, 7}, false);
    EXPECT_EQ(lists.Added(), (Strings{"d:\\a.png"}));
    EXPECT_EQ(lists.Sorted(), (Strings{"d:\\a.png"}));
    lists.Clear();
    EXPECT_TRUE(lists.Sorted().empty());
    EXPECT_EQ(lists.CountText(), "number of files: 0");
}

}  // namespace
