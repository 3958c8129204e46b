/*
 * Checks how a Hiebook is built by an outside program, using a shell script in the tools folder in
 * that program's place. The script writes down its working folder and arguments and, if asked, a
 * book that repeats those arguments. MakeHiebookImageBook runs it, and the tests compare the
 * recorded arguments, the book at the output path, the work files left behind and the messages
 * shown. A test has to write the script before calling Make, unless the absence of the builder is
 * the case under test.
 */
#include <sys/stat.h>

#include <fstream>

#include "bookimage/HiebookImageBook.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/AbsentTools.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"

using namespace bookimage;

namespace {

class HiebookBuild : public bookimagetest::BookImageTest {
  protected:
    // The base class runs first, since the tools folder is read from the globals. The two work
    // files are created so that tests can see them removed.
    void SetUp() override {
        BookImageTest::SetUp();
        core::SetMsgBoxHost(&box);
        tools = core::Globals().HiebookToolsFolder;
        core::MakeDir(tools);
        core::WriteWholeFile(Tool("hietmp.htm"), "<img src=\"1.png\">");
        core::WriteWholeFile(Tool("ttt.htm"), "work");
    }
    void TearDown() override {
        // The host points at a member of this fixture, so it is detached before the member is
        // destroyed.
        core::SetMsgBoxHost(nullptr);
        BookImageTest::TearDown();
    }
    std::string Tool(const std::string& name) const { return core::JoinPath(tools, name); }
    // The builder: records its arguments and working folder, and writes a
    // book that echoes them (or writes nothing).
    void FakeBuilder(bool writesBook) {
        const std::string path = core::ToFsPath(Tool("HiBuilderBatch"));
        std::ofstream out(path);
        // The first redirection overwrites args.txt, so it describes the latest run only. The
        // quoted \"$@\" keeps each argument whole, and the bar after each one shows where it ends
        // even if it contains spaces.
        out << "#!/bin/sh\npwd > args.txt\nprintf '%s|' \"$@\" >> args.txt\n";
        if (writesBook) out << "printf '%s|' \"$@\" > hietmp.kml\n";
        out.close();
        // Without the execute bit the script could not be started as a program.
        chmod(path.c_str(), 0755);
    }
    // The file names passed to the builder have no folder, so they resolve only if it runs in the
    // tools folder. That is checked here on every call, and the rest after the first line is
    // returned.
    std::string Arguments() const {
        const std::string recorded = core::ReadWholeFile(Tool("args.txt"));
        EXPECT_EQ(recorded.substr(0, recorded.find('\n')), core::ToFsPath(tools));
        return recorded.substr(recorded.find('\n') + 1);
    }
    static std::string Tail() {
        return "-epublisher|Foliocrafter|'|-linespacing|0|-paraspacing|0|-leftmargin|0|"
               "-rightmargin|0|";
    }
    bool Make(bool batch, const std::string& title, const std::string& author) {
        return MakeHiebookImageBook({batch, title, author, output});
    }

