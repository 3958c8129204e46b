#include "convert/WordPipeline.h"
#include "convert/tests/WordFixture.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "platform/office/OfficeSuite.h"

namespace convert::testing {
namespace {

using WordSuiteTest = WordTest;

// A document the office suite itself reads and re-saves as HTML.
const char* const Rtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\outlinelevel0\\b\\fs32 heading 1;}}\r\n"
    "\\pard\\plain\\s0 Anna Smith\\par\r\n"
    "\\pard\\plain\\s0 The Quiet Harbour\\par\r\n"
    "\\pard\\plain\\s1\\outlinelevel0\\b\\fs32 Morning\\par\r\n"
    "\\pard\\plain\\s0 The boats came in {\\b before dawn} and the {\\i old keeper} counted "
    "them.\\par\r\n"
    "\\pard\\plain\\s0 Nobody spoke.\\par\r\n}\r\n";

TEST_F(WordSuiteTest, RtfThroughTheRealSuite) {
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    core::Settings().RemoveTables = 0;
    const std::string input = dir / "harbour.rtf";
    core::WriteWholeFile(input, Rtf);
    std::string output = dir / "harbour.htm";
    ASSERT_TRUE(ConvertWithWordToHtml0(core::Session(), input, output, false));
    const std::string book = core::ReadWholeFile(output);
    for (const char* piece :
         {"<H2 id=BookAuthor align=center><FONT color=#ff0000>Anna Smith</FONT>",
          "<H2 id=BookTitle align=center><FONT color=#B90000>The Quiet Harbour</FONT>",
          "<SPAN id=title><DIV align=center><FONT color=#001950><B>Morning</B>",
          "<B>before dawn</B>", "<I>old keeper</I>", "Nobody spoke.</DIV>"})
        EXPECT_NE(book.find(piece), std::string::npos) << piece << "\n" << book;
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Anna Smith");
    EXPECT_EQ(textlib::HtmlText().CurrentTitle, "The Quiet Harbour");
}

}  // namespace
}  // namespace convert::testing
