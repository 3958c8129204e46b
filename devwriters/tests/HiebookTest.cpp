/*
 * Covers the making of a Hiebook .kml book, from the option boxes to the file in the output
 * folder. Options and names are read first, PrepareHiebookHtml then writes the HTML and pictures
 * for the builder, and HiebookMakeKml runs the builder in the tools folder, patches its output and
 * moves it into place. The run tests use shell scripts as builders, so that they can record
 * arguments, write nothing or take too long. Settings, session and message boxes are shared state
 * from the common fixture. Starting HiDownloader and the layout of the cover preview are tested at
 * the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/AbsentTools.h"
#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/ShellWait.h"
#include "devwriters/HiebookBook.h"
#include "devwriters/HiebookCover.h"
#include "devwriters/HiebookMessages.h"
#include "devwriters/HiebookOptions.h"
#include "devwriters/HiebookRun.h"
#include "devwriters/tests/DevwritersFixture.h"
#include "textlib/TextLibState.h"

namespace {

using namespace devwriters;
using devwriterstest::DevwritersTest;

// Opened as binary so that line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(FC_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tools(const std::string& name) {
    return core::JoinPath(core::Globals().HiebookToolsFolder, name);
}

// --- options and names ---

using HiebookOptionsTest = DevwritersTest;

// The first tick in each row is the one for removing empty lines. A paragraph spacing other than 0
// sets it too, as "20" does in the second case. The last column is what the left margin box holds
// afterwards, since an empty box is filled with "0".
TEST_F(HiebookOptionsTest, BoxesReadIntoTheSettingsByTheirRules) {
    struct Case {
        const char* name;
        HiebookBoxes boxes;
        int indent, parSpace, lineSpace, left, right;
        bool noEmpty;
        const char* leftBoxAfter;
    } cases[] = {
        {"plain", {"3", "0", "100", "5", "7", false, false, true}, 3, 0, 100, 5, 7, false, "5"},
        {"spacing ticks remove empty lines",
         {"2", "20", "0", "0", "0", false, false, true},
         2,
         20,
         0,
         0,
         0,
         true,
         "0"},
        {"letters in line spacing leave 0",
         {"2", "0", "2x", "1", "1", true, false, true},
         2,
         0,
         0,
         1,
         1,
         true,
         "1"},
        {"empty left margin gets 0",
         {"2", "0", "0", "", "1", false, false, true},
         2,
         0,
         0,
         0,
         1,
         false,
         "0"},
        {"right margin 70 stored as 50",
         {"2", "0", "0", "0", "70", false, false, true},
         2,
         0,
         0,
         0,
         50,
         false,
         "0"},
        {"indent 9 becomes 6",
         {"9", "600", "0", "0", "0", false, false, true},
         6,
         500,
         0,
         0,
         0,
         true,
         "0"},
        {"indent not a number keeps the preset",
         {"x", "0", "0", "0", "0", false, false, true},
         2,
         0,
         0,
         0,
         0,
         false,
         "0"},
    };
    // Not const: reading the options also writes back into the boxes.
    for (Case& c : cases) {
        core::SettingsState& s = core::Settings();
        // 4 and 33 are values no case expects, so a setting that was left alone would be noticed.
        // Indent "x" must give 2 and not this 4, and line spacing "2x" must give 0 and not 33.
        s.ParIndent = 4;
        s.HiebookLineSpace = 33;
        ReadHiebookOptions(c.boxes);
        EXPECT_EQ(s.ParIndent, c.indent) << c.name;
        EXPECT_EQ(s.HiebookParSpace, c.parSpace) << c.name;
        EXPECT_EQ(s.HiebookLineSpace, c.lineSpace) << c.name;
        EXPECT_EQ(s.HiebookLeftMargin, c.left) << c.name;
        EXPECT_EQ(s.HiebookRightMargin, c.right) << c.name;
        EXPECT_EQ(s.RemoveEmptyLines != 0, c.noEmpty) << c.name;
        EXPECT_EQ(c.boxes.NoEmpty, c.noEmpty) << c.name;
        EXPECT_EQ(c.boxes.LeftMargin, c.leftBoxAfter) << c.name;
    }
    // The box keeps what was typed, the setting its clamped value.
    HiebookBoxes b{"2", "0", "0", "0", "70", false, false, true};
    ReadHiebookOptions(b);
    EXPECT_EQ(b.RightMargin, "70");
}

// The other direction, from settings to boxes. Values out of range are corrected on showing, and
// the right margin of 80 becomes 50 in the setting as well as in the box.
TEST_F(HiebookOptionsTest, ShowingClampsAndLetsSpacingTickRemoveEmptyLines) {
    core::SettingsState& s = core::Settings();
    s.ParIndent = 9;
    s.HiebookParSpace = 30;
    s.HiebookRightMargin = 80;
    s.RemoveEmptyLines = 0;
    const HiebookBoxes b = ShowHiebookOptions();
    EXPECT_EQ(b.ParInd, "6");
    EXPECT_EQ(b.RightMargin, "50");
    EXPECT_EQ(s.HiebookRightMargin, 50);
    EXPECT_TRUE(b.NoEmpty);
    EXPECT_EQ(s.RemoveEmptyLines, 1);
    // With no paragraph spacing the tick follows its own setting again.
    s.HiebookParSpace = 0;
    s.RemoveEmptyLines = 0;
    EXPECT_FALSE(ShowHiebookOptions().NoEmpty);
}

TEST_F(HiebookOptionsTest, OutputNameFromTheTitle) {
    const std::string folder = core::Settings().HiebookOutputFolder;
    const std::string cyrillic = "\xCA\xED\xE8\xE3\xE0";  // "Книга" in 1251
    struct Case {
        const char* name;
        std::string title;
        bool latin;
        std::string charset;
        std::string file, boxAfter;
    } cases[] = {
        {"empty", "", true, "windows-1251", "untitled.kml", "untitled"},
        {"all blanks", "   ", true, "windows-1251", "untitled.kml", "   "},
        {"cleaned", "Who? \"Me\": a/b", false, "windows-1251", "Who Me a b.kml", ""},
        {"latin 1251", cyrillic, true, "windows-1251", "Kniga.kml", ""},
        {"latin off", cyrillic, false, "windows-1251", cyrillic + ".kml", ""},
        {"latin on another code page", cyrillic, true, "windows-1252", cyrillic + ".kml", ""},
    };
    // MakeKmlFileName may change the title box, so each case passes a copy. An empty title puts
    // "untitled" into the box, while a title of blanks gives the same file name but leaves the box
    // as it was. Latin letters are used only when the document's charset is windows-1251. An empty
    // boxAfter means that the box is not checked.
    for (Case& c : cases) {
        textlib::TextLib().OwnDocumentCharset = c.charset;
        std::string box = c.title;
        EXPECT_EQ(MakeKmlFileName(box, c.latin), core::JoinPath(folder, c.file)) << c.name;
        if (!c.boxAfter.empty()) {
            EXPECT_EQ(box, c.boxAfter) << c.name;
        }
    }
    std::string longTitle;
    // 150 characters, well past what a file name may take.
    for (int i = 0; i < 30; ++i) longTitle += "word ";
    const std::string path = MakeKmlFileName(longTitle, false);
    // Leaves out the folder and the separator after it.
    const std::string name = path.substr(folder.size() + 1);
    // Cut at a word: no word is cut in two.
    EXPECT_LE(name.size(), 100u + 3 + 4);
    // A cut inside "word" would leave "wor" before the extension or a stray "wo".
    EXPECT_EQ(name.find("wor."), std::string::npos) << name;
    EXPECT_EQ(name.find("wo "), std::string::npos) << name;
}

// --- the prepared book ---

class HiebookBookTest : public DevwritersTest {
  protected:
    void SetUp() override {
        DevwritersTest::SetUp();
        // The preparation puts its pictures into this folder.
        core::MakeDir(core::Globals().HiebookToolsFolder);
    }
    // The book is taken by value and changed in place, so a caller can prepare the same text twice
    // with different options.
    std::string Prepared(std::string html, HiebookOptions o) {
        PrepareHiebookHtml(html, o, core::Globals().HiebookToolsFolder);
        return html;
    }
};

// Whole books are compared with stored results, which catches changes in the order of the steps
// that the smaller tests would miss.
TEST_F(HiebookBookTest, GoldenBookWithAndWithoutEmptyLines) {
    const std::string book = ReadData("hiebook-book.html0");
    HiebookOptions o;
    o.ParIndent = 0;
    o.Unicode = false;
    EXPECT_EQ(Prepared(book, o), ReadData("hiebook-golden-empty-lines.htm"));
    o.RemoveEmptyLines = true;
    o.ParIndent = 2;
    o.Unicode = true;
    EXPECT_EQ(Prepared(book, o), ReadData("hiebook-golden-no-empty-lines.htm"));
}

TEST_F(HiebookBookTest, UnicodeWritesByteValues) {
    // The literal is split before "b" because a hex escape takes all hex digits that follow, and
    // \x7Fb would be read as one character. The numbers written are those of the bytes: 0xC0 is
    // 192, 0xA8 is 168, 0x7F is 127. Plain letters stay.
    std::string text =
        "a&nbsp;\xC0\xA8\x7F"
        "b";
    EXPECT_EQ(HiebookRusUnicode(text), "a&#160;&#192;&#168;&#127;b");
    // The argument is changed as well as returned.
    EXPECT_EQ(text, "a&#160;&#192;&#168;&#127;b");
}

// Each line of a margin block gets its own copy of the opening tag, whichever case the line break
// is written in. A block without an end tag is left as it is, because there is no telling where
// its last line stops.
TEST_F(HiebookBookTest, MarginBlocksSplitAtLineBreaksAndScansEndOnOpenTags) {
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"split", "x<DIV style=\"MARGIN-LEFT:2em\">a<BR>b<br>c</DIV>y",
         "x<DIV style=\"MARGIN-LEFT:2em\">a</DIV>\r\n<DIV style=\"MARGIN-LEFT:2em\">b</DIV>\r\n"
         "<DIV style=\"MARGIN-LEFT:2em\">c</DIV>y"},
        {"no break", "<DIV style=\"MARGIN-LEFT:2em\">a</DIV>",
         "<DIV style=\"MARGIN-LEFT:2em\">a</DIV>"},
        {"no end", "<DIV style=\"MARGIN-LEFT:2em\">a<BR>b",
         "<DIV style=\"MARGIN-LEFT:2em\">a<BR>b"},
    };
    for (Case& c : cases) EXPECT_EQ(SplitMarginBlockLines(c.in), c.out) << c.name;
    // A picture tag that never closes must end the scan, not repeat it, and the text stays as it
    // was.
    std::string open = "text <IMG src=\"a.png\" and no end";
    HiebookMakePictures(open, core::Globals().HiebookToolsFolder);
    EXPECT_EQ(open, "text <IMG src=\"a.png\" and no end");
}

TEST_F(HiebookBookTest, PicturesKeepTheirOrdinalsAndMissingOnesGo) {
    MakePicture("one.png", 40, 30);
    MakePicture("three.png", 800, 400);
    // The missing second picture loses its tag but still uses up its number, so the third is im__3
    // and im__2 is never written.
    std::string html =
        "<DIV><IMG src=\"one.png\">a<IMG src=\"two.png\">b<IMG src=\"three.png\"></DIV>";
    HiebookMakePictures(html, core::Globals().HiebookToolsFolder);
    EXPECT_EQ(html, "<DIV><IMG src=\"im__1.png\">ab<IMG src=\"im__3.png\"></DIV>");
    EXPECT_TRUE(core::FileExists(Tools("im__1.png")));
    EXPECT_FALSE(core::FileExists(Tools("im__2.png")));
    // The 800-pixel picture is scaled down to 310; the 40-pixel one is not measured here.
    EXPECT_EQ(PictureWidth(Tools("im__3.png")), 310);

    CleanHiebookTools();
    // Has to hold before going on, or a file left from the first half would make the last check
    // meaningless.
    ASSERT_FALSE(core::FileExists(Tools("im__1.png")));
    HiebookOptions o;
    o.RemovePictures = true;
    const std::string removed =
        Prepared("<BODY><DIV align=justify>a<IMG src=\"one.png\">b</DIV></BODY>", o);
    EXPECT_EQ(removed.find("<IMG"), std::string::npos);
    EXPECT_FALSE(core::FileExists(Tools("im__1.png")));
}

TEST_F(HiebookBookTest, CommandLines) {
    HiebookOptions o;
    o.LineSpace = 120;
    o.ParSpace = 10;
    o.LeftMargin = 3;
    o.RightMargin = 4;
    // The title is trimmed before it is measured, so " Night " counts 5 characters. The command
    // line carries a run of control characters of the same length as the name, and the real text
    // is put into the builder's output afterwards.
    const HiebookNames names = MakeHiebookNames(" Night ", "Ann");
    const std::string title(5, '\x1B'), author(3, '\x1C');
    // A body without a style gives Times New Roman at 12.
    EXPECT_EQ(HiebookCommandLine(names, o, ReadBuilderFont("<HTML><BODY>"), false),
              "HiBuilderBatch -input hietmp.htm -output hietmp.kml -title " + title + " -author " +
                  author +
                  " -epublisher Foliocrafter -linespacing 120 -paraspacing 10 -font Times New "
                  "Roman -fontsize 12 -leftmargin 3 -rightmargin 4");
    const BuilderFont font = ReadBuilderFont(
        "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:large; FONT-FAMILY:Book Antiqua\" "
        "text=#000000>");
    EXPECT_EQ(font.Name, "Book Antiqua");
    EXPECT_EQ(font.Size, 20);
    // Empty or blank names drop their options altogether, and the last argument adds the cover.
    EXPECT_EQ(HiebookCommandLine(MakeHiebookNames("", "  "), HiebookOptions{}, font, true),
              "HiBuilderBatch -input hietmp.htm -output hietmp.kml -epublisher Foliocrafter "
              "-linespacing 0 -paraspacing 0 -font Book Antiqua -fontsize 20 -leftmargin 0 "
              "-rightmargin 0 -coverimage cover.png");
    // The title is cut to 120 characters and its placeholder with it, as the two must have the
    // same length.
    const HiebookNames longTitle = MakeHiebookNames(std::string(130, 't'), "");
    EXPECT_EQ(longTitle.Title.size(), 120u);
    EXPECT_EQ(longTitle.TitlePlaceholder, std::string(120, '\x1B'));
    EXPECT_TRUE(longTitle.AuthorPlaceholder.empty());
}

// --- the builder run with fake builders ---

class HiebookRunTest : public DevwritersTest {
  protected:
    // Stale run state such as a shortened builder timeout is reset before each test. No builder is
    // installed here, so a test that calls none of the scripts runs without one.
    void SetUp() override {
        DevwritersTest::SetUp();
        ResetHiebook();
        core::MakeDir(core::Globals().HiebookToolsFolder);
        UseBook(
            "<HTML><BODY><H2 id=BookTitle align=center>Night</H2>"
            "<DIV align=justify>&nbsp;&nbsp;One.</DIV></BODY></HTML>");
        request.TitleBox = "Night";
        request.AuthorBox = "Ann Lee";
        request.OutputPath = core::JoinPath(core::Settings().HiebookOutputFolder, "Night.kml");
    }
    // A builder that records its arguments and folder, then runs `body`.
    void Builder(const std::string& body) {
        WriteScript(Tools("HiBuilderBatch"),
                    "printf '%s\\n' \"$@\" > args.txt\npwd > folder.txt\n" + body);
    }
    std::string Args() { return core::ReadWholeFile(Tools("args.txt")); }
    HiebookRequest request;
};

// $6 and $8 are the values after -title and -author. The expected book has the real names in their
// place, and the underscore after the program name has become a blank.
TEST_F(HiebookRunTest, BuilderOutputPatchedAndPlaced) {
    // The builder writes the placeholders it was given and the program name.
    Builder("printf 'T:%s A:%s Foliocrafter_3.5' \"$6\" \"$8\" > hietmp.kml\n");
    MakePicture("cover.png", 600, 300);
    request.CoverPath = core::JoinPath(core::Session().BookFolder, "cover.png");
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Made);
    EXPECT_EQ(core::ReadWholeFile(request.OutputPath), "T:Night A:Ann Lee Foliocrafter 3.5");
    EXPECT_NE(Args().find("-coverimage\ncover.png\n"), std::string::npos) << Args();
    EXPECT_EQ(PictureWidth(Tools("cover.png")), 310);
    // The builder is given bare file names, so it works only when it is started in the tools
    // folder.
    EXPECT_EQ(core::ReadWholeFile(Tools("folder.txt")),
              core::ToFsPath(core::Globals().HiebookToolsFolder) + "\n");
    EXPECT_FALSE(core::FileExists(Tools("hietmp.kml")));
    EXPECT_FALSE(core::FileExists(Tools("hietmp.htm")));
    EXPECT_TRUE(boxes.Messages.empty());

    // A cover deleted since gives no cover option.
    core::DeleteFiles(request.CoverPath);
    // The scaled copy goes too; otherwise a leftover cover.png could pass for a cover.
    core::DeleteFiles(Tools("cover.png"));
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Made);
    EXPECT_EQ(Args().find("-coverimage"), std::string::npos);
}

// The builder is not part of this system: said plainly, and nothing in the
// tools folder or the output folder is touched.
TEST_F(HiebookRunTest, NoBuilderIsSaidPlainlyAndNothingIsWritten) {
    // Stands for a file the user keeps in the tools folder, which a make that cannot start must
    // not clean away.
    core::WriteWholeFile(Tools("kept.htm"), "the user's file");
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Failed);
    // The check for the builder comes before the output folder is made. The second make repeats
    // this with an old book in place.
    EXPECT_FALSE(core::FolderExists(core::Settings().HiebookOutputFolder));
    core::MakeDir(core::Settings().HiebookOutputFolder);
    core::WriteWholeFile(request.OutputPath, "old book");
    boxes.Messages.clear();
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Failed);
    EXPECT_EQ(core::ReadWholeFile(request.OutputPath), "old book");
    EXPECT_EQ(boxes.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::HiebookBuilder)});
    EXPECT_NE(boxes.Messages[0].find("HiBuilderBatch is not part of this system"),
              std::string::npos);
    EXPECT_FALSE(core::FileExists(Tools("hietmp.htm")));
    EXPECT_EQ(core::ReadWholeFile(Tools("kept.htm")), "the user's file");
}

TEST_F(HiebookRunTest, FailuresKeepTheOldBookAndTellTheUser) {
    struct Case {
        const char* name;
        const char* builder;
    } cases[] = {
        {"no output", "exit 0\n"},
        {"empty output", ": > hietmp.kml\n"},
    };
    core::MakeDir(core::Settings().HiebookOutputFolder);
    core::WriteWholeFile(request.OutputPath, "old book");
    for (const Case& c : cases) {
        Builder(c.builder);
        boxes.Messages.clear();
        EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Failed) << c.name;
        ASSERT_EQ(boxes.Messages.size(), 1u) << c.name;
        EXPECT_EQ(boxes.Messages[0], "failed to make Hiebook file") << c.name;
        EXPECT_EQ(core::ReadWholeFile(request.OutputPath), "old book") << c.name;
    }
}

TEST_F(HiebookRunTest, SecondMakeWhileOneRunsDoesNothing) {
    Builder("echo book > hietmp.kml\n");
    // Holds the export run until the end of the test. The builder would have written a book, so
    // the absence of one shows that it did not get to deliver.
    const core::ExportRun other;
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Busy);
    EXPECT_FALSE(core::FileExists(request.OutputPath));
}

TEST_F(HiebookRunTest, SlowBuilderBringsTheQuestionOnce) {
    // Half a second against the script's two: the question is certain to come while the builder
    // still works.
    Hiebook().BuilderTimeoutSeconds = 0.5f;
    // "continue": the builder works on and its book counts.
    Builder("sleep 2\necho book > hietmp.kml\n");
    // "no" is the button for going on. One message in total means that the person is not asked
    // again during the rest of the wait.
    boxes.Answers = {{"no", 0}};
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Made);
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_NE(boxes.Messages[0].find("original hiebook software is qiute slow"), std::string::npos);

    // "stop" before the builder wrote its book: a failure.
    boxes.Messages.clear();
    boxes.Shown.clear();
    boxes.Answers = {{"yes", 0}};
    // With exec the shell becomes the sleep itself, so stopping the builder leaves no child
    // process running.
    Builder("exec sleep 30\n");
    EXPECT_EQ(HiebookMakeKml(request), HiebookOutcome::Failed);
    ASSERT_EQ(boxes.Messages.size(), 2u);
    EXPECT_EQ(boxes.Messages[1], "failed to make Hiebook file");
}

// --- HiDownloader ---

using HiDownloaderTest = DevwritersTest;

// A path to a program that is gone is cleared from the settings, so it is not tried again. For a
// program that is there, existence is enough: the file holds just an "x" and is not started.
TEST_F(HiDownloaderTest, AMissingProgramIsNotPartOfThisSystem) {
    core::SettingsState& s = core::Settings();
    s.HiDownloaderPath = folder / "none.exe";
    CheckForHieDownloader();
    EXPECT_EQ(s.HiDownloaderPath, "");
    EXPECT_EQ(boxes.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::HiDownloader)});
    EXPECT_NE(boxes.Messages[0].find("HiDownloader is not part of this system"), std::string::npos);
    // One the user has is taken without a word.
    const std::string found = folder / "HiDownloader.exe";
    core::WriteWholeFile(found, "x");
    s.HiDownloaderPath = found;
    boxes.Messages.clear();
    CheckForHieDownloader();
    EXPECT_EQ(s.HiDownloaderPath, found);
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(HiDownloaderTest, BookPathWithBlanksIsOneArgument) {
    const std::string dir = folder / "Hi Downloader";
    core::MakeDir(dir);
    const std::string program = core::JoinPath(dir, "HiDownloader");
    const std::string record = folder / "args.txt";
    WriteScript(program, "printf '%s\\n' \"$@\" > '" + core::ToFsPath(record) + "'\n");
    core::Settings().HiDownloaderPath = program;
    // The blanks and the semicolon would split the path or end the command if it went through a
    // shell unquoted.
    const std::string book = folder / "My Book; rm -rf.kml";
    ASSERT_TRUE(LoadBookIntoHiDownloader(book));
    // The program runs on its own after the call returns. The shell creates the record before
    // printf fills it, so waiting for the file alone is not enough and the second wait looks at
    // its content.
    ASSERT_TRUE(devwriterstest::WaitUntil([&] { return core::FileExists(record); }, 10000));
    EXPECT_TRUE(devwriterstest::WaitUntil(
        [&] { return core::ReadWholeFile(record) == core::ToFsPath(book) + "\n"; }, 10000))
        << core::ReadWholeFile(record);
}

// --- the cover preview ---

TEST(HiebookCover, PreviewTakesThePictureProportionsWithinItsBounds) {
    CoverPanelStored stored{2000, 2000, 500, 500, 1000, 600};
    const CoverPanelLayout empty = EmptyCoverPanel(stored, 1000);
    struct Case {
        const char* name;
        int w, h;
        float width, height, browse, remove;
        bool hint;
    } cases[] = {
        {"wide", 600, 300, 1700, 850, 500, 1600, false},
        {"narrow", 50, 800, 300, 4800, 500, 1000, false},
        {"no size", 0, 300, 2000, 2000, 500, 1000, true},
    };
    for (const Case& c : cases) {
        // For the wide picture the remove button moves to 1600, so that with its width of 600 it
        // ends at 2200, where a preview starting at 500 ends too. It does not go further left than
        // its stored 1000.
        const CoverPanelLayout l = LayoutCoverPreview(empty, stored, 1000, c.w, c.h, 15, 15);
        EXPECT_FLOAT_EQ(l.PreviewWidth, c.width) << c.name;
        EXPECT_FLOAT_EQ(l.PreviewHeight, c.height) << c.name;
        EXPECT_FLOAT_EQ(l.BrowseLeft, c.browse) << c.name;
        EXPECT_FLOAT_EQ(l.RemoveLeft, c.remove) << c.name;
        EXPECT_EQ(l.HintShown, c.hint) << c.name;
    }
    // The narrow preview sits centred under the button span.
    const CoverPanelLayout narrow = LayoutCoverPreview(empty, stored, 1000, 50, 800, 15, 15);
    // The buttons span 500 to 1600, which is 1100; a preview of 300 leaves 400 on either side and
    // starts at 900.
    EXPECT_FLOAT_EQ(narrow.PreviewLeft, 500 + (1100 - 300) / 2.0f);
    // The next picture starts from the height the last one left.
    const CoverPanelLayout next = LayoutCoverPreview(narrow, stored, 1000, 100, 100, 15, 15);
    EXPECT_FLOAT_EQ(next.PreviewWidth, 1700);
}

}  // namespace