    core::ScriptedMsgBox box;
    std::string tools;
    // The space in the name also tests that the output path survives as one piece.
    std::string output = dir / "Sea Tales.kml";
};

// Outer spaces are trimmed. Inner ones travel as byte 0x1b in the title and 0x1c in the author,
// and are turned back into spaces in the finished book.
TEST_F(HiebookBuild, TitleAndAuthorTravelAsSingleArgumentsAndComeBack) {
    FakeBuilder(true);
    ASSERT_TRUE(Make(false, "  My Sea Tales ", "Jo Ann"));
    // The author literal is split after \\x1c because a hex escape takes in every hex digit that
    // follows, and the A of Ann is one.
    EXPECT_EQ(Arguments(),
              "-input|hietmp.htm|-output|hietmp.kml|-title|My\x1bSea\x1bTales|"
              "-author|Jo\x1c"
              "Ann|" +
                  Tail());
    EXPECT_EQ(core::ReadWholeFile(output),
              "-input|hietmp.htm|-output|hietmp.kml|-title|My Sea "
              "Tales|-author|Jo Ann|" +
                  Tail());
    for (const char* name : {"hietmp.kml", "hietmp.htm", "ttt.htm"})
        EXPECT_FALSE(core::FileExists(Tool(name))) << name;
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(HiebookBuild, OnlyTheFirstOccurrenceIsRepaired) {
    const std::string path = core::ToFsPath(Tool("HiBuilderBatch"));
    std::ofstream out(path);
    // The sixth argument is the title's value, after -input, -output, their values and -title.
    // Printed twice, it gives the book two marked copies, of which only the first gets its space
    // back.
    out << "#!/bin/sh\nprintf '%s %s' \"$6\" \"$6\" > hietmp.kml\n";
    out.close();
    chmod(path.c_str(), 0755);
    ASSERT_TRUE(Make(false, "A B", ""));
    EXPECT_EQ(core::ReadWholeFile(output),
              "A B A\x1b"
              "B");
}

TEST_F(HiebookBuild, QuotesInATitleStayInTheirArgument) {
    FakeBuilder(true);
    ASSERT_TRUE(Make(false, "Say \"Hi\" now", ""));
    EXPECT_EQ(Arguments(),
              "-input|hietmp.htm|-output|hietmp.kml|-title|Say\x1b\"Hi\"\x1bnow|" + Tail());
    EXPECT_NE(core::ReadWholeFile(output).find("|-title|Say \"Hi\" now|"), std::string::npos);
}

// A blank title or author drops its option outside batch runs, while a batch run puts in untitled
// and unknown. The long title has 65 + 1 + 64 = 130 characters and is cut to 120, which leaves 54
// of the b's.
TEST_F(HiebookBuild, CommandLineForms) {
    FakeBuilder(true);
    struct Case {
        bool batch;
        std::string title, author, arguments;
    } cases[] = {
        {false, "", " ", "-input|hietmp.htm|-output|hietmp.kml|" + Tail()},
        {true, "", "",
         "-input|hietmp.htm|-output|hietmp.kml|-title|untitled|-author|unknown|" + Tail()},
        {false, std::string(65, 'a') + " " + std::string(64, 'b'), "",
         "-input|hietmp.htm|-output|hietmp.kml|-title|" + std::string(65, 'a') + "\x1b" +
             std::string(54, 'b') + "|" + Tail()},
    };
    // Later rounds work although the first one removes hietmp.htm, because the script does not
    // read it.
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(c.batch, c.title, c.author)) << c.title;
        EXPECT_EQ(Arguments(), c.arguments) << c.title;
    }
    EXPECT_EQ(HiebookCommandLine("T", "A"),
              "HiBuilderBatch -input hietmp.htm -output hietmp.kml -title T -author A "
              "-epublisher Foliocrafter ' -linespacing 0 -paraspacing 0 -leftmargin 0 "
              "-rightmargin 0");
}

// Three failed builds give two messages, English and then Russian once RusHelp is set; the batch
// run stays silent. The work files are removed after a failure too.
TEST_F(HiebookBuild, NoBookGivesTheMessageOutsideBatchRuns) {
    FakeBuilder(false);
    EXPECT_FALSE(Make(false, "Title", "Author"));
    core::Settings().RusHelp = 1;
    EXPECT_FALSE(Make(false, "Title", "Author"));
    EXPECT_FALSE(Make(true, "Title", "Author"));
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{"failed to make Hiebook file", "Hiebook файл не создан"}));
    EXPECT_FALSE(core::FileExists(output));
    for (const char* name : {"hietmp.htm", "ttt.htm"})
        EXPECT_FALSE(core::FileExists(Tool(name))) << name;
}

// FakeBuilder is not called, so the tools folder holds no builder to start, and the message
// differs from the one for a builder that ran without making a book.
TEST_F(HiebookBuild, AMissingBuilderIsSaidToBeNoPartOfThisSystem) {
    EXPECT_FALSE(Make(false, "Title", "Author"));
    EXPECT_EQ(box.Messages,
              std::vector<std::string>{core::AbsentToolMessage(core::AbsentTool::HiebookBuilder)});
    EXPECT_FALSE(core::FileExists(output));
}

}  // namespace
