#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmGlyphStrip.h"
#include "devwriters/EbmStripScroll.h"
#include "devwriters/tests/EbmFontFixtures.h"

namespace {

using namespace ebmtest;
using devwriters::EbmGlyphStrip;

// A strip of 256 glyphs 5 pixels wide (1280 pixels) in a 546-pixel view at
// 15 twips a pixel: Max (1280 - 546 + 5) x 15 = 11085, factor 1.
class EbmStripScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        devwriters::ResetEbmFonts();
        devwriters::EbmFonts().ChosenFontFile = folder_ / "f.fnt";
        ASSERT_TRUE(core::WriteWholeFile(devwriters::EbmFonts().ChosenFontFile,
                                         MakeFnt({{EvenFont(12, 1, 5)}})));
        ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
        strip_.ShowLoadedFont(devwriters::EbmFonts().Tables);
        ASSERT_EQ(strip_.Scroll.Maximum, 11085);
    }
    void TearDown() override { devwriters::ResetEbmFonts(); }
    // Whether the strip view shows a highlighted glyph, and from which column.
    int HighlightColumn() const {
        for (int x = 0; x < EbmGlyphStrip::StripViewWidth; ++x)
            for (int y = 0; y < EbmGlyphStrip::StripViewHeight; ++y)
                if (strip_.StripView.At(x, y) == EbmGlyphStrip::Magenta) return x;
        return -1;
    }
    core::TempProgramFolder folder_;
    EbmGlyphStrip strip_;
    devwriters::EbmStripScroller scroller_{strip_};
};

TEST_F(EbmStripScrollTest, ArrowsStepOneGlyph) {
    scroller_.ArrowClicked(-1);  // code 0 at the strip's start: nothing
    EXPECT_EQ(strip_.Scroll.Value, 0);
    EXPECT_EQ(strip_.SelectedCode, 0);

    scroller_.ArrowClicked(+1);
    EXPECT_EQ(strip_.SelectedCode, 1);
    EXPECT_EQ(strip_.Scroll.Value, 75);
    EXPECT_FLOAT_EQ(strip_.ScrollOffset, 5);
    EXPECT_EQ(HighlightColumn(), 0);  // its glyph at the left edge
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=1");

    scroller_.ArrowClicked(-1);
    EXPECT_EQ(strip_.SelectedCode, 0);
    EXPECT_EQ(strip_.Scroll.Value, 0);

    // Near the end the strip goes as far as Max - 1.
    strip_.SelectedCode = 250;
    scroller_.ArrowClicked(+1);
    EXPECT_EQ(strip_.SelectedCode, 251);
    EXPECT_EQ(strip_.Scroll.Value, 11084);
    strip_.SelectedCode = 255;
    scroller_.ArrowClicked(+1);
    EXPECT_EQ(strip_.SelectedCode, 255);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=251");  // nothing further picked
}

TEST_F(EbmStripScrollTest, PageClicksMoveHalfAViewAndLineUpAGlyph) {
    scroller_.ArrowClicked(+1);  // Value 75
    scroller_.PageClicked(+1);
    // 78 + 273 x 15 = 4173 (offset 278.2) snaps back to glyph 55 at 275.
    EXPECT_EQ(strip_.Scroll.Value, 4125);
    EXPECT_FLOAT_EQ(strip_.ScrollOffset, 275);
    EXPECT_EQ(HighlightColumn(), 0);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=55");
    EXPECT_EQ(strip_.SelectedCode, -1);
    scroller_.ArrowClicked(+1);  // the glyph after the one at the edge
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=56");

    for (int i = 0; i < 5; ++i) scroller_.PageClicked(+1);
    EXPECT_LE(strip_.Scroll.Value, strip_.Scroll.Maximum);
    scroller_.PageClicked(-1);
    EXPECT_LT(strip_.Scroll.Value, strip_.Scroll.Maximum);
    EXPECT_EQ(HighlightColumn(), 0);
}

TEST_F(EbmStripScrollTest, DragShowsNoHighlightAndReleaseSnaps) {
    scroller_.BoxDragged(3010);  // offset 200.67: inside glyph 40
    EXPECT_EQ(HighlightColumn(), -1);
    EXPECT_FALSE(scroller_.Retaining);
    EXPECT_EQ(strip_.SelectedCode, -1);
    scroller_.BoxReleased();
    EXPECT_TRUE(scroller_.Retaining);
    EXPECT_FLOAT_EQ(strip_.ScrollOffset, 200);
    EXPECT_EQ(HighlightColumn(), 0);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=40");

    scroller_.MouseDown(12);  // the third visible glyph
    EXPECT_EQ(strip_.SelectedCode, 42);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=42");
}

}  // namespace
