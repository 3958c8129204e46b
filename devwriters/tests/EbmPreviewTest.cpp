/*
 * Checks how the preview turns paragraphs of the source into lines, pages and a drawn screen. A
 * test loads a font first, because line breaks come from its glyph widths and page breaks from its
 * glyph height. The source is then laid out by GetPreviewParagraph or shown by
 * ShowFranklinPreview, and the results are read from the global EbmPreview() state. Settings,
 * globals, fonts and preview are reset around each test, since they are shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"
#include "devwriters/tests/EbmFontFixtures.h"
#include "hyphen/LetterClasses.h"

namespace {

using namespace ebmtest;
using devwriters::EbmFonts;
using devwriters::EbmPreview;

class EbmPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        // Starts without an indent, so line widths can be added up from the glyphs alone; the
        // indent test sets its own value.
        core::Settings().ParIndent = 0;
        devwriters::ResetEbmFonts();
        devwriters::ResetEbmPreview();
    }
    void TearDown() override {
        hyphen::ResetAlphabet();
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    // Letters 5 pixels wide, blank and hyphen 3.
    void Load(int size) {
        EbmFonts().ChosenFontFile = folder_ / "f.fnt";
        const FixtureFont f = MakeFont(size, 1, [](int c) { return c == ' ' || c == '-' ? 3 : 5; });
        ASSERT_TRUE(core::WriteWholeFile(EbmFonts().ChosenFontFile, MakeFnt({{f}})));
        ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
    }
    static std::string Words(int n, const std::string& word = "aaaa") {
        std::string t;
        for (int i = 0; i < n; ++i) t += (i ? " " : "") + word;
        return t;
    }
    // Lines of laid-out text end in '\r'. Text without one is returned whole, since substr then
    // takes the rest.
    static std::string FirstLine(const std::string& laidOut) {
        return laidOut.substr(0, laidOut.find('\r'));
    }
    // Tells whether a pixel row has at least one black pixel; coordinates are those of the screen,
    // not of the page text.
    static bool InkInRow(const devwriters::EbmPreviewState& s, int y) {
        for (int x = 0; x < s.Screen.Width; ++x)
            if (s.Screen.At(x, y) == 0) return true;
        return false;
    }
    core::TempProgramFolder folder_;
};

TEST_F(EbmPreviewTest, IndentCountsInTheFirstLineAndShortParagraphsStayUnjustified) {
    Load(9);
    // Eight words and "bb" measure 194: they fit 197, but not after 6 pixels of indent.
    devwriters::SetEbmPreviewSource("<DIV align=justify>" + Words(8) + " bb " + Words(8) +
                                    "</DIV><DIV align=justify>aa\r\n   bb</DIV>");
    int32_t n = 1;
    EXPECT_NE(FirstLine(devwriters::GetPreviewParagraph(n).Text).find("bb"), std::string::npos);
    core::Settings().ParIndent = 2;
    n = 1;
    const std::string indented = devwriters::GetPreviewParagraph(n).Text;
    EXPECT_EQ(indented.substr(0, 6), "  aaaa");
    EXPECT_EQ(FirstLine(indented).find("bb"), std::string::npos);
    n = 2;
    // The last line keeps the paragraph's closing blank; drawing drops it.
    EXPECT_EQ(devwriters::GetPreviewParagraph(n).Text, "  aa bb ");
}

TEST_F(EbmPreviewTest, PagesHoldTheLinesThatFitTheTextHeight) {
    // At 12 pt, 19 lines of 12 rows fill 228 pixels and a twentieth would need 240. At 9 pt a
    // glyph has 8 rows, so 28 lines fill 224 and one more would need 232.
    const struct { int size, linesPerPage; } cases[] = {{16, 14}, {12, 19}, {9, 28}};
    for (const auto& c : cases) {
        Load(c.size);
        const int h = EbmFonts().Tables.GlyphHeight;
        std::string lines = "a";
        for (int i = 1; i < c.linesPerPage; ++i) lines += "\ra";
        devwriters::DrawPreviewPages(lines);
        const devwriters::EbmPreviewState& s = EbmPreview();
        EXPECT_EQ(s.PageCount, 1) << c.size;
        EXPECT_EQ(s.PageCountText, "1 page");
        EXPECT_EQ(s.PageNumberText, "- 1 -");

        // One line more than fits must open a second page and leave the height of the first
        // unchanged.
        devwriters::DrawPreviewPages(lines + "\rb");
        EXPECT_EQ(s.PageCount, 2) << c.size;
        EXPECT_EQ(s.PageCountText, "2 pages");
        // Page arrays are indexed by page number from 1. Page 2 starts where the full lines of
        // page 1 end.
        EXPECT_EQ(s.PageTop[2], static_cast<float>(c.linesPerPage * h)) << c.size;
        EXPECT_EQ(s.PageHeight[1], static_cast<float>(c.linesPerPage * h)) << c.size;
        // Looks at the second pixel row of the line, counted from the top of the screen.
        EXPECT_TRUE(InkInRow(s, 1 + (c.linesPerPage - 1) * h));  // the last line of page 1
        devwriters::ShowPreviewPage(2);
        EXPECT_EQ(s.CurrentPage, 2);
        EXPECT_EQ(s.PageNumberText, "- 2 -");
        // The second line's row is blank, so page 1's drawing was cleared before page 2 was drawn.
        EXPECT_FALSE(InkInRow(s, 1 + h));  // page 2 holds one line
    }
}

TEST_F(EbmPreviewTest, TheTwoHundredFirstLineIsNotLaidOut) {
    Load(9);
    // Enough text for 250 lines at eight words each, well past the limit. The layout stops after
    // 200 lines, and the last one kept still has its '\r'.
    devwriters::SetEbmPreviewSource("<DIV align=justify>" + Words(8 * 250) + "</DIV>");
    int32_t n = 1;
    const std::string text = devwriters::GetPreviewParagraph(n).Text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 200);
    EXPECT_EQ(text.back(), '\r');
}

TEST_F(EbmPreviewTest, ParagraphButtonsAndSourcesWithoutParagraphs) {
    Load(9);
    devwriters::EbmPreviewState& s = EbmPreview();
    // Only the justified DIV elements used elsewhere here count as paragraphs. Without one the
    // call fails, the buttons and page numbers go off, and the screen is left white.
    devwriters::SetEbmPreviewSource("<P>no paragraph</P>");
    EXPECT_FALSE(devwriters::ShowFranklinPreview(1));
    EXPECT_FALSE(s.NextEnabled || s.PreviousEnabled || s.PageNumbersShown);
    EXPECT_TRUE(std::all_of(s.Screen.Pixels.begin(), s.Screen.Pixels.end(),
                            [](uint32_t p) { return p == 0xFFFFFF; }));

    // The second paragraph holds just a blank and a non-breaking space, which counts as empty.
    // Asking for number 2 therefore shows number 3, and Paragraph reports the one shown, not the
    // one asked for.
    devwriters::SetEbmPreviewSource(
        "<DIV align=justify>one</DIV><DIV align=justify> &nbsp;</DIV><DIV align=justify>three</DIV>"
        "<DIV align=justify>four</DIV>");
    ASSERT_TRUE(devwriters::ShowFranklinPreview(1));
    EXPECT_TRUE(s.NextEnabled && !s.PreviousEnabled);
    EXPECT_TRUE(InkInRow(s, 2));
    ASSERT_TRUE(devwriters::ShowFranklinPreview(2));  // the empty one is passed
    EXPECT_EQ(s.Paragraph, 3);
    EXPECT_TRUE(s.NextEnabled && s.PreviousEnabled);
    // On the last paragraph there is nothing ahead, so only the way back stays enabled.
    ASSERT_TRUE(devwriters::ShowFranklinPreview(4));
    EXPECT_TRUE(!s.NextEnabled && s.PreviousEnabled);

    // An element without its end: one empty page.
    devwriters::SetEbmPreviewSource("<DIV align=justify>no end");
    ASSERT_TRUE(devwriters::ShowFranklinPreview(1));
    EXPECT_EQ(s.PageCount, 1);
    EXPECT_EQ(s.PageCountText, "1 page");
    EXPECT_FALSE(InkInRow(s, 2));
}

}  // namespace
