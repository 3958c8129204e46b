#include <gtest/gtest.h>

#include "platform/office/SuiteInput.h"

namespace office {
namespace {

// The suite would read these references as bytes of the page's code page;
// it is given what the HTML standard reads for them.
TEST(SuiteInputTest, ReferencesBelow256AreGivenAsTheStandardReadsThem) {
    const struct {
        const char* html;
        const char* given;
    } cases[] = {
        {"F&#201;ES M&#233;tivier &#xE9;t&#Xe9;", "F&Eacute;ES M&eacute;tivier &eacute;t&eacute;"},
        // 128 to 159 name the characters of Windows-1252 there.
        {"a&#150;b&#160;c&#128;", "a&#8211;b&nbsp;c&#8364;"},
        // An undefined byte, ASCII, references from 256 on and what is no
        // reference stay as they are.
        {"&#129;&#65;&#1049;&#8212;&#233 &amp;#233; &#;&#x;",
         "&#129;&#65;&#1049;&#8212;&#233 &amp;#233; &#;&#x;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithReferencesTheSuiteReads(c.html), c.given) << c.html;
}

}  // namespace
}  // namespace office
