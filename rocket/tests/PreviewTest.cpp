#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "platform/imaging/Imaging.h"
#include "rocket/RocketPreview.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::RocketTest;

// A loaded Rocket font: letters 5 wide, the blank 3, the hyphen 4, glyph
// cells 8 wide; the glyph of "a" has ink at its column 2, row 3.
class RocketPreviewTest : public RocketTest {
  protected:
    void SetUp() override {
        RocketTest::SetUp();
        devfonts::ResetPalmPreview();
        rocket::ResetRocketPreview();
        core::Settings().ParIndent = 2;
        LoadFont(16);
    }
    void TearDown() override {
        devfonts::ResetPalmPreview();
        rocket::ResetRocketPreview();
        RocketTest::TearDown();
    }
    static void LoadFont(int glyphHeight) {
        devfonts::RocketFontState& f = devfonts::RocketFonts();
        f.Header.Bytes[80] = static_cast<uint8_t>(glyphHeight);
        f.Header.Bytes[72] = static_cast<uint8_t>(glyphHeight);  // cell width 8
        for (int c = 32; c < 256; ++c) f.Widths[static_cast<size_t>(c)] = 5;
        f.Widths[' '] = 3;
        f.Widths['-'] = 4;
        f.Pixels = {224 * 8 + 1, glyphHeight + 1, {}};
        f.Pixels.Ink.assign(static_cast<size_t>(f.Pixels.Columns) * f.Pixels.Rows, 0);
        f.Pixels.Ink[static_cast<size_t>(3) * f.Pixels.Columns + ('a' - 32) * 8 + 2] = 1;
    }
    static rocket::RocketParagraph Layout(const std::string& text, int indent = 2) {
        core::Settings().ParIndent = indent;
        devfonts::SetPreviewSource("<DIV align=justify>" + text + "</DIV>");
        int32_t n = 1;
        return rocket::LayoutRocketParagraph(n);
    }
    static std::vector<std::string> Lines(const std::string& laidOut) {
        return core::SplitAt(laidOut, '\r');
    }
    static int Width(const std::string& line) {
        int w = 0;
        for (char c : line) w += devfonts::RocketFonts().Widths[static_cast<unsigned char>(c)];
        return w;
    }
    static std::string Repeat(const std::string& word, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += (i ? " " : "") + word;
        return out;
    }
};

TEST_F(RocketPreviewTest, ShortParagraphKeepsItsIndentAndLastLineIsNotJustified) {
    // The last line keeps the blank that closes the paragraph.
    EXPECT_EQ(Layout("ab cd").Text, "  ab cd ");
    const std::vector<std::string> lines = Lines(Layout(Repeat("ab", 60)).Text);
    ASSERT_GE(lines.size(), 2u);
    // Full lines are widened to within one blank of the line width; the
    // first one measured from the indent (2 blanks of 3 = 6).
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GT(Width(lines[i]), rocket::RocketLineWidth - 3) << i;
        EXPECT_LE(Width(lines[i]), rocket::RocketLineWidth) << i;
        EXPECT_NE(lines[i].find("  ab"), std::string::npos) << i;
    }
    EXPECT_EQ(lines.front().substr(0, 4), "  ab");
    EXPECT_EQ(lines.back().find("  "), std::string::npos);
}

TEST_F(RocketPreviewTest, LineEndingsFollowTheDeviceRules) {
    // 60 consonants (300) + blank + 2 letters = 313: one blank more would
    // not fit, so the line stays as it is.
    const std::string wide(60, 'b');
    EXPECT_EQ(Lines(Layout(wide + " bc " + Repeat("bc", 20), 0).Text).front(), wide + " bc");
    // A dialogue line keeps single blanks after its dashes.
    const std::string dialogue = Lines(Layout("- xy - zw " + wide, 0).Text).front();
    EXPECT_EQ(dialogue, "- xy" + std::string(93, ' ') + "- zw");
    // Short words and words with one vowel are never split.
    for (const char* word : {"abc", "strength"})
        for (const std::string& line : Lines(Layout(Repeat(word, 80)).Text))
            EXPECT_NE(line.back(), '-') << word << ": " << line;
    // A word broken right after its punctuation mark takes no hyphen.
    const std::vector<std::string> punct =
        Lines(Layout(Repeat("bcdfg", 10) + " ta,123456789a", 0).Text);
    ASSERT_EQ(punct.size(), 2u);
    EXPECT_EQ(punct[0].substr(punct[0].size() - 3), "ta,");
    EXPECT_EQ(punct[1], "123456789a ");
}

