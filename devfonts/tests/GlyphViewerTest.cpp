#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/GlyphViewer.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/tests/FontFixtures.h"

namespace {

using namespace devfontstest;

class GlyphViewerTest : public ::testing::Test {
  protected:
    void SetUp() override { devfonts::ResetDeviceFonts(); }
    void TearDown() override { devfonts::ResetDeviceFonts(); }
    // Codes 32 … last, glyphs `width` wide, every pixel ink.
    void Load(int last, int width) {
        std::vector<uint32_t> l = EvenLocations(last - 32 + 1, width);
        l.push_back(l.back() + 7);
        const int rowWords = static_cast<int>((l.back() + 15) / 16);
        const std::string path = folder_ / "f.pft";
        ASSERT_TRUE(core::WriteWholeFile(path, PalmFont(32, last, 10, rowWords, l, 0xFF)));
        int w = 0, h = 0, b = 0;
        ASSERT_TRUE(devfonts::LoadPalmFontBitmap(path, w, h, b));
        viewer_.ShowLoadedFont();
    }
    core::TempProgramFolder folder_;
    devfonts::GlyphViewer viewer_;
};

TEST_F(GlyphViewerTest, ClicksSelectTheGlyphUnderThePointer) {
    Load(100, 5);
    EXPECT_EQ(viewer_.CurrentGlyph, 32);
    EXPECT_EQ(viewer_.SymASCIINum, "symbol # 32");
    EXPECT_EQ(viewer_.SymbSize, "width=5, height=10");
    EXPECT_EQ(viewer_.FontChars, "first char=32, last char=100");
    viewer_.Click(10);  // the border between glyphs 33 and 34
    EXPECT_EQ(viewer_.CurrentGlyph, 33);
    EXPECT_EQ(viewer_.StripView.At(7, 11), devfonts::GlyphViewer::White);   // its ink, highlighted
    EXPECT_EQ(viewer_.StripView.At(12, 11), devfonts::GlyphViewer::Black);  // the next glyph
    viewer_.Click(69 * 5 + 7 + 1);  // right of the missing symbol, the strip's end
    EXPECT_EQ(viewer_.CurrentGlyph, 33);
    devfonts::DeviceFonts().CurrentFontKind = "Mobi";
    viewer_.Click(20);
    EXPECT_EQ(viewer_.CurrentGlyph, 33);
}

TEST_F(GlyphViewerTest, ArrowsStepAndStopAtTheEnds) {
    Load(255, 16);
    viewer_.Scroll.SetValue(viewer_.Scroll.Value - 1);  // left arrow at the first glyph
    EXPECT_EQ(viewer_.CurrentGlyph, 32);
    viewer_.Scroll.SetValue(viewer_.Scroll.Value + 1);  // right arrow
    EXPECT_EQ(viewer_.CurrentGlyph, 33);
    viewer_.Scroll.SetValue(viewer_.Scroll.Maximum);
    const int missing = devfonts::DeviceFonts().GlyphLocationTable[256];
    viewer_.Click(missing + 2 - static_cast<int>(viewer_.StripOffset));  // the missing symbol
    EXPECT_EQ(viewer_.CurrentGlyph, 256);
    viewer_.ShowNextGlyph();
    EXPECT_EQ(viewer_.CurrentGlyph, 256);
}

TEST_F(GlyphViewerTest, LongStripsScrollByAFactorAndPagesStopAtTheStart) {
    Load(255, 16);  // 224 glyphs of 16: 3591 pixels, over 32000 / 15
    EXPECT_EQ(viewer_.Scroll.Maximum, 32000);
    EXPECT_GT(viewer_.Factor, 1);
    // A page right: the strip moves half a view; the first visible glyph is current.
    viewer_.Scroll.SetValue(viewer_.Scroll.Value + 3);
    EXPECT_NEAR(viewer_.StripOffset, 273, 2);
    EXPECT_EQ(viewer_.CurrentGlyph, viewer_.FindFirstVisibleGlyph());
    EXPECT_GT(viewer_.CurrentGlyph, 32);
    // A glyph step keeps the stepped glyph current.
    const int stepped = viewer_.CurrentGlyph + 1;
    viewer_.Scroll.SetValue(viewer_.Scroll.Value + 1);
    EXPECT_EQ(viewer_.CurrentGlyph, stepped);
    // Paging left from near the start stops at 0, at the first glyph.
    viewer_.Scroll.SetValue(5);
    viewer_.Scroll.SetValue(2);
    EXPECT_EQ(viewer_.Scroll.Value, 0);
    EXPECT_EQ(viewer_.StripOffset, 0);
    EXPECT_EQ(viewer_.CurrentGlyph, 32);
}

}  // namespace
