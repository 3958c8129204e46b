#include <gtest/gtest.h>

#include "platform/office/SuiteRtf.h"

namespace office {
namespace {

// The head and a paragraph as the suite writes "Книга про-должение: тест"
// (with a soft hyphen) from a Windows-1251 page.
const char* const SuiteRtf =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2"
    "\\fcharset2 Symbol;}}\n"
    "\\pard\\plain{\\loch\n"
    "\\u1050\\'3f\\u1085\\'3f\\u1080\\'3f\\u1075\\'3f\\u1072\\'3f \\u1087\\'3f\\u1088\\'3f"
    "\\u1086\\'3f\\-\\u1076\\'3f: \\u8364\\'3f \\u-3913\\'3f}\n\\par }";

TEST(SuiteRtf, RussianTextReadsInTheCodePageWithoutUnicode) {
    const std::string rtf = AdaptSuiteRtf(SuiteRtf, 1251);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251\\deff3", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\fcharset204 Times New Roman;"), std::string::npos);
    EXPECT_NE(rtf.find("\\fcharset2 Symbol;"), std::string::npos);
    // "Книга" with its Windows-1251 bytes beside the escapes; the soft hyphen
    // stays; the euro sign has a byte too; a character the page lacks keeps "?".
    EXPECT_NE(rtf.find("\\u1050\\'ca\\u1085\\'ed\\u1080\\'e8\\u1075\\'e3\\u1072\\'e0 "),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\u1086\\'ee\\-\\u1076\\'e4"), std::string::npos);
    EXPECT_NE(rtf.find("\\u8364\\'88"), std::string::npos);
    EXPECT_NE(rtf.find("\\u-3913\\'3f"), std::string::npos);
    EXPECT_EQ(rtf.find("\\'3f\\u"), std::string::npos);
}

TEST(SuiteRtf, WesternAndUnknownCodePages) {
    const std::string western = AdaptSuiteRtf(SuiteRtf, 1252);
    EXPECT_NE(western.find("\\ansicpg1252"), std::string::npos);
    EXPECT_NE(western.find("\\fcharset0 Times New Roman;"), std::string::npos);
    EXPECT_NE(western.find("\\u1050\\'3f"), std::string::npos);  // not in the page
    EXPECT_EQ(AdaptSuiteRtf(SuiteRtf, 65001), SuiteRtf);
    const std::string declared = "{\\rtf1\\ansi\\ansicpg1252 x}";
    EXPECT_EQ(AdaptSuiteRtf(declared, 1251), declared);
}

}  // namespace
}  // namespace office
