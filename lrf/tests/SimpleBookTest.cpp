/*
 * Runs the simple book build from an HTML source file to the output file, once per device, and
 * checks the result as a document. SetUp writes the source, installs a fake Typemill that keeps
 * the document, and fills the request; MadeDocument then builds the book and reads the output file
 * back. The current book file and the settings are global, so TearDown has to undo them after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "lrf/BookInformation.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsSimpleWriter.h"
#include "lrf/tests/FakeTypemill.h"
#include "lrf/tests/LrfFixture.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDocument.h"

namespace {

namespace fs = std::filesystem;
using lrftest::LrfTest;

// A small book in the editor's dialect: two chapters, a subtitle, references
// and Cyrillic text in Windows-1251.
const char* const Book =
    "<HTML><BODY>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Opening words &amp; more &lt;here&gt;.</DIV>\r\n"
    "<SPAN id=title><DIV align=center><B>Chapter One</B></DIV></SPAN>\r\n"
    "<SPAN id=subtitle><DIV align=center>(quietly)</DIV></SPAN>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 &mdash; "
    "a paragraph long enough to be fitted into more than one line of the page.</DIV>\r\n"
    "<SPAN id=title><DIV align=center><B>Chapter Two</B></DIV></SPAN>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The last paragraph.</DIV>\r\n"
    "</BODY></HTML>\r\n";

class SimpleBook : public LrfTest {
  protected:
    void SetUp() override {
        LrfTest::SetUp();
        // A message from the build would otherwise go unnoticed here, so each one is turned into a
        // test failure with its text.
        lrftest::QuietBookBuild([](const std::string& m) { ADD_FAILURE() << m; });
        lrftest::WriteFakeTypemill(lrftest::TypemillKeepsDocument);
        // Puts a stub image of just the GIF signature into the tools folder. The temporary stream
        // is closed at the end of the statement, so the file is complete before a build runs.
        std::ofstream(fs::path(core::ToFsPath(core::Globals().VarnelToolsFolder)) /
                      "VarnelImgTumb.gif")
            << "GIF89a";
        core::CurrentBookFile() = folder_ / "book.html0";
        // Binary mode keeps the CR LF pairs and the Windows-1251 bytes as they are; text mode on
        // Windows would write CR CR LF.
        std::ofstream(core::ToFsPath(core::CurrentBookFile()), std::ios::binary) << Book;
        auto& s = core::Settings();
        s.LrfBookStyle = "simple";
        s.LrfPageBreaks = 1;
        s.LrfAutoLoadBook = 0;
        lrf::LrfExportRequest& b = request_;
        b.Title = "The Book";
        b.Author = "A. Writer";
        b.BookId = "123";
        b.PageHeaders = true;
        b.ParagraphIndent = 2;
        b.OutputFile = folder_ / "out.lrf";
    }
    // Undoes the steps in reverse: the quiet build, the export state and the current file go
    // first, the base fixture last.
    void TearDown() override {
        lrftest::EndQuietBookBuild();
        lrf::ResetLrfExport();
        core::CurrentBookFile().clear();
        LrfTest::TearDown();
    }
    std::string MadeDocument() {
        lrf::MakeSimpleLrfBook(request_);
        return lrftest::ReadBytes(core::ToFsPath(folder_ / "out.lrf"));
    }
};

// The document has to start with the UTF-16 little-endian byte order mark and hold no second one,
// as could happen if parts with their own marks were joined. Line ends, XML and the stored text
// are checked separately, so a failure shows which of them broke.
TEST_F(SimpleBook, GoldenDocumentOnBothModels) {
    for (const auto& [device, golden] : {std::pair{"Kavo Varnel", "SimpleVarnel.lrs.txt"},
                                         {"Kavo Reader", "SimpleReader.lrs.txt"}}) {
        SCOPED_TRACE(device);
        core::Settings().LrfDevice = device;
        const std::string document = MadeDocument();
        // Stops here if the build left nothing, as the checks below need more than the two bytes
        // of the mark.
        ASSERT_GT(document.size(), 2u);
        EXPECT_EQ(document.substr(0, 2), "\xFF\xFE");
        EXPECT_EQ(document.find("\xFF\xFE", 2), std::string::npos);
        const std::string text = lrftest::ReadableLrs(document);
        EXPECT_EQ(std::regex_search(text, std::regex("[^\\r]\\n")), false) << "lines end CR LF";
        xml::XmlParseError check = xml::ParseXmlDocument(document, LRS_SCHEMA);
        EXPECT_TRUE(check.Ok) << check.Reason << " at line " << check.Line;
        EXPECT_EQ(text, lrftest::GoldenText(golden, text));
    }
}

}  // namespace
