#include <gtest/gtest.h>

#include <string>

#include "devfonts/PreviewLayout.h"
#include "hyphen/LetterClasses.h"

namespace {

// The last line keeps the blank the layout appends to the paragraph.
// Every letter 5 wide, the blank 3, the hyphen 4; codes above 200 are not in
// the font and take the default width 6.
devfonts::PreviewLayout Layout(int lineWidth) {
    devfonts::PreviewLayout l;
    for (int c = 0; c < 256; ++c) {
        l.Font.InFont[static_cast<size_t>(c)] = c >= 32 && c <= 200;
        l.Font.Widths[static_cast<size_t>(c)] = c > 200 ? 6 : 5;
    }
    l.Font.Widths[' '] = 3;
    l.Font.Widths['-'] = 4;
    l.Font.SpaceWidth = 3;
    l.Font.HyphenWidth = 4;
    l.LineWidth = lineWidth;
    return l;
}

std::string Lines(const std::string& text, int lineWidth, const std::string& indent = "") {
    devfonts::PreviewLayout l = Layout(lineWidth);
    l.Indent = indent;
    return devfonts::LayoutPreviewParagraph(text, l);
}

class PreviewLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { hyphen::SetHyphenationAlphabetFor("English"); }
    void TearDown() override { hyphen::ResetAlphabet(); }
};

TEST_F(PreviewLayoutTest, WordsAtTheLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string lines;
    } cases[] = {
        {"a short word moves whole", "aaaa bbbb cat", 50, "aaaa   bbbb\rcat "},
        {"a word of one vowel moves whole", "aaaa bbbb stretch", 60, "aaaa      bbbb\rstretch "},
        {"a long word splits and leaves two letters", "ab banana", 40, "ab  bana-\rna "},
        {"a doubled consonant splits between its pair", "ab summer", 35, "ab  sum-\rmer "},
        {"a word of one syllable moves whole", "ab would", 35, "ab\rwould "},
        {"a word wider than the line ends its lines", "abcdefghijklmnopqrstuvwxyz", 20,
         "ab-\rcdef\rghij\rklmn\rop-\rqrst\ruvwx\ryz "},
        {"two marks in a row: the word moves whole", "abcd ef..ghij", 45, "abcd\ref..ghij "},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.name;
}

TEST_F(PreviewLayoutTest, JustifiedLinesShareTheirBlanks) {
    const devfonts::PreviewLayout l = Layout(40);
    // 3 words of 5 and 2 blanks: width 21; 19 more is 6 blanks, 3 a blank.
    EXPECT_EQ(devfonts::JustifyPreviewLine("a b c", 21, l), "a    b    c");
    // 14 more pixels: 4 blanks over 3 runs, the first run takes the odd one.
    EXPECT_EQ(devfonts::JustifyPreviewLine("a b c d", 26, l), "a   b  c  d");
    // The blank after a dialogue dash is not widened.
    EXPECT_EQ(devfonts::JustifyPreviewLine("- a b", 24, l), "- a      b");
    EXPECT_EQ(devfonts::JustifyPreviewLine("abcdefgh", 40, l), "abcdefgh");
}

TEST_F(PreviewLayoutTest, TheIndentAndTheLineCap) {
    EXPECT_EQ(Lines("aaaa bbbb", 60, "  "), "  aaaa bbbb ");  // the last line keeps its end
    std::string many;
    for (int i = 0; i < 300; ++i) many += "word ";
    const std::string lines = Lines(many, 25);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\r'), 200);
}

}  // namespace
