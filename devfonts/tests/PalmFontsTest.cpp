/*
 * Checks how Palm font files are read for widths and pixels, and how record and resource databases
 * are split into font files. The tests write byte strings to a temporary folder, call the loaders
 * or splitters, and read the results from the shared device font state and the work folder.
 * Malformed input has to end in zero widths, a failed load or an empty list. The fixture resets
 * the shared state before and after a test, since the loaders write into tables that outlive it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/tests/FontFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace devfontstest;

class PalmFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        devfonts::ResetDeviceFonts();
    }
    void TearDown() override {
        devfonts::ResetDeviceFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        // EXPECT is used since the ASSERT macros return without a value and so cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    static std::vector<std::string> WorkFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(core::ToFsPath(devfonts::FontWorkFolder())))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Returns the live table, not a copy. It has 257 entries because the missing symbol sits at
    // last code + 1, which is 256 for a font ending at 255.
    static const std::array<uint8_t, 257>& Widths() {
        return devfonts::DeviceFonts().GlyphWidthTable;
    }
    core::TempProgramFolder folder_;
};

TEST_F(PalmFontsTest, WidthsOfTheSelectedFontEqualThoseOfTheViewer) {
    core::Settings().PalmFont = Write("a.pft", TextFont());
    devfonts::LoadSelectedPalmFontWidths();
    // Copied on purpose: the bitmap load below fills the same table, and a reference would compare
    // it with itself.
    const std::array<uint8_t, 257> selected = Widths();
    EXPECT_EQ(selected['A'], 5);
    EXPECT_EQ(selected[31], 0);
    EXPECT_EQ(selected[256], 7);  // the missing symbol of a font ending at 255
    int w = 0, h = 0, b = 0;
    devfonts::ReadPalmFontHeader(core::Settings().PalmFont);
    ASSERT_TRUE(devfonts::LoadPalmFontBitmap(core::Settings().PalmFont, w, h, b));
    EXPECT_EQ(Widths(), selected);
    EXPECT_EQ(h, 10);
    // The strip is 224*5+7 = 1127 pixels, rounded up to 71 words or 1136 pixels a row. Ten rows of
    // one bit per pixel make 1420 bytes.
    EXPECT_EQ(b, w * h / 8);
    // The entry after a code is where its glyph ends: 34 glyphs of 5 pixels up to and including
    // 'A' give 170.
    EXPECT_EQ(devfonts::DeviceFonts().GlyphLocationTable['A' + 1], ('A' - 32 + 1) * 5);
    EXPECT_TRUE(devfonts::DeviceFonts().Pixels.At(0, 0));   // 0x81: the first and
    EXPECT_FALSE(devfonts::DeviceFonts().Pixels.At(1, 0));  // the last bit of a byte
    EXPECT_TRUE(devfonts::DeviceFonts().Pixels.At(7, 0));
}

TEST_F(PalmFontsTest, FirstCodeZeroAndWidthsModulo256) {
    // With the leading 0 the locations are 0, 3, 259 and 260, so the widths are 3, 256 and 1. A
    // width is kept in one byte, which turns 256 into 0. Forty words a row give 640 pixels, enough
    // for these locations.
    core::Settings().PalmFont = Write("z.pft", PalmFont(0, 1, 2, 40, {3, 259, 260}));
    devfonts::LoadSelectedPalmFontWidths();
    EXPECT_EQ(Widths()[0], 3);
    EXPECT_EQ(Widths()[1], 0);  // 256 apart
    EXPECT_EQ(Widths()[2], 1);
    core::Settings().PalmFont = folder_ / "missing.pft";
    devfonts::LoadSelectedPalmFontWidths();
    EXPECT_EQ(Widths()[0], 3);  // left as it was
}

TEST_F(PalmFontsTest, DatabasesAreSplitIntoTheFontsTheyHold) {
    // A record database: the font ending at 254 stays out at the minimum 255.
    devfonts::ExtractFontsFromPdb(Write("a.pdb", Pdb({TextFont(), TextFont(254), TextFont()})));
    // The refused middle font leaves no gap in the numbering: the third record becomes font1.
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"font0.pft", "font1.pft"}));
    // A resource database: the icon's bytes stay with the font before it; the
    // last font runs to the end of the file. The first split's files go.
    const std::string icon = "ICONDATA";
    devfonts::ExtractFontsFromPrc(
        Write("a.prc", Prc({{"font", TextFont()}, {"tAIB", icon}, {"nFNT", TextFont()}})));
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"font0.pft", "font1.pft"}));
    EXPECT_EQ(core::ReadWholeFile(devfonts::DeviceFonts().ExtractedFonts[0]), TextFont() + icon);
    EXPECT_EQ(core::ReadWholeFile(devfonts::DeviceFonts().ExtractedFonts[1]), TextFont());
    // A single font file keeps its own name and is not held to the minimum symbol count, so a font
    // ending at 100 is taken. The files of the split before it are cleared.
    devfonts::TakeSingleFontFile(Write("short.pft", TextFont(100)));
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"short.pft"});
}

TEST_F(PalmFontsTest, ADatabaseOverSixtyFourKilobytes) {
    const std::string padding(70 * 1024, 'x');
    // The second record starts at 78+16+71680 = 71774. Cut to 16 bits that would be 6238, inside
    // the padding, so the font is found only if offsets are kept in full.
    devfonts::ExtractFontsFromPdb(Write("big.pdb", Pdb({padding, TextFont()})));
    ASSERT_EQ(devfonts::DeviceFonts().ExtractedFonts.size(), 1u);
    EXPECT_EQ(core::ReadWholeFile(devfonts::DeviceFonts().ExtractedFonts[0]), TextFont());
}

TEST_F(PalmFontsTest, HostileFilesGiveNoFont) {
    std::string countBeyond = Pdb({TextFont()});
    // The high byte of the big-endian record count: 1 becomes 0x7F01, or 32513 entries.
    countBeyond[76] = 0x7F;
    std::string pastTheEnd = Pdb({TextFont(), TextFont()});
    pastTheEnd[78 + 8] = 0x7F;  // the second record starts far past the end
    std::string falling = Pdb({TextFont(), TextFont()});
    falling[78 + 8 + 3] = 0;  // the second record starts before the first
    std::string longStrip = TextFont();
    // Bytes 24 and 25 are the words per row and bytes 14 and 15 the height. Both become 255, so
    // the header claims 255*2*255 = 130050 bytes of strip in a file of 1898.
    longStrip[25] = static_cast<char>(0xFF);
    longStrip[15] = static_cast<char>(0xFF);
    std::vector<uint32_t> down = EvenLocations(300 - 32 + 1, 5);
    // The locations now run 50, 60, 55, 65. They still fit the strip of 1600 pixels used below, so
    // the order is the one thing wrong with them.
    std::swap(down[10], down[11]);
    const std::pair<const char*, std::string> databases[] = {
        {"a count beyond the file", countBeyond},
        {"an offset past the end", pastTheEnd},
        {"falling offsets", falling},
        {"a strip longer than the file", Pdb({longStrip})},
        {"falling locations", Pdb({PalmFont(32, 255, 10, 100, down)})},
        {"ten bytes", "0123456789"},
    };
    for (const auto& [name, bytes] : databases) {
        SCOPED_TRACE(name);
        devfonts::ExtractFontsFromPdb(Write("h.pdb", bytes));
        // Up to one font is allowed because some of these databases start with a good record,
        // which may be kept.
        EXPECT_LE(devfonts::DeviceFonts().ExtractedFonts.size(), 1u);
        for (const std::string& kept : devfonts::DeviceFonts().ExtractedFonts)
            EXPECT_EQ(core::ReadWholeFile(kept), TextFont());  // only the sound first record
        // The same bytes read as 10-byte resource entries must yield no font.
        devfonts::ExtractFontsFromPrc(Write("h.prc", bytes));
        EXPECT_EQ(devfonts::DeviceFonts().ExtractedFonts.size(), 0u);
    }
    const std::pair<const char*, std::string> fonts[] = {
        {"a strip longer than the file", longStrip},
        {"falling locations", PalmFont(32, 255, 10, 100, down)},
        {"a location past the strip", PalmFont(32, 33, 1, 1, {5, 17, 18})},
        {"ten bytes", "0123456789"},
    };
    // The three entry points must agree on a bad font: no widths, no bitmap and nothing added to
    // the list. The strip of one word is 16 pixels, so locations 17 and 18 lie past it.
    for (const auto& [name, bytes] : fonts) {
        SCOPED_TRACE(name);
        core::Settings().PalmFont = Write("h.pft", bytes);
        devfonts::LoadSelectedPalmFontWidths();
        EXPECT_EQ(Widths(), (std::array<uint8_t, 257>{}));
        int w = 0, h = 0, b = 0;
        EXPECT_FALSE(devfonts::LoadPalmFontBitmap(core::Settings().PalmFont, w, h, b));
        devfonts::TakeSingleFontFile(core::Settings().PalmFont);
        EXPECT_EQ(devfonts::DeviceFonts().ExtractedFonts.size(), 0u);
    }
}

}  // namespace
