/*
 * Runs the whole export, from a book file on disk to Night.lit in the output folder, with a shell
 * script in the place of the compiler. SetUp writes the book and fills request_, a test then puts
 * the script into the program folder, and Make() runs the export. What happened is read afterwards
 * from the output file, the files the script left in the program folder, the messages caught in
 * boxes and the names in sounds_. The script has to be in place before Make(), or the run ends as
 * CompilerMissing. The last test makes no book: it checks how the output path is built from the
 * title.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bookdoc/BookMakerHost.h"
#include "core/AbsentTools.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "palmlit/LitBook.h"
#include "palmlit/LitMessages.h"
#include "palmlit/tests/LitFixture.h"

namespace {

namespace fs = std::filesystem;
using palmlit::LitMakeResult;

// The body mixes entities, raw \xA0 bytes, runs of spaces and line breaks, so that one book
// exercises the indent, the space handling and the ASCII output. The FCSIGN span is the signature
// block, which stays or goes with the kind of device.
constexpr const char* SignedBook =
    "<H2 id=BookTitle align=center>Night</H2>"
    "<DIV align=justify>&nbsp;&nbsp;First   words.</DIV>\r\n\r\n"
    "<DIV align=justify>&nbsp;Second\xA0\xA0line.</DIV>"
    "<SPAN id=FCSIGN><DIV align=center>This file was created with Foliocrafter program</DIV>"
    "<DIV align=center>signed by Ann</DIV></SPAN>";

class LitBookTest : public littest::LitTest {
  protected:
    // The base SetUp must come first: it resets the settings, which would wipe the two set here,
    // and it names the book file that WriteBook fills.
    void SetUp() override {
        LitTest::SetUp();
        core::Settings().WinPlaySounds = 1;
        core::Settings().LitOutputFolder = folder_ / "out";
        request_.Package = {"Night", "Ann", false, ""};
        request_.Hyphenate = false;
        request_.OutputPath = Output();
        WriteBook(SignedBook);
    }
    // The hooks in core::Misc() are global, so they are put back to their defaults before the next
    // test.
    void TearDown() override {
        core::Misc() = core::MiscHooks();
        LitTest::TearDown();
    }
    std::string Output() const { return core::JoinPath(folder_ / "out", "Night.lit"); }
    LitMakeResult Make() { return palmlit::MakeLitFileNoWord(request_); }
    void WriteOlderBook() {
        core::MakeDir(folder_ / "out");
        core::WriteWholeFile(Output(), "older");
    }

    // sounds_ stands before played_ because members are destroyed in reverse order: the hook that
    // writes into the list goes first, the list after it.
    palmlit::LitBookRequest request_;
    std::vector<std::string> sounds_;
    core::PlayedSounds played_{[this](const std::string& s) {
        sounds_.push_back(s);
        return true;
    }};
};

TEST_F(LitBookTest, MakeLitRunsInTheWorkFolderAndTheBookReplacesTheOlderOne) {
    WriteMakeLit(littest::MakeLitRecords);
    WriteOlderBook();
    EXPECT_EQ(Make(), LitMakeResult::Made);
    EXPECT_EQ(core::ReadWholeFile(Output()), "LIT book");
    // The names are relative, so they are right only together with the next check, that the script
    // ran inside TmpOut.
    EXPECT_EQ(Seen("args.txt"), "tmp.opf tmp.lit\n");
    const fs::path work(core::ToFsPath(core::Globals().TmpOutFolder));
    EXPECT_EQ(Seen("cwd.txt"), (fs::path(folder_.Fs()) / "TmpOut").string() + "\n");
    // The listing was taken inside the work folder, so makelit itself had been copied there before
    // it ran.
    EXPECT_NE(Seen("files.txt").find("makelit\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(work));
    ASSERT_EQ(sounds_.size(), 1u);
    EXPECT_TRUE(sounds_[0].ends_with("gunshot.wav"));
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(LitBookTest, ContentDocumentIsOneAsciiLineWithItsStyleAndBlocks) {
    WriteMakeLit(littest::MakeLitRecords);
    // Read as device, then what is expected: the desktop book keeps the signature block and has no
    // credit, the Pocket PC book has the credit and loses the signature.
    struct Case {
        bool PocketPc;
        bool Signature, Credit;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        request_.Package.PocketPc = c.PocketPc;
        ASSERT_EQ(Make(), LitMakeResult::Made);
        const std::string htm = Seen("seen.htm");
        EXPECT_EQ(htm.find_first_of("\r\n"), std::string::npos) << htm;
        // The loop variable is unsigned on purpose: where char is signed, a byte such as \xA0
        // would be negative and pass the comparison with 128.
        for (unsigned char ch : htm) ASSERT_LT(ch, 128) << htm;
        // rfind with start position 0 can match nowhere but at the beginning, so a result of 0
        // means that the text starts with this head.
        EXPECT_EQ(htm.rfind("<html> <head> <style> body { color: 000000 } "
                            ".pbb { page-break-before: always } </style> </head> <body> ",
                            0),
                  0u)
            << htm;
        EXPECT_TRUE(htm.ends_with("</body> </html>")) << htm;
        EXPECT_EQ(htm.find("  "), std::string::npos) << htm;
        EXPECT_EQ(htm.find("Kept out"), std::string::npos) << htm;
        EXPECT_NE(htm.find("<h2 align=\"center\">Night</h2>"), std::string::npos) << htm;
        EXPECT_EQ(htm.find("signed by Ann") != std::string::npos, c.Signature) << htm;
        // The day in the credit is the one that the base SetUp fixes in core::Clock(); with a
        // running clock this text would change daily.
        EXPECT_EQ(htm.find("<div align=\"center\">foliocrafter@example.org</div> "
                           "<div align=\"center\">04.05.2026</div> </body>") != std::string::npos,
                  c.Credit)
            << htm;
    }
}

TEST_F(LitBookTest, ParagraphIndentFromTheBox) {
    WriteMakeLit(littest::MakeLitRecords);
    struct Case {
        const char* Box;
        int Stored;
        const char* Paragraph;
    };
    // The box's number is held between 0 and 6: "9" is stored as 6 and gives six &#160;, "-1" and
    // the unreadable "x" give 0. The spaces that the book had before a paragraph are replaced, not
    // added to: with "3" the second paragraph, which began with one, gets three. Inside the text
    // the two \xA0 bytes shrink to one &#160;.
    const Case cases[] = {
        {"9", 6, "<div align=\"justify\">&#160;&#160;&#160;&#160;&#160;&#160;First words."},
        {"-1", 0, "<div align=\"justify\">First words."},
        {"0", 0, "<div align=\"justify\">Second&#160;line."},
        {"x", 0, "<div align=\"justify\">First words."},
        {"3", 3, "<div align=\"justify\">&#160;&#160;&#160;Second&#160;line."},
    };
    for (const Case& c : cases) {
        request_.ParIndentText = c.Box;
        ASSERT_EQ(Make(), LitMakeResult::Made);
        EXPECT_EQ(core::Settings().ParIndent, c.Stored) << c.Box;
        EXPECT_NE(Seen("seen.htm").find(c.Paragraph), std::string::npos) << c.Box << "\n"
                                                                         << Seen("seen.htm");
    }
}

TEST_F(LitBookTest, AFailedCompilerRunKeepsTheOlderBook) {
    struct Case {
        const char* Name;
        const char* Script;  // nullptr: no makelit in the program folder
        LitMakeResult Result;
        std::string Message;
    };
    // The case without a compiler has to be first. It expects TmpOut to be there still, and that
    // folder is made once, in the base SetUp; the later runs remove it.
    const Case cases[] = {
        // The compiler is not part of this system: said plainly, nothing written.
        {"no makelit", nullptr, LitMakeResult::CompilerMissing,
         core::AbsentToolMessage(core::AbsentTool::LitCompiler)},
        {"makelit fails", littest::MakeLitMakesNothing, LitMakeResult::CompilerFailed,
         palmlit::LitCompilerFailedMessage()},
        {"empty tmp.lit", littest::MakeLitMakesEmptyBook, LitMakeResult::CompilerFailed,
         palmlit::LitCompilerFailedMessage()},
    };
    for (const Case& c : cases) {
        // Takes away the script of the case before, so that a null Script really means no
        // compiler.
        fs::remove(fs::path(folder_.Fs()) / "makelit");
        if (c.Script) WriteMakeLit(c.Script);
        WriteOlderBook();
        boxes.Messages.clear();
        EXPECT_EQ(Make(), c.Result) << c.Name;
        EXPECT_EQ(core::ReadWholeFile(Output()), "older") << c.Name;
        EXPECT_EQ(boxes.Messages, std::vector<std::string>{c.Message}) << c.Name;
        // A run removes its work folder; without the compiler none is touched.
        EXPECT_EQ(core::FolderExists(core::Globals().TmpOutFolder), !c.Script) << c.Name;
        EXPECT_TRUE(sounds_.empty()) << c.Name;
    }
    // The messages are cleared at the start of each case, so this one belongs to the last case,
    // the empty tmp.lit.
    EXPECT_EQ(boxes.Messages[0], "html to lit transformation failed:\r\nmakelit made no lit-file");
    EXPECT_NE(cases[0].Message.find("makelit"), std::string::npos);
    EXPECT_NE(cases[0].Message.find("is not part of this system"), std::string::npos);
}

TEST_F(LitBookTest, ABookLanguageWithoutItsCodePageStopsBeforeMakeLit) {
    // The compiler is there, so the failure can come from the conversion alone.
    WriteMakeLit(littest::MakeLitRecords);
    WriteOlderBook();
    // A language whose code page the system cannot convert.
    core::GlobalDefinitions& g = core::Globals();
    // One entry in each of the three lists describes the one language, which the book's setting
    // then picks by name.
    g.LanguageNames = {"Testish"};
    g.LanguageCodePages = {"9999"};
    g.LanguageLocaleIds = {"1"};
    core::Settings().BookLanguage = "Testish";
    EXPECT_EQ(Make(), LitMakeResult::ConversionFailed);
    EXPECT_EQ(boxes.Messages, std::vector<std::string>{palmlit::LitConversionFailedMessage()});
    EXPECT_EQ(boxes.Messages[0],
              "html to lit transformation failed:\r\ncannot convert to html unicode");
    // Seen returns an empty text for a file that does not exist. Had the script run, echo would
    // have left at least a line end.
    EXPECT_EQ(Seen("args.txt"), "");
    EXPECT_EQ(core::ReadWholeFile(Output()), "older");
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
}

TEST_F(LitBookTest, TheCompilerUnderTheWindowsNameAndTheSavedCover) {
    WriteMakeLit(littest::MakeLitRecords, "makelit.exe");
    core::WriteWholeFile(folder_ / "litgen.dll", "library");
    // The path is copied before the run, to ask afterwards whether the folder is gone.
    const std::string saved = core::Globals().LitCoverTmpFolder;
    MakePicture(core::JoinPath(saved, "coverPocket.png"), 240, 300);
    request_.Package.PocketPc = true;
    EXPECT_EQ(Make(), LitMakeResult::Made);
    const std::string files = Seen("files.txt");
    for (const char* name : {"makelit.exe\n", "litgen.dll\n", "coverPC.png\n", "coverPocket.png\n"})
        EXPECT_NE(files.find(name), std::string::npos) << name << files;
    EXPECT_FALSE(core::FolderExists(saved));
}

TEST_F(LitBookTest, AnotherExportRunningMakesNothing) {
    WriteMakeLit(littest::MakeLitRecords);
    core::ExportRun other;
    // The run must really be held by other, or the Busy below would prove nothing.
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(Make(), LitMakeResult::Busy);
    EXPECT_FALSE(core::FileExists(Output()));
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(LitBookTest, OutputNameFromTheTitle) {
    struct Case {
        std::string Title, Author;
        bool Latin;
        std::string TitleAfter, AuthorAfter, Name;
    };
    // An empty title or author is replaced in the caller's string too, while a title of spaces
    // stays as it is and only the file name becomes "untitled". In " Night: Day? " the colon turns
    // into a space, hence the two spaces in "Night  Day.lit", and the ends are trimmed. With Latin
    // set, the Cyrillic letters are spelled in Latin ones.
    const std::vector<Case> cases = {
        {"", "", false, "untitled", "unknown", "untitled.lit"},
        {"   ", "Ann", false, "   ", "Ann", "untitled.lit"},
        {" Night: Day? ", "Ann", false, " Night: Day? ", "Ann", "Night  Day.lit"},
        // "Ночь" in the ANSI code page.
        {"\xCD\xEE\xF7\xFC", "A", true, "\xCD\xEE\xF7\xFC", "A", "Noch'.lit"},
        {"\xCD\xEE\xF7\xFC", "A", false, "\xCD\xEE\xF7\xFC", "A", "\xCD\xEE\xF7\xFC.lit"},
    };
    // Each case is a copy because MakeLitFileName may change the title and author it is given.
    for (Case c : cases) {
        const std::string path = palmlit::MakeLitFileName(c.Title, c.Author, c.Latin);
        EXPECT_EQ(path, core::JoinPath(folder_ / "out", c.Name)) << c.Name;
        EXPECT_EQ(c.Title, c.TitleAfter);
        EXPECT_EQ(c.Author, c.AuthorAfter);
    }
    // With this window open there is no single book to name: the path comes back empty and both
    // texts are cleared. TearDown does not touch this flag, so the test resets it at its end.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    std::string title = "Night", author = "Ann";
    EXPECT_EQ(palmlit::MakeLitFileName(title, author, false), "");
    EXPECT_EQ(title + author, "");
    bookdoc::ResetBookMaker();
}

}  // namespace
