/*
 * Checks line fitting for Mobi books, through the driver that takes a whole book and through the
 * paragraph and word-splitting calls. The fixture owns the width table and the options that point
 * to it, and Book runs the driver on a copy and returns the changed text. The margin test builds
 * the fitting state itself, because it also looks at the widths worked out there. The last two
 * tests go straight to the splitting of single words, with and without tags inside.
 */
#include <gtest/gtest.h>

#include <string>

#include "hyphen/LetterClasses.h"
#include "hyphen/MobiFitting.h"
#include "hyphen/tests/BlankRuns.h"
#include "hyphen/tests/Cp1251Text.h"

namespace {

using hyphentest::Cp;
using hyphentest::Nbsp;
using hyphentest::Utf;

// Letters 10 pixels, "z" 12, blank and hyphen 5, no-break space 4; screen 85,
// so upright text fits 83 and italic 81.
class MobiFitting : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::SetHyphenationAlphabetFor("English");
        Widths.fill(10);
        Widths['z'] = 12;
        Widths[' '] = 5;
        Widths['-'] = 5;
        Widths[0xA0] = 4;
        // Only a pointer is handed over, so the table has to live as long as the options are used;
        // both are members of the fixture.
        Options.Widths = &Widths;
        Options.ScreenWidth = 85;
    }
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
    }
    // Expects the driver to report success even when it leaves the text alone, as it does without
    // the font file.
    std::string Book(const std::string& html) {
        std::string out = html;
        EXPECT_TRUE(hyphen::HyphenateForMobi(out, Options));
        return out;
    }

    hyphen::WidthTable Widths{};
    hyphen::DeviceFitOptions Options;
};

TEST_F(MobiFitting, MarginsNarrowTheLineAndFrameEveryLine) {
    Options.MarginsVisible = true;
    Options.MarginsText = "12";
    hyphen::MobiFitting f = hyphen::StartMobiFitting(Options);
    // The margin of 12 is taken off both sides, and 12 / 4 gives three no-break spaces to draw it
    // with.
    EXPECT_EQ(f.NormalWidth, 83 - 24);
    EXPECT_EQ(f.MarginText, Nbsp(3));
    // "ab cd" is 45 of 59: three no-break spaces widen its blank.
    EXPECT_EQ(
        hyphen::FitMobiParagraph(f, "<DIV>ab cd abcd</DIV>"),
        "<DIV>" + Nbsp(3) + "ab " + Nbsp(3) + "cd" + Nbsp(3) + "\r\n" + Nbsp(3) + "abcd</DIV>");
    // Less than one no-break space: no margin, and upright lines stay as they are.
    Options.MarginsText = "3";
    // The state is built again because the earlier one holds the old margin. In the text below
    // "abcd efgh" would be 85 of 83, so these words get a line each.
    f = hyphen::StartMobiFitting(Options);
    EXPECT_EQ(f.NormalWidth, 83);
    EXPECT_EQ(hyphen::FitMobiParagraph(f, "<DIV>ab cd abcd efgh abcd</DIV>"),
              "<DIV>ab cd\r\nabcd\r\nefgh\r\nabcd</DIV>");
}

