#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StatusLogWindow.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtConversion.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace importers {
namespace {

// Author and title lines, two chapters, indented paragraphs (Windows-1251).
const std::string Book =
    "Ivan Petrov\r\n\r\nThe Long Road\r\n\r\n\r\n\xC3\xEB\xE0\xE2\xE0 1\r\n\r\n"
    "  The first paragraph starts here\r\nand goes on.\r\n  The second one.\r\n\r\n\r\n"
    "\xC3\xEB\xE0\xE2\xE0 2\r\n\r\n  The third paragraph is long enough to be no subtitle at "
    "all,\r\n"
    "as a chapter's first paragraph is.\r\n";

class TxtConversionTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::StatusLogWindow status;
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        textlib::BookCharset() = "Win1251";
        textlib::HtmlText().BookFolder = dir.Path();
        core::Settings().Contents = true;
    }
    TxtImportRequest Request(const std::string& text) {
        const std::string source = dir / "book.txt";
        core::WriteWholeFile(source, text);
        TxtImportRequest r;
        r.SourcePath = source;
        r.InputExtension = "txt";
        return r;
    }
};

TEST_F(TxtConversionTest, TextBecomesAStructuredBook) {
    const std::string path = ConvertTxtToHtml0(Request(Book));
    ASSERT_FALSE(path.empty());
    const std::string html = core::ReadWholeFile(path);
    for (const std::string& part :
         {std::string("<H2 id=BookAuthor"), std::string(">Ivan Petrov</FONT>"),
          std::string("<H2 id=BookTitle"), std::string(">The Long Road</FONT>"),
          std::string("\xC3\xEB\xE0\xE2\xE0 1"), std::string("\xC3\xEB\xE0\xE2\xE0 2"),
          std::string("<SPAN id=BCONTENTS>"),
          std::string("The first paragraph starts here and goes on."),
          std::string("&nbsp;The second one.</DIV>"),
          std::string("&nbsp;The third paragraph is long enough to be no subtitle at all, as"),
          std::string("</BODY></HTML>")})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("AAA ERT TYU"), std::string::npos);
    EXPECT_EQ(html.find("<InsertBookContentHere>"), std::string::npos);
    EXPECT_EQ(html.find("<BR><BR>"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    EXPECT_EQ(core::Settings().LastFormatType, "auto");
}

TEST_F(TxtConversionTest, ExplicitOutputGivesTheSettingsBack) {
    TxtImportRequest r = Request(Book);
    r.ExplicitOutput = true;
    r.OutputPath = dir / "out.html0";
    core::Settings().Bookmarks = true;
    ASSERT_EQ(ConvertTxtToHtml0(r), r.OutputPath);
    const std::string html = core::ReadWholeFile(r.OutputPath);
    EXPECT_EQ(html.find("</BODY></HTML>"), std::string::npos);
    EXPECT_EQ(html.find("<HTML>"), std::string::npos);
    EXPECT_TRUE(core::Settings().Bookmarks);
    EXPECT_TRUE(core::Settings().Contents);
}

TEST_F(TxtConversionTest, AbandonedRunReturnsNothingAndTheNextRunWorks) {
    const TxtImportRequest r = Request(Book);
    TxtPreparation prep = PrepareTxtImport(r);
    // A step of 100 per line: the guard trips after four lines.
    prep.ProgressStep = 100;
    EXPECT_EQ(RunTxtLinePhases(r, prep), "");
    EndTxtConversion(r, prep);
    const std::string path = ConvertTxtToHtml0(r);
    ASSERT_FALSE(path.empty());
    EXPECT_NE(core::ReadWholeFile(path).find("The third paragraph"), std::string::npos);
}

TEST_F(TxtConversionTest, BlankLinesGiveOneBreakUnlessTheTextGoesOnInLowerCase) {
    // Paragraphs apart by several blank lines, and a sentence that a blank
    // line cuts in two.
    const TxtImportRequest r = Request(
        "Author Name\r\n\r\nTitle\r\n\r\n"
        "Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu.\r\n\r\n\r\n\r\n"
        "Epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma\r\n\r\n"
        "iota kappa lambda mu nu xi omicron pi rho sigma tau upsilon phi chi psi.\r\n\r\n"
        "Mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega alpha beta.\r\n");
    TxtPreparation prep = PrepareTxtImport(r);
    int32_t lines = 0;
    ASSERT_TRUE(SearchTxtTitles(r, prep, lines));
    const std::string mid = core::ReadWholeFile(prep.SecondWorkFile);
    EXPECT_EQ(mid.find("<BR>\r\n<BR>"), std::string::npos) << mid;
    EXPECT_NE(mid.find("sigma\r\niota"), std::string::npos) << mid;
    EndTxtConversion(r, prep);
}

}  // namespace
}  // namespace importers
