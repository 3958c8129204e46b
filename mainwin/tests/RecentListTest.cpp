/*
 * Drives the recent-books list through its free functions and checks the result in the settings
 * rows, in the menu and in the current book's state. The fixture puts a book into the global
 * state, adds it as a row, and a spy view keeps what the menu was last told to show. Row 0 belongs
 * to the open book, so adding, choosing or removing rows also touches the reading style, scroll
 * share and current file. Most cases need no files on disk; those about choosing a book create or
 * delete them, because the choice depends on which of the two exist.
 */
#include <cmath>
#include <limits>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsRecord.h"
#include "mainwin/RecentList.h"
#include "mainwin/tests/Fixture.h"

using namespace mainwin;
using mainwin::testing::MainwinTest;

namespace {

// Keeps only the latest list: each call replaces the one before, so a test sees the menu as it
// stands after the last change.
class MenuSpy : public RecentMenuView {
  public:
    void ShowRecentItems(const std::vector<RecentMenuItem>& items) override { shown = items; }
    std::vector<RecentMenuItem> shown;
};

class RecentList : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        SetRecentMenuView(&menu);
    }
    void TearDown() override {
        // The view was registered as a plain pointer to a member of this fixture, so it has to be
        // taken out before the fixture goes.
        SetRecentMenuView(nullptr);
        MainwinTest::TearDown();
    }
    // The current book after an opening of `name` (files made when asked).
    void OpenBook(const std::string& name, bool makeFiles = false) {
        const std::string input = folder / (name + ".txt");
        const std::string loaded = folder / (name + ".html0");
        if (makeFiles) {
            Write(name + ".txt", "text");
            Write(name + ".html0", "<HTML><BODY>text</BODY></HTML>");
        }
        MainWin().Book.InputPath = input;
        MainWin().Book.BookName = name;
        core::CurrentBookFile() = loaded;
        core::Session().BookTitle = "Title of " + name;
        core::Session().BookAuthor = "Author of " + name;
    }
    // The row is built from the current book's state, so that state must be set before the entry
    // is added.
    void OpenFromOutside(const std::string& name, bool makeFiles = false) {
        OpenBook(name, makeFiles);
        AddNewRecentEntry(MainWin().Book);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const core::RecentBook& e : core::Settings().Recent) names.push_back(e.BookName);
        return names;
    }
    MenuSpy menu;
};

}  // namespace

// The limit of twenty applies to the menu and the stored file, not to the list in memory. With b1
// to b21 opened, memory holds 21 rows, while b21 to b2 are shown and saved and b1 drops out.
TEST_F(RecentList, TwentyOneOpeningsShowAndSaveTwenty) {
    for (int i = 1; i <= 21; ++i) OpenFromOutside("b" + std::to_string(i));
    EXPECT_EQ(core::Settings().Recent.size(), 21u);
    EXPECT_EQ(core::Settings().RecentCount, 21);
    ASSERT_EQ(menu.shown.size(), 20u);
    EXPECT_EQ(menu.shown[0], (RecentMenuItem{"b21", true}));
    EXPECT_EQ(menu.shown[19], (RecentMenuItem{"b2", false}));

    core::Globals().SettingsFile = folder / "Foliocrafter.ini";
    core::SettingsHost host;
    core::SaveSettings(host);
    // Decoded into a fresh record, so the checks see what the file holds and not the 21 rows still
    // in memory.
    core::SettingsRecord stored;
    ASSERT_TRUE(
        core::DecodeSettingsRecord(core::ReadWholeFile(core::Globals().SettingsFile), stored));
    ASSERT_EQ(stored.Recent.size(), 20u);
    EXPECT_EQ(stored.Recent[0].BookName, "b21");
    EXPECT_EQ(stored.Recent[19].BookName, "b2");
}

TEST_F(RecentList, OpenDialogAddsASecondEntryWhileTheMenuMovesTheListedOne) {
    OpenFromOutside("a", true);
    OpenFromOutside("b", true);
    OpenFromOutside("a", true);
    // A second opening of a book from outside does not look for its earlier row; the same name may
    // stand in the list twice.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "a"}));

    // Entry 2 (book b) chosen in the menu: it moves up whole, nothing is added.
    core::RecentBook b = core::Settings().Recent[1];
    b.ReaderBackColor = "#123456";
    b.ReaderLineHeight = 140;
    b.PositionShare = 0.5;
    core::Settings().Recent[1] = b;
    // The open book's share is scroll top divided by height, so a height above zero keeps it a
    // number when its state is written back.
    MainWin().BodyScrollHeight = 1000;
    // The choice counts rows from 0, so 1 is book b here. RemoveRecentEntry counts from 1.
    const core::BookOpening opening = ChooseRecentBook(1);
    EXPECT_EQ(opening.Path, b.LoadedPath);
    EXPECT_TRUE(opening.Is(core::OpeningMode::RecentList));
    // The row's files travel with the opening, which takes the book's input
    // from them.
    EXPECT_TRUE(opening.FromRecentRow());
    EXPECT_EQ(opening.RowInputPath, b.InputPath);
    EXPECT_TRUE(opening.RowLoadedPath == b.LoadedPath);
    // Still three rows: b left the middle for the front, and the two rows of a closed up behind
    // it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "a"}));
    EXPECT_EQ(core::Settings().Recent[0], b);
    // Its view state is the current book's now (paths and name come with the opening).
    EXPECT_EQ(core::Settings().ReadStyle.BackColor, "#123456");
    EXPECT_EQ(core::Settings().ReaderLineHeight, 140);
    EXPECT_EQ(MainWin().EntryPositionShare, 0.5);
}

