#include <gtest/gtest.h>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextLibState.h"
#include "textlib/Transliteration.h"

using namespace textlib;

namespace {

class NumericEntities : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
    void TearDown() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
};

struct Case {
    std::string in;
    std::string out;
};

}  // namespace

TEST_F(NumericEntities, ExtendedAsciiToByteEntities) {
    const Case cases[] = {
        {"\xC0\xFF", "&#192;&#255;"},
        {"a&nbsp;b", "a&#160;b"},
        {std::string("x\0y", 3), "xy"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(ExtendedAsciiToByteEntities(text), c.out);
        EXPECT_EQ(text, c.out);
    }
}

TEST_F(NumericEntities, ReferencesABookKeepsForTheLettersItsPageLacks) {
    const std::pair<std::string, size_t> cases[] = {
        // Letters and signs: æ, é, Œ as the HTML standard reads 140, the euro,
        // a Greek letter, one beyond the BMP.
        {"&#230;", 6},
        {"&#233;val", 6},
        {"&#140;", 6},
        {"&#8364;", 7},
        {"&#945;", 6},
        {"&#128512;", 9},
        // A no-break space is a sign too.
        {"&#160;", 6},
        // Below it, the controls and the undefined 129, and what no text
        // shows: the soft hyphen, invisible format characters, surrogates,
        // private use (the document model's markers) and non-characters.
        {"&#65;", 0},
        {"&#10;", 0},
        {"&#129;", 0},
        {"&#173;", 0},
        {"&#8203;", 0},
        {"&#65279;", 0},
        {"&#55296;", 0},
        {"&#63233;", 0},
        {"&#65534;", 0},
        {"&#65533;", 0},
        {"&#1114112;", 0},
        // Not a decimal reference at all.
        {"&#xE6;", 0},
        {"&aelig;", 0},
        {"&#230", 0},
        {"&#;", 0},
        {"&", 0},
        {"x&#230;", 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(KeptReferenceLength(text, 0), length) << text;
}

TEST_F(NumericEntities, KeptReferencesReadAsLettersInUtf8) {
    struct {
        std::string text;
        int32_t codePage;
        std::string utf8;
    } cases[] = {
        {"medi&#230;val \xDF&#8364;", 1251, "medi\xC3\xA6val \xD0\xAF\xE2\x82\xAC"},
        // Only the kept ones: no control, no marker, no entity by name.
        {"a&#10;&#63233;&amp;&#x41;&#230", 1251, "a&#10;&#63233;&amp;&#x41;&#230"},
        {"&#1046;\xE9", 1252, "\xD0\x96\xC3\xA9"},
        {"\xD0\x96&#128512;", 65001, "\xD0\x96\xF0\x9F\x98\x80"},
        {"\xDF&#230;", 0, "\xD0\xAF\xC3\xA6"},  // the system's page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePageTextToUtf8(c.text, c.codePage), c.utf8) << c.text;
        EXPECT_EQ(HoldsKeptReference(c.text), c.utf8.find("&#") == std::string::npos) << c.text;
    }
}

// A format of the book's code page alone: each letter the book keeps as a
// reference comes as itself where the page has it, else as the Latin letters
// nearest it, "?" where there are none; never a blank or the reference.
TEST_F(NumericEntities, KeptReferencesInAPageOnlyText) {
    struct {
        std::string text;
        int32_t codePage;
        std::string out;
    } cases[] = {
        {"M&#233;tivier, caf&#233; &#224; la F&#201;E", 1251, "Metivier, cafe a la FEE"},
        {"M&#233;tivier", 1252, "M\xE9tivier"},
        {"H&#228;rtel &#322;&#243;d&#378;", 1250,
         "H\xE4rtel \xB3\xF3"
         "d\x9F"},
        // Ligatures and two-sound letters spelled out, Vietnamese marks off.
        {"&#230;sthetic &#339;uvre Stra&#223;e &#254;orn &#7897;", 1251,
         "aesthetic oeuvre Strasse thorn o"},
        // Cyrillic in a Western page is transliterated, its dashes and quotes
        // are its own; a Chinese letter has no Latin one.
        {"&#1046;&#1080;&#1079;&#1085;&#1100; &#1086;&#1073;&#1098;&#1077;&#1084; "
         "&#8212;&#8220;x&#8221; &#20013;",
         1252, "Szizn' ob'em \x97\x93x\x94 ?"},
        // In UTF-8 every letter is itself.
        {"caf&#233; &#20013;", 65001, "caf\xC3\xA9 \xE4\xB8\xAD"},
        // Only the references a book keeps: markup, markers and names stay.
        {"&#38;&#173;&#63233;&amp;&eacute;&#x41;&#233", 1251,
         "&#38;&#173;&#63233;&amp;&eacute;&#x41;&#233"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptReferencesInCodePage(c.text, c.codePage), c.out)
            << c.text << " " << c.codePage;
    // A format that has its own form for such a letter.
    const auto escaped = [](char32_t cp) { return "<" + std::to_string(cp) + ">"; };
    EXPECT_EQ(KeptReferencesInCodePage("M&#233;tivier &#1046;", 1251, +escaped),
              "M<233>tivier \xC6");
}

// A device format of one code page takes the page its book's letters need:
// the book's bytes (its own page) and its references both written there.
TEST_F(NumericEntities, ABookIsWrittenInThePageItsLettersNeed) {
    struct {
        const char* what;
        std::string text;  // Windows-1251 bytes with references
        int32_t page;
        std::string out;
    } cases[] = {
        {"German", "Die M&#252;hle \x97 gro&#223;, \xAB&#220;ber\xBB \x85", 1252,
         "Die M\xFChle \x97 gro\xDF, \xAB\xDC"
         "ber\xBB \x85"},
        {"French", "G&#234;nes, pr&#233;vient, c&#339;ur \x96 \xB9 5", 1252,
         "G\xEAnes, pr\xE9vient, c\x9Cur \x96 No 5"},
        {"English, no letter of its own", "plain \x93words\x94", 1252, "plain \x93words\x94"},
        {"Polish", "&#321;&#243;d&#378; &#261; &#281;", 1250,
         "\xA3\xF3"
         "d\x9F \xB9 \xEA"},
        // Russian with French: one page, the Cyrillic one, the French letters
        // as their nearest.
        {"Russian with French", "\xC3\xE5\xED\xF3\xFF: G&#234;nes, &#1105;", 1251,
         "\xC3\xE5\xED\xF3\xFF: Genes, \xB8"},
        // A German book with a Russian name stays German.
        {"German with a name", "M&#252;ller &#252;ber &#246;de s&#252;&#223; \xC8\xE2\xE0\xED",
         1252,
         "M\xFCller \xFC"
         "ber \xF6"
         "de s\xFC\xDF Ivan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LettersCodePage(c.text, 1251), c.page) << c.what;
        EXPECT_EQ(TextInCodePage(c.text, 1251, LettersCodePage(c.text, 1251)), c.out) << c.what;
    }
    // A book kept in the Western page already is written as it is.
    EXPECT_EQ(TextInCodePage("M\xFCller &#1046;", 1252, 1252), "M\xFCller Sz");
}

TEST_F(NumericEntities, HtmlReferencesDecodeByCodePointIntoA1251Book) {
    const Case cases[] = {
        {"&#1040;&#1103;", "\xC0\xFF"},
        {"&#1025;&#1105;", "\xA8\xB8"},
        {"&#8212;&#8470;&#171;", "\x97\xB9\xAB"},
        {"&#150;", "\x96"},    // 128-159 read as the HTML standard reads them
        {"&#233;", "&#233;"},  // é is no letter of Windows-1251
        {"&#60;&#945;", "&#60;&#945;"},
        {"&amp;#1040;", "&#1040;"},  // decoded once
        {"a &amp; b &#38; c", "a & b & c"},
        {"&#x410;", "&#x410;"},
        {"&#160;x&#173;y", "&nbsp;xy"},
        {"tail &#1040", "tail &#1040"},
        {"&#1040;&#", "\xC0&#"},
        {"no references", "no references"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(HtmlUnicodeEntitiesToCp1251(text), c.out) << c.in;
        EXPECT_EQ(text, c.out);
    }
}

TEST_F(NumericEntities, HtmlReferencesDecodeIntoA1252Book) {
    textlib::BookLanguage() = "French";
    std::string text = "caf&#233; &#1040; &#8364;";
    EXPECT_EQ(HtmlUnicodeEntitiesToCp1251(text), "caf\xE9 &#1040; \x80");
}

// The editing replacement's stand-in: the minus reference as a hyphen, asked
// loudly and without typographic dashes.
class MinusReplacement : public ITypographicReferences {
  public:
    void ReplaceNonStandardHtmlCodes(std::string& text, bool quiet, bool dashes) override {
        EXPECT_FALSE(quiet);
        EXPECT_FALSE(dashes);
        if (text == "&#8722;") text = "-";
    }
};

TEST_F(NumericEntities, TypographicReplacementRunsFirstWhenBound) {
    MinusReplacement replacement;
    core::UsingImplementer<ITypographicReferences> replacing(TypographicReferences(), replacement);
    std::string text = "&#8722;";
    EXPECT_EQ(HtmlUnicodeEntitiesToCp1251(text), "-");
}

TEST_F(NumericEntities, CyrillicEntitiesToCp1251) {
    const Case cases[] = {
        {"&#1040;&#150;&#171;", "\xC0\x96\xAB"},
        {"&#168;&#184;&#233;&#1024;", "&#168;&#184;&#233;&#1024;"},
        {"&#160;", "&nbsp;"},
        {"&#161;", "&#161;"},  // ¡ is not in Windows-1251: byte 161 would be Ў
        {"&amp;#1040;", "&amp;#1040;"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(CyrillicEntitiesToCp1251(text), c.out) << c.in;
    }
}

TEST_F(NumericEntities, ByteEntitiesToExtendedAscii) {
    const Case cases[] = {
        {"&#160;&#233;&#1040;", " \xE9&#1040;"},
        {"&#168;&#184;&#127;&#255;&#256;&#126;", "\xA8\xB8\x7F\xFF&#256;&#126;"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(ByteEntitiesToExtendedAscii(text), c.out) << c.in;
    }
}

TEST_F(NumericEntities, CodePageToUnicodeEntities) {
    struct CpCase {
        std::string in;
        int32_t codePage;
        std::string out;
    } cases[] = {
        {"\xC0\xFF", 1251, "&#1040;&#1103;"},
        {"\x97", 1251, "&#8212;"},
        {"plain text", 1251, "plain text"},
        {"\xE9", 1252, "&#233;"},
        {"\xD0\x80", 65001, "&#1024;"},
        {"\xEF\xBF\xBD\xF0\x9F\x98\x80", 65001, "&#65533;&#128512;"},
        {std::string("a\0b", 3), 1251, "ab"},
    };
    for (auto& c : cases) {
        std::string text = c.in;
        EXPECT_TRUE(CodePageToUnicodeEntities(text, c.codePage));
        EXPECT_EQ(text, c.out) << c.in;
    }
    std::string text = "x\xC0";
    int32_t unknown = 12345;
    EXPECT_FALSE(CodePageToUnicodeEntities(text, unknown));
    EXPECT_EQ(text, "x\xC0");
}

TEST_F(NumericEntities, RoundTripOfA1251Text) {
    std::string original;
    for (int b = 32; b < 256; ++b)
        if (b != 160 && b != 173 && b != 152 && b != '&') original += static_cast<char>(b);
    std::string text = original;
    int32_t codePage = 1251;
    ASSERT_TRUE(CodePageToUnicodeEntities(text, codePage));
    EXPECT_EQ(text.find('\xC0'), std::string::npos);
    EXPECT_EQ(HtmlUnicodeEntitiesToCp1251(text), original);
}
