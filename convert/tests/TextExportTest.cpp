/*
 * Runs small HTML books through the plain-text export and compares the text that comes out. The
 * conversion checks pass a string to Html0ToText and cut the credit block off before comparing;
 * the file checks name the current book, call ExportHtml0ToText and read the output back. A last
 * check covers the helper that strips markup and mark characters from a piece of text. Settings
 * are shared by the whole process, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/ConvertServices.h"
#include "convert/TextExport.h"
#include "convert/tests/ConversionStepsFake.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace convert {
namespace {

class TextExportTest : public ::testing::Test {
  protected:
    convert::testing::FakeConversionSteps steps;
    core::TempProgramFolder dir;
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // The expected texts depend on this width: a justified paragraph starts with two spaces,
        // while headings and centred lines come out with four.
        core::Settings().ParIndent = 2;
    }
    // The text without the credit block.
    static std::string Body(const std::string& text) {
        // Without a credit block find gives npos and the whole text is returned, so a missing
        // block goes unnoticed here; the credit block test below looks for it.
        return text.substr(0, text.find("This file was created with"));
    }
};

// The title "t" appears in none of the expected texts, so these cases also show that the head is
// left out.
const char* const Head = "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY>";

// Runs of breaks shrink: one BR and three BRs both come out as a single empty line, and breaks
// before the first text give nothing.
TEST_F(TextExportTest, ParagraphsHeadingsAndBreaks) {
    struct Case {
        const char* Name;
        std::string Html;
        std::string Text;
    } cases[] = {
        {"justified paragraphs",
         "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Word</DIV>"
         "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Next one.</DIV>",
         "  Word\r\n  Next one.\r\n"},
        {"heading", "<H2>Title</H2><DIV align=justify>Text</DIV>", "    Title\r\n\r\n  Text\r\n"},
        {"centred and right", "<DIV align=center>Mid</DIV><DIV align=right>Right</DIV>",
         "    Mid\r\n  Right\r\n"},
        {"line breaks", "<DIV align=justify>One<BR>Two<BR><BR><BR>Three</DIV>",
         "  One\r\n\r\nTwo\r\n\r\nThree\r\n"},
        {"soft hyphens stay", "<DIV align=justify>hy\xADphen</DIV>", "  hy\xADphen\r\n"},
        {"leading breaks go", "<BR><BR>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(Html0ToText(Head + c.Html + "</BODY></HTML>")), c.Text) << c.Name;
}

// The characters decide the encoding of the whole text. &#1046; exists in 1251 and becomes the
// byte C6, so that text stays single-byte. &#230; does not, so even the DF that 1251 could hold is
// written as D0 AF.
TEST_F(TextExportTest, ReferencesAreReadAsTheirCharacters) {
    struct Case {
        const char* Name;
        std::string Html;
        std::string Text;
    } cases[] = {
        // What the book's code page (1251) holds stays in it.
        {"the page's own characters", "<DIV align=justify>AT&amp;T &quot;\xDF&quot; &#1046;</DIV>",
         "  AT&T \"\xDF\" \xC6\r\n"},
        // A letter the page lacks: the whole text in UTF-8, behind its mark.
        {"letters the page lacks",
         "<DIV align=justify>A medi&#230;val \xDF, caf&eacute; &amp; d'&#233;tat</DIV>",
         "\xEF\xBB\xBF  A medi\xC3\xA6val \xD0\xAF, caf\xC3\xA9 & d'\xC3\xA9tat\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(Html0ToText(Head + c.Html + "</BODY></HTML>")), c.Text) << c.Name;
}

// A width out of range is also corrected in the settings themselves: 9 is stored as 6 and -1 as 0,
// and the indent follows the stored value.
TEST_F(TextExportTest, IndentWidthIsKeptWithinSix) {
    for (const auto& [width, stored] : {std::pair{9, 6}, std::pair{-1, 0}}) {
        core::Settings().ParIndent = width;
        const std::string text = Html0ToText(std::string(Head) + "<DIV align=justify>W</DIV>");
        EXPECT_EQ(core::Settings().ParIndent, stored);
        EXPECT_EQ(Body(text), std::string(static_cast<size_t>(stored), ' ') + "W\r\n");
    }
}

TEST_F(TextExportTest, FileEndsWithTheCreditBlockAndCarriesTheKeptDescription) {
    // Whatever this step appends to the HTML must pass through the same conversion and end up in
    // the text file.
    steps.Fb2Description = [](std::string& html, bool) {
        html += "<DIV align=justify>Kept description</DIV>";
    };
    const std::string book = dir / "book.html0";
    core::WriteWholeFile(book, std::string(Head) + "<DIV align=justify>Story</DIV></BODY>");
    // The export is told only where to write; the book to read comes from this global, so it has
    // to be set before the call.
    core::CurrentBookFile() = book;
    const std::string output = dir / "book.txt";
    ExportHtml0ToText({output, false, ""});
    const std::string text = core::ReadWholeFile(output);
    EXPECT_NE(text.find("  Story\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Kept description"), std::string::npos) << text;
    const size_t credit = text.find("This file was created with\r\nFoliocrafter program\r\n");
    ASSERT_NE(credit, std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // After the line with the contact address comes exactly one more line: 2 for the first line
    // end, 10 characters, and 2 for the last line end reach the end of the file.
    EXPECT_EQ(text.find("\r\n", text.find(core::ContactAddress)) + 2 + 10 + 2, text.size());
}

TEST_F(TextExportTest, AnOutputThatCannotBeReplacedIsReportedAndKept) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    const std::string book = dir / "book.html0";
    core::WriteWholeFile(book, std::string(Head) + "<DIV align=justify>Story</DIV></BODY>");
    core::CurrentBookFile() = book;
    // A folder of the output's name cannot be deleted.
    const std::string blocked = dir / "blocked.txt";
    core::MakeDir(blocked);
    // The file inside keeps the folder from being deleted, and its unchanged content shows
    // afterwards that the failed export left the folder alone.
    core::WriteWholeFile(core::JoinPath(blocked, "inside.txt"), "kept");
    ExportHtml0ToText({blocked, false, ""});
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "cannot transform to txt-file");
    EXPECT_EQ(core::ReadWholeFile(core::JoinPath(blocked, "inside.txt")), "kept");
    // An old file is replaced by the new text.
    const std::string old = dir / "old.txt";
    core::WriteWholeFile(old, "OLD");
    ExportHtml0ToText({old, false, ""});
    EXPECT_EQ(core::ReadWholeFile(old).rfind("  Story\r\n", 0), 0u);
    // Messages add up over both exports, so a count still at one means the successful export
    // reported nothing.
    EXPECT_EQ(box.Messages.size(), 1u);
    // The box is a local of this test, so the host pointer is cleared before the box goes out of
    // scope.
    core::SetMsgBoxHost(nullptr);
}

TEST_F(TextExportTest, StripTagsAndWordMarksLeavesPlainWords) {
    std::string text = "&lt;B&gt;bold&lt;/B&gt;&nbsp; next";
    // Escaped tags are removed like real ones, and the hard space with the blank after it leaves a
    // single blank.
    StripTagsAndWordMarks(text, false);
    EXPECT_EQ(text, "bold next");
    std::string marks = "\x14word\x15\x19 x";
    // With true the \x19 mark survives while \x14 and \x15 go; the second call with false removes
    // that one as well.
    StripTagsAndWordMarks(marks, true);
    EXPECT_EQ(marks, "word\x19 x");
    StripTagsAndWordMarks(marks, false);
    EXPECT_EQ(marks, "word x");
}

}  // namespace
}  // namespace convert
