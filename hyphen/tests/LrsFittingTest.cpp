#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LrsFitting.h"
#include "hyphen/WidthTableFile.h"
#include "hyphen/tests/BlankRuns.h"

namespace {

using hyphentest::Blanks;

// The writer's two style tables: letters 10 pixels, blank and hyphen 5.
class FixtureWriter : public hyphen::LrsWriterServices {
  public:
    // Records the requested style, then fills the shared table with the same widths whatever the
    // style, so the expected blanks do not depend on which table was loaded last. The fill must
    // come first, because it overwrites the entries for blank, hyphen and control codes too.
    void LoadWidthTableForStyle(const std::string& style) override {
        Loaded.push_back(style);
        hyphen::WidthBlock& w = hyphen::TtfCharWidths();
        w.fill(10);
        w[' '] = 5;
        w['-'] = 5;
        for (int code = 0; code < 32; ++code) w[static_cast<size_t>(code)] = 0;
    }
    void ResetLrsTagStacks() override { ++Resets; }
    float LrsTitleWidthFactor() const override { return 1.0f; }

    std::vector<std::string> Loaded;
    int Resets = 0;
};

class LrsFitting : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::SetHyphenationAlphabetFor("English");
        Options.PageWidth = 103;
        // The margin counts on both sides: 103 - 2 x 10 = 83.
        Options.Margin = 10;  // fitting width 83
        Options.CreditDate = "17.12.2026";
    }
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
        hyphen::ResetTtfCharWidths();
    }
    hyphen::LrsFitting Start() { return hyphen::StartLrsFitting(Options, Writer); }

    FixtureWriter Writer;
    hyphen::LrsFitOptions Options;
};

TEST_F(LrsFitting, JustifyLine) {
    struct Case {
        const char* Name;
        bool VerySimple;
        std::string Line;
        int Width;
        int LineNumber;
        std::string Expected;
    };
    const Case cases[] = {
        // Gap 13: two blanks spread, 3 pixels left: 3 x 4.25 = 12.75.
        {"spread and Space", false, "ab cd ef", 70, 2, "ab <Space xsize=\"13\"/> cd  ef"},
        {"gap of one blank", false, "ab cd ef", 78, 2, "ab cd ef"},
        // Gap 2 is below a blank: only the Space element, 8.5 to the even 8.
        {"small gap half to even", false,
         "ab\xA0"
         "cd ef",
         81, 2, "ab <Space xsize=\"8\"/>cd ef"},
        // Very simple: the whole page of 103, gap 33.
        {"very simple: no Space element", true, "ab cd ef", 70, 2,
         "ab" + Blanks(4) + "cd" + Blanks(4) + "ef"},
        {"dialogue dash keeps one blank", false, "- ab cd", 55, 1,
         "- ab <Space xsize=\"13\"/>" + Blanks(5) + "cd"},
        {"dash on a later line widened", true, "- ab cd", 55, 2,
         "-" + Blanks(6) + "ab" + Blanks(5) + "cd"},
    };
    for (const Case& c : cases) {
        Options.VerySimple = c.VerySimple;
        const hyphen::LrsFitting f = Start();
        // The line is rewritten in place, so each case works on a copy.
        std::string line = c.Line;
        hyphen::JustifyLrsLine(f, line, c.Width, c.LineNumber);
        EXPECT_EQ(line, c.Expected) << c.Name;
    }
}

TEST_F(LrsFitting, SmallBookExactText) {
    Options.PageWidth = 420;  // fitting width 400
    Options.Hyphenate = false;
    // Four words take 4 x 80 + 3 x 5 = 335 pixels. The following "abcdefg" would make it 410 of
    // 400, so it starts a second line, which stays unjustified as the paragraph's last.
    const std::string words = "abcdefgh abcdefgh abcdefgh abcdefgh";
    const std::string book = "<HTML><H1>Title</H1><DIV>" + words +
                             " abcdefg</DIV><HR><SPAN id=subtitle><DIV align=center>Sub</DIV>"
                             "</SPAN><DIV>ab</DIV></HTML>";
    // 335 of 400: 13 blanks more over three gaps, nothing left for a Space.
    const std::string line1 =
        "abcdefgh" + Blanks(6) + "abcdefgh" + Blanks(5) + "abcdefgh" + Blanks(5) + "abcdefgh";
    // Centring turns half the spare width into blanks, rounded down: "Title" is 50 of 400, so 175
    // / 5 = 35; the first credit line is 195, so 102.5 / 5 gives 20.
    const std::string expected =
        "\r\n" + Blanks(35) + "Title<c>\r\n\r\n" + line1 + "\r\nabcdefg\r\n\r\n" + Blanks(37) +
        "\x07Sub<c>\r\n\r\nab\r\n\r\n" + Blanks(20) + "This file was created\x07<c><c>\r\n" +
        Blanks(16) + "with Foliocrafter program\x07<c><c>\r\n" + Blanks(7) +
        "foliocrafter@foliocrafter.example\x07<c><c>\r\n" + Blanks(30) + "17.12.2026\x07<c>\r\n";
    EXPECT_EQ(hyphen::HyphenateForLrs(book, Options, Writer), expected);
    EXPECT_EQ(Writer.Loaded.front(), "paragraph");
    EXPECT_EQ(Writer.Loaded.back(), "paragraph") << "the paragraph table is back after titles";
}