TEST_F(RocketPreviewTest, LongParagraphsAreCutAfter200LinesAndLoseNoLetters) {
    const std::string words = Repeat("banana tomato potato elephant", 40);
    std::string laid = Layout(words).Text;
    ASSERT_GT(std::count(laid.begin(), laid.end(), '\r'), 3);
    EXPECT_NE(laid.find("-\r"), std::string::npos);
    // A word split across lines continues with its remainder.
    std::string kept = core::ReplaceText(laid, "-\r", "");
    std::erase(kept, '\r');
    std::erase(kept, ' ');
    std::string own = words;
    std::erase(own, ' ');
    EXPECT_EQ(kept, own);
    const std::string huge = Layout(Repeat("banana tomato potato elephant", 2000)).Text;
    EXPECT_EQ(std::count(huge.begin(), huge.end(), '\r'), 200);
}

TEST_F(RocketPreviewTest, MissingGlyphsAdvanceByHalfTheGlyphHeight) {
    const std::pair<int, int> cases[] = {{8, 5}, {12, 6}, {10, 5}, {14, 7}, {20, 10}};
    for (const auto& [height, width] : cases)
        EXPECT_EQ(rocket::RocketMissingGlyphWidth(height), width) << height;
    // Words "b<tab>b" of 10 + the tab's width: how many fit on a line of
    // 314 with blanks of 3 shows the width the tab took.
    const std::pair<int, long> fits[] = {{16, 15}, {12, 16}, {8, 17}};
    for (const auto& [height, words] : fits) {
        LoadFont(height);
        const std::string first = Lines(Layout(Repeat("b\tb", 40), 0).Text).front();
        EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), words) << height;
    }
}

TEST_F(RocketPreviewTest, ParagraphChoiceSkipsEmptyOnesAndKeepsTheShownNumber) {
    devfonts::SetPreviewSource(
        "<BODY><DIV align=justify>one</DIV><DIV align=justify> &nbsp; <B></B></DIV>"
        "<DIV align=justify>three</DIV></BODY>");
    struct Case {
        int32_t asked, shown;
        bool hasPrevious, hasNext;
    };
    for (const Case& c :
         {Case{1, 1, false, true}, Case{2, 3, true, false}, Case{3, 3, true, false}}) {
        int32_t n = c.asked;
        rocket::RocketParagraph p;
        ASSERT_TRUE(rocket::UpdateRocketPreview(n, p)) << c.asked;
        EXPECT_EQ(n, c.shown);
        EXPECT_EQ(devfonts::PalmPreview().Paragraph, c.shown);
        EXPECT_EQ(p.HasPrevious, c.hasPrevious) << c.asked;
        EXPECT_EQ(p.HasNext, c.hasNext) << c.asked;
    }
    // A source without justified paragraphs changes nothing.
    devfonts::SetPreviewSource("<BODY><P>plain</P></BODY>");
    int32_t n = 1;
    rocket::RocketParagraph p;
    EXPECT_FALSE(rocket::UpdateRocketPreview(n, p));
    EXPECT_FALSE(p.HasNext || p.HasPrevious);
    EXPECT_EQ(devfonts::PalmPreview().Paragraph, 3);
    EXPECT_EQ(rocket::RocketPreview().RocketPreviewText, "  three ");
}

TEST_F(RocketPreviewTest, NoFontLoadedShowsNothing) {
    devfonts::ResetRocketFonts();
    devfonts::SetPreviewSource("<DIV align=justify>one</DIV><DIV align=justify>two</DIV>");
    int32_t n = 1;
    rocket::RocketParagraph p;
    EXPECT_FALSE(rocket::UpdateRocketPreview(n, p));
    EXPECT_FALSE(p.HasNext || p.HasPrevious);
}

