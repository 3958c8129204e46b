/*
 * Checks the conversion of one code point to UTF-8 and UTF-16, and the tests that classify
 * surrogate units. A table holds the values on both sides of each change of length, and a second
 * test probes the edges of the surrogate ranges.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/winapi/UnicodeUnits.h"

namespace {

TEST(UnicodeUnits, EachFormOfACodePoint) {
    const struct {
        char32_t Cp;
        const char* Utf8;
        std::u16string Utf16;
    } cases[] = {
        {U'A', "A", u"A"},
        {0x7F, "\x7F", u"\x7F"},
        {0x80, "\xC2\x80", u"\x80"},
        {0x7FF, "\xDF\xBF", u"\x7FF"},
        {0x800, "\xE0\xA0\x80", u"\x800"},
        {0xFFFD, "\xEF\xBF\xBD", u"\xFFFD"},
        {0x10000, "\xF0\x90\x80\x80", u"\xD800\xDC00"},
        {0x1F600, "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    };
    for (const auto& c : cases) {
        char bytes[4];
        // Nothing terminates the buffer, so what WriteUtf8 returns has to bound the string.
        EXPECT_EQ(std::string(bytes, winapi::WriteUtf8(bytes, c.Cp)), c.Utf8);
        std::u16string units;
        winapi::PutUtf16(c.Cp, [&units](char16_t u) { units += u; });
        EXPECT_EQ(units, c.Utf16);
        // Only code points above 0xFFFF take two units: 0x1F600 less 0x10000 is 0xF600, whose
        // upper ten bits 0x3D and lower ten 0x200 give D83D DE00.
        if (units.size() == 2) {
            EXPECT_TRUE(winapi::IsHighSurrogate(units[0]));
            EXPECT_TRUE(winapi::IsLowSurrogate(units[1]));
            EXPECT_EQ(winapi::CombineSurrogates(units[0], units[1]), c.Cp);
        }
    }
}

TEST(UnicodeUnits, SurrogateRanges) {
    EXPECT_FALSE(winapi::IsSurrogate(0xD7FF));
    EXPECT_TRUE(winapi::IsHighSurrogate(0xDBFF));
    EXPECT_FALSE(winapi::IsLowSurrogate(0xDBFF));
    EXPECT_TRUE(winapi::IsLowSurrogate(0xDC00));
    EXPECT_TRUE(winapi::IsSurrogate(0xDFFF));
    EXPECT_FALSE(winapi::IsSurrogate(0xE000));
}

}  // namespace
