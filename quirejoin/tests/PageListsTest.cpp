// The two lists of page images: what a drop adds, the sorted list, remove
// and clear, and that the book follows the list shown.
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "quirejoin/PageLists.h"

namespace {

using quirejoin::PageLists;
using Strings = std::vector<std::string>;

// The extension only has to contain "png" in either case, so "three.pngx" is taken, while a file
// named "png" has no extension and is not.
TEST(QuirePageLists, DropTakesPicturesWhoseExtensionHoldsPngAndThatExist) {
    core::TempProgramFolder folder;
    auto file = [&](const std::string& name) {
        const std::string path = folder / name;
        core::WriteWholeFile(path, "png");
        return path;
    };
    const std::string one = file("one.png"), two = file("two.PNG"), three = file("three.pngx");
    const std::string gone = folder / "gone.png";
    PageLists lists;
    // Only the missing picture is reported back; files with another extension are passed over
    // silently. The second "one.png" is kept, since a page may occur twice.
    EXPECT_EQ(lists.AddDropped({one, two, three, file("four.jpg"), file("png"), gone, one}),
              Strings{gone});
    EXPECT_EQ(lists.Added(), (Strings{one, two, three, one}));
    EXPECT_EQ(lists.Sorted().size(), 4u);
    EXPECT_EQ(lists.CountText(), "number of files: 4");
}

// Pictures that exist, in a folder of the test's own.
struct Pictures {
    core::TempProgramFolder folder;
    // Writes the file and returns its path, so each name used in a test is a picture that exists.
    std::string operator()(const std::string& name) {
        const std::string path = folder / name;
        core::WriteWholeFile(path, "png");
        return path;
    }
};

TEST(QuirePageLists, SortedListShowsTheSortedOrder) {
    Pictures p;
    const std::string a = p("a.png"), b = p("B.png"), c = p("c.png");
    PageLists lists;
    lists.AddDropped({c, a});
    lists.AddDropped({b});
    // "B.png" comes between the others, so case is ignored; by character codes the capital would
    // come first.
    EXPECT_EQ(lists.Shown(true), (Strings{a, b, c}));
    EXPECT_EQ(lists.Shown(false), (Strings{c, a, b}));
}

TEST(QuirePageLists, RemoveTakesTheSameTextFromTheOtherListAndClearEmptiesBoth) {
    Pictures p;
    const std::string a = p("a.png"), b = p("b.png"), c = p("c.png");
    PageLists lists;
    lists.AddDropped({c, a, b, a});
    // The sorted list is a, a, b, c, so rows 0 and 2 are one a.png and b.png. The other a.png has
    // to stay in both lists.
    lists.RemoveSelected({0, 2}, true);  // a.png and b.png of the sorted list
    EXPECT_EQ(lists.Sorted(), (Strings{a, c}));
    EXPECT_EQ(lists.Added(), (Strings{c, a}));
    EXPECT_EQ(lists.CountText(), "number of files: 2");
    // Row 0 of the unsorted list is c.png; row 7 does not exist and is ignored.
    lists.RemoveSelected({0, 7}, false);
    EXPECT_EQ(lists.Added(), (Strings{a}));
    EXPECT_EQ(lists.Sorted(), (Strings{a}));
    lists.Clear();
    EXPECT_TRUE(lists.Sorted().empty());
    EXPECT_EQ(lists.CountText(), "number of files: 0");
}

}  // namespace
