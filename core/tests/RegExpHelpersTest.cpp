#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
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

// What follows a tag of a given start is replaced by plain search, as the
// engine replaces "(<start[^>]*>)find" by "$1with": on texts with nested
// starts, tags without their ">", the sought text right after a replaced
// one and tags inside the sought text.
TEST(RegExpHelpers, TextAfterTagsReplacesAsTheEngineDoes) {
    struct Case {
        const char* start;
        const char* find;
        const char* with;
    } cases[] = {{"<S id=", " ", ""}, {"<S id=", "<B>", ""}, {"<p id=", "- ", "~~"}};
    const char* const pieces[] = {"<S id=", "<p id=", ">", "<", " ", "<B>", "- ", "x", "\r\n", "B"};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        const std::string pattern =
            "(" + regexp::Escape(c.start) + "[^>]*>)" + regexp::Escape(c.find);
        for (int round = 0; round < 600; ++round) {
            std::string text;
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
            const std::string expected = EngineReplace(text, pattern, std::string("$1") + c.with);
            core::ReplaceAfterTags(text, c.start, c.find, c.with);
            EXPECT_EQ(text, expected) << pattern;
        }
    }
}
