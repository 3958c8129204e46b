// The book searcher, the program file search and the About window through
// the program's real start-up, its menus and the Hiebook window's slot.
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/AboutInfo.h"
#include "navhelp/DiskSearch.h"
#include "navhelp/forms/FcAboutF.h"
#include "navhelp/forms/FindBookF.h"
#include "navhelp/forms/FindFileF.h"
#include "navhelp/forms/SearchControls.h"
#include "navhelp/forms/tests/ModalLooker.h"

namespace {

using navhelp::FindBookF;
using navhelp::FindFileF;
using programstart::Pump;

// Runs a step from the event loop, as a person's press comes.
class Later : public wxTimer {
  public:
    // The one-shot timer is armed at construction but cannot fire until an event loop runs, so the
    // step waits for loop.Run() in the test. The object has to live until then: a wxTimer that is
    // destroyed stops.
    explicit Later(std::function<void()> step) : step_(std::move(step)) { StartOnce(1); }
    void Notify() override { step_(); }

  private:
    std::function<void()> step_;
};

// Adds to the start-up fixture a start on one small book and a way to make folders under the
// test's own root. It also takes back the drive list a test may have replaced, since that sits in
// a shared object which outlives the test.
class DiskSearchWindows : public programstart::ProgramStart {
  protected:
    // A failed ASSERT leaves this helper but not the test that called it.
    void StartOnSmallBook() {
        Start({Book("story.html0", programstart::SmallBook)});
        ASSERT_TRUE(Ready());
        Settle();
    }
    void TearDown() override {
        // The list a test puts here captures that test's locals by reference, and they are gone by
        // now. It is cleared before the base teardown so that nothing run there can call it.
        core::FolderSearch().FixedDriveList = nullptr;
        ProgramStart::TearDown();
    }
    // Returns the path in the program's own form, with backslashes; ToFsPath turns it into the
    // disk's form for the call that makes the folder and its missing parents.
    std::string Tree(const char* name) {
        const std::string at = folder / name;
        std::filesystem::create_directories(core::ToFsPath(at));
        return at;
    }
};

// Two of the three files have "war" in their names. The text of "war two.txt" does not hold the
// word, so a count of 2 shows that the name alone is enough for a match.
TEST_F(DiskSearchWindows, BookSearcherListsAndOpens) {
    const std::string books = Tree("shelf");
    Tree("shelf\\a");
    Tree("shelf\\b");
    core::WriteWholeFile(books + "\\a\\war one.html0",
                         "<HTML><BODY><DIV>The first war book.</DIV></BODY></HTML>");
    core::WriteWholeFile(books + "\\b\\war two.txt", "The second.");
    core::WriteWholeFile(books + "\\b\\peace.txt", "Not this one.");
    StartOnSmallBook();
    // Set before the menu item is chosen, because the window takes its starting folder from this
    // setting when it opens.
    core::Settings().BookSearchPath = books;
    ASSERT_TRUE(ChooseMenuItem("MnuFindBook"));
    ASSERT_TRUE(Pump([] { return FindBookF::Current() && FindBookF::Current()->IsShown(); }));
    FindBookF* w = FindBookF::Current();
    EXPECT_EQ(w->SearchInB->GetValue().utf8_string(), core::ToFsPath(books));

    w->FindWhatB->SetValue("war");
    // Pressed from the event loop, as a person presses it; what is queued
    // before is seen at the walk's first pass of the loop.
    bool findWhileSearching = true, searching = false, pressed = false;
    // The order matters. The check is queued first, then the click starts the search and does not
    // return until the walk is over. The check therefore runs during the walk, when the walk lets
    // the loop work. Exit() comes last and ends the local loop, which is the active one while this
    // step runs.
    Later press([&] {
        w->CallAfter([&] {
            searching = w->Searching();
            findWhileSearching = w->FindB->IsEnabled();
        });
        programstart::Click(w->FindB);
        pressed = true;
        wxEventLoopBase::GetActive()->Exit();
    });
    // The program's own loop runs, which the walk gives its turn after each
    // folder.
    wxGUIEventLoop loop;
    loop.Run();
    ASSERT_TRUE(pressed);
    // Both flags start at the opposite of what is expected here, so the test also fails if the
    // queued check did not run at all.
    EXPECT_TRUE(searching);
    EXPECT_FALSE(findWhileSearching);
    ASSERT_EQ(w->FoundBooksL->GetCount(), 2u);
    EXPECT_EQ(w->Label3->GetLabel(), "found: 2");
    EXPECT_TRUE(w->FindB->IsEnabled());
    EXPECT_FALSE(w->StopB->IsEnabled());

    w->FoundBooksL->SetSelection(0);
    // SetSelection sends no event, so the double click is built by hand with the list as its
    // source and 0 as its row.
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, w->FoundBooksL->GetId());
    twice.SetEventObject(w->FoundBooksL);
    twice.SetInt(0);
    w->FoundBooksL->GetEventHandler()->ProcessEvent(twice);
    // The book from the start was the first to become ready; 2 waits for the one opened from the
    // list.
    ASSERT_TRUE(Ready(2));
    EXPECT_NE(ViewText().find("The first war book."), std::string::npos);

