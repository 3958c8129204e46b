/*
 * Checks the conversion of book markup to Psion text and the making of a tcr file from it. The
 * text tests hand markup and options to MakePsionText and compare the returned bytes, mostly
 * without the credit lines. The run tests cover the output name, the indent box and
 * MakePsionTcrFile, where a small shell script named TCR.exe does the packing. Settings, session
 * and globals are shared state which the tests set before the call and read after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Clock.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "devwriters/PsionRun.h"
#include "devwriters/PsionText.h"
#include "devwriters/tests/DevwritersFixture.h"
#include "textlib/TextLibState.h"

namespace {

using namespace devwriters;
using devwriterstest::DevwritersTest;

// Binary mode keeps the CR LF pairs as stored, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string, and so shows up as a text mismatch.
std::string ReadPsionData(const std::string& name) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of one paragraph, without the credit lines.
std::string TextOf(const std::string& body, PsionTextOptions o) {
    // With Ppl on, the text would begin with a PPL line, which the expected texts of the paragraph
    // tests do not have. The options are a copy, so the caller's stay as they were.
    o.Ppl = false;
    const std::string text = MakePsionText("<BODY><DIV align=justify>" + body + "</DIV>", o);
    // If the credits are absent, find gives npos and substr returns the whole text, so the test
    // fails on a comparison and not on an exception.
    return text.substr(0, text.find("This file was created with"));
}

using PsionTextTest = DevwritersTest;

TEST_F(PsionTextTest, GoldenTextPlainAndPpl) {
    const std::string book = ReadPsionData("psion-book.html0");
    // The clock's text is read once here, and the comparisons hold only if both conversions below
    // write the same text.
    const std::string credits = "This file was created with\r\nFoliocrafter program\r\n" +
                                std::string(core::ContactAddress) + "\r\n" + core::DateTimeText() +
                                "\r\n";
    PsionTextOptions o;
    o.Ppl = false;
    o.ParIndent = 2;
    EXPECT_EQ(MakePsionText(book, o), ReadPsionData("psion-golden-plain.txt") + credits);
    // The indent of 2 stays in force. Ppl output also differs after the credits, where a closing
    // mark follows an empty line.
    o.Ppl = true;
    EXPECT_EQ(MakePsionText(book, o), ReadPsionData("psion-golden-ppl.txt") + credits + "\r\n<* >");
}

// The first paragraph gets no indent, the next one n - 1 spaces: 4 gives three spaces before
// "two", while 0 and 1 both give none. The leading &nbsp; of the markup does not reach the text.
TEST_F(PsionTextTest, IndentsByTheNMinusOneRule) {
    const std::string book =
        "<BODY><DIV align=justify>&nbsp;one</DIV><DIV align=justify>&nbsp;two</DIV></BODY>";
    struct Case {
        int indent;
        const char* text;
    } cases[] = {{0, "one\r\ntwo\r\n"},
                 {1, "one\r\ntwo\r\n"},
                 {2, "one\r\n two\r\n"},
                 {4, "one\r\n   two\r\n"}};
    for (const Case& c : cases) {
        PsionTextOptions o;
        o.Ppl = false;
        o.ParIndent = c.indent;
        const std::string text = MakePsionText(book, o);
        EXPECT_EQ(text.substr(0, text.find("This file")), c.text) << c.indent;
    }
}

TEST_F(PsionTextTest, DashQuoteAndLineRules) {
    // Some expected texts are split in two literals because a hex escape takes in the hex digits
    // that follow it: "\xAB" joined to "ab" would be read as one number.
    struct Case {
        const char* name;
        std::string body;
        // The limit is text, as typed in a box. A limit n lets a quotation of up to n + 1
        // characters get angle quotes: with "2", abc is changed and abcd is not. One letter keeps
        // its straight quotes even at 50.
        std::string dashes, max34;
        // One break or three in a row give a single empty line; with this flag set they give none.
        bool removeEmpty;
        std::string text;
    } cases[] = {
        {"short dash", "a - b", "short", "50", false, "a - b\r\n"},
        {"middle dash", "a - b", "middle", "50", false, "a \x96 b\r\n"},
        {"long dash", "a&nbsp;-&nbsp;b", "long", "50", false, "a \x97 b\r\n"},
        {"single curly quotes", "\x91x\x92", "short", "50", false, "\xABx\xBB\r\n"},
        {"two letters", "\"ab\"", "short", "50", false,
         "\xAB"
         "ab\xBB\r\n"},
        {"one letter", "\"a\"", "short", "50", false, "\"a\"\r\n"},
        {"two quotations on a line", "\"a\" and \"b\" or \"cd\" \"ef\"", "short", "1", false,
         "\"a\" and \"b\" or \xAB"
         "cd\xBB \xAB"
         "ef\xBB\r\n"},
        {"longer than n + 1", "\"abcd\"", "short", "2", false, "\"abcd\"\r\n"},
        {"n + 1 exactly", "\"abc\"", "short", "2", false,
         "\xAB"
         "abc\xBB\r\n"},
        {"empty limit is 1", "\"ab\" \"abc\"", "short", "", false,
         "\xAB"
         "ab\xBB \"abc\"\r\n"},
        {"limit 0 is 1", "\"ab\" \"abc\"", "short", "0", false,
         "\xAB"
         "ab\xBB \"abc\"\r\n"},
        {"break gives an empty line", "a<BR>b", "short", "50", false, "a\r\n\r\nb\r\n"},
        {"break without empty lines", "a<BR>b", "short", "50", true, "a\r\nb\r\n"},
        {"three line ends", "a<BR><BR><BR>b", "short", "50", false, "a\r\n\r\nb\r\n"},
        {"three line ends, no empty lines", "a<BR><BR><BR>b", "short", "50", true, "a\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        PsionTextOptions o;
        o.DashesLength = c.dashes;
        o.Max34Length = c.max34;
        o.RemoveEmptyLines = c.removeEmpty;
        EXPECT_EQ(TextOf(c.body, o), c.text) << c.name;
    }
}

TEST_F(PsionTextTest, KeptDescriptionLeavesNoCentreMark) {
    // The description kept beside a book opened from fb2.
    core::Session().LoadedPath = core::JoinPath(core::Session().BookFolder, "night.fb2");
    // The description is found by name: the stem of the loaded book, "night", followed by
    // "Description.html0" in the same folder.
    const std::string kept = core::JoinPath(core::Session().BookFolder, "nightDescription.html0");
    core::WriteWholeFile(kept,
                         "<HTML><BODY><DIV align=center>Kept title</DIV>"
                         "<DIV align=justify>About.</DIV></BODY></HTML>");
    const std::string text =
        MakePsionText("<BODY><DIV align=justify>Book.</DIV><SPAN id=FB2TEXTEND></SPAN></BODY>",
                      PsionTextOptions{});
    // The kept title is centred, so a mark for centring would be written if the description were
    // converted like the book's own paragraphs.
    EXPECT_EQ(text.find('\x1D'), std::string::npos);
}

// --- the window's names and the run with a fake TCR ---

using PsionRunTest = DevwritersTest;

TEST_F(PsionRunTest, OutputNameFromTheTitle) {
    const std::string folder = core::Settings().PsionOutputFolder;
    // Five letters in a single-byte Cyrillic encoding; the latin case turns them into the five
    // letters of "Kniga".
    const std::string cyrillic = "\xCA\xED\xE8\xE3\xE0";
    struct Case {
        const char* name;
        std::string title;
        // Underscores also bring lower case: "My Book" becomes my_book, but stays as typed when
        // the flag is off.
        bool latin, underscores;
        std::string file, boxAfter;
    } cases[] = {
        {"spaces to underscores", "My Book", false, true, "my_book.tcr", "My Book"},
        {"spaces kept", "My Book", false, false, "My Book.tcr", "My Book"},
        {"empty", "", false, true, "untitled.tcr", "untitled"},
        {"blank", "  ", false, false, "untitled.tcr", "untitled"},
        {"latin", cyrillic, true, false, "Kniga.tcr", cyrillic},
        {"not latin", cyrillic, false, false, cyrillic + ".tcr", cyrillic},
    };
    for (Case& c : cases) {
        // The name maker takes the box by reference and may rewrite it. A blank title becomes
        // "untitled" there too, while other titles stay as typed, even when the file name differs.
        std::string box = c.title;
        EXPECT_EQ(MakePsionBookName(box, c.latin, c.underscores), core::JoinPath(folder, c.file))
            << c.name;
        EXPECT_EQ(box, c.boxAfter) << c.name;
    }
}

TEST_F(PsionRunTest, IndentBoxIntoTheSetting) {
    struct Case {
        const char* box;
        int stored;
    } cases[] = {{"9", 6}, {"-1", 0}, {"3", 3}, {"x", 4}, {"", 4}};
    for (const Case& c : cases) {
        // Set anew for each case, so that text without a number is seen to keep the old 4. Numbers
        // are brought into 0..6: "9" gives 6 and "-1" gives 0.
        core::Settings().ParIndent = 4;
        ReadPsionIndent(c.box, core::Settings().ParIndent);
        EXPECT_EQ(core::Settings().ParIndent, c.stored) << c.box;
    }
}

class PsionTcrTest : public DevwritersTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, since the lines below use the book and the output folder
        // setting.
        DevwritersTest::SetUp();
        UseBook("<HTML><BODY><DIV align=justify>&nbsp;&nbsp;Hello.</DIV></BODY></HTML>");
        request.OutputPath = core::JoinPath(core::Settings().PsionOutputFolder, "hello.tcr");
    }
    // A TCR that records its arguments and folder and packs by copying.
    void PutTcr(const std::string& body) {
        // Printing one argument per line shows their number as well as their text. The body runs
        // last, in the folder the program was started in, so its relative names tmp.txt and
        // tmp.tcr belong to that folder.
        WriteScript(folder / "TCR.exe", "printf '%s\\n' \"$@\" > '" +
                                            core::ToFsPath(folder / "args.txt") + "'\npwd > '" +
                                            core::ToFsPath(folder / "where.txt") + "'\n" + body);
    }
    PsionRequest request;
};

TEST_F(PsionTcrTest, TheCompressedBookPlacedAndTheWorkFolderGone) {
    PutTcr("cp tmp.txt tmp.tcr\n");
    EXPECT_EQ(MakePsionTcrFile(request), PsionOutcome::Made);
    EXPECT_EQ(core::ReadWholeFile(folder / "args.txt"), "tmp.txt\n");
    EXPECT_EQ(core::ReadWholeFile(folder / "where.txt"),
              core::ToFsPath(core::Globals().TmpOutFolder) + "\n");
    // The script only copies, so the packed file is readable text. Ten bytes are PPL with its line
    // end (5), a tab for the paragraph's start (1) and "Hell" (4).
    EXPECT_EQ(core::ReadWholeFile(request.OutputPath).substr(0, 10), "PPL\r\n\tHell");
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(PsionTcrTest, FailuresTellTheUserAndLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        const char* tcr;  // nullptr: no TCR in the program folder
        // The output folder is made only when the packer has left a file, even an empty one. This
        // case has to come last, because the folder stays for the cases after it.
        bool folderMade;
    } cases[] = {{"no TCR", nullptr, false},
                 {"no output", "exit 0\n", false},
                 {"empty output", ": > tmp.tcr\n", true}};
    for (const Case& c : cases) {
        core::DeleteFiles(folder / "TCR.exe");
        if (c.tcr) PutTcr(c.tcr);
        boxes.Messages.clear();
        EXPECT_EQ(MakePsionTcrFile(request), PsionOutcome::Failed) << c.name;
        // An assertion that stops the test, since the next line reads the first message.
        ASSERT_EQ(boxes.Messages.size(), 1u) << c.name;
        EXPECT_EQ(boxes.Messages[0], "cannot create tcr-file") << c.name;
        EXPECT_FALSE(core::FileExists(request.OutputPath)) << c.name;
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder)) << c.name;
        EXPECT_EQ(core::FolderExists(core::Settings().PsionOutputFolder), c.folderMade) << c.name;
    }
}

TEST_F(PsionTcrTest, NoMakeWhileAnotherRuns) {
    PutTcr("cp tmp.txt tmp.tcr\n");
    // The run counts as under way for as long as this object lives, so it needs a name: a
    // temporary would be gone before the call below. The working TCR leaves the other run as the
    // reason for Busy.
    const core::ExportRun other;
    EXPECT_EQ(MakePsionTcrFile(request), PsionOutcome::Busy);
    EXPECT_FALSE(core::FileExists(request.OutputPath));
}

}  // namespace