// Without a given date the credit line reads the program's clock, so that
// a test that fixes the clock gets the same centred line at any hour.
TEST_F(LrsFitting, CreditDateComesFromTheProgramClock) {
    // The clock outlives this test, so it is reset at the end; a failed EXPECT does not leave the
    // test early and skip that.
    core::Clock().FixedNow = core::DateTime{2026, 5, 4, 7, 8, 9};
    EXPECT_EQ(hyphen::CreditTexts("")[3], "05/04/26 07:08:09");
    EXPECT_EQ(hyphen::CreditTexts("17.12.2026")[3], "17.12.2026");
    core::ResetClock();
}

TEST_F(LrsFitting, BookWithoutParagraphsOnlyPrepared) {
    // Without a DIV nothing is fitted, yet the text is still prepared: escaped angle brackets
    // become single characters, and runs of blanks and line ends shrink to one blank.
    EXPECT_EQ(hyphen::HyphenateForLrs("<P>a &lt;b&gt;  c\r\n</P>", Options, Writer),
              " a \x8B"
              "b\x9B c ");
    EXPECT_TRUE(Writer.Loaded.empty());
}

TEST_F(LrsFitting, LinesNarrowerThanACharacterEnd) {
    // 103 - 2 x 52 = -1, so not even one letter fits. Both calls must still come to an end and
    // return the whole text on one line.
    Options.Margin = 52;  // nothing fits
    hyphen::LrsFitting f = Start();
    EXPECT_EQ(hyphen::FitLrsParagraph(f, "<DIV>ab cd</DIV>"), "ab cd\r\n");
    EXPECT_EQ(hyphen::CenterLrsParagraph(f, "ab cd", false, false), "ab cd<c>");
}

TEST_F(LrsFitting, LongCentredBlockKeepsItsText) {
    Options.VerySimple = true;
    Writer.LoadWidthTableForStyle("paragraph");
    Options.PageWidth = 83;
    hyphen::LrsFitting f = Start();
    std::string words;
    for (int i = 0; i < 300; ++i) words += "abcd ";
    const std::string centred = hyphen::CenterLrsParagraph(f, words, false, false);
    // 9.8 pixels a letter: two words a line; after 101 lines the other 98 as one.
    const std::string rest = words.substr(0, 98 * 5 - 1);
    // The rest is 98 x 5 - 1 = 489 characters. The size is asserted first, because the unsigned
    // subtraction below would wrap on a shorter result.
    ASSERT_GT(centred.size(), rest.size() + 2);
    EXPECT_EQ(centred.substr(centred.size() - rest.size() - 2), "\r\n" + rest);
}

TEST_F(LrsFitting, ParagraphFitting) {
    struct Case {
        const char* Name;
        bool Hyphenate;
        std::string Paragraph;
        std::string Expected;
    };
    // Eight letters are 80 of 83, so the long word is cut after "h". With hyphenation off, "abcd
    // abc" is 75: the gap of 8 takes one more blank, and the last 3 pixels become a Space of 13.
    const Case cases[] = {
        {"word longer than the line cut", true, "<DIV>abcdefghijkl</DIV>", "abcdefgh\r\nijkl\r\n"},
        {"entity at the line end", true, "<DIV>abc abcd &amp;xyz more</DIV>",
         "abc abcd &amp;xyz more\r\n"},
        {"without hyphenation the word moves whole", false, "<DIV>abcd abc abcdefgh</DIV>",
         "abcd <Space xsize=\"13\"/> abc\r\nabcdefgh\r\n"},
        {"blank paragraph", true, "<DIV> \xA0 </DIV>", ""},
    };
    for (const Case& c : cases) {
        Options.Hyphenate = c.Hyphenate;
        hyphen::LrsFitting f = Start();
        EXPECT_EQ(hyphen::FitLrsParagraph(f, c.Paragraph), c.Expected) << c.Name;
    }
}

}  // namespace
