#include <gtest/gtest.h>

#include <string>

#include "hyphen/LetterClasses.h"
#include "hyphen/PalmDocFitting.h"
#include "hyphen/tests/BlankRuns.h"

namespace {

using hyphentest::Blanks;

// Letters 10 pixels, blank and hyphen 5, no-break space 4; a Palm font on a
// screen of 83 fits 83 and centres within 73.
class PalmDocFitting : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::SetHyphenationAlphabetFor("English");
        Widths.fill(10);
        Widths[' '] = 5;
        Widths['-'] = 5;
        Widths[0xA0] = 4;
        Options.Widths = &Widths;
        Options.ScreenWidth = 83;
        Options.CreditDate = "17.12.2026";
    }
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
    }
    std::string Fitted(const std::string& html) {
        std::string out = html;
        EXPECT_TRUE(hyphen::HyphenateForSimplePalm(out, Options));
        return out;
    }
    // The text before the credit lines.
    std::string Body(const std::string& html) {
        std::string out = Fitted(html);
        size_t credits = out.find("This");
        if (credits == std::string::npos) return out;
        while (credits > 0 && out[credits - 1] == ' ') --credits;
        return out.substr(0, credits);
    }

    hyphen::WidthTable Widths{};
    hyphen::DeviceFitOptions Options;
};

TEST_F(PalmDocFitting, BodyText) {
    struct Case {
        const char* Name;
        bool CSpotRun;
        bool RemoveEmptyLines;
        std::string Book;
        std::string Expected;
    };
    const Case cases[] = {
        // "abcd abc" is 75 of 83: two no-break spaces; the lines joined by a blank.
        {"paragraph lines joined by blanks", false, false, "<DIV>abcd abc abcd</DIV>",
         "abcd \xA0\xA0"
         "abc abcd\r\n"},
        {"escaped tag", false, false, "<DIV>a &lt;b&gt; <I>c</I></DIV>",
         "a \x8B"
         "b\x9B c\r\n"},
        // "ab abcd a" is 80, within two blanks of 83: its last word moves down.
        {"short last line", false, false, "<DIV>ab abcd a</DIV>",
         "ab \xA0\xA0\xA0\xA0"
         "abcd a\r\n"},
        {"short last line not for CSpotRun", true, false, "<DIV>ab abcd a</DIV>", "ab abcd a\r\n"},
        {"CSpotRun line feeds", true, false, "<DIV>abcd abc abcd</DIV><DIV>ab</DIV>",
         "abcd \xA0\xA0"
         "abc abcd\nab\r\n"},
        {"empty lines kept", false, false, "<DIV>ab</DIV><DIV></DIV><DIV>cd</DIV>",
         "ab\r\n\r\ncd\r\n"},
        {"empty lines removed", false, true, "<DIV>ab</DIV><DIV></DIV><DIV>cd</DIV>",
         "ab\r\ncd\r\n"},
        // A rule is an empty line: the next paragraph stays justified.
        {"rule between paragraphs", false, false, "<DIV>ab</DIV><HR><DIV>abcd abc abcd</DIV>",
         "ab\r\n\r\nabcd \xA0\xA0"
         "abc abcd\r\n"},
        {"text between paragraphs", false, false, "<P>xy</P><DIV>ab</DIV>", "xy\r\nab\r\n"},
    };
    for (const Case& c : cases) {
        Options.CSpotRun = c.CSpotRun;
        Options.RemoveEmptyLines = c.RemoveEmptyLines;
        EXPECT_EQ(Body(c.Book), c.Expected) << c.Name;
    }
}

TEST_F(PalmDocFitting, HeadingsCentredAndCreditsLast) {
    Options.ScreenWidth = 400;  // centring within 390
    const std::string credits = Blanks(19) + "This file was created\r\n" + Blanks(15) +
                                "with Foliocrafter program\r\n" + Blanks(6) +
                                "foliocrafter@foliocrafter.example\r\n" + Blanks(29) + "17.12.2026";
    EXPECT_EQ(Fitted("<HTML><H1>Title</H1><DIV>ab</DIV></HTML>"),
              "\r\n" + Blanks(34) + "Title\r\n\r\nab\r\n" + credits);
    // CSpotRun: centred within the whole 400, the credit lines joined by line feeds.
    Options.CSpotRun = true;
    EXPECT_EQ(Fitted("<DIV>ab</DIV>"), "ab\r\n" + Blanks(20) + "This file was created\n" +
                                           Blanks(16) + "with Foliocrafter program\n" + Blanks(7) +
                                           "foliocrafter@foliocrafter.example\n" + Blanks(30) +
                                           "17.12.2026");
}

TEST_F(PalmDocFitting, CentringBreaksBetweenWordsAndKeepsLongText) {
    const hyphen::PalmDocFitting f = hyphen::StartPalmDocFitting(Options);
    // Within 73: "abcd abcd" is 85, so the second word moves down whole.
    EXPECT_EQ(
        hyphen::CenterSimplePalmParagraph(f, "<DIV align=center>abcd abcd</DIV>", true, false),
        "\r\n" + Blanks(3) + "abcd\r\n" + Blanks(3) + "abcd");
    std::string words;
    for (int i = 0; i < 150; ++i) words += "abcd ";
    const std::string centred = hyphen::CenterSimplePalmParagraph(f, words, false, false);
    // One word a line: after the hundredth, the other fifty words as one more line.
    EXPECT_EQ(centred.substr(centred.size() - 50 * 5 - 1), "\r\n" + words.substr(0, 50 * 5 - 1));
    Widths['W'] = 200;
    EXPECT_EQ(hyphen::CenterSimplePalmParagraph(f, "ab W cd", false, false),
              Blanks(5) + "ab\r\nW cd");
}

}  // namespace
