/*
 * Makes the plain text file of a small book and checks it against golden files and against single
 * rules for empty lines, indents and encoding. Make stores the book as the current one, runs the
 * text road with the fixture's window controls and returns the bytes of the file. The code page
 * and the paragraph indent are global settings, so a test sets them before it calls Make.
 */
#include <cstdlib>
#include <string>

#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/tests/IliadFixture.h"

namespace iliadtest {
namespace {

class TextRoadTest : public IliadTest {
  protected:
    void SetUp() override {
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        controls_["ShowPreviewB"].Value = 0;
        controls_["FileSavedB"].Text = "Quiet Harbour";
        // Western is the starting point; the Cyrillic test changes the page before it makes its
        // text.
        UseCodePage(1252);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    static void UseCodePage(int codePage) { UseDocumentCodePage(codePage); }
    static std::string Data(const std::string& name) {
        return core::ReadWholeFile(std::string(FC_TEST_DATA) + "/" + name);
    }
    // Makes the text file of the book and gives its bytes.
    // A make of its own: the text of the make before is gone.
    std::string Make(const std::string& book, bool test) {
        const std::string path =
            core::JoinPath(core::Settings().ILiadOutputFolder, "Quiet Harbour.txt");
        core::DeleteFiles(path);
        core::WriteWholeFile(core::CurrentBookFile(), book);
        iliad::MakeILiadTxt(controls_, test);
        return core::ReadWholeFile(path);
    }
    // With FC_UPDATE_GOLDEN set, the golden file is overwritten and then compared with itself, so
    // the check passes whatever was made. Look through the changed golden files before keeping
    // them.
    void ExpectGolden(const std::string& made, const char* file) {
        if (std::getenv("FC_UPDATE_GOLDEN") != nullptr)
            core::WriteWholeFile(std::string(FC_TEST_DATA) + "/" + file, made);
        EXPECT_EQ(made, Data(file)) << file;
    }
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
};

const std::string Book =
    "<HTML><HEAD><TITLE>Quiet Harbour</TITLE></HEAD><BODY>\r\n"
    "<H2 id=BookAuthor align=center>Anna Lind</H2>\r\n"
    "<H2 id=BookTitle align=center>Quiet Harbour</H2>\r\n"
    "<SPAN id=annotation><DIV align=justify>About the harbour.</DIV></SPAN>\r\n"
    "<SPAN id=title><DIV align=center>Chapter One</DIV></SPAN>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The first paragraph runs on\r\n over two "
    "lines.</DIV>\r\n"
    "<DIV align=justify>\x97 Caf\xE9, she said.<BR>A new line<br>joined.</DIV>\r\n"
    "<DIV align=justify></DIV><DIV align=justify></DIV><DIV align=justify></DIV>\r\n"
    "<HR>\r\n<DIV align=center>* * *</DIV>\r\n"
    "<DIV align=right>Signed</DIV>\r\n"
    "</BODY></HTML>";

// The line checks repeat what the golden file holds, so that a careless update of that file cannot
// drop these rules unnoticed.
TEST_F(TextRoadTest, WesternBookAsSingleByteText) {
    const std::string text = Make(Book, false);
    ExpectGolden(text, "golden_western.txt");
    EXPECT_TRUE(text.starts_with("\r\n\r\n"));
    EXPECT_TRUE(text.ends_with("04.05.2026\r\n"));
    // The book has three empty paragraphs in a row, yet the text may not show two empty lines
    // together.
    EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("Caf\xE9"), std::string::npos);
    EXPECT_EQ(controls_["FileSavedL"].Text, "file has been saved as");
    EXPECT_TRUE(controls_["ShowFileB"].Enabled);
}

// The same road gives UTF-8 for code page 1251: the byte order mark comes first, and the two empty
// lines of the opening follow it.
TEST_F(TextRoadTest, CyrillicBookAsUtf8WithItsMark) {
    UseCodePage(1251);
    const std::string text = Make(
        "<HTML><BODY><H2 id=BookTitle>\xCF\xF0\xE8\xF1\xF2\xE0\xED\xFC</H2>"
        "<DIV align=justify>\xD2\xE5\xEA\xF1\xF2.</DIV></BODY></HTML>",
        false);
    ExpectGolden(text, "golden_cyrillic.txt");
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF\r\n\r\n"));
    EXPECT_NE(text.find("\xD0\x9F\xD1\x80\xD0\xB8"), std::string::npos);  // "При"
}

// A test text has no opening empty lines and no program name. The second make sets the indent to
// 0, which must remove the eight spaces before the headings too.
TEST_F(TextRoadTest, TestTextAndIndentRows) {
    const std::string test = Make(Book, true);
    EXPECT_FALSE(test.starts_with("\r\n"));
    EXPECT_EQ(test.find("Foliocrafter"), std::string::npos);
    // The heading, then one empty line.
    EXPECT_TRUE(test.starts_with("        Anna Lind\r\n\r\n        Quiet Harbour")) << test;
    EXPECT_NE(test.find("About the harbour.\r\n\r\n        Chapter One"), std::string::npos)
        << test;
    core::Settings().IliadParIndent = 0;
    const std::string flush = Make(Book, true);
    // Splitting at the line feed leaves a carriage return at the end of a line, which does not
    // disturb a look at its beginning.
    for (const std::string& line : core::SplitAt(flush, '\n'))
        EXPECT_FALSE(line.starts_with(" ")) << line;
    // "<BR>" gives two line ends, "<br>" none.
    EXPECT_NE(flush.find("she said.\r\n\r\nA new linejoined."), std::string::npos) << flush;
}

TEST_F(TextRoadTest, AFileThatStaysIsNotOverwritten) {
    const std::string path =
        core::JoinPath(core::Settings().ILiadOutputFolder, "Quiet Harbour.txt");
    // A directory with a file in it takes the place of the text file. It cannot be deleted as a
    // file can, so the road finds its target still there, as with a file held open elsewhere.
    core::MakeDir(path);
    core::WriteWholeFile(core::JoinPath(path, "x"), "x");
    bool test = false;
    // Set to false beforehand, so that the last check shows the failed road did not enable the
    // button.
    controls_["ShowFileB"].Enabled = false;
    iliad::MakeILiadTxt(controls_, test);
    ASSERT_EQ(box_.Messages.size(), 1u);
    EXPECT_NE(box_.Messages[0].find("is in use by some program"), std::string::npos);
    EXPECT_FALSE(controls_["ShowFileB"].Enabled);
}

}  // namespace
}  // namespace iliadtest
