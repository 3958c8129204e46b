/*
 * Table-driven checks of the in-place clean-up of book text, with input and expected output given
 * as single-byte strings. Each loop copies the case's text first, because the functions rewrite
 * the string they are handed and the untouched original is still wanted for the failure message or
 * the next call. Book language and CleanBookGarbageIn are shared state read by the functions, not
 * arguments, so tests that set them reset before and after. The last test has no table: it
 * compares random strings with a reference built from plain replacements.
 */
#include <gtest/gtest.h>

#include <random>

#include "DefaultSettings.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/TextLibState.h"
#include "textlib/Typography.h"

using namespace textlib;

TEST(Typography, ReplaceNonStandardSymbols) {
    struct Case {
        // Some literals here and below are split after a hex escape because the next character is
        // itself a hex digit: "\x8Bb" would be read as one oversized escape, not as a mark
        // followed by b.
        std::string text;
        // Chooses what byte A0 turns into: a plain blank when false, the entity &nbsp; when true.
        bool keepNbsp;
        std::string out;
    } cases[] = {
        {"----", false, "--"},
        {"---", false, "--"},
        {"&lt;B&gt;x", false,
         "\x8B"
         "B\x9Bx"},
        {"a\xA0"
         "b",
         false, "a b"},
        {"a\xA0"
         "b",
         true, "a&nbsp;b"},
        {"\x96\x97\xAD\t&#8212;&#8220;q&#8221;", false, "- -\x93q\x94"},
        {"====", false, "--"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The result is both returned and written back to the argument, so the two checks hold
        // them to the same string.
        EXPECT_EQ(ReplaceNonStandardSymbols(text, c.keepNbsp), c.out) << c.text;
        EXPECT_EQ(text, c.out);
    }
}

TEST(Typography, FixPunctuationSpacing) {
    ResetTextLib();
    struct Case {
        const char* language;
        std::string text, out;
    } cases[] = {
        {"auto", "word ,", "word,"},
        {"auto", "word  .", "word."},
        {"auto", "( a ) [ b ] { c }", "(a) [b] {c}"},
        {"auto", " .x( ", ".x("},       // a blank at either end of the text
        {"auto", "a ( . b", "a (. b"},  // one blank after an opening and before a closing
        {"auto", "a\x85 b\\c", "a... b/c"},
        {"auto", "\xAB\xAB x \xBB", "\xABx\xBB"},
        {"German", "\xAB x \xBB \x8B y \x9B", "\xAB x \xBB \x8By\x9B"},
        {"Russian", "\xAB x \xBB \x8B y \x9B", "\xABx\xBB \x8By\x9B"},
    };
    for (const auto& c : cases) {
        // Must be set before the call, since the function takes only the text. The same input
        // shows the effect: under German the blanks inside the double marks stay, under Russian
        // they go, and the single marks lose theirs under both.
        textlib::BookLanguage() = c.language;
        std::string text = c.text;
        FixPunctuationSpacing(text);
        EXPECT_EQ(text, c.out) << c.language << ": " << c.text;
    }
    ResetTextLib();
    RestoreDefaultSettings();
}

TEST(Typography, CorrectPunctuation) {
    ResetTextLib();
    RestoreDefaultSettings();
    // Three or more underscores or hyphens become a rule of this fixed length, whatever their own:
    // "___" and "-----" both give 20 underscores, while "__" is too short and stays. Hyphens
    // parted by &nbsp; count as one run.
    const std::string rule(20, '_');
    struct Case {
        int16_t garbage;
        // With garbage at 0, spacingOnly still takes the blank before a comma but leaves doubled
        // quotes and dots alone. keepQuotes matters at garbage 1, where doubled quotes would
        // otherwise become single.
        bool spacingOnly, keepQuotes;
        std::string text, out;
    } cases[] = {
        {0, false, false, "a  , \"\"b...", "a , \"\"b..."},
        {0, true, false, "a  , \"\"b...", "a, \"\"b..."},
        {1, false, false, "word ....", "word\x85"},
        {1, false, false, "a . . . b", "a\x85 b"},
        {1, false, false, "\"\"x\"\"", "\"x\""},
        {1, false, true, "\"\"x\"\"", "\"\"x\"\""},
        {1, false, false, "__ and ___ and -----", "__ and " + rule + " and " + rule},
        {1, false, false, "&nbsp;-&nbsp;---", "&nbsp;" + rule},
        {1, false, false, "a \x85. \xAB b \xBB",
         "a\x85 \xAB"
         "b\xBB"},
        // Markup stays as written: only the text between tags changes.
        {1, false, false, "<IMG alt=\"\" src=\"a ,b.jpg\"> x \"\" , y",
         "<IMG alt=\"\" src=\"a ,b.jpg\"> x \", y"},
        {1, false, false, "if a < b ,then", "if a < b,then"},
        {1, false, false, "\x01<B> x </B> ,", "<B> x </B>,"},
    };
    for (const auto& c : cases) {
        core::Settings().CleanBookGarbageIn = c.garbage;
        std::string text = c.text;
        // With true as second argument a run of blanks shrinks to one even at garbage 0: "a  ,"
        // gives "a ,". Only spacingOnly or garbage 1 then removes that last blank.
        CorrectPunctuation(text, true, c.spacingOnly, c.keepQuotes);
        EXPECT_EQ(text, c.out) << c.text;
    }
    RestoreDefaultSettings();
    ResetTextLib();
    RestoreDefaultSettings();
}

// The single angle marks 139 and 155 are the book's literal brackets where
// its import held most of them so: they keep their blanks and their runs.
// Where most are the book's own single guillemets, the marks are corrected.
TEST(Typography, HeldBracketsKeepTheirBlanksGuillemetsAreCorrected) {
    ResetTextLib();
    RestoreDefaultSettings();
    struct Case {
        const char* name;
        std::string text;
        // How many of the text's angle marks came in as brackets. One decision covers the whole
        // text: with three marks, 1 held means all are corrected, even the one in "a \x8B b", and
        // 2 held means all keep their blanks.
        int32_t held;
        std::string out;
    } cases[] = {
        {"comparisons", "if a \x8B b and c \x9B d then e \x8B= f", 3,
         "if a \x8B b and c \x9B d then e \x8B= f"},
        {"a shift", "x \x8B\x8B y", 2, "x \x8B\x8B y"},
        {"guillemets", "Il dit \x8B oui \x9B et \xAB non \xBB", 0,
         "Il dit \x8Boui\x9B et \xABnon\xBB"},
        {"more guillemets than brackets", "a \x8B b, \x8B oui \x9B", 1,
         "a \x8B"
         "b, \x8Boui\x9B"},
        {"more brackets than guillemets", "a \x8B b, \x8B oui \x9B", 2, "a \x8B b, \x8B oui \x9B"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // The marks are counted in the uncorrected text, because arguments are evaluated before
        // CorrectPunctuation starts to change it.
        CorrectPunctuation(text, true, false, false, AngleMarksAreBrackets(text, c.held));
        EXPECT_EQ(text, c.out) << c.name;
    }
    ResetTextLib();
    RestoreDefaultSettings();
}

// The guillemets keep the blanks the book writes outside its quotations,
// whichever way its marks point, in any book language: German quotes
// "\xBB...\xAB", Russian "\xAB...\xBB", French "\xAB ... \xBB" with blanks inside.
TEST(Typography, GuillemetsKeepTheBlanksOutsideTheQuotation) {
    ResetTextLib();
    RestoreDefaultSettings();
    // The same mark opens in one language and closes in another, so its side cannot be fixed. Here
    // AB closes, and the blank in "?\xAB dachte" must survive; in the Russian text AB opens and
    // the blank after it goes.
    const std::string german =
        "\xBBWas ist mit mir geschehen?\xAB dachte er. \xBB Wie w\xE4re es \xAB, dachte er "
        "melancholisch. \xBBWenn \x9Bich\x8B schliefe.\xAB";
    const std::string germanOut =
        "\xBBWas ist mit mir geschehen?\xAB dachte er. \xBBWie w\xE4re es\xAB, dachte er "
        "melancholisch. \xBBWenn \x9Bich\x8B schliefe.\xAB";
    const std::string russian = "\xAB \xd7\xf2\xee?\xBB \xf1\xea\xe0\xe7\xe0\xeb \xEE\xED.";
    const std::string russianOut = "\xAB\xd7\xf2\xee?\xBB \xf1\xea\xe0\xe7\xe0\xeb \xEE\xED.";
    const std::string french = "Il dit : \xAB Bonjour \xBB et part. \xAB Oui \xBB, dit-elle.";
    const std::string frenchOut =
        "Il dit: \xAB"
        "Bonjour\xBB et part. \xABOui\xBB, dit-elle.";
    struct Case {
        const char* language;
        std::string text, corrected, spaced;
    } cases[] = {
        {"auto", german, germanOut, germanOut},    {"German", german, germanOut, germanOut},
        {"auto", russian, russianOut, russianOut}, {"French", french, frenchOut, frenchOut},
        {"auto", french, frenchOut, frenchOut},
    };
    for (const auto& c : cases) {
        textlib::BookLanguage() = c.language;
        std::string corrected = c.text, spaced = c.text;
        CorrectPunctuation(corrected, true, false, false);
        FixPunctuationSpacing(spaced);
        EXPECT_EQ(corrected, c.corrected) << c.language << ": " << c.text;
        // FixPunctuationSpacing spells byte 85 as three dots, so they are folded back before
        // comparing.
        core::ReplaceAll(spaced, "...", "\x85");
        EXPECT_EQ(spaced, c.spaced) << c.language << ": " << c.text;
    }
    ResetTextLib();
    RestoreDefaultSettings();
}

// A row of ellipses or dots alone on its line stands for lines left out and
// keeps its length; the ellipses inside a sentence become one.
TEST(Typography, ARowOfEllipsesKeepsItsLength) {
    ResetTextLib();
    // No case sets CleanBookGarbageIn, so the merging of dots expected below rests on the restored
    // default; at 0, "b..." would stay as it is.
    RestoreDefaultSettings();
    const std::string row(8, '\x85');
    struct Case {
        std::string text, out;
    } cases[] = {
        {"Verse one,\r\n" + row + "\r\nverse three.", "Verse one,\r\n" + row + "\r\nverse three."},
        {"<P>  " + row + " </P>", "<P> " + row + " </P>"},
        {"\r\n. . . . . . . .\r\n", "\r\n. . . . . . . .\r\n"},
        {"So \x85\x85\x85 it went....", "So\x85 it went\x85"},
        {"\r\n...\r\n", "\r\n\x85\r\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CorrectPunctuation(text, true, false, false);
        EXPECT_EQ(text, c.out) << c.text;
    }
    RestoreDefaultSettings();
}

TEST(Typography, JoinSpacedChapterWord) {
    // The joined word comes out in this capitalisation whatever the input's, as "г Л а В а" shows.
    // Only single blanks between letters match; a double blank leaves the text untouched.
    const std::string solid = core::AnsiText("Глава");
    struct Case {
        std::string text, out;
    } cases[] = {
        {core::AnsiText("Г л а в а 1"), solid + " 1"},
        {core::AnsiText("г Л а В а"), solid},
        {solid, solid},
        {core::AnsiText("Г  л а в а"), core::AnsiText("Г  л а в а")},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        JoinSpacedChapterWord(text);
        EXPECT_EQ(text, c.out);
    }
}

// The blanks at punctuation go as the mark-by-mark replacements took them:
// one blank per mark, the one touching it, whatever the order of the marks.
TEST(Typography, BlanksAroundMarksMatchMarkByMarkReplacement) {
    static const char* const pairs[][2] = {{" .", "."}, {" ,", ","}, {" :", ":"}, {" ;", ";"},
                                           {" !", "!"}, {" ?", "?"}, {"( ", "("}, {" )", ")"},
                                           {"[ ", "["}, {" ]", "]"}, {"{ ", "{"}, {" }", "}"}};
    const std::string alphabet = "  x.,(){}[]?";
    // A fixed seed and plain remainders, instead of a library distribution, give the same strings
    // on every platform, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Lengths run from 0 to 15, so the empty string is covered too.
        const int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        std::string expected = text;
        // Each pass takes one blank per mark: "(  )" loses one to each bracket and becomes "()",
        // while "x  ," keeps one and becomes "x ,".
        for (const auto& pair : pairs) expected = core::ReplaceText(expected, pair[0], pair[1]);
        std::string spaced = text;
        // The second argument must be false here: shrinking runs first would turn "x  ," into "x,"
        // and break the match with the reference.
        CorrectPunctuation(spaced, false, true, true);
        EXPECT_EQ(spaced, expected) << "'" << text << "'";
    }
}
