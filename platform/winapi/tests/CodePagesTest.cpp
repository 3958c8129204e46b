#include <gtest/gtest.h>

#include "platform/winapi/CodePages.h"

using namespace winapi;
using namespace std::string_literals;

TEST(CodePageTables, EveryWindowsByteSurvivesTheRoundTrip) {
    for (int codePage : {1250, 1251, 1252}) {
        std::string all;
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        const std::u16string units = MultiByteToWideChar(codePage, all);
        ASSERT_EQ(units.size(), 256u);
        bool defaulted = true;
        EXPECT_EQ(WideCharToMultiByte(codePage, units, '?', &defaulted), all) << codePage;
        EXPECT_FALSE(defaulted);
    }
    EXPECT_EQ(MultiByteToWideChar(1251, "\x98")[0], u'\x0098');  // undefined in 1251
}

TEST(CodePageTables, ConversionsBetweenPages) {
    struct Case {
        std::string bytes;
        int from, to;
        std::string out;
    } cases[] = {
        {"\xC0\xFF\xA8", 1251, 20866, "\xE1\xD1\xB3"},  // А я Ё in KOI8-R
        {"\xC0\xFF\xA8", 1251, 866, "\x80\xEF\xF0"},
        {"\xC0\xFF\xA8", 1251, 28595, "\xB0\xEF\xA1"},
        {"\xC0\xFF\xA8", 1251, 10007, "\x80\xDF\xDD"},
        {"\xC0\xFF", 1251, 65001, "\xD0\x90\xD1\x8F"},
        {"\xE9", 1252, 1251, "?"},
        {"\xC0\xFF\x98\x61", 1251, 1200, "\x10\x04\x4F\x04\x98\x00\x61\x00"s},
        {"\x80\xE9", 1252, 1200, "\xAC\x20\xE9\x00"s},
        {"\xD0\x90\xF0\x9F\x98\x80", 65001, 1200, "\x10\x04\x3D\xD8\x00\xDE"s},
        {"\x10\x04\x3D\xD8\x00\xDE"s, 1200, 65001, "\xD0\x90\xF0\x9F\x98\x80"},
        {"\x00\xD8"s, 1200, 65001, "\xEF\xBF\xBD"},  // a lone surrogate
        {"a\xFF", 65001, 65001, "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertCodePage(c.bytes, c.from, c.to), c.out) << c.from << "->" << c.to;
    // Longer than the blocks the conversion to UTF-16 takes at once, with
    // ASCII and letters mixed.
    std::string text, units;
    for (int i = 0; i < 70; ++i) {
        const bool letter = i % 17 == 5 || (i >= 40 && i < 56);
        text += letter ? '\xC0' : static_cast<char>('a' + i % 26);
        units += letter ? std::string("\x10\x04", 2) : std::string{text.back(), '\0'};
    }
    EXPECT_EQ(ConvertCodePage(text, 1251, 1200), units);
    bool ok = true;
    EXPECT_EQ(ConvertCodePage("x", 4242, 1251, '?', nullptr, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(IsCodePageInstalled(4242));
    EXPECT_TRUE(IsCodePageInstalled(1200));
}

TEST(CodePageTables, LettersThePageLacksBecomeReferences) {
    struct Case {
        std::string bytes;
        int from, to;
        std::string out;
    } cases[] = {
        // "mediæval" and "mélée" in an English book whose page is 1251.
        {"medi\xC3\xA6val m\xC3\xA9l\xC3\xA9"
         "e",
         65001, 1251, "medi&#230;val m&#233;l&#233;e"},
        // What the page holds stays a byte: Cyrillic, the euro, the dashes.
        {"\xD0\x9F\xD1\x80 \xE2\x82\xAC\xE2\x80\x94", 65001, 1251, "\xCF\xF0 \x88\x97"},
        {"\xD0\x9F\xC3\xA9", 65001, 1252, "&#1055;\xE9"},
        // Beyond the BMP, from UTF-8 and from UTF-16.
        {"a\xF0\x9F\x98\x80", 65001, 1251, "a&#128512;"},
        {"a\x00\x3D\xD8\x00\xDE"s, 1200, 1251, "a&#128512;"},
        {"\xE6\x00"s, 1200, 1251, "&#230;"},
        // Broken input is no letter.
        {"a\xFF", 65001, 1251, "a?"},
        {"\x00\xD8"s, 1200, 1251, "?"},
        // A single-byte source and a Unicode target convert as before.
        {"\xE9", 1252, 1251, "?"},
        {"\xC3\xA6", 65001, 65001, "\xC3\xA6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeToSingleByteWithReferences(c.bytes, c.from, c.to), c.out)
            << c.from << "->" << c.to << " " << c.bytes;
}

TEST(CodePageTables, LetterCaseOfEachPage) {
    struct Case {
        int codePage;
        unsigned char upper, lower;
    } pairs[] = {
        {1251, 0xC0, 0xE0}, {1251, 0xDF, 0xFF}, {1251, 0xA8, 0xB8}, {1251, 0x80, 0x90},
        {1251, 0xA5, 0xB4}, {1252, 0xC9, 0xE9}, {1252, 0x8C, 0x9C}, {1252, 0x9F, 0xFF},
        {1250, 0x8C, 0x9C}, {1250, 0xA3, 0xB3}, {1250, 0xA5, 0xB9}, {1250, 0x8E, 0x9E},
        {1251, 'Q', 'q'},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(LowerCaseTable(p.codePage)[p.upper], p.lower)
            << p.codePage << " " << int(p.upper);
        EXPECT_EQ(UpperCaseTable(p.codePage)[p.lower], p.upper)
            << p.codePage << " " << int(p.lower);
    }
    // Caseless bytes stay: the ellipsis, ß and the multiplication sign.
    EXPECT_EQ(LowerCaseTable(1251)[0x85], 0x85);
    EXPECT_EQ(UpperCaseTable(1252)[0xDF], 0xDF);
    EXPECT_EQ(LowerCaseTable(1252)[0xD7], 0xD7);
}

// Every code point of a text, a malformed sequence taking one byte.
static std::u32string DecodeAll(std::string_view text, char32_t malformed) {
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) out += DecodeUtf8(text, pos, malformed);
    return out;
}

TEST(Utf8Decoder, ShortestFormsDecodeAndEveryMalformedByteStandsAlone) {
    constexpr char32_t M = MalformedUtf8;
    struct Case {
        std::string bytes;
        std::u32string code;
    } cases[] = {
        {"a\x7F", U"a\x7F"},
        {"\xC2\x80\xDF\xBF", {0x80, 0x7FF}},            // two-byte bounds
        {"\xD0\x9F\xD1\x80", U"\u041F\u0440"},          // Cyrillic
        {"\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},  // three-byte bounds
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
        {"\xC0\x80", {M, M}},                // overlong two-byte
        {"\xE0\x9F\xBF", {M, M, M}},         // overlong three-byte
        {"\xF0\x8F\xBF\xBF", {M, M, M, M}},  // overlong four-byte
        {"\xED\xA0\x80", {M, M, M}},         // a surrogate
        {"\xF4\x90\x80\x80", {M, M, M, M}},  // past U+10FFFF
        {"\xF5\x80", {M, M}},                // no lead byte
        {"\x80z", {M, 'z'}},                 // stray continuation
        {"\xD0z", {M, 'z'}},                 // missing continuation
        {"\xE2\x82z", {M, M, 'z'}},
        {"x\xD0", {'x', M}},  // cut off at the end
        {"\xF0\x9F\x98", {M, M, M}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes, M), c.code) << c.bytes;
    // The document model asks for the replacement character instead.
    EXPECT_EQ(DecodeAll("\xD0z\xC0", ReplacementCharacter), U"\uFFFDz\uFFFD");
    EXPECT_FALSE(IsValidUtf8("ok\xED\xA0\x80"));
    EXPECT_TRUE(IsValidUtf8("ok \xF4\x8F\xBF\xBF"));
}

// The UTF-16LE conversions that the compilers run over whole book sources.
TEST(Utf16Codec, RoundTripsAndMalformedInput) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Utf16;  // little-endian bytes
        bool RoundTrips;
    };
    const std::string s = std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600 as a surrogate pair
    const Case cases[] = {
        {"ascii", "ab", std::string("a\0b\0", 4), true},
        {"cyrillic", "\xD0\x96", std::string("\x16\x04", 2), true},
        {"euro", "\xE2\x82\xAC", std::string("\xAC\x20", 2), true},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", s, true},
        {"stray continuation byte", "\x80z", std::string("\xFD\xFFz\0", 4), false},
        {"cut-off sequence", "\xE2\x82", std::string("\xFD\xFF\xFD\xFF", 4), false},
        {"overlong form", "\xC0\xAF", std::string("\xFD\xFF\xFD\xFF", 4), false},
        {"two-byte lead at the end", "z\xD0", std::string("z\0\xFD\xFF", 4), false},
        {"two-byte lead before a letter", "\xD0z", std::string("\xFD\xFFz\0", 4), false},
        {"encoded surrogate", "\xED\xA0\x80", std::string("\xFD\xFF\xFD\xFF\xFD\xFF", 6), false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::string("\xFD\xFF\xFD\xFF\xFD\xFF\xFD\xFF", 8),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winapi::Utf8ToUtf16Le(c.Utf8), c.Utf16) << c.Name;
        if (c.RoundTrips) {
            EXPECT_EQ(winapi::Utf16LeToUtf8(c.Utf16), c.Utf8) << c.Name;
        }
    }
    // A lone surrogate, and an odd last byte, read as U+FFFD and nothing.
    EXPECT_EQ(winapi::Utf16LeToUtf8(std::string("\x00\xD8x\0", 4)), "\xEF\xBF\xBDx");
    EXPECT_EQ(winapi::Utf16LeToUtf8(std::string("a\0b", 3)), "a");
    std::string out = "x";
    winapi::AppendUtf8AsUtf16Le(out, "\xD0\x96");
    EXPECT_EQ(out, std::string("x\x16\x04", 3));
}
