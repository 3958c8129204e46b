/*
 * Runs a sample book through the editor normalisation, the steps of a save and the export
 * arrangement, and holds the results against golden files or searches them for marks. The book is
 * read anew for each test and changed in place, so no test depends on what another did to it.
 */
#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/tests/Html0Fixture.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;

class Html0Golden : public Html0Test {
  protected:
    std::string book = ReadData("book.html0");
    // The text is read while the fixture is built; a fatal failure here keeps the test body from
    // running on an empty book.
    void SetUp() override { ASSERT_FALSE(book.empty()); }
};

TEST_F(Html0Golden, NormalizedForTheEditor) {
    NormalizeHtml0Markup(book, false);
    ExpectGolden("normalized.html0", book);
}

TEST_F(Html0Golden, NormalizedWithSectionImportKeepsSectionMarks) {
    core::Settings().Fb2SectionsImport = 1;
    NormalizeHtml0Markup(book, false);
    EXPECT_NE(book.find("<SPAN id=FbSection></SPAN>"), std::string::npos);
    EXPECT_NE(book.find("<SPAN id=FbSectionEnd></SPAN>"), std::string::npos);
}

TEST_F(Html0Golden, SavedSourceLines) {
    NormalizeHtml0Markup(book, false);
    // The save tidies the body the engine serialised, signs it afresh and
    // puts a new head before it.
    const size_t bodyStart = book.find("bgColor=#FFFFFF>\r\n") + 18;
    // The 18 added above is the length of the text searched for, line end included, so the body
    // begins right after it.
    const size_t bodyEnd = book.rfind("</BODY>");
    std::string body = book.substr(bodyStart, bodyEnd - bodyStart);
    FormatSavedHtmlLines(body);
    // The old signature goes before the new one is appended, or the body would carry two.
    RemoveSignatureBlock(body);
    AppendSignatureBlock(body, true);
    AddLineEndsAtElements(body, false);
    const std::string saved =
        MakeHtmlBodyHeader("#FFFFFF", "#000000", "3", "Times New Roman", false, "normal", "245px",
                           "normal", false, "windows-1251") +
        body + "</BODY></HTML>";
    ExpectGolden("saved.html0", saved);
    EXPECT_EQ(body.find("\r\n\r\n"), std::string::npos);

    // The book still holds the normalised text, as the save steps worked on a copy cut out with
    // substr.
    FormatHtml0SourceLines(book);
    ExpectGolden("source_lines.html0", book);
    EXPECT_EQ(book.find("\r\n\r\n"), std::string::npos);
}

struct ExportRow {
    // Used in both the golden file name and the test name, so it must be unique and hold just
    // letters, digits and underscores.
    const char* name;
    ExportArrangeFlags flags;
};

// Html0Golden already derives from the gtest Test class, so the parameter interface alone is
// added; TestWithParam would bring in a second Test base.
class Html0ExportGolden : public Html0Golden, public ::testing::WithParamInterface<ExportRow> {};

TEST_P(Html0ExportGolden, ArrangedForTheExporter) {
    RemoveSignatureBlock(book);
    ArrangeHtmlForExport(book, GetParam().flags);
    ExpectGolden(std::string("export_") + GetParam().name + ".htm", book);
}

INSTANTIATE_TEST_SUITE_P(Rows, Html0ExportGolden,
                         ::testing::Values(ExportRow{"palmdoc", ExportRows::PalmDoc},
                                           ExportRow{"lit", ExportRows::MsReaderLit},
                                           ExportRow{"vuvider", ExportRows::VuviderBook},
                                           ExportRow{"rocket_spans", ExportRows::Rocket(true)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bookdoc