    // Closed on "all hard drives", the folder kept is empty.
    w->SearchInB->ChangeValue(navhelp::AllHardDrives);
    ASSERT_TRUE(programstart::CloseAndWait(w));
    // The setting held the shelf's path until now, so an empty value shows that closing wrote it.
    EXPECT_EQ(core::Settings().BookSearchPath, "");
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(DiskSearchWindows, HiebookToolFoundOnAFixedDriveAndByBrowsing) {
    StartOnSmallBook();
    const std::string d1 = Tree("disk1"), d2 = Tree("disk2\\tools");
    core::WriteWholeFile(d2 + "\\HiDownloader.exe", "tool");
    // Replaces the machine's drives with two folders of this test. The first holds no match and
    // the second holds the tool one level down, so the search has to go on to the next drive and
    // into its subfolders.
    core::FolderSearch().FixedDriveList = [&] {
        return std::vector<std::string>{d1, folder / "disk2"};
    };
    const std::string found = FindFileF::TryToFindTheFile(
        "HiDownloader.exe", navhelp::AllHardDrives, "", "get it from the site");
    EXPECT_EQ(found, d2 + "\\HiDownloader.exe");
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("file found at"), std::string::npos);
    // The window closes on a later turn of the loop, hence the wait.
    EXPECT_TRUE(Pump([] { return FindFileF::Current() == nullptr; }));

    // Not found: the note, the window stays; browsing to the asked name
    // takes it without a question and closes the window.
    boxes.Seen.clear();
    EXPECT_EQ(FindFileF::TryToFindTheFile("Other.exe", navhelp::AllHardDrives, "",
                                          "get it from the site"),
              "");
    ASSERT_EQ(boxes.Seen.size(), 1u);
    EXPECT_NE(boxes.Seen[0].Text.find("Other.exe not found"), std::string::npos);
    EXPECT_NE(boxes.Seen[0].Text.find("get it from the site"), std::string::npos);
    FindFileF* w = FindFileF::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(navhelp::BoxProgramText(w->SearchInB), navhelp::AllHardDrives);
    // Written after the failed search; had it been there before, the search would have found it on
    // the first drive.
    core::WriteWholeFile(d1 + "\\Other.exe", "tool");
    // Has to exist before the click, which asks for a file and gets this answer.
    programstart::OpenAnswer answer(d1 + "\\Other.exe");
    programstart::Click(w->Browse);
    EXPECT_EQ(core::FolderSearch().FoundFilePath, d1 + "\\Other.exe");
    EXPECT_TRUE(Pump([] { return FindFileF::Current() == nullptr; }));
    // The one box is still the "not found" note from above, so browsing added none.
    EXPECT_EQ(boxes.Seen.size(), 1u);
}

// The search window has no owner: it goes when the program ends.
TEST_F(DiskSearchWindows, SearchWindowGoesWithTheProgram) {
    StartOnSmallBook();
    FindFileF::TryToFindTheFile("", navhelp::AllHardDrives, "", "");
    // Without this check the wait below would pass at once if no window had opened.
    ASSERT_NE(FindFileF::Current(), nullptr);
    Close();
    EXPECT_TRUE(Pump([] { return FindFileF::Current() == nullptr; }));
}

TEST_F(DiskSearchWindows, AboutShowsTheProgramFileDate) {
    StartOnSmallBook();
    core::WriteWholeFile(navhelp::ProgramFilePath(), "program");
    // Noon UTC leaves the local date at the 29th in zones from twelve hours behind to just under
    // twelve hours ahead.
    std::filesystem::last_write_time(
        core::ToFsPath(navhelp::ProgramFilePath()),
        std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(
            std::chrono::sys_days(std::chrono::year(2024) / 2 / 29) + std::chrono::hours(12))));
    const std::string work = core::Globals().TmpOutFolder;
    // Opens the About window once and measures it. The looker must be there before the menu item
    // is chosen, because the modal window holds up that call until the looker has closed it.
    auto look = [&](int& width, bool& centred, std::string& line) {
        navhelptest::ModalLooker<navhelp::FcAboutF> looker([&](navhelp::FcAboutF* d) {
            line = std::string(d->UpdateT->GetLabel().utf8_str());
            width = d->UpdateT->GetSize().x;
            const wxRect box = d->UpdateFrame->GetStaticBox()->GetRect();
            // Middles are compared in the frame's own coordinates: a label 100 wide at x 50 has
            // its middle at 100, which fits a frame 200 wide. The small tolerances absorb the
            // halving of odd widths.
            const int textMid = d->UpdateT->GetPosition().x + d->UpdateT->GetSize().x / 2;
            const int buttonMid =
                d->UpdateCheckB->GetPosition().x + d->UpdateCheckB->GetSize().x / 2;
            centred = std::abs(textMid - buttonMid) <= 1 && std::abs(textMid - box.width / 2) <= 2;
        });
        ASSERT_TRUE(ChooseMenuItem("MnFoliocrafterUpdate"));
        EXPECT_TRUE(looker.Looked);
    };
    int shortWidth = 0, longWidth = 0;
    bool centred = false;
    std::string line;
    look(shortWidth, centred, line);
    EXPECT_EQ(line, "last update: 29.02.2024");
    EXPECT_TRUE(centred);
    // A longer date makes a wider label, so the second look shows that the label grows with its
    // text and is centred anew.
    core::Clock().ShortDatePattern = "%A, %d %B %Y";
    look(longWidth, centred, line);
    EXPECT_EQ(line, "last update: Thursday, 29 February 2024");
    EXPECT_GT(longWidth, shortWidth);
    EXPECT_TRUE(centred);
    // The clock is shared, so the changed pattern would reach later tests.
    core::ResetClock();
    // Filling the tables again keeps this instance's work folders.
    EXPECT_EQ(core::Globals().TmpOutFolder, work);
}

}  // namespace
