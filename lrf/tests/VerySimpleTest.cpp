// The very simple book style against a makelrf written by the test: it keeps
// its arguments and the work files it was given, and writes a book or not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "lrf/ExportCommands.h"
#include "lrf/ExportDialog.h"
#include "lrf/LrfBookWriters.h"
#include "lrf/LrfVerySimple.h"
#include "lrf/tests/LrfFixture.h"
#include "lrf/tests/RecordedSounds.h"
#include "platform/winapi/CodePages.h"

namespace {

// The hex escape \xA0 ends before the t of "three", which is no hex digit; a letter from a to f in
// that place would be taken into the escape. The first paragraph opens with blanks of its own, so
// the indent tests see them replaced by the typed indent.
const char* const TwoParagraphs =
    "<DIV align=justify>&nbsp;&nbsp;One two\xA0three.</DIV>"
    "<DIV align=justify>Four five six.</DIV>";

// Each test sets the boxes in `controls`, lets Make run the exporter with the shell script in
// place of makelrf, and then reads what that script saved under `kept`. A second run overwrites
// the saved files, so they have to be read before the next one.
class VerySimple : public lrftest::LrfTest {
  protected:
    // The base class goes first because folder_ comes from it. `kept` must be set before Makelrf
    // is called, as its path is written into the script. The writers and the message box host are
    // registered as pointers to members of this object, which TearDown has to take back.
    void SetUp() override {
        LrfTest::SetUp();
        lrf::ResetLrfExport();
        lrf::LrfWriters().Use(&writers);
        auto& s = core::Settings();
        s.LrfVerySimplePageWidth = 530;
        s.LrfDashes = "middle";
        s.LrfAutoLoadBook = 0;
        core::SetMsgBoxHost(&boxes);
        kept = core::ToFsPath(folder_ / "kept");
        core::MakeDir(folder_ / "kept");
        Book(TwoParagraphs);
        Makelrf("printf 'book' > tmplrf.lrf");
        controls.BookStyleC.Text = "very simple";
        controls.BookTitleB.Text = "Night & Day";
        controls.BookAuthorB.Text = "Ann Lee";
        controls.ParIndB.Text = "2";
        controls.FileSavedB.Text = Output();
    }
    // The registered pointers are cleared while the members they point to still exist; the base
    // class is torn down last.
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        lrf::LrfWriters().Use(nullptr);
        lrf::ResetLrfExport();
        LrfTest::TearDown();
    }
    // The book always goes to the same path, so a test that calls this again replaces the book
    // from SetUp.
    void Book(const std::string& body) {
        const std::string path = folder_ / "book.html0";
        core::WriteWholeFile(path, "<HTML><BODY>" + body + "</BODY></HTML>");
        core::CurrentBookFile() = path;
    }
    // The stand-in tool keeps its arguments, lrf.txt and info.xml, then runs
    // `make` in the work folder.
    void Makelrf(const std::string& make) {
        const std::string path =
            core::ToFsPath(core::JoinPath(core::Globals().VarnelToolsFolder, "makelrf"));
        // The shell's printf repeats its format for each argument, giving one argument per line.
        // The single quotes keep the kept path whole. `make` comes last, so its exit status is the
        // script's. The temporary stream closes at the end of the statement, which leaves the
        // script complete before it is run.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << kept << "/args'\n"
                            << "cp lrf.txt info.xml '" << kept << "/'\n"
                            << make << "\n";
        // The script is started as a program, so it needs the execute bit.
        chmod(path.c_str(), 0755);
    }
    void Thumbnail() {
        core::WriteWholeFile(core::JoinPath(core::Globals().VarnelToolsFolder, "VarnelImgTumb.gif"),
                             "GIF89a");
    }
    std::string Output() const { return folder_ / "out\\night.lrf"; }
    // A make of its own: the book of the make before is gone (a book there
    // already is asked about, ExportDialog's tests).
    std::string Make() {
        // Made is also the outcome when no book came out, as the test of failed makes shows, so
        // callers compare the returned contents with "book" where the book itself matters.
        core::DeleteFiles(Output());
        std::string cover = "";
        EXPECT_EQ(lrf::MakeLrfBook(false, controls, cover).Outcome, lrf::MakeOutcome::Made);
        return core::ReadWholeFile(Output());
    }
    std::string Kept(const std::string& name) const {
        return core::ReadWholeFile(core::FromFsPath(kept + "/" + name));
    }
    // The file must open with the UTF-16LE mark FF FE, which is cut off before the conversion. A
    // file shorter than two bytes makes the second substr throw, which also fails the test.
    std::string KeptUtf16(const std::string& name) const {
        const std::string bytes = Kept(name);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        return winapi::Utf16LeToUtf8(bytes.substr(2));
    }
    // The list ends with an empty string because the script puts a newline after the last argument
    // too; the expected lists therefore end with "".
    std::vector<std::string> Arguments() const { return core::SplitAt(Kept("args"), '\n'); }

