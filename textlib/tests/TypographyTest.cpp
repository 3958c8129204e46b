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
        std::string text;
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
    const std::string rule(20, '_');
    struct Case {
        int16_t garbage;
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
        CorrectPunctuation(text, true, c.spacingOnly, c.keepQuotes);
        EXPECT_EQ(text, c.out) << c.text;
    }
    RestoreDefaultSettings();
    ResetTextLib();
    RestoreDefaultSettings();
}

TEST(Typography, JoinSpacedChapterWord) {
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
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        std::string expected = text;
        for (const auto& pair : pairs) expected = core::ReplaceText(expected, pair[0], pair[1]);
        std::string spaced = text;
        CorrectPunctuation(spaced, false, true, true);
        EXPECT_EQ(spaced, expected) << "'" << text << "'";
    }
}
