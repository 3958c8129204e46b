#include <gtest/gtest.h>

#include <cstdlib>

#include "palmlit/PalmDocWriter.h"
#include "palmlit/tests/PalmFixture.h"

namespace palmtest {
namespace {

class PalmDocText : public PalmFixture {
  protected:
    palmlit::PalmMakeOptions options;
    void SetUp() override {
        PalmFixture::SetUp();
        options.FileType = palmlit::FileTypeSimplePrc;
        options.DbName = "Rain and Snow";
    }
};

// Indent 3: plain lines with three blanks, headings with six and an empty
// line after, centred lines with four and an empty line before, the <BR>
// splitting its paragraph, the credit lines with today's date.
TEST_F(PalmDocText, FixtureBookAsGoldenText) {
    options.ParIndentText = "3";
    struct Case {
        bool removeEmptyLines;
        const char* golden;
    } cases[] = {{false, "palmdoc-book.txt"}, {true, "palmdoc-book-noempty.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        options.RemoveEmptyLines = c.removeEmptyLines;
        const std::string out = palmlit::MakePalmDocText(ReadData("palmdoc-book.html0"), options);
        if (getenv("PALM_WRITE_GOLDEN"))
            core::WriteWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + c.golden), out);
        EXPECT_EQ(out, ReadData(c.golden));
        if (c.removeEmptyLines) {
            EXPECT_EQ(out.find("\r\n\r\n"), std::string::npos);
        }
    }
    EXPECT_EQ(core::Settings().ParIndent, 3);
}

TEST(PalmDocIndent, BoxTextToIndent) {
    const std::pair<const char*, int> cases[] = {{"x", 2}, {"", 2}, {"9", 6}, {"-1", 0}, {"4", 4}};
    for (const auto& [text, indent] : cases)
        EXPECT_EQ(palmlit::PalmDocParagraphIndent(text), indent) << text;
}

}  // namespace
}  // namespace palmtest