    core::ScriptedMsgBox boxes;
    lrf::LrfBookWriters writers;
    lrf::LrfExportControls controls;
    // A file system path, as the shell script needs it; Kept turns it back into the program's own
    // form for reading.
    std::string kept;
};

TEST_F(VerySimple, CommandLineNamesThePicturesThatArePresent) {
    struct Case {
        bool cover, thumbnail;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true,
         true,
         {"-b", "?", "-o", "tmplrf.lrf", "-i", "VarnelImgTumb.gif", "VarnelImgCover.gif", "lrf.txt",
          ""}},
        {false, true, {"-b", "?", "-o", "tmplrf.lrf", "-i", "VarnelImgTumb.gif", "lrf.txt", ""}},
        {false, false, {"-b", "?", "-o", "tmplrf.lrf", "lrf.txt", ""}},
    };
    for (const Case& c : cases) {
        // The hook is set anew for each case and stands in for the cover drawing. Without a cover
        // the && stops early, so no file is written and the answer is false.
        lrftest::FixtureBook().OnCover = [&](const std::string&, int32_t&, int32_t&) {
            return c.cover && core::WriteWholeFile(core::JoinPath(core::Globals().TmpOutFolder,
                                                                  "VarnelImgCover.gif"),
                                                   "GIF89a");
        };
        // The thumbnail lies in the tools folder, which outlasts a make, so the case without one
        // has to delete what the cases before it left there.
        if (c.thumbnail)
            Thumbnail();
        else
            core::DeleteFiles(
                core::JoinPath(core::Globals().VarnelToolsFolder, "VarnelImgTumb.gif"));
        EXPECT_EQ(Make(), "book");
        std::vector<std::string> args = Arguments();
        // An assertion and not an expectation, since args[1] is used below and must exist.
        ASSERT_EQ(args.size(), c.expected.size());
        // The value after -b is known only by its form: the prefix fc_ and 13 more characters, 16
        // in all. It is then replaced by "?" so that the remaining arguments can be compared as
        // one list, order included.
        EXPECT_EQ(args[1].rfind("fc_", 0), 0u);
        EXPECT_EQ(args[1].size(), 16u);
        args[1] = "?";
        EXPECT_EQ(args, c.expected);
    }
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(VerySimple, IndentOpensEveryParagraphAndNoBreakSpacesBecomeBlanks) {
    // Typed 9 is held to six blanks and 2 gives two, while a negative number and a text that is no
    // number give none.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"9", "      "}, {"2", "  "}, {"-2", ""}, {"x", ""}};
    for (const auto& [typed, indent] : cases) {
        controls.ParIndB.Text = typed;
        Make();
        const std::string text = KeptUtf16("lrf.txt");
        // The kept text is UTF-8 here, where a no-break space would be the bytes C2 A0. The rest
        // of the book is plain ASCII, so an A0 byte could come from nothing else.
        EXPECT_EQ(text.find('\xA0'), std::string::npos);
        EXPECT_EQ(text.find("\xC2\xA0"), std::string::npos);
        EXPECT_NE(text.find(indent + "One two three."), std::string::npos) << typed << text;
        // The check on the first paragraph would also accept extra blanks in front. This one is
        // tied to the line break, so the count must be exact: with 2 typed, the line is two blanks
        // and then "Four".
        EXPECT_NE(text.find("\r\n" + indent + "Four five six."), std::string::npos) << text;
        EXPECT_EQ(text.find(indent + " Four"), std::string::npos) << typed;
    }
}

TEST_F(VerySimple, InfoFileCarriesTheBoxesAndBlankOnesGetTheirDefaults) {
    Make();
    std::string info = KeptUtf16("info.xml");
    EXPECT_NE(info.find("<Title>Night &amp; Day</Title>"), std::string::npos) << info;
    EXPECT_NE(info.find("<Author>Ann Lee</Author>"), std::string::npos);
    // A title of blanks only is treated like the empty author: both get their default word.
    controls.BookTitleB.Text = "   ";
    controls.BookAuthorB.Text = "";
    Make();
    info = KeptUtf16("info.xml");
    EXPECT_NE(info.find("<Title>untitled</Title>"), std::string::npos) << info;
    EXPECT_NE(info.find("<Author>unknown</Author>"), std::string::npos);
}

