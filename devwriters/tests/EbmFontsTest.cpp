/*
 * Checks how .fnt, .seb and .fns font files are read, loaded and saved, using files built in
 * memory by the fixtures and written to a temporary folder. The work passes through the global
 * EbmFonts() state: ChosenFontFile is set first, then the directory is read, then one font's
 * glyphs are loaded into Tables, and after that the font can be saved as .fns. Functions count
 * fonts from 1, while the Directory vector counts from 0, so font 2 is Directory[1]. Failures show
 * up as a false result together with the texts collected by the scripted message box.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/tests/EbmFontFixtures.h"

namespace {

using namespace ebmtest;
using devwriters::EbmFonts;

class EbmFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        devwriters::ResetEbmFonts();
        core::SetMsgBoxHost(&box_);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        // One test registers a callback that captures its local vector by reference, so the
        // callback must not outlive that test.
        devwriters::SetEbmInstalledFontsRebuild(nullptr);
        devwriters::ResetEbmFonts();
        core::ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // Returns what the directory read returns and loads no glyphs. The chosen file is replaced
    // even when the read then fails.
    bool Open(const std::string& name, const std::string& bytes) {
        EbmFonts().ChosenFontFile = Write(name, bytes);
        return devwriters::ReadFranklinFontDirectory(0);
    }
    // Glyph of `code` in the loaded strip equals the fixture's pattern of `as`.
    static void ExpectGlyph(int code, int as, int width, int height) {
        const devwriters::EbmFontTables& t = EbmFonts().Tables;
        // Width and height are asserted first because they bound the loops: a wrong size stops
        // here instead of comparing pixels of a neighbouring glyph.
        ASSERT_EQ(t.Widths[code], width);
        ASSERT_EQ(t.GlyphHeight, height);
        // All glyphs lie side by side in one bitmap, so column x of this glyph is strip column
        // StripX[code] + x.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(t.StripInk(t.StripX[code] + x, y), FixtureInk(as, x, y))
                    << "code " << code << " at " << x << "," << y;
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

TEST_F(EbmFontsTest, FntDirectoryEndsAtTheFirstSizeOutsideFiveToThirtyOne) {
    // The nearest sizes on either side of the accepted range. The reset inside the loop is needed
    // because a refused file leaves the directory read before in place, and its names would then
    // be listed.
    for (int size : {4, 32}) {
        devwriters::ResetEbmFonts();
        box_.Messages.clear();
        EXPECT_FALSE(Open("bad.fnt", MakeFnt({{EvenFont(size)}}))) << size;
        EXPECT_TRUE(devwriters::FillExtractedFontNames().empty());
        EXPECT_EQ(box_.Messages, std::vector<std::string>{"Cannot get the fonts"});
    }
    // Both limits, 31 and 5, are accepted. Styles 1 and 2 are named by word, another style by its
    // number.
    ASSERT_TRUE(Open("ok.fnt", MakeFnt({{EvenFont(9)}, {EvenFont(31, 2)}, {EvenFont(5, 9)}})));
    EXPECT_EQ(devwriters::FillExtractedFontNames(),
              (std::vector<std::string>{"Normal 9 pt", "Bold 31 pt", "Style 9 5 pt"}));
}

TEST_F(EbmFontsTest, SebSkipsOtherStylesAndNumbersTheKeptEntries) {
    // Kept entry 3 shares with kept entry 2 (TableRef 1), counting only kept ones.
    ASSERT_TRUE(Open("dev.seb", MakeSeb({{EvenFont(9, 1)},
                                         {EvenFont(12, 3)},
                                         {MakeFont(12, 2, [](int c) { return c % 7; })},
                                         {EvenFont(16, 3)},
                                         {EvenFont(16, 2), 1, true}})));
    EXPECT_EQ(devwriters::FillExtractedFontNames(),
              (std::vector<std::string>{"Normal 9 pt", "Bold 12 pt", "Bold 16 pt"}));
    const auto& d = EbmFonts().Directory;
    EXPECT_EQ(d[2].BitmapPos, d[1].BitmapPos);
    EXPECT_EQ(d[2].WidthTablePos, d[1].WidthTablePos);
    EXPECT_EQ(d[2].TableRef, d[1].TableRef);
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(2));
    // 65 % 7 is 2, so the glyph is two pixels wide. Widths of 0, as code 70 has here, must not
    // disturb the glyphs loaded after them.
    ExpectGlyph(65, 65, 65 % 7, 12);
    EXPECT_TRUE(box_.Messages.empty());
}

TEST_F(EbmFontsTest, SebWithoutSignatureOrFontsIsReported) {
    std::string noSignature = MakeSeb({{EvenFont(9)}});
    // Changing this one byte is enough for the signature not to be found.
    noSignature[4096] = 'X';
    // Here that byte is left alone, but the single font has size 10, which the .seb reader does
    // not take. The result is the same pair of messages.
    const std::string noFonts = MakeSeb({{EvenFont(10)}});
    for (const std::string& bytes : {noSignature, noFonts}) {
        box_.Messages.clear();
        EXPECT_FALSE(Open("dev.seb", bytes));
        EXPECT_EQ(box_.Messages, (std::vector<std::string>{
                                     "Cannot get the fonts: the font file signature not found",
                                     "Cannot get the fonts"}));
    }
}

TEST_F(EbmFontsTest, SharedEntriesTakeAnEarlierEntrysPositions) {
    // Entry 6 with TableRef 3 shares entry 4's data; with 23 entries, entry 23
    // with TableRef 22 has data of its own.
    std::vector<FixtureEntry> entries;
    // Font i is i pixels wide in every code, so a width read back tells which font's data was
    // used.
    for (int i = 1; i <= 5; ++i) entries.push_back({MakeFont(9, 1, [i](int) { return i; })});
    entries.push_back({EvenFont(9), 3, true});
    ASSERT_TRUE(Open("six.fnt", MakeFnt(entries)));
    const auto& d = EbmFonts().Directory;
    // The size is asserted before d[5] is read, since a short directory would make that access
    // undefined.
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[5].BitmapPos, d[3].BitmapPos);
    EXPECT_EQ(d[5].Code1OffsetPos, d[3].Code1OffsetPos);
    EXPECT_EQ(d[5].WidthTablePos, d[3].WidthTablePos);
    EXPECT_EQ(d[5].TableRef, 3);
    // Headers follow 28 bytes apart from entry 1's TableRef + 12: entry k
    // reads the k-th header and so finds the font k pixels wide.
    for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(k));
        EXPECT_EQ(EbmFonts().Tables.Widths[100], k);
    }
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(6));
    // Width 4 belongs to entry 4. TableRef counts from 0, so the value 3 in entry 6 means the
    // fourth entry.
    EXPECT_EQ(EbmFonts().Tables.Widths[100], 4);

    std::vector<FixtureEntry> many{{EvenFont(9, 1, 3)}};
    for (int i = 2; i <= 22; ++i) many.push_back({EvenFont(9), 0, true});
    // 22 is entry 23's own position counted from 0, so it names no earlier entry. Its own data
    // must be read, recognisable by the width 6 where entry 1 has 3.
    many.push_back({EvenFont(9, 1, 6), 22, false});
    ASSERT_TRUE(Open("many.fnt", MakeFnt(many)));
    ASSERT_EQ(EbmFonts().Directory.size(), 23u);
    EXPECT_EQ(EbmFonts().Directory[21].BitmapPos, EbmFonts().Directory[0].BitmapPos);
    EXPECT_NE(EbmFonts().Directory[22].BitmapPos, EbmFonts().Directory[0].BitmapPos);
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(23));
    ExpectGlyph(66, 66, 6, 8);
}

TEST_F(EbmFontsTest, MissingGlyphsShowCode26) {
    // A stored width of 255 marks a glyph as missing. Here code 65 is missing and code 26, which
    // stands in for it, is 9 wide.
    const FixtureFont f = MakeFont(12, 1, [](int c) { return c == 65 ? 255 : c == 26 ? 9 : 4; });
    ASSERT_TRUE(Open("f.fnt", MakeFnt({{f}})));
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
    const devwriters::EbmFontTables& t = EbmFonts().Tables;
    // The raw table keeps the 255 of the file; only Widths and Offsets carry the replacement. Code
    // 0 also takes the width of code 26, though its offset stays 0.
    EXPECT_EQ(t.RawWidths[65], 255);
    EXPECT_EQ(t.Offsets[65], t.Offsets[26]);
    EXPECT_EQ(t.Widths[0], 9);
    EXPECT_EQ(t.Offsets[0], 0);
    ExpectGlyph(65, 26, 9, 12);
}

TEST_F(EbmFontsTest, GlyphHeightReduction) {
    // The reduction depends on size and style together: at 9 pt, style 6 loses 1 row and style 4
    // loses 4, while at 10 pt style 4 loses none. At 16 pt, style 7 loses 8 and style 2 none.
    const struct {
        int size, style, reduction;
    } cases[] = {{9, 6, 1}, {12, 7, 4}, {16, 9, 5}, {10, 4, 0}, {9, 0, 1},
                 {9, 4, 4}, {12, 5, 4}, {16, 7, 8}, {12, 1, 0}, {16, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(devwriters::GetGlyphHeightReduction(c.size, c.style), c.reduction)
            << c.size << "," << c.style;
}

TEST_F(EbmFontsTest, FnsWrittenFromFntReadsBackTheSameFont) {
    // Widths run from 3 to 7, and the missing code 70 checks that its 255 survives the trip
    // through the file.
    const FixtureFont f = MakeFont(16, 2, [](int c) { return c == 70 ? 255 : 3 + c % 5; });
    ASSERT_TRUE(Open("dev.fnt", MakeFnt({{EvenFont(9)}, {f}})));
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(2));
    // A copy is needed because loading the .fns below overwrites the same Tables.
    const devwriters::EbmFontTables before = EbmFonts().Tables;
    const std::string target = folder_ / "Bold 16 pt.fns";
    ASSERT_TRUE(devwriters::SaveSelectedFontAsFns(target, 2));

    const std::string bytes = core::ReadWholeFile(target);
    // The expected length is the bitmap block less one byte, plus 789 bytes for the rest: a block
    // of 1001 bytes gives a file of 1789.
    const int32_t a = static_cast<int32_t>(before.BitmapBlock.size()) - 1;
    EXPECT_EQ(bytes.size(), static_cast<size_t>(a) + 789);
    EXPECT_EQ(bytes.substr(0, 4), "FNS ");
    // The length 8 is passed explicitly because the literal contains zero bytes, at which a plain
    // C string would end.
    EXPECT_EQ(bytes.substr(12, 8), std::string("\xFE\x01\0\0\xFF\0\0\0", 8));

    EbmFonts().ChosenFontFile = target;
    ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(0));
    ASSERT_EQ(EbmFonts().Directory.size(), 1u);
    EXPECT_EQ(EbmFonts().Directory[0].Size, 16);
    EXPECT_EQ(EbmFonts().Directory[0].Style, 2);
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
    const devwriters::EbmFontTables& after = EbmFonts().Tables;
    EXPECT_EQ(after.RawWidths, before.RawWidths);
    EXPECT_EQ(after.Widths, before.Widths);
    // Raw offsets are compared from code 1 on. Code 0 is still covered by the widths and the
    // strip, which are compared whole.
    for (int c = 1; c < 256; ++c) EXPECT_EQ(after.RawOffsets[c], before.RawOffsets[c]) << c;
    EXPECT_EQ(after.StripX, before.StripX);
    EXPECT_EQ(after.StripBitmap, before.StripBitmap);

    // Saving while an .fns is chosen copies it byte for byte.
    const std::string copy = folder_ / "copy.fns";
    ASSERT_TRUE(devwriters::SaveSelectedFontAsFns(copy, 1));
    EXPECT_EQ(core::ReadWholeFile(copy), bytes);
}

TEST_F(EbmFontsTest, BadFnsClearsTheChosenFileAndRebuildsTheInstalledList) {
    std::vector<bool> rebuilt;
    devwriters::SetEbmInstalledFontsRebuild([&](bool keep) { rebuilt.push_back(keep); });
    EXPECT_FALSE(Open("x.fns", "FNX whatever"));
    EXPECT_EQ(EbmFonts().ChosenFontFile, "");
    // The hook is called exactly once and with false.
    EXPECT_EQ(rebuilt, std::vector<bool>{false});
    EXPECT_EQ(box_.Messages, std::vector<std::string>{"Cannot get the fonts"});
}

TEST_F(EbmFontsTest, ExportFontWidthsAndStyle) {
    const FixtureFont f = MakeFont(9, 2, [](int c) { return c == 65 ? 255 : c == 26 ? 8 : 5; });
    ASSERT_TRUE(Open("dev.fnt", MakeFnt({{f}})));
    ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
    const std::string fns = folder_ / "Bold 9 pt.fns";
    ASSERT_TRUE(devwriters::SaveSelectedFontAsFns(fns, 1));
    // Clears the tables, so the widths checked at the end can come only from the export load. That
    // load finds its file through Settings().FranklinFont, not through ChosenFontFile.
    devwriters::ResetEbmFonts();

    int16_t style = 0;
    core::Settings().FranklinFont = folder_ / "gone.fns";
    EXPECT_FALSE(devwriters::LoadFranklinExportFontWidths(style));
    EXPECT_EQ(box_.Messages, std::vector<std::string>{"cannot get font"});
    core::Settings().FranklinFont = Write("other.fns", "FNT....");
    EXPECT_FALSE(devwriters::LoadFranklinExportFontWidths(style));
    EXPECT_EQ(box_.Messages.size(), 1u);  // a wrong signature is silent

    core::Settings().FranklinFont = fns;
    ASSERT_TRUE(devwriters::LoadFranklinExportFontWidths(style));
    EXPECT_EQ(style, 2);
    EXPECT_EQ(EbmFonts().ExportFontStyle, 2);
    // The replacement applies here too: the missing code 65 and code 0 both get the 8 of code 26,
    // while code 66 keeps its own 5.
    EXPECT_EQ(EbmFonts().Tables.Widths[65], 8);
    EXPECT_EQ(EbmFonts().Tables.Widths[0], 8);
    EXPECT_EQ(EbmFonts().Tables.Widths[66], 5);
}

// Files from other people's devices: every damaged one is refused, with the
// message, and the directory read before stays.
TEST_F(EbmFontsTest, HostileFontsAreRefusedAndTheStateKept) {
    const std::string good = MakeFnt({{EvenFont(9)}});
    ASSERT_TRUE(Open("one.fnt", good));  // each case below spoils this one
    ASSERT_TRUE(Open("good.fnt", MakeFnt({{EvenFont(9)}, {EvenFont(12)}})));
    // A copy of a directory with two entries. The damaged files are variants of other fonts, so a
    // directory left half replaced would differ in size or in the second entry's position.
    const auto kept = EbmFonts().Directory;
    const size_t header = 8 + 16 + 12;  // entry 1's TableRef (24) + 12

    std::string tableRefPast = good;
    // The directory starts at byte 8 with 16 bytes per entry, and TableRef is at byte 12, four
    // bytes into entry 1.
    SetLe16(tableRefPast, 12, 60000);
    std::string h0BeyondH4 = good;
    SetLe16(h0BeyondH4, header, 3000);
    std::string glyphPastBlock = good;
    // Position of the offset of code 1, computed from a 16-bit field of the header. Offsets take
    // two bytes each, so code 65 lies 2 * 64 bytes further. The casts to uint8_t keep bytes above
    // 127 from turning negative.
    const auto code1 = static_cast<size_t>(
        24 +
        (static_cast<uint8_t>(good[header + 8]) | static_cast<uint8_t>(good[header + 9]) << 8) + 2);
    SetLe16(glyphPastBlock, code1 + 2 * 64, 4000);  // code 65
    std::string oneByteBlock = good;
    SetLe16(oneByteBlock, header, static_cast<uint32_t>(code1 - 24));  // BitmapPos = Code1OffsetPos
    std::string widthsPastEnd = good;
    SetLe16(widthsPastEnd, header + 4, 65000);
    const std::string selfNaming = MakeFnt({{EvenFont(9)}, {EvenFont(9), 1, true}});
    // Entry 1 occupies bytes 8 to 23, so a cut at 20 ends in the middle of it.
    const std::string cutDirectory = good.substr(0, 20);
    const std::string cutTables = good.substr(0, good.size() - 100);
    std::string fnsHugeA = "FNS ";
    fnsHugeA += std::string(16, '\0');
    SetLe16(fnsHugeA, 4, 9);
    SetLe16(fnsHugeA, 6, 1);
    // A length close to the largest int32_t: adding the 789 bytes around it in 32 bits would
    // overflow, so a plain end-of-data comparison could be fooled.
    SetLe32(fnsHugeA, 8, 0x7FFFFFF0);
    std::string fnsNegativeA = fnsHugeA;
    // Read as a signed 32-bit number this is -16.
    SetLe32(fnsNegativeA, 8, 0xFFFFFFF0);
    std::string fnsTall = fnsHugeA + std::string(2000, '\0');
    // The length is now a plausible 100 and the 2020 bytes are enough for it, so the size of 30000
    // is the one thing left to refuse.
    SetLe32(fnsTall, 8, 100);
    SetLe16(fnsTall, 4, 30000);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"tableref.fnt", tableRefPast}, {"h0.fnt", h0BeyondH4},
                 {"glyph.fnt", glyphPastBlock},  {"block.fnt", oneByteBlock},
                 {"widths.fnt", widthsPastEnd},  {"self.fnt", selfNaming},
                 {"cutdir.fnt", cutDirectory},   {"cuttables.fnt", cutTables},
                 {"hugea.fns", fnsHugeA},        {"negativea.fns", fnsNegativeA},
                 {"tall.fns", fnsTall},          {"self.seb", MakeSeb({{EvenFont(9), 0, true}})}};
    for (const auto& c : cases) {
        box_.Messages.clear();
        EXPECT_FALSE(Open(c.name, c.bytes)) << c.name;
        EXPECT_FALSE(box_.Messages.empty()) << c.name;
        // Only the last message is compared, because a .seb can report its signature before the
        // general text.
        EXPECT_EQ(box_.Messages.back(), "Cannot get the fonts") << c.name;
        ASSERT_EQ(EbmFonts().Directory.size(), kept.size()) << c.name;
        EXPECT_EQ(EbmFonts().Directory[1].BitmapPos, kept[1].BitmapPos) << c.name;
    }
}

}  // namespace