TEST_F(RocketPreviewTest, DrawsGlyphInkAndTheMissingGlyphBox) {
    rocket::RocketScreenPicture picture;
    rocket::DrawRocketText("a\r\t", picture);
    EXPECT_EQ(picture.Width, rocket::RocketPictureWidth);
    EXPECT_EQ(picture.Height, 16 * 3);
    // The glyph's ink at (x + k, y + r) with x the left margin.
    EXPECT_TRUE(picture.IsInk(rocket::RocketLeftMargin + 2, 3));
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < picture.Width; ++x) inked += picture.IsInk(x, y);
    EXPECT_EQ(inked, 1);
    // The box of the tab on the second line: width 8, bottom row 14.
    const int x = rocket::RocketLeftMargin, y = 16;
    for (int row = 2; row <= 14; ++row) {
        EXPECT_TRUE(picture.IsInk(x + 1, y + row)) << row;
        EXPECT_TRUE(picture.IsInk(x + 6, y + row)) << row;
    }
    for (int column = 2; column <= 6; ++column) {
        EXPECT_TRUE(picture.IsInk(x + column, y + 2)) << column;
        EXPECT_TRUE(picture.IsInk(x + column, y + 14)) << column;
    }
    EXPECT_FALSE(picture.IsInk(x + 3, y + 5));
    EXPECT_FALSE(picture.IsInk(x + 7, y + 5));
    const uint8_t* red = &picture.Rgb[(static_cast<size_t>(y + 2) * picture.Width + x + 1) * 3];
    EXPECT_EQ(red[0], 128);
    EXPECT_EQ(red[1] + red[2], 0);
}

TEST_F(RocketPreviewTest, TheShownParagraphIsSavedAsTheScreenBitmap) {
    devfonts::SetPreviewSource("<DIV align=justify>" + Repeat("banana", 60) + "</DIV>");
    int32_t n = 1;
    rocket::RocketParagraph p;
    ASSERT_TRUE(rocket::UpdateRocketPreview(n, p));
    const rocket::RocketPreviewState& s = rocket::RocketPreview();
    const int lines =
        static_cast<int>(std::count(s.RocketPreviewText.begin(), s.RocketPreviewText.end(), '\r')) +
        1;
    EXPECT_EQ(s.RocketPreviewHeight, 16 * (lines + 1));
    EXPECT_EQ(s.RocketPreviewPageHeight, 197 / 16 * 16);
    imaging::Picture saved;
    ASSERT_TRUE(saved.LoadBitmap(core::ToFsPath(core::Globals().RocketScreenBitmap)));
    EXPECT_EQ(saved.PictureWidth(), rocket::RocketPictureWidth);
    EXPECT_EQ(saved.PictureHeight(), s.RocketPreviewHeight);
    EXPECT_EQ(saved.PixelColor(rocket::RocketLeftMargin + 6 + 5 + 2, 3), (imaging::Rgb{0, 0, 0}));
}

TEST_F(RocketPreviewTest, ScrollScalesPast32000TwipsAndStopsForShortParagraphs) {
    struct Case {
        int height, glyph;
        bool enabled;
        int maximum;
        double scale;
        int small, large;
    };
    const Case cases[] = {
        {100, 16, false, 0, 1, 0, 0},
        {197, 16, true, 0, 1, 240, 2880},
        {197 + 2000, 16, true, 30000, 1, 240, 2880},
        {197 + 4000, 16, true, 32000, 60000.0 / 32000, 128, 1536},
    };
    for (const Case& c : cases) {
        const rocket::RocketPreviewScroll s = rocket::SetRocketPreviewScroll(c.height, c.glyph, 15);
        EXPECT_EQ(s.Enabled, c.enabled) << c.height;
        EXPECT_EQ(s.Maximum, c.maximum) << c.height;
        EXPECT_DOUBLE_EQ(s.Scale, c.scale) << c.height;
        EXPECT_EQ(s.SmallChange, c.small) << c.height;
        EXPECT_EQ(s.LargeChange, c.large) << c.height;
    }
    EXPECT_EQ(devfonts::StripOffset(32000, 15, 60000.0 / 32000), 4000);
}

}  // namespace
