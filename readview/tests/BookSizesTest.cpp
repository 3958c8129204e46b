/*
 * Checks the book size presets both ways: from a name to the outer window size, and from a
 * window's state and size back to a name. The fixture builds the tables from fixed measures before
 * each test, so the expected numbers do not depend on the real screen.
 */
#include <gtest/gtest.h>

#include "readview/BookSizes.h"

namespace {

using readview::BookSizeChange;

class BookSizes : public ::testing::Test {
  protected:
    // Edges of 2, frames of 4, a caption of 18 pixels.
    void SetUp() override { readview::InitBookSizeTables({1024, 768, 2, 2, 4, 4, 18}); }
};

TEST_F(BookSizes, PresetsGiveTheWindowAroundTheBook) {
    struct Case {
        const char* Name;
        int Width, Height;
    };
    // The window adds 12 pixels each way and 18 more for the caption: a page of 160 by 160 gives
    // 172 by 190.
    for (const Case& c : {Case{"standard book", 442, 680}, Case{"Palm (160x160)", 172, 190},
                          Case{"REB 1200", 492, 670}, Case{"pocket book", 332, 530}}) {
        const BookSizeChange change = readview::BookSizeFor(c.Name);
        EXPECT_EQ(change.What, BookSizeChange::Resize) << c.Name;
        EXPECT_EQ(change.Width, c.Width) << c.Name;
        EXPECT_EQ(change.Height, c.Height) << c.Name;
    }
    EXPECT_EQ(readview::BookSizeFor("full screen").What, BookSizeChange::Maximise);
    EXPECT_EQ(readview::BookSizeFor("Standard Book").What, BookSizeChange::None);
    EXPECT_EQ(readview::BookSizeFor("letter").What, BookSizeChange::None);
}

TEST_F(BookSizes, TheWindowShowsItsPreset) {
    // Maximised wins even over a size that matches a preset.
    EXPECT_EQ(readview::BookSizeNameOf(true, 442, 680), "full screen");
    EXPECT_EQ(readview::BookSizeNameOf(false, 442, 680), "standard book");
    EXPECT_EQ(readview::BookSizeNameOf(false, 443, 680), "user");
}

}  // namespace
