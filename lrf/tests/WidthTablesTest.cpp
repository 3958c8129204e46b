/*
 * Checks which width table the layout code loads for a style, a text size, a bold depth and a code
 * page, and which blank width it ends up with. The fixture's tables carry their own size, style
 * and section, so a test reads back from the loaded widths where they came from. The usual order
 * is to change the settings, call PrepareLrsLayout, which reads the table file, and then call
 * LoadWidthTableForStyle, which works from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lrf/LayoutMetrics.h"
#include "lrf/WidthTables.h"
#include "lrf/tests/LrfFixture.h"

namespace {

using lrftest::LrfTest;

class WidthTables : public LrfTest {};

TEST_F(WidthTables, StyleSizeAndBoldDepthChooseTheTable) {
    struct Case {
        const char* style;
        float textSize;
        float headerSize;
        int boldDepth;
        int size, variant;
    };
    // Halves go to the even size: 16.5 gives 16 and 17.5 gives 18. Titles, subtitles and headers
    // take the bold table at depth 0 already, and the very simple style stays at 17 even with a
    // text size of 30.
    const Case cases[] = {
        {"paragraph", 17, 24, 0, 17, 0},    {"paragraph", 17, 24, 2, 17, 1},
        {"paragraph", 16.5f, 24, 0, 16, 0}, {"paragraph", 17.5f, 24, 0, 18, 0},
        {"title", 17, 24, 0, 17, 1},        {"subtitle", 20, 30, 0, 20, 1},
        {"header", 17, 24, 0, 24, 1},       {"header", 17, 32, 0, 32, 1},
        {"very simple", 30, 24, 0, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.textSize));
        core::Settings().LrfTextSize = c.textSize;
        core::Settings().LrfHeaderSize = c.headerSize;
        lrf::PrepareLrsLayout();
        // The depth is read when a table is loaded, so it can change without a new
        // PrepareLrsLayout.
        lrf::Lrf().LrsBoldDepth = c.boldDepth;
        lrf::LoadWidthTableForStyle(c.style);
        EXPECT_EQ(LoadedSize(), c.size);
        EXPECT_EQ(LoadedStyle(), c.variant);
        EXPECT_EQ(LoadedSection(), 0);
    }
}

TEST_F(WidthTables, BlankOfTheBodyExceptHeaderAndVerySimple) {
    // Blanks 6 at size 14, one wider per size: the header (24, bold) has 17,
    // the very simple table (17) 9.
    WriteTables({.BlankStep = 1});
    core::Settings().LrfTextSize = 14;
    lrf::PrepareLrsLayout();
    EXPECT_EQ(lrf::Lrf().LrsParagraphBlankWidth, 6);
    // The title's own bold table at size 14 has a blank of 6 + 0 + 1 = 7, so a 6 here shows that
    // the body's blank was put in its place.
    const std::pair<const char*, int> cases[] = {
        {"title", 6}, {"subtitle", 6}, {"header", 17}, {"very simple", 9}, {"paragraph", 6}};
    for (const auto& [style, blank] : cases) {
        lrf::Lrf().LrsBoldDepth = 0;
        lrf::LoadWidthTableForStyle(style);
        EXPECT_EQ(hyphen::TtfCharWidths()[32], blank) << style;
    }
    // Bold body text keeps the body blank too.
    lrf::Lrf().LrsBoldDepth = 1;
    lrf::LoadWidthTableForStyle("paragraph");
    EXPECT_EQ(LoadedStyle(), 1);
    EXPECT_EQ(hyphen::TtfCharWidths()[32], 6);
}

TEST_F(WidthTables, CodePageSectionsLieAtTheirTrueOffsets) {
    // 19 sizes x 4 styles x 257 bytes: the 1250 section begins 39064 bytes
    // in, beyond what 16 bits hold.
    const std::pair<int32_t, int> cases[] = {{1251, 0}, {1252, 1}, {1250, 2}, {65001, 0}, {866, 0}};
    for (const auto& [codePage, section] : cases) {
        SetCodePage(codePage);
        lrf::PrepareLrsLayout();
        // The offset counts from the first table, not from the start of the file. One section is
        // 19 * 4 * 257 = 19532 bytes; code pages without a section of their own use section 0.
        EXPECT_EQ(lrf::Lrf().LrsCodePageBlockOffset, section * 19 * 4 * 257) << codePage;
        lrf::LoadWidthTableForStyle("title");
        EXPECT_EQ(LoadedSection(), section) << codePage;
        EXPECT_EQ(LoadedSize(), 17) << codePage;
        EXPECT_EQ(LoadedStyle(), 1) << codePage;
    }
}

TEST_F(WidthTables, StyleChangesReadNothingFromDisk) {
    lrf::PrepareLrsLayout();
    // Taken after PrepareLrsLayout, so that its own reading does not count.
    int32_t reads = lrf::Lrf().WidthTableFileReads;
    for (int i = 0; i < 50; ++i) {
        lrf::Lrf().LrsBoldDepth = i % 2;
        lrf::LoadWidthTableForStyle("paragraph");
        lrf::LoadWidthTableForStyle("header");
        EXPECT_EQ(LoadedSize(), 24);
    }
    EXPECT_EQ(lrf::Lrf().WidthTableFileReads, reads);
    // A misspelled style gets the file's first 257 bytes, also from memory.
    lrf::LoadWidthTableForStyle("Paragraph");
    // Position 0 is the file header and not a table. Its first byte is the low byte of the last
    // size index, 32 - 14 = 18.
    EXPECT_EQ(lrf::Lrf().LrsLoadedTablePosition, 0);
    EXPECT_EQ(hyphen::TtfCharWidths()[0], 18);  // the highest size index
    EXPECT_EQ(lrf::Lrf().WidthTableFileReads, reads);
}

TEST_F(WidthTables, MissingOrDamagedFileLeavesZeroWidths) {
    std::filesystem::remove(VarnelTablePath());
    lrf::PrepareLrsLayout();
    lrf::LoadWidthTableForStyle("paragraph");
    // In a loaded table 'A' holds the size, 14 or more, so 0 means that none was loaded.
    EXPECT_EQ(hyphen::TtfCharWidths()['A'], 0);

    // The fields up to the family name take 15 bytes and the smallest size 4 more, so 20 bytes end
    // inside the largest size.
    std::string truncated = lrftest::SwtHeader({}).substr(0, 20);
    lrf::WidthTableRecord header;
    // A marker value: a failed parse must leave the caller's record as it was.
    header.BlockLength = 99;
    EXPECT_FALSE(lrf::ParseWidthTableHeader(truncated, header));
    EXPECT_EQ(header.BlockLength, 99);
    EXPECT_TRUE(lrf::ParseWidthTableHeader(lrftest::SwtHeader({}), header));
    EXPECT_EQ(header.Sizes.size(), 19u);
    EXPECT_EQ(header.FontFamily, "Fixture");
}

}  // namespace