TEST_F(VerySimple, TestBookStopsAtTheFirstParagraphAfterItsLength) {
    std::string body;
    // The body must be longer than a test book, or nothing would be cut off. The paragraphs are
    // numbered from 0 so that the last one kept can be told from the text.
    for (int i = 0; body.size() < 30000; ++i)
        body += "<DIV align=justify>Paragraph " + std::to_string(i) + " of the long book.</DIV>";
    Book(body);
    const std::string file = core::ReadWholeFile(core::CurrentBookFile());
    const size_t cut = file.find("<DIV", lrf::TestBookLength - 1);
    // Counts the paragraphs that start before the cut. As numbering starts at 0, the count is also
    // the number of the first one left out: with tags 0, 1 and 2 before the cut it is 3, so 2 must
    // be in the text and 3 must not.
    const int first = static_cast<int>(core::CountSubstring(file.substr(0, cut), "<DIV", true));
    // The " of" after the number keeps paragraph 12 from being found in paragraph 120.
    const auto has = [](const std::string& text, int n) {
        return text.find("Paragraph " + std::to_string(n) + " of") != std::string::npos;
    };
    std::string cover;
    lrf::MakeLrfBook(true, controls, cover);
    EXPECT_TRUE(has(KeptUtf16("lrf.txt"), first - 1));
    EXPECT_FALSE(has(KeptUtf16("lrf.txt"), first));
    // The whole book when it is not a test book.
    Make();
    EXPECT_TRUE(has(KeptUtf16("lrf.txt"), first));
}

TEST_F(VerySimple, OnlyANonEmptyBookAtItsOutputPathCountsAsMade) {
    struct Case {
        const char* make;
        bool russian;
        const char* message;
        std::string output;
    };
    // A regular file where the output's folder should be: the copy fails.
    core::WriteWholeFile(folder_ / "blocker", "x");
    // In order: an empty book, no book at all, no tool to start, and a good book that cannot be
    // copied to its place.
    const std::vector<Case> cases = {
        {": > tmplrf.lrf", false, "failed to make Kavo Varnel file", Output()},
        {"exit 0", false, "failed to make Kavo Varnel file", Output()},
        {nullptr, true, "Kavo Varnel файл не создан", Output()},
        {"printf 'book' > tmplrf.lrf", false, "failed to make Kavo Varnel file",
         folder_ / "blocker\\night.lrf"},
    };
    lrftest::RecordedSounds sounds;
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below means exactly one message per failed
        // make.
        boxes.Messages.clear();
        core::DeleteFiles(Output());
        core::Settings().RusHelp = c.russian ? 1 : 0;
        // The case without a script removes the tool; the next case writes it again.
        if (c.make)
            Makelrf(c.make);
        else
            core::DeleteFiles(core::JoinPath(core::Globals().VarnelToolsFolder, "makelrf"));
        controls.FileSavedB.Text = c.output;
        std::string cover;
        // The outcome does not tell a failed make from a good one. The missing file and the
        // message do.
        EXPECT_EQ(lrf::MakeLrfBook(false, controls, cover).Outcome, lrf::MakeOutcome::Made);
        EXPECT_FALSE(core::FileExists(c.output));
        EXPECT_EQ(boxes.Messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    }
    EXPECT_TRUE(sounds.Played.empty());
    // The sound is for a made book only.
    Makelrf("printf 'book' > tmplrf.lrf");
    controls.FileSavedB.Text = Output();
    EXPECT_EQ(Make(), "book");
    EXPECT_EQ(sounds.Played, std::vector<std::string>{lrftest::RecordedSounds::Gunshot()});
}

TEST_F(VerySimple, MadeBookIsOpenedWhenAskedAndTheWorkFolderIsGone) {
    std::vector<std::string> opened;
    // The hook records each path it is given, so the comparison below also shows that the book was
    // opened just once.
    lrftest::FixtureBook().OnMadeBook = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    controls.AutoLoadBookB.On = true;
    EXPECT_EQ(Make(), "book");
    EXPECT_EQ(opened, std::vector<std::string>{Output()});
    EXPECT_FALSE(core::FolderExists(core::Globals().TmpOutFolder));
    EXPECT_TRUE(boxes.Messages.empty());
}

}  // namespace
