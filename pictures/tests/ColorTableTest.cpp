/*
 * Checks how the colour table file is turned into 204 palette entries and how the palette grid
 * maps cells to pixels and back. The file tests put chosen bytes at the table's path inside a
 * temporary program folder, load them, then compare the entries or the bytes left on disk. The
 * grid tests need no folder: they compare rectangles and hit tests for a given origin. Entries are
 * indexed from 0 but cells are numbered from 1, with cell 0 meaning no cell.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "pictures/ColorTable.h"
#include "pictures/PaletteGrid.h"

using namespace pictures;

namespace {

class ColorTableFile : public ::testing::Test {
  protected:
    // Must stay declared before path: members are built in declaration order, so the temporary
    // folder is in place when ColorTablePath() is evaluated.
    core::TempProgramFolder dir;
    std::string path = ColorTablePath();
};

TEST_F(ColorTableFile, MissingFileGetsTheDefaultTable) {
    ASSERT_FALSE(core::FileExists(path));
    std::vector<std::string> entries = LoadColorTable(path);
    std::string text = core::ReadWholeFile(path);
    std::string expected;
    // Every line of the written file ends in CR LF, the last one included.
    for (const char* line : DefaultColorTable()) expected += std::string(line) + "\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::string(DefaultColorTable().front()), "#000000");
    EXPECT_EQ(std::string(DefaultColorTable().back()), "#4A4A4A");
    ASSERT_EQ(entries.size(), 204u);
    EXPECT_EQ(entries[0], "#000000");
    // The table's last line is #4A4A4A while the last entry is #1A1A1A, so the table holds more
    // lines than the 204 that are read.
    EXPECT_EQ(entries[203], "#1A1A1A");
    // A set drops repeats, so a size of 204 means no two entries share a code.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), 204u);
    // The near-duplicates that keep the shown cells apart.
    EXPECT_EQ(entries[3], "#FFFF01");
    EXPECT_EQ(entries[5], "#00FFFE");
    EXPECT_EQ(entries[28], "#FF00FE");
    EXPECT_EQ(entries[54], "#FF0001");
    EXPECT_EQ(entries[192], "#AAAAAB");
    EXPECT_EQ(entries[193], "#929291");
    EXPECT_EQ(entries[194], "#868685");
}

TEST_F(ColorTableFile, ExistingFilesAreNeverRewritten) {
    // What counts is that the file exists, not what it holds: even an empty one stays empty and is
    // not filled with the default table.
    for (const std::string& text :
         {std::string("#123456\r\n"), std::string("not a colour\n"), std::string()}) {
        ASSERT_TRUE(core::WriteWholeFile(path, text));
        LoadColorTable(path);
        EXPECT_EQ(core::ReadWholeFile(path), text);
    }
}

TEST_F(ColorTableFile, LongFileReadsTheFirst204Lines) {
    std::string text;
    for (int i = 1; i <= 250; ++i) text += "#" + std::to_string(100000 + i) + "\r\n";
    ASSERT_TRUE(core::WriteWholeFile(path, text));
    std::vector<std::string> entries = LoadColorTable(path);
    ASSERT_EQ(entries.size(), 204u);
    EXPECT_EQ(entries[0], "#100001");
    EXPECT_EQ(entries[203], "#100204");
}

TEST_F(ColorTableFile, ShortFileRepeatsItsLastLineCut) {
    std::string text;
    // The i % 10 keeps the codes six digits long; the tenth line becomes "#A00000", which differs
    // from the nine before it.
    for (int i = 1; i <= 10; ++i) text += "#A0000" + std::to_string(i % 10) + "\r\n";
    ASSERT_TRUE(core::WriteWholeFile(path, text));
    std::vector<std::string> entries = LoadColorTable(path);
    EXPECT_EQ(entries[0], "#A00001");
    EXPECT_EQ(entries[9], "#A00000");
    // Entries past the end take the last six characters of the last line, so the '#' is lost;
    // EntryRgb below still reads such a code.
    for (size_t n = 10; n < entries.size(); ++n) EXPECT_EQ(entries[n], "A00000") << n;
    EXPECT_EQ(EntryRgb(entries[203]).Red, 0xA0);
}

TEST_F(ColorTableFile, EmptyFileGivesEmptyEntriesDrawnBlack) {
    ASSERT_TRUE(core::WriteWholeFile(path, ""));
    std::vector<std::string> entries = LoadColorTable(path);
    for (const std::string& e : entries) {
        EXPECT_EQ(e, "");
        PaletteRgb rgb = EntryRgb(e);
        EXPECT_EQ(rgb.Red + rgb.Green + rgb.Blue, 0);
    }
}

TEST_F(ColorTableFile, LowerCaseAndBareLinesAreKeptAsWritten) {
    // The second line has neither '#' nor line end. Being six characters long, it survives the cut
    // whole when it is repeated in entries[2].
    ASSERT_TRUE(core::WriteWholeFile(path, "#ff0000\nffa500"));
    std::vector<std::string> entries = LoadColorTable(path);
    EXPECT_EQ(entries[0], "#ff0000");
    EXPECT_EQ(entries[1], "ffa500");
    EXPECT_EQ(entries[2], "ffa500");
    EXPECT_EQ(EntryRgb(entries[0]).Red, 0xFF);
    EXPECT_EQ(EntryRgb(entries[1]).Green, 0xA5);
}

TEST_F(ColorTableFile, UnwritableFolderLeavesEntriesEmpty) {
    // The parent folder does not exist, so the default table cannot be written there. The entries
    // then stay empty instead of taking the default colours, but there are still 204.
    std::vector<std::string> entries = LoadColorTable(dir / "no-such-folder/ColorTable.dat");
    ASSERT_EQ(entries.size(), 204u);
    EXPECT_EQ(entries[0], "");
    EXPECT_EQ(entries[203], "");
}

TEST(PaletteGrid, CellRectanglesAt96Dpi) {
    const GridOrigin picker{0, 23};
    struct Case {
        int32_t cell, left, top, right, bottom;
    };
    // Cells are 12 pixels square and start every 14 pixels, 12 to a row. Cell 204 is column 12 of
    // row 17: left 2 + 11 * 14 = 156, top 23 + 2 + 16 * 14 = 249.
    for (const Case& c : {Case{1, 2, 25, 14, 37}, Case{12, 156, 25, 168, 37},
                          Case{13, 2, 39, 14, 51}, Case{204, 156, 249, 168, 261}}) {
        CellRect r = PaletteCellRect(c.cell, picker);
        EXPECT_EQ(r.Left, c.left) << c.cell;
        EXPECT_EQ(r.Top, c.top) << c.cell;
        EXPECT_EQ(r.Right, c.right) << c.cell;
        EXPECT_EQ(r.Bottom, c.bottom) << c.cell;
    }
}

// A point counts only strictly inside a cell. Cell 1 spans x from 2 to 14, so 2 and 14 both miss
// while 13 hits.
TEST(PaletteGrid, StrictHitTest) {
    struct Case {
        GridOrigin origin;
        int32_t x, y, cell;
    };
    const GridOrigin picker{0, 23}, top{0, 0};
    for (const Case& c : {
             Case{picker, 8, 30, 1},
             Case{picker, 2, 30, 0},   // left outline
             Case{picker, 8, 25, 0},   // top outline
             Case{picker, 13, 36, 1},  // right - 1, bottom - 1
             Case{picker, 14, 30, 0},  // gap
             Case{picker, 15, 30, 0},  // gap
             Case{picker, 17, 30, 2},
             Case{picker, 8, 38, 0},  // gap between rows
             Case{picker, 160, 255, 204},
             Case{picker, 170, 255, 0},
             Case{top, 8, 8, 1},
             Case{top, 2, 8, 0},
             Case{top, 15, 8, 0},
             Case{top, 160, 230, 204},
         }) {
        EXPECT_EQ(PaletteHitTest(c.x, c.y, c.origin), c.cell) << c.x << "," << c.y;
    }
}

}  // namespace
