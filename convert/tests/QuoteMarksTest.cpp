/*
 * Checks that RemoveQuoteMarks drops the various quote bytes, trims the ends and turns tabs and
 * runs of blanks into one blank, while the plain apostrophe in "Tom's" stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/QuoteMarks.h"

namespace convert {
namespace {

TEST(QuoteMarks, RemovedForFileNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xAB Saga of the North \xBB", "Saga of the North"},
        {"\"\x84\x93\x94\x91\x92\x8B\x9B\"", ""},
        {"one\ttwo \tthree", "one two three"},
        {"Tom's \"Road\"", "Tom's Road"},
    };
    for (const auto& [name, expected] : cases) {
        std::string text = name;
        RemoveQuoteMarks(text);
        EXPECT_EQ(text, expected) << name;
    }
}

}  // namespace
}  // namespace convert