TEST_F(RecentList, CheckedFirstItemReopensTheOpenBook) {
    OpenFromOutside("a", true);
    OpenFromOutside("b", true);
    // 100 / 400 gives a share of 0.25, which a double holds exactly, so it can be compared for
    // equality below.
    MainWin().BodyScrollHeight = 400;
    MainWin().BodyScrollTop = 100;
    EXPECT_EQ(ChooseRecentBook(0).Path, folder / "b.html0");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    // The state written back before the move: a quarter of the way in.
    EXPECT_EQ(core::Settings().Recent[0].PositionShare, 0.25);
}

TEST_F(RecentList, LoadedFileGoneReimportsTheInput) {
    OpenFromOutside("a", true);
    // Only the converted file goes; the input a.txt stays, and that is what makes a reimport
    // possible.
    core::FileOperation(core::FaDeleteFiles, folder / "a.html0");
    const core::BookOpening opening = ChooseRecentBook(0);
    EXPECT_EQ(opening.Path, folder / "a.txt");
    EXPECT_TRUE(opening.Is(core::OpeningMode::RecentReimport));
}

TEST_F(RecentList, AShareThatIsNotANumberOpensAtZero) {
    OpenFromOutside("a");
    // An unmeasured page gives 0/0, or a scrolled one x/0.
    for (const double share :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        core::Settings().Recent[0].PositionShare = share;
        // Starts away from zero, so the zero expected below can only come from the restore.
        MainWin().BodyScrollTop = 300;
        RestoreRecentBookSettings();
        EXPECT_EQ(core::Settings().Recent[0].PositionShare, 0.0) << share;
        EXPECT_EQ(core::Settings().BookScrollShare, 0.0) << share;
        EXPECT_EQ(MainWin().BodyScrollTop, 0.0) << share;
    }
    // Saving without a measured height gives such a share again.
    SaveBookStateToRecentList(MainWin().Book);
    // Not a number is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(core::Settings().Recent[0].PositionShare));
}

TEST_F(RecentList, BothFilesGoneAreReportedAndTheEntryLeaves) {
    OpenFromOutside("a", true);
    OpenFromOutside("gone");
    OpenFromOutside("b", true);
    // The rows are b, gone, a at this point; index 1 is the one whose files were never written.
    const core::BookOpening opening = ChooseRecentBook(1);
    EXPECT_EQ(opening.Path, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Loaded file not found: \r\n" + core::ToFsPath(folder / "gone.html0") +
                               "\r\nInput file not found: \r\n" +
                               core::ToFsPath(folder / "gone.txt"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(opening.Is(core::OpeningMode::Other));
}

TEST_F(RecentList, RemovingTheOnlyEntryLeavesEmptyAndTheNextOpeningFillsIt) {
    OpenFromOutside("a");
    RemoveRecentEntry(1);
    // The list does not become empty: a single marker row named "Empty" takes the last book's
    // place, so the count stays at 1.
    EXPECT_EQ(Names(), std::vector<std::string>{"Empty"});
    EXPECT_EQ(core::Settings().RecentCount, 1);
    // Choosing the marker gives no path and, unlike a row with missing files, no message.
    EXPECT_EQ(ChooseRecentBook(0).Path, "");
    EXPECT_TRUE(messages.empty());
    OpenFromOutside("b");
    // The marker is replaced, not pushed down to row two.
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
    EXPECT_EQ(core::Settings().RecentCount, 1);
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(menu.shown[0], (RecentMenuItem{"b", true}));
}

TEST_F(RecentList, RemovingEntryOneMakesTheNextTheCurrentBook) {
    OpenFromOutside("a");
    // Set on a's own row while it is the first; it must survive the opening of b and come back
    // when b's row is removed.
    core::Settings().Recent[0].ReaderFontFace = "Serif A";
    OpenFromOutside("b");
    RemoveRecentEntry(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    // Name, file and reading style all move to the next row together; otherwise row 0 and the
    // current book would disagree.
    EXPECT_EQ(MainWin().Book.BookName, "a");
    EXPECT_EQ(core::CurrentBookFile(), folder / "a.html0");
    EXPECT_EQ(core::Settings().ReadStyle.FontFace, "Serif A");
}

TEST_F(RecentList, SaveWithoutABookName) {
    // Several entries: nothing changes.
    OpenFromOutside("a");
    OpenFromOutside("b");
    // A full copy of the rows, so a change to any compared field would show, not just a changed
    // name.
    const std::vector<core::RecentBook> before = core::Settings().Recent;
    MainWin().Book.BookName.clear();
    SaveBookStateToRecentList(MainWin().Book);
    EXPECT_EQ(core::Settings().Recent, before);
    // One entry: it becomes the empty marker.
    RemoveRecentEntry(2);
    MainWin().Book.BookName.clear();
    SaveBookStateToRecentList(MainWin().Book);
    EXPECT_EQ(Names(), std::vector<std::string>{"Empty"});
}

TEST_F(RecentList, StartUpBindsTheOpeningsSlots) {
    // Bound before the first opening, so that adding and removing run with the program's own
    // bindings in place.
    BindSuiteServices();
    OpenBook("a");
    AddNewRecentEntry(MainWin().Book);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    RemoveRecentEntry(1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Empty"});
}
