/*
 * Checks the glyph strip: the arithmetic of scrolling and of finding a glyph by position, and the
 * views and texts drawn for a selected code. The fixture writes a one-font .fnt, loads it into the
 * global EbmFonts().Tables and hands these to the strip, which must happen before a glyph is
 * picked or highlighted. Expected pixels come from the same fixture patterns the font was built
 * from.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmGlyphStrip.h"
#include "devwriters/tests/EbmFontFixtures.h"

namespace {

using namespace ebmtest;
using devwriters::EbmFonts;
using devwriters::EbmGlyphStrip;

class EbmGlyphStripTest : public ::testing::Test {
  protected:
    void SetUp() override { devwriters::ResetEbmFonts(); }
    void TearDown() override { devwriters::ResetEbmFonts(); }
    void Load(const FixtureFont& f) {
        EbmFonts().ChosenFontFile = folder_ / "f.fnt";
        ASSERT_TRUE(core::WriteWholeFile(EbmFonts().ChosenFontFile, MakeFnt({{f}})));
        ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
        strip_.ShowLoadedFont(EbmFonts().Tables);
    }
    // Pixels of the strip view in a colour.
    int Count(uint32_t colour) const {
        int n = 0;
        // The comparison yields 0 or 1, which is added to the count.
        for (uint32_t p : strip_.StripView.Pixels) n += p == colour;
        return n;
    }
    core::TempProgramFolder folder_;
    EbmGlyphStrip strip_;
};

TEST_F(EbmGlyphStripTest, ScrollRangeAndFactor) {
    // The range is (strip - view + last width) * 15: (1200 - 400 + 5) * 15 = 12075. The second
    // case would give 39075, so the maximum is held at 32000 and the factor, about 1.22, makes up
    // the difference. A strip narrower than its view needs no scrolling.
    const struct {
        int stripWidth, viewWidth, lastWidth, maximum;
        float factor;
    } cases[] = {{1200, 400, 5, 12075, 1.0f},
                 {3000, 400, 5, 32000, (3000 - 400 + 5) * 15 / 32000.0f},
                 {100, 546, 0, 0, 1.0f}};
    for (const auto& c : cases) {
        const devwriters::EbmStripRange r =
            devwriters::StripScrollRange(c.stripWidth, c.viewWidth, c.lastWidth, 15);
        EXPECT_EQ(r.Maximum, c.maximum) << c.stripWidth;
        EXPECT_FLOAT_EQ(r.Factor, c.factor) << c.stripWidth;
    }
}

TEST_F(EbmGlyphStripTest, StripGeometryAndPicks) {
    // Code 0 takes code 26's width (4); codes 1..255 are 3 wide, code 2 none.
    Load(MakeFont(9, 1, [](int c) { return c == 2 ? 0 : c == 26 ? 4 : 3; }));
    const auto& x = EbmFonts().Tables.StripX;
    EXPECT_EQ(x[0], 0);
    EXPECT_EQ(x[1], 4);
    // Code 2 has no width, so codes 2 and 3 both start at 7.
    EXPECT_EQ(x[3], 7);
    // Code 0 gives 4, and of codes 1 to 255 all but code 2 count 3 pixels. The extra 1 is code 26,
    // which is 4 wide.
    EXPECT_EQ(EbmFonts().Tables.StripWidth, 4 + 254 * 3 + 1);
    // A glyph owns the positions after its left edge up to and including its right edge: 4 still
    // belongs to code 0, 4.5 to code 1. Position 8 gives code 3, since code 2 has no room of its
    // own, and a position beyond the strip gives -1.
    const struct {
        double at;
        int code;
    } picks[] = {{0, 0}, {4, 0}, {4.5, 1}, {7, 1}, {8, 3}, {1e6, -1}};
    for (const auto& p : picks) EXPECT_EQ(devwriters::GlyphAtStripX(x, p.at), p.code) << p.at;
    EXPECT_EQ(devwriters::FirstVisibleGlyph(x, 0), 0);
    EXPECT_EQ(devwriters::FirstVisibleGlyph(x, 5), 1);
    // Unlike the pick, this answers 0 beyond the end, so the result can be used as an index.
    EXPECT_EQ(devwriters::FirstVisibleGlyph(x, 1e6), 0);
    // Offset 5 is inside code 1 (from 4): the snap moves back one pixel.
    EXPECT_EQ(devwriters::SnappedScrollValue(x, 5, 75, 15, 1), 60);
}

TEST_F(EbmGlyphStripTest, HighlightViewAndTexts) {
    Load(MakeFont(12, 1, [](int c) { return c == 2 ? 0 : c == 65 ? 7 : 3; }));
    EXPECT_EQ(strip_.SelectedCode, 0);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=0");
    // The glyph is centred vertically in the strip view, so its first row is at top.
    const int top = (EbmGlyphStrip::StripViewHeight - 12) / 2;

    // One pixel to the right of the edge, because the edge itself still counts as the code before.
    strip_.SelectGlyphAtStripX(EbmFonts().Tables.StripX[65] + 1);
    EXPECT_EQ(strip_.SelectedCode, 65);
    EXPECT_EQ(strip_.SymASCIINum, "ASCII=65");
    EXPECT_EQ(strip_.SymbSize, "width=7, height=12");
    // Code 65 inverted: ink white on magenta, 7 x 12 cells; code 0 normal again.
    int ink = 0;
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 7; ++c) ink += FixtureInk(65, c, y);
    // The exact count over the whole view also shows that no other glyph is left highlighted.
    EXPECT_EQ(Count(EbmGlyphStrip::Magenta), 7 * 12 - ink);
    const int x65 = EbmFonts().Tables.StripX[65];
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 7; ++c)
            ASSERT_EQ(strip_.StripView.At(x65 + c, top + y),
                      FixtureInk(65, c, y) ? EbmGlyphStrip::Paper : EbmGlyphStrip::Magenta);
    for (int y = 0; y < 12; ++y)
        for (int c = 0; c < 3; ++c)  // code 0 shows code 26's width
            ASSERT_NE(strip_.StripView.At(c, top + y), EbmGlyphStrip::Magenta);

    // The enlarged glyph: one cell per glyph pixel.
    const int cells = EbmGlyphStrip::GlyphViewWidth / EbmGlyphStrip::CellSize;
    // The glyph is centred in the enlarged view. The sample is taken two pixels inside the cell
    // that stands for glyph pixel (1, 2).
    const int gx = (cells - 7) / 2, gy = (cells - 12) / 2, k = EbmGlyphStrip::CellSize;
    EXPECT_EQ(strip_.GlyphView.At((gx + 1) * k + 2, (gy + 2) * k + 2),
              FixtureInk(65, 1, 2) ? EbmGlyphStrip::Ink : EbmGlyphStrip::Paper);

    // A zero-width glyph draws nothing and still tells its size.
    const auto before = strip_.GlyphView.Pixels;
    strip_.HighlightGlyph(2);
    EXPECT_EQ(strip_.SymbSize, "width=0, height=12");
    for (uint32_t p : strip_.GlyphView.Pixels) ASSERT_NE(p, EbmGlyphStrip::Ink);
    EXPECT_EQ(Count(EbmGlyphStrip::Magenta), 0);
    // The old enlarged glyph must be gone, not merely left standing.
    EXPECT_NE(strip_.GlyphView.Pixels, before);
}

}  // namespace
