/*
 * Runs the whole conversion on stored pages and compares the resulting book with a stored expected
 * file. A fake office suite supplies the page as its HTML output, and the signature date is fixed
 * so that the book is the same on any day. After the comparison the tests also check what the
 * conversion left in shared state, such as the author, the title and the recorded pictures.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bookdoc/Html0Dialect.h"
#include "convert/WordPipeline.h"
#include "convert/tests/WordFixture.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "platform/office/FakeOffice.h"

namespace convert::testing {
namespace {

// Reads in binary mode, so line ends and single-byte letters are compared exactly as stored. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WordGoldenTest : public WordTest {
  protected:
    office::FakeOffice suite;
    // The signature page's date, fixed.
    struct FixedDate : bookdoc::IHtml0Queries {
        std::string ShortDate() override { return "01.02.2026"; }
    } date;

    void SetUp() override {
        // Must come first: it resets the settings and would undo the values set below.
        WordTest::SetUp();
        bookdoc::Html0Queries().Use(&date);
        auto& s = core::Settings();
        s.RemoveTables = s.ConvertTablesToHtml = s.ConvertTablesToText = 0;
        s.RemoveWebLinksIn = 1;
        s.AlwaysUseKeywords = 0;
        s.WordHtmlDetectTitlesByBold = 0;
        s.WordHtmlKeepAllBreaks = 0;
    }
    void TearDown() override {
        // The date object belongs to this test, so it is unhooked before it is destroyed.
        bookdoc::Html0Queries().Use(nullptr);
        WordTest::TearDown();
    }
    // The fixture's page as the processor's output, converted; the book is
    // compared with the expected file (FC_WRITE_GOLDEN=1 writes it instead).
    void ExpectGolden(const std::string& name) {
        suite.State.Outputs[office::FormatHtml] = ReadData(name + ".htm");
        const std::string input = dir / (name + ".doc");
        core::WriteWholeFile(input, std::string("\xD0\xCF\x11\xE0", 4) + "document");
        // Not const, as the conversion takes it as a variable; the book is read from the path it
        // holds after the call.
        std::string output = dir / (name + ".htm");
        // A failure here leaves only this helper; the checks that follow it in the test still run.
        ASSERT_TRUE(ConvertWithWordToHtml0(core::Session(), input, output, false)) << name;
        const std::string book = core::ReadWholeFile(output);
        const std::string expected = std::string(FC_TEST_DATA) + "/" + name + ".html0";
        // Only the presence of the variable counts. The comparison is skipped, but the checks
        // after ExpectGolden still run.
        if (std::getenv("FC_WRITE_GOLDEN") != nullptr) {
            std::ofstream(expected, std::ios::binary) << book;
            return;
        }
        EXPECT_EQ(book, ReadData(name + ".html0")) << name;
    }
};

TEST_F(WordGoldenTest, TitleStyleAndStyleClasses) {
    ExpectGolden("word-title-style");
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Anna Smith");
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Quiet Harbour");
}

TEST_F(WordGoldenTest, ListsTablesLinksAndPictures) {
    ExpectGolden("word-lists");
    // The routine gets the picture's tag whole, with its attributes, and is called once for this
    // page.
    EXPECT_EQ(relocated, (std::vector<std::string>{
                             "<img width=120 height=80 src=\"word-lists_files/image001.jpg\" "
                             "v:shapes=\"_x0000_i1025\">"}));
}

TEST_F(WordGoldenTest, MultiLineElementsAndContents) {
    core::Settings().Contents = true;
    ExpectGolden("word-multiline");
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, A("Лев Орлов"));
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, A("Долгая зима"));
}

}  // namespace
}  // namespace convert::testing
