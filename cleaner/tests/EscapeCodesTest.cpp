/*
 * One table runs both decoders over texts with uni(...) and chr(...) codes. Decoding works in
 * place, and text that is no valid code stays as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/EscapeCodes.h"

namespace cleaner {
namespace {

TEST(EscapeCodes, Table) {
    struct Case {
        bool Chr;
        std::string In, Out;
    };
    // Some results need a second look. Halves round to the even number, so 65.5 and 66.5 both give
    // 66, "B". A value of -1 wraps to 16 bits, U+FFFF. In "12 uni(3" the digits join to 123, which
    // is "{".
    const std::vector<Case> cases = {
        {false, "A uni(1040) B", "A \xD0\x90 B"},
        {false, "uni(72,105)", "Hi"},
        {false, "uni( 72 , 105 )", "Hi"},
        {false, "uni(&H41)uni(65)uni(6 5)", "AAA"},
        {false, "uni(0)", "uni(0)"},
        {false, "uni(abc)", "uni(abc)"},
        {false, "UNI(65)", "UNI(65)"},
        {false, "x uni() y", "x  y"},
        {false, "uni()", "uni()"},
        {false, "uni(65,0,66)", "A0B"},
        {false, "uni(65,,66)", "AB"},
        {false, "uni(65, x)", "A x"},
        {false, "uni(150)uni(171)", "\xE2\x80\x93\xC2\xAB"},  // the ANSI page's dash and guillemet
        {false, "uni(8212)", "\xE2\x80\x94"},
        {false, "a uni(70000)b", "a b"},
        {false, "uni(-1)", "\xEF\xBF\xBF"},
        {false, "uni(1103)", "\xD1\x8F"},
        {false, "uni(65.5)uni(66.5)", "BB"},
        // An unclosed prefix: the stretch is one code piece; "see 65" reads 0.
        {false, "uni(66) see uni(65", "B see uni(65"},
        {false, "12 uni(3", "{"},
        {false, "no code \xD1\x8F here", "no code \xD1\x8F here"},
        {true, "chr(200)", "\xD0\x98"},
        {true, "chr(0)chr(256)chr(-5)chr(x)", "chr(0)chr(256)chr(-5)chr(x)"},
        {true, "chr(72,256)", "H256"},
        {true, "chr(13,10)", "\r\n"},
        {true, "uni(65)", "uni(65)"},
    };
    for (const Case& c : cases) {
        std::string text = c.In;
        // Each decoder handles just its own prefix, so "uni(65)" passes through the chr decoder
        // unchanged.
        if (c.Chr)
            DecodeChrCodes(text);
        else
            DecodeUniCodes(text);
        EXPECT_EQ(text, c.Out) << c.In;
    }
}

}  // namespace
}  // namespace cleaner
