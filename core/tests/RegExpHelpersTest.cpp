#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/RegExpHelpers.h"
#include "platform/regexp/RegExp.h"

namespace {

std::string EngineReplace(const std::string& text, const std::string& pattern,
                          const std::string& with) {
    regexp::RegExp r;
    r.Pattern = pattern;
    r.Global = true;
    r.CodePage = 1251;
    std::string out;
    EXPECT_TRUE(r.Replace(text, with, out));
    return out;
}

}  // namespace

// A tag pattern "<name[^>]*>" is replaced by plain search: on texts with
// nested starts, tags over line ends, names inside longer names and a last
// tag without its ">", the result is the expression engine's.
TEST(RegExpHelpers, TagPatternsReplaceAsTheEngineDoes) {
    struct Case {
        const char* pattern;
        const char* with;
    } cases[] = {
        {"<span[^>]*>", ""}, {"<b[^>]*>", "\x14"}, {"</v:[^>]*>", ""}, {"<hr[^>]*>", "<br>"}};
    const std::string alphabet = "<<span/v:hrb> \r\nx>";
    std::mt19937 random(11);
    for (const Case& c : cases) {
        for (int round = 0; round < 400; ++round) {
            std::string text;
            const int length = static_cast<int>(random() % 40);
            for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
            EXPECT_EQ(core::RegExpReplace(text, c.pattern, c.with, true),
                      EngineReplace(text, c.pattern, c.with))
                << c.pattern << " on '" << text << "'";
        }
    }
    EXPECT_EQ(core::RegExpReplace("a<SPAN x>b<span\r\ny>c<span", "<span[^>]*>", "", true),
              "a<SPAN x>bc<span");
}