TEST_F(MobiFitting, ItalicFitsNarrower) {
    struct Case {
        const char* Name;
        std::string Book;
        std::string Expected;
    };
    // "abcdefgz" is 82: it fits upright, not in italic.
    const Case cases[] = {
        {"upright", "<DIV><I>ab</I></DIV><DIV>abcdefgzab</DIV>",
         "<DIV><I>ab</I></DIV><DIV>abcdefgz\r\nab</DIV>"},
        {"italic open across paragraphs", "<DIV><I>ab</DIV><DIV>abcdefgzab</DIV><DIV>c</I></DIV>",
         "<DIV><I>ab</DIV><DIV>abcdefg\r\nzab</DIV><DIV>c</I></DIV>"},
        {"italic opened between paragraphs", "<I><DIV>abcdefgzab</DIV></I>",
         "<I><DIV>abcdefg\r\nzab</DIV></I>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Book(c.Book), c.Expected) << c.Name;
}

TEST_F(MobiFitting, BoldAndManyTagsLeaveTheRestUnfitted) {
    std::string manyTags;
    for (int i = 0; i < 50; ++i) manyTags += "<U></U>";
    // By the plain letter widths each text is 150 pixels, well over 83, yet no break is put inside
    // it; only a line end is added before the closing DIV. The 50 pairs make 100 tags within one
    // word.
    const std::string cases[] = {
        "abcd ab<BIG>cdefgh</BIG> ij",
        "abcd ab" + manyTags + "cdefgh ij",
        "abcd <B>ab</B> cdefghij",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Book("<DIV>" + text + "</DIV>"), "<DIV>" + text + "\r\n</DIV>") << text;
    }
}

TEST_F(MobiFitting, DriverNeedsTheFontFileAndNormalises) {
    Options.FontFileExists = false;
    EXPECT_EQ(Book("<div align=JUSTIFY>a</div>"), "<div align=JUSTIFY>a</div>");
    Options.FontFileExists = true;
    Options.IndentText = Nbsp(2);
    // With the font file present the indent replaces the leading no-break space, the justify
    // attribute goes and the closing DIV is put in capitals, while other tags keep their case.
    EXPECT_EQ(Book("<DIV align=justify>\xA0"
                   "ab</div> <a>x</a>"),
              "<DIV>" + Nbsp(2) + "ab</DIV> <a>x</a>");
}

struct TaggedCase {
    const char* Word;
    int MaxWidth;
    const char* Line;
    // Index in the code page 1251 word where the next line starts. Tag characters count: two
    // letters, three for the tag and two letters give 7.
    int NextPos;
};

TEST_F(MobiFitting, TaggedWordsSplitOnTheirLetters) {
    hyphen::SetHyphenationAlphabetFor("Russian");
    // At width 30 only the first syllable fits: two letters and the hyphen are 25, four letters
    // would be 45. The last word has no place to split, which still returns a value, with an empty
    // line and position 0.
    const TaggedCase cases[] = {
        {"мо<I>ло</I>ко", 1000, "мо<I>ло-", 7},
        {"мол<I>о</I>ко", 1000, "мол<I>о-", 7},
        {"мо<I>ло</I>ко", 30, "мо-", 2},
        {"x>мо<I>ло</I>ко", 1000, "x>мо<I>ло-", 9},
        {"мо<I>л", 1000, "", 0},
    };
    for (const TaggedCase& c : cases) {
        std::string line;
        const std::string word = Cp(c.Word);
        const auto r = hyphen::SplitTaggedWordAtLineEnd(line, {word, 0, 0, 0, &Widths, c.MaxWidth});
        ASSERT_TRUE(r.has_value()) << c.Word;
        EXPECT_EQ(Utf(line), c.Line) << c.Word;
        EXPECT_EQ(r->NextPos, c.NextPos) << c.Word;
    }
    std::string tags;
    // The limit lies between 99 and 100 tags. Above it the result is empty, which differs from the
    // value with position 0 for a word that cannot be split.
    for (int i = 0; i < 99; ++i) tags += "<B>";
    std::string line;
    EXPECT_TRUE(hyphen::SplitTaggedWordAtLineEnd(
        line, {Cp("м") + tags + Cp("олоко"), 0, 0, 0, &Widths, 1000}));
    EXPECT_FALSE(hyphen::SplitTaggedWordAtLineEnd(
        line, {Cp("м") + tags + "<B>" + Cp("олоко"), 0, 0, 0, &Widths, 1000}));
}

TEST_F(MobiFitting, NoThRuleForTaggedWords) {
    struct ThCase {
        const char* Word;
        const char* Plain;
        const char* Tagged;
    };
    const ThCase cases[] = {
        // Without the rule the tagged word still never parts "th".
        {"mother", "moth-", ""},
        {"another", "anoth-", ""},
        {"pathway", "path-", "<I>path-"},
    };
    for (const ThCase& c : cases) {
        std::string plain, tagged;
        hyphen::SplitWordAtLineEnd(plain, {c.Word, 0, 0, 0, &Widths, 1000});
        // Wrapped in a tag, "mother" and "another" are not split at all, while "pathway" still
        // parts after "th" and keeps the opening tag at the front of its line.
        hyphen::SplitTaggedWordAtLineEnd(
            tagged, {std::string("<I>") + c.Word + "</I>", 0, 0, 0, &Widths, 1000});
        EXPECT_EQ(plain, c.Plain) << c.Word;
        EXPECT_EQ(tagged, c.Tagged) << c.Word;
    }
}

}  // namespace
