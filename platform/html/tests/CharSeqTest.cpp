// The model's characters read back as they were put, whatever width holds
// them: a change that brings a character the present width cannot hold
// widens the whole sequence first.
#include <gtest/gtest.h>

#include <string>

#include "platform/html/CharSeq.h"

namespace {

html::CharSeq Seq(const std::u32string& text) {
    html::CharSeq s;
    for (char32_t c : text) s.push_back(c);
    return s;
}

// 300 different characters of the basic plane: more than one byte can name.
std::u32string ManyLetters() {
    std::u32string s;
    for (char32_t c = 0x400; c < 0x400 + 300; ++c) s += c;
    return s;
}

TEST(CharSeq, EditsReadBackAtEveryWidth) {
    const std::u32string cyrillic = U"\u041A\u043D\u0438\u0433\u0430 \u00A0\u2014 book\r\n";
    const std::u32string astral = U"a\U0001D11Eb";
    struct Case {
        const char* name;
        std::u32string start;
        size_t pos, count;
        std::u32string put;
        int width;
    };
    const Case cases[] = {
        {"one alphabet stays at one byte", cyrillic, 3, 2, U"\u0436\u0436x", 1},
        {"the 257th character widens to two", cyrillic, 0, 0, ManyLetters(), 2},
        {"filled past 256 while appended", ManyLetters(), 10, 5, U"", 2},
        {"a character past the basic plane from one byte", cyrillic, 5, 0, astral, 4},
        {"a character past the basic plane from two", ManyLetters(), 299, 1, astral, 4},
        {"removal only", cyrillic, 0, 4, U"", 1},
        {"at the very end", cyrillic, cyrillic.size(), 0, U"\u00E9", 1},
    };
    for (const Case& c : cases) {
        html::CharSeq seq = Seq(c.start);
        // The change comes in two steps, so that the hole moves between them.
        seq.Replace(c.pos, c.count, Seq(c.put));
        seq.Replace(0, 0, Seq(U"!"));
        std::u32string expected = c.start;
        expected.replace(c.pos, c.count, c.put);
        expected.insert(0, U"!");
        EXPECT_TRUE(seq == expected) << c.name;
        EXPECT_EQ(std::u32string(seq), expected) << c.name;
        EXPECT_EQ(seq.Width(), c.width) << c.name;
    }
}

}  // namespace
