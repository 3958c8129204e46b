// A real book's publisher header through every route of the plain-text
// engine: the .txt itself, the Psion book the program folder's TCR makes of
// it, the PalmDOC book its makedoc8 reads, and a PDF of its printed lines
// that the program folder's pdftohtml reads.
#include <filesystem>
#include <string>

#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "importers/PalmImport.h"
#include "importers/PdfImport.h"
#include "importers/TcrImport.h"
#include "importers/TxtConversion.h"
#include "importers/tests/ImportFixture.h"
#include "importers/tests/PlainPdf.h"
#include "platform/tools/palmdb/PalmDocBook.h"

namespace importers {
namespace {

class TextRoutesHeader : public testing::ToolImportFixture {
  protected:
    std::string Corpus(const char* name) {
        const std::string path = std::string(FC_CORPUS_DIR) + "/" + name;
        return std::filesystem::exists(path) ? core::ReadWholeFile(core::FromFsPath(path)) : "";
    }
    std::string ThroughTxt(const std::string& text) {
        TxtImportRequest r;
        r.SourcePath = Source("book.txt", text);
        r.InputExtension = "txt";
        r.Book = &session;
        return core::ReadWholeFile(ConvertTxtToHtml0(r));
    }
    std::string ThroughTcr(const std::string& text) {
        std::filesystem::copy_file(FC_TCR_EXE, core::ToFsPath(dir / "TCR"),
                                   std::filesystem::copy_options::overwrite_existing);
        core::WriteWholeFile(dir / "made.txt", text);
        if (!core::RunArgumentsAndWait({dir / "TCR", "made.txt"}, dir.Path())) return "";
        bool failed = true;
        return core::ReadWholeFile(ConvertTcrToHtml0(
            session, Source("book.tcr", core::ReadWholeFile(dir / "made.tcr")), failed));
    }
    std::string ThroughPalmDoc(const std::string& text) {
        std::filesystem::copy_file(FC_MAKEDOC8_EXE, core::ToFsPath(dir / "makedoc8"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::string error;
        bool failed = true;
        return core::ReadWholeFile(ConvertPalmToHtml0(
            session, Source("book.prc", palmdb::MakePalmDocBook(text, "Colonel", error)), failed));
    }
    std::string ThroughPdf(const std::string& text) {
        std::filesystem::copy_file(FC_PDFTOHTML_EXE, core::ToFsPath(dir / "pdftohtml"),
                                   std::filesystem::copy_options::overwrite_existing);
        bool failed = true;
        const std::string book = ConvertPdfToHtml0(
            session, Source("book.pdf", testing::PlainPdf(testing::PagesOfLines(text, 60))),
            failed);
        return failed ? "" : core::ReadWholeFile(book);
    }
};

// The title line goes on over an indented second line, five blank lines
// below the licence paragraph: the second line is the title's own (the
// book's subtitle) and the licence paragraph ends where it ends.
TEST_F(TextRoutesHeader, ATitleOverTwoLinesLeavesTheParagraphAboveItWhole) {
    std::string book = Corpus("colonel.txt");
    if (book.empty()) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    const std::string title = "Title: The Little Colonel's Hero\r\n";
    const size_t at = book.find("\r\n\r\n\r\n" + title);
    ASSERT_NE(at, std::string::npos);
    book.replace(at, 6 + title.size(),
                 "\r\n\r\n\r\n\r\n\r\n\r\n" + title + "       or A Summer in Kentucky\r\n");
    const struct {
        const char* route;
        std::string html;
    } routes[] = {
        {"txt", ThroughTxt(book)},
        {"tcr", ThroughTcr(book)},
        {"PalmDOC", ThroughPalmDoc(book)},
        {"pdf", ThroughPdf(book)},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        ASSERT_FALSE(r.html.empty());
        // The header's licence paragraph (the book's end has it too).
        const size_t licence = r.html.find("You may copy it, give it away");
        ASSERT_NE(licence, std::string::npos);
        const std::string paragraph =
            r.html.substr(licence, r.html.find("</DIV>", licence) - licence);
        EXPECT_TRUE(paragraph.ends_with("with this eBook or online at www.gutenberg.net"))
            << paragraph;
        EXPECT_NE(r.html.find(">The Little Colonel's Hero</FONT></H2>"), std::string::npos);
        EXPECT_NE(r.html.find("<SPAN id=subtitle><DIV align=center><FONT color=#"),
                  std::string::npos);
        EXPECT_NE(r.html.find("><B>or A Summer in Kentucky</B></FONT></DIV></SPAN>"),
                  std::string::npos);
        EXPECT_EQ(r.html.find("A Summer in Kentucky", r.html.find("<SPAN id=subtitle>") + 80),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace importers
