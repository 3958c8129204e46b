#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "lrf/MakelrfInfo.h"
#include "lrf/tests/LrfFixture.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"

namespace {

class MakelrfInfo : public lrftest::LrfTest {
  protected:
    void SetUp() override {
        LrfTest::SetUp();
        std::filesystem::create_directories(core::ToFsPath(core::Globals().TmpOutFolder));
    }
    void TearDown() override {
        core::ResetClock();
        LrfTest::TearDown();
    }
    static std::string FileBytes() {
        std::string path = core::ToFsPath(core::JoinPath(core::Globals().TmpOutFolder, "info.xml"));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
            lines.push_back(text.substr(start, at - start));
        lines.push_back(text.substr(start));
        return lines;
    }
};

TEST_F(MakelrfInfo, WritesTwentyEscapedLinesInUtf16WithTheBooksLanguageAndDate) {
    core::Clock().FixedNow = core::DateTime{2027, 3, 9, 10, 0, 0};
    lrftest::FixtureBook().Language = "ru";
    // Code page 1251: the title's last letters are Cyrillic.
    ASSERT_TRUE(lrf::WriteLrfInfoXml(
        {"Tom & Jerry <2> \xc4\xe0", "Smith \"J\"", "Fiction", "", "Notes & more"}));
    std::string bytes = FileBytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xff\xfe<\0", 4));
    std::string text = lrfread::Utf16ToUtf8(typemill::Utf16FromBytes(bytes.substr(2)));
    ASSERT_GE(text.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 7), "</Info>") << "no line end after the last line";
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" ?>");
    EXPECT_EQ(lines[1], "<Info version=\"1.0\" >");
    EXPECT_EQ(lines[3], "<Title>Tom &amp; Jerry &lt;2&gt; \xd0\x94\xd0\xb0</Title>");
    EXPECT_EQ(lines[4], "<Author>Smith &quot;J&quot;</Author>");
    EXPECT_EQ(lines[8], "<Category>Fiction</Category>");
    EXPECT_EQ(lines[9], "<Classification></Classification>");
    EXPECT_EQ(lines[10], "<FreeText>Notes &amp; more</FreeText>");
    EXPECT_EQ(lines[13], "<Language>ru</Language>");
    EXPECT_EQ(lines[15], "<CreationDate>2027-03-09</CreationDate>");
    EXPECT_EQ(lines[17], "<Page>0</Page>");
    EXPECT_EQ(lines[19], "</Info>");
}

TEST_F(MakelrfInfo, EveryCallDrawsANewBookId) {
    auto idLine = [] { return Lines(lrf::MakelrfInfoText({"t", "a", "", "", ""}))[5]; };
    std::string first = idLine(), second = idLine();
    ASSERT_EQ(first.size(), std::string("<BookID>fc_</BookID>").size() + 13);
    EXPECT_EQ(first.rfind("<BookID>fc_", 0), 0u);
    for (char c : first.substr(11, 13))
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << first;
    EXPECT_NE(first, second);
}

}  // namespace
