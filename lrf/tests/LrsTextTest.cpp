#include <gtest/gtest.h>

#include "lrf/LrsText.h"

namespace {

TEST(LrsText, EscapesTheFourReservedCharacters) {
    struct Case {
        const char* text;
        bool keep;
        const char* expected;
    };
    const Case cases[] = {
        {"Tom & Jerry <1>", false, "Tom &amp; Jerry &lt;1&gt;"},
        {"say \"hi\"", false, "say &quot;hi&quot;"},
        {"&amp; stays? no", false, "&amp;amp; stays? no"},
        {"&amp; &#233; &#x41; kept", true, "&amp; &#233; &#x41; kept"},
        {"A & B &x &#; &", true, "A &amp; B &amp;x &amp;#; &amp;"},
        {"", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lrf::EscapeLrsText(c.text, c.keep), c.expected) << c.text;
}

bool IsCompilerBookId(const std::string& id) {
    if (id.size() < 3 || id.size() > 16 || id.rfind("FB", 0) != 0) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

TEST(LrsText, BookIdsPassTheCompilersCheck) {
    struct Case {
        const char* typed;
        const char* expected;  // nullptr: random, "FB" + 13
    };
    const Case cases[] = {
        {"FB123", "FB123"}, {"abc", "FBabc"}, {"fbx", "FBfbx"},
        {"a_b c", "FBabc"}, {"FB_7", "FB7"},  {"123456789012345678", "FB12345678901234"},
        {"", nullptr},      {"FB", nullptr},  {"_ -", nullptr},
    };
    for (const Case& c : cases) {
        std::string id = lrf::MakeLrsBookId(c.typed);
        EXPECT_TRUE(IsCompilerBookId(id)) << c.typed << " -> " << id;
        if (c.expected) {
            EXPECT_EQ(id, c.expected);
        } else {
            EXPECT_EQ(id.size(), 15u) << c.typed;
        }
    }
    EXPECT_NE(lrf::MakeLrsBookId(""), lrf::MakeLrsBookId(""));
}

}  // namespace
