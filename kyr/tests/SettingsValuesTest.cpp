/*
 * Checks how settings pass between the shared record and the controls that show them, and how the
 * colour cells are laid out, hit and filled from a file. The tests work on the one kyr::Kyr()
 * record, which the fixture prepares before each of them. A settings test fills a SettingsControls
 * from the record, has it taken back and then reads the record. The colour tests turn twips into
 * pixel rectangles and load a table from the fixture's folder.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "kyr/SettingsValues.h"
#include "kyr/tests/KyrFixture.h"

namespace {

class SettingsValues : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
    }
};

// What "done" takes from the controls.
TEST_F(SettingsValues, TakenValues) {
    kyr::KyrSettings& s = kyr::Kyr().Settings;
    struct Case {
        std::string OutputStyle, OutputEncoding, InputEncoding, NodeShift;
        std::string Style, Encoding, Input;
        int16_t Shift;
    };
    const Case cases[] = {
        {"Tags Tree", "utf-8", "koi8", "7", "tags tree", "utf-8", "koi8", 7},
        {"compact", "utf-16", "unicode", "abc", "compact", "original", "unicode", 7},
        {"line ends", "original", "original", "40000", "line ends", "original", "original", 7},
        {"line ends", "original", "original", "9px", "line ends", "original", "original", 7},
        {"line ends", "original", "original", " 3 ", "line ends", "original", "original", 3},
    };
    // The record is not reset between the cases, so their order matters. "abc", "40000" (above the
    // int16_t limit of 32767) and "9px" are refused and leave the 7 of the first case, while " 3 "
    // is read as 3. A refused output encoding is not kept that way: "utf-16" gives "original", not
    // the earlier "utf-8".
    for (const Case& c : cases) {
        kyr::SettingsControls v = kyr::ControlsOfSettings(s);
        v.OutputStyle = c.OutputStyle;
        v.OutputEncoding = c.OutputEncoding;
        v.InputEncoding = c.InputEncoding;
        v.NodeShift = c.NodeShift;
        v.Sounds = true;
        kyr::TakeSettingsFromControls(v);
        EXPECT_EQ(s.OutputStyle, c.Style) << c.OutputStyle;
        EXPECT_EQ(s.OutputEncoding, c.Encoding) << c.OutputEncoding;
        EXPECT_EQ(s.InputEncoding, c.Input);
        EXPECT_EQ(s.NodeShift, c.Shift) << c.NodeShift;
        EXPECT_EQ(s.Sounds, 1);
    }
}

TEST_F(SettingsValues, DefaultsIncludeTheValidationMode) {
    kyr::KyrSettings& s = kyr::Kyr().Settings;
    s.ValidationMode = "namespace";
    s.ViewFontSize = "24pt";
    s.LastFile = "C:\\books\\a.fb2";
    // LastFile is no preference and must survive the reset.
    kyr::SetDefaultSettings();
    EXPECT_EQ(s.ValidationMode, "schema");
    EXPECT_EQ(s.ViewFontSize, kyr::DefaultKyrSettings().ViewFontSize);
    EXPECT_EQ(s.LastFile, "C:\\books\\a.fb2");
    // Shown and taken back unchanged.
    const kyr::KyrSettings before = s;
    kyr::TakeSettingsFromControls(kyr::ControlsOfSettings(s));
    EXPECT_EQ(s, before);
}

}  // namespace

namespace {

// At 15 twips per pixel with a 315-twip list at the top: the cells as laid
// out, and the clicks on an outline or in a gap hit nothing.
TEST_F(SettingsValues, ColourGrid) {
    kyr::Kyr().TwipsPerPixelX = kyr::Kyr().TwipsPerPixelY = 15;
    const std::vector<kyr::CellRect> cells = kyr::ColourCellRects(0, 315);
    // Entry 0 stands for no cell, which is also what a miss returns, so 12 columns by 17 rows need
    // 205 entries. The list's 315 twips are 21 pixels and the first row starts at 25. The step is
    // 14 pixels both ways: 2 + 11 * 14 = 156 and 25 + 16 * 14 = 249.
    ASSERT_EQ(cells.size(), 205u);
    EXPECT_EQ(cells[1], (kyr::CellRect{2, 25, 14, 37}));
    EXPECT_EQ(cells[12], (kyr::CellRect{156, 25, 168, 37}));
    EXPECT_EQ(cells[13].Left, 2);
    EXPECT_EQ(cells[13].Top, 39);
    EXPECT_EQ(cells[204], (kyr::CellRect{156, 249, 168, 261}));
    EXPECT_EQ(kyr::HitColourCell(cells, 2, 30), 0);
    EXPECT_EQ(kyr::HitColourCell(cells, 8, 25), 0);
    EXPECT_EQ(kyr::HitColourCell(cells, 13.9, 30), 1);
    EXPECT_EQ(kyr::HitColourCell(cells, 14.5, 30), 0);  // the gap
}

TEST_F(SettingsValues, ColourTableFile) {
    const std::string path = folder.Path() + "\\ColorTable.dat";
    const std::vector<std::string> first = kyr::LoadKyrColourTable(path);
    EXPECT_TRUE(core::FileExists(path));
    EXPECT_EQ(first[1], "#000000");
    EXPECT_FALSE(first[204].empty());
    // A short file leaves the cells without a line empty.
    core::WriteWholeFile(path, "#112233\r\n#445566\r\n");
    // Line n of the file fills entry n, counted from 1.
    const std::vector<std::string> shortTable = kyr::LoadKyrColourTable(path);
    EXPECT_EQ(shortTable[2], "#445566");
    EXPECT_EQ(shortTable[3], "");
    EXPECT_EQ(shortTable[204], "");
}

}  // namespace
