#include <gtest/gtest.h>

#include "platform/winapi/CommandArguments.h"

namespace {

// The command line's bytes are in the user's locale; a "C" locale on a UTF-8
// system still passes UTF-8, and nothing is dropped.
TEST(CommandArguments, ArgumentsAreReadInTheLocalesCharacterSet) {
    const std::string koi8 = "\xF0\xD5\xDB\xCB\xC9\xCE";  // "Пушкин" in KOI8-R
    struct Case {
        std::string bytes;
        std::string charset;
        std::string utf8;
    };
    const Case cases[] = {
        {koi8, "KOI8-R", "Пушкин"},
        {"Пушкин", "UTF-8", "Пушкин"},
        {"Пушкин", "ANSI_X3.4-1968", "Пушкин"},
        {"\xE9t\xE9", "UTF-8", "été"},
        {"Dune", "no such charset", "Dune"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winapi::ArgumentToUtf8(c.bytes, c.charset), c.utf8) << c.charset;
    }
    char program[] = "Tomeaudit";
    std::string word = koi8;
    char* argv[] = {program, word.data(), nullptr};
    EXPECT_EQ(winapi::ArgumentsToUtf8(2, argv, "KOI8-R"), std::vector<std::string>{"Пушкин"});
    EXPECT_FALSE(winapi::UserLocaleCharset().empty());
}

}  // namespace
