/*
 * Checks symbol collapsing, the empty-text test, shortening at a word and the choice of code
 * pages, mostly with tables of inputs and expected results run in one loop. The text routines are
 * called without any setup, as they get what they need by argument. The language tests work on
 * shared state instead: the library state, the settings and the book's language. They reset it and
 * load the defaults both before and after their checks, and a test added here that touches this
 * state has to do the same, or the tests after it start from its values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "textlib/Language.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"

using namespace textlib;

TEST(TextPrimitives, CollapseRepeatedSymbol) {
    struct Case {
        // A symbol with a separator collapses across it: in "x,x,x,y" the second and third "x" go
        // with their commas, leaving "x,y". With an empty symbol the separator itself is removed,
        // so "a--b" gives "ab".
        std::string text, symbol, separator;
        bool exact;
        std::string out;
    } cases[] = {
        {"a       b", " ", "", true, "a b"},
        {"xXx", "x", "", false, "x"},
        {"xXx", "x", "", true, "xXx"},
        {"X and x", "x", "", false, "X and x"},
        {"x,x,x,y", "x", ",", true, "x,y"},
        {"abababc", "ab", "", true, "abc"},
        {"a--b", "", "-", true, "ab"},
        {"same", "", "", true, "same"},
        {"\xC0\xE0\xC0 \xE0", "\xE0", "", false, "\xE0 \xE0"},  // Cyrillic а/А in text mode
    };
    for (const auto& c : cases) {
        // The routine changes its argument and also returns the result, so it gets a copy and both
        // are compared.
        std::string text = c.text;
        EXPECT_EQ(CollapseRepeatedSymbol(text, c.symbol, c.separator, c.exact), c.out) << c.text;
        EXPECT_EQ(text, c.out);
    }
}

// A one-byte symbol collapses as the repeated pair-to-one replacement does,
// with runs at the start, at the end, alone and filling the whole text.
TEST(TextPrimitives, CollapseSingleSymbolLikeRepeatedReplacement) {
    for (const std::string& text : std::vector<std::string>{
             "", " ", "  ", "     ", "a", " a ", "  a  ", "a  b   c    d", "ab cd  ", "   ab cd",
             "a b c", std::string(40, ' ') + "x" + std::string(33, ' ') + "y y  y"}) {
        std::string expected = text;
        // One pair goes per step, so five blanks take four steps; each step shortens the text by
        // one byte, which ends the loop.
        while (expected.find("  ") != std::string::npos)
            expected.replace(expected.find("  "), 2, " ");
        std::string collapsed = text;
        EXPECT_EQ(CollapseRepeatedSymbol(collapsed, " ", "", true), expected) << "'" << text << "'";
    }
}

TEST(TextPrimitives, IsEmptyText) {
    struct Case {
        std::string text;
        // Whether the blank entity counts as a blank. Its letter case matters, yet a blank inside
        // it does not: "&nb sp;" still counts as empty.
        bool entity;
        bool empty;
    } cases[] = {
        {"", false, true},        {" \t\r\n\xA0", false, true}, {"&nbsp;", false, false},
        {" &nbsp; ", true, true}, {"&NBSP;", true, false},      {"&nb sp;", true, true},
        {"&nbsp;x", true, false}, {"a", true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsEmptyText(c.text, c.entity, true), c.empty) << c.text;
}

TEST(TextPrimitives, ShortenTextAtWord) {
    struct Case {
        std::string text;
        // The limit leaves out the ellipsis. With 9, "one two three" is cut inside its last word
        // and goes back to the blank at byte 8; a text without a blank is cut at the limit itself.
        int32_t max;
        bool trim, ellipsis;
        std::string out;
    } cases[] = {
        {"one two three", 9, false, false, "one two "},
        {"one two three", 9, true, true, "one two..."},
        {"short", 9, true, true, "short"},
        {"abcdefghijkl", 5, false, true, "abcde..."},
        {"abcd efghijkl", 5, false, false, "abcd "},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        int32_t max = c.max;
        EXPECT_EQ(ShortenTextAtWord(text, max, c.trim, c.ellipsis), c.out) << c.text;
    }
    // Line ends go even from a text below the limit: four bytes against ten.
    std::string lines = "a\r\nb";
    int32_t max = 10;
    EXPECT_EQ(ShortenTextAtWord(lines, max, false, false), "ab");
    EXPECT_EQ(lines, "ab");
}

TEST(Language, CodePagesAndCharsetNames) {
    ResetTextLib();
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
    struct Case {
        // Letter case counts: "french" falls back to 1251 where "French" gives 1252.
        const char* language;
        int32_t codePage;
    } cases[] = {{"auto", 1251},   {"English", 1251}, {"Russian", 1251}, {"french", 1251},
                 {"French", 1252}, {"German", 1252},  {"Polish", 1250},  {"Czech", 1250}};
    for (const auto& c : cases) {
        textlib::BookLanguage() = c.language;
        EXPECT_EQ(GetLanguageCodePage(), c.codePage) << c.language;
    }
    textlib::BookLanguage() = "French";
    // The value -1 asks for the page of the book's language, and the page found is written back to
    // the variable.
    int32_t codePage = -1;
    EXPECT_EQ(SetDetectedCharsetFromCodePage(codePage), "Win1252");
    EXPECT_EQ(codePage, 1252);
    EXPECT_EQ(BookCharset(), "Win1252");
    // A page that is given wins over the language, which is still French here.
    codePage = 866;
    EXPECT_EQ(SetDetectedCharsetFromCodePage(codePage), "Win1251");

    TextLib().OwnDocumentCharset = "KOI8-R";
    // A charset may give 0 without the flag, so a caller that passes false must be ready for it.
    EXPECT_EQ(GetCurrentCodePage(false), 0);
    EXPECT_EQ(GetCurrentCodePage(true), 1251);
    EXPECT_FALSE(DocumentUsesSystemCodePage());
    TextLib().OwnDocumentCharset = "UTF-8";
    EXPECT_EQ(GetCurrentCodePage(false), 65001);
    TextLib().OwnDocumentCharset = "Windows-1251";
    EXPECT_TRUE(DocumentUsesSystemCodePage());
    ResetTextLib();
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
}

TEST(Language, UpperCaseFollowsTheBookLocale) {
    ResetTextLib();
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
    EXPECT_EQ(ToUpperCaseForLocale(core::AnsiText("ёжик и éa")), core::AnsiText("ЁЖИК И éA"));
    TextLib().BookLocaleId = 1036;  // French: the letters of Windows-1252
    // The last letter shows that a table is needed: taking 0x20 from 0xFF would give 0xDF, another
    // letter, while its capital in Windows-1252 stands at 0x9F.
    EXPECT_EQ(ToUpperCaseForLocale("\xE9t\xE9 \xFF"), "\xC9T\xC9 \x9F");
    ResetTextLib();
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
}
