/*
 * Checks which book the program opens at start and how a book window answers resize events. A
 * command line is first turned into a file name; ChooseFirstBook weighs that name, the
 * second-instance flag, the settings and the files on disk, and returns a choice that the tests
 * compare with tables. The choice also writes to MainWin() and core::Settings(), so the table loop
 * renews state and files before each row. The resize test puts a counter in place of the real
 * layout work.
 */
#include "Fixture.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/StartUp.h"

namespace mainwin::testing {
namespace {

// Quotes around the whole line come off before a leading "-r " or "-R " is looked for. That order
// is why "\"-r C:\\x\"" gives the bare path.
TEST(CommandLine, FileNameTable) {
    struct Case {
        const char* line;
        const char* file;
    } cases[] = {
        {"", ""},
        {"C:\\books\\a b.txt", "C:\\books\\a b.txt"},
        {"\"C:\\my books\\a b.txt\"", "C:\\my books\\a b.txt"},
        {"-R C:\\x", "C:\\x"},
        {"-r C:\\x", "C:\\x"},
        {"-r \"C:\\x\"", "\"C:\\x\""},  // quotes after "-r " stay in the name
        {"\"-r C:\\x\"", "C:\\x"},
        {"x -r C:\\x", "x -r C:\\x"},  // only at the very beginning
        {"-rC:\\x", "-rC:\\x"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileFromCommandLine(c.line), c.file) << c.line;
}

class FirstBook : public MainwinTest {};

TEST_F(FirstBook, CommandLineWinsAndPreparesANewFile) {
    // Starts as true so that the false expected below proves the call clears it. It also shows
    // that a file on the command line wins even in a second instance; Zoom starts at 3 for the
    // same kind of proof.
    bool second = true;
    core::Settings().EditStyle.Zoom = 3;
    FirstBookChoice c = ChooseFirstBook("\"/books/my book.txt\"", second);
    EXPECT_EQ(c.Kind, FirstBookKind::CommandLine);
    EXPECT_FALSE(second);
    EXPECT_TRUE(c.Opening.Is(core::OpeningMode::NewFile));
    EXPECT_EQ(MainWin().Book.InputPath, "/books/my book.txt");
    EXPECT_EQ(core::Settings().EditStyle.Zoom, 1);
    EXPECT_EQ(MainWin().ScrollChangeGuard, 1);
}

// The rows follow the order of the decisions: a second instance or a switched-off option gives the
// blank page before the settings file matters, a missing settings file leads to the sample book,
// and only then does the recent entry count.
TEST_F(FirstBook, ChoiceTable) {
    const std::string ini = folder / "Foliocrafter.ini";
    const std::string sampleFolder =
        core::JoinPath(core::JoinPath(folder.Path(), "help"), "Self Teaching");
    const std::string sample = core::JoinPath(sampleFolder, "FirstEbookEng.html0");
    const std::string last = folder / "last.html0";
    struct Case {
        const char* name;
        bool second, loadLast, iniExists, sampleExists, lastExists;
        std::string caption;
        // Together with noFinished, decides whether a finished book is skipped. The limit is
        // strict: 0.9995 counts as finished, while exactly 0.999 still opens the last book.
        double share;
        int16_t noFinished;
        FirstBookKind kind;
        bool message;
    } cases[] = {
        {"second instance", true, true, true, true, true, "last", 0, 0, FirstBookKind::BlankPage,
         false},
        {"last-book option off", false, false, false, true, true, "last", 0, 0,
         FirstBookKind::BlankPage, false},
        {"no settings file", false, true, false, true, true, "last", 0, 0,
         FirstBookKind::SampleBook, false},
        {"no settings, no sample", false, true, false, false, true, "last", 0, 0,
         FirstBookKind::BlankPage, false},
        {"empty entry", false, true, true, true, true, "Empty", 0, 0, FirstBookKind::BlankPage,
         false},
        {"finished, option on", false, true, true, true, true, "last", 0.9995, 1,
         FirstBookKind::BlankPage, false},
        {"finished, option off", false, true, true, true, true, "last", 0.9995, 0,
         FirstBookKind::LastBook, false},
        {"exactly 0.999", false, true, true, true, true, "last", 0.999, 1, FirstBookKind::LastBook,
         false},
        {"missing last book", false, true, true, true, false, "last", 0, 0,
         FirstBookKind::BlankPage, true},
        {"last book", false, true, true, true, true, "last", 0.5, 0, FirstBookKind::LastBook,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMainWin();
        core::ResetForm1();
        // Files of the row before must go first, or a row that needs a missing settings file,
        // sample or last book would find one.
        core::FileOperation(core::FaDeleteFiles, ini);
        core::FileOperation(core::FaDeleteFolderTree, core::JoinPath(folder.Path(), "help"));
        core::FileOperation(core::FaDeleteFiles, last);
        // The content is filler; the options a row needs are set in memory below.
        if (c.iniExists) Write("Foliocrafter.ini", std::string(200, 'x'));
        if (c.sampleExists) {
            core::MakeDir(core::JoinPath(folder.Path(), "help"));
            core::MakeDir(sampleFolder);
            core::WriteWholeFile(sample, "<HTML><BODY>sample</BODY></HTML>");
        }
        if (c.lastExists) Write("last.html0", "<HTML><BODY>last</BODY></HTML>");
        core::SettingsState& s = core::Settings();
        s.LoadLastFile = c.loadLast;
        s.NoFinishedBook = c.noFinished;
        core::RecentBook first;
        first.BookName = c.caption;
        first.PositionShare = c.share;
        first.LoadedPath = last;
        // Replaces the whole list, so the row's entry is the one and only recent book.
        s.Recent = {first};
        // A copy, because the call clears the flag through its reference while c.second is still
        // needed for firstRun below.
        bool second = c.second;
        FirstBookChoice r = ChooseFirstBook("", second);
        EXPECT_FALSE(second);
        EXPECT_EQ(r.Kind, c.kind);
        switch (c.kind) {
            case FirstBookKind::BlankPage: {
                EXPECT_EQ(r.Opening.Path, BlankPagePath());
                // On a first run the blank page stands in for the sample book.
                const bool firstRun = !c.second && c.loadLast && !c.iniExists;
                // Among the blank-page rows firstRun is true just for "no settings, no sample",
                // where loadLast is on and neither file exists.
                EXPECT_EQ(r.Opening.FirstRunActions, firstRun);
                EXPECT_EQ(r.Opening.Is(core::OpeningMode::FirstRunSample), firstRun);
                break;
            }
            case FirstBookKind::SampleBook:
                EXPECT_EQ(r.Opening.Path, sample);
                EXPECT_TRUE(r.Opening.Is(core::OpeningMode::FirstRunSample));
                EXPECT_TRUE(r.Opening.FirstRunActions);
                break;
            case FirstBookKind::LastBook:
                EXPECT_EQ(r.Opening.Path, last);
                EXPECT_TRUE(r.Opening.Is(core::OpeningMode::LastBook));
                EXPECT_EQ(r.Caption, " ...loading last book...");
                break;
            default:
                break;
        }
        if (c.message)
            EXPECT_EQ(r.Message, "Last loaded file not found: \r\n" + core::ToFsPath(last));
        else
            EXPECT_EQ(r.Message, "");
    }
}

}  // namespace
}  // namespace mainwin::testing

#include "mainwin/WindowEvents.h"

namespace mainwin::testing {
namespace {

// Counts the two calls that a resize makes when it lays the pages out.
class CountedRelayout : public IWindowEventWork {
  public:
    void NudgeScroll() override { ++nudges; }
    void TimerBookScreen() override { ++timers; }
    int nudges = 0, timers = 0;
};

TEST(BookWindowResize, EverySecondEventLaysThePagesOut) {
    CountedRelayout work;
    // Declared after `work`, so it is destroyed before the object it refers to.
    const core::UsingImplementer<IWindowEventWork> passed(WindowEventWork(), work);
    int16_t count = 0;
    const bool expected[] = {false, true, false, true, false};
    // The caller keeps the count between events. Five events give two layouts, on the second and
    // the fourth, and leave 1 in the count, not 5, for the odd event still waiting for its pair.
    for (bool e : expected) EXPECT_EQ(HTW_onresize(count), e);
    EXPECT_EQ(work.nudges, 2);
    EXPECT_EQ(work.timers, 2);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace mainwin::testing
