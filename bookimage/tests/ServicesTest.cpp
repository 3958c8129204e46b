/*
 * Checks three services of the book maker: the colour depth of each page, the cover's entry in the
 * page list, and the external viewer. The depth for the book is worked out from the settings by
 * SetColourDepthParameters; AdjustPageColourDepth is then asked page by page from the top down and
 * raises the depth where a coloured element shows. The cover tests replace the picture maker
 * through Makers() and compare the text written for each family. The viewer tests run real
 * processes, with a small shell script in the viewer's place, and follow them through the process
 * id kept in BookImage().
 */
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "bookimage/BookImageServices.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/Paths.h"
#include "platform/winapi/Process.h"

using namespace bookimage;

namespace {

class ColourDepths : public bookimagetest::BookImageTest {};

// "black" gives the same depth with grey off or on, while for "16 colors" the last value follows
// the grey setting. "True colors" and an unknown name both give a count of 0.
TEST_F(ColourDepths, BookSetFromScreenColours) {
    struct Case {
        std::string screen;
        int16_t grey;
        ColourDepth depth;
    } cases[] = {
        {"black", 0, {1, 0, 1}},        {"black", 1, {1, 0, 1}},
        {"16 colors", 1, {16, 0, 1}},   {"16 colors", 0, {16, 0, 0}},
        {"256 colors", 0, {256, 0, 0}}, {"True colors", 1, {0, 0, 1}},
        {"many colors", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        core::Settings().BookImgScreen = c.screen;
        core::Settings().BookImgGrayScale = c.grey;
        SetColourDepthParameters();
        EXPECT_EQ(BookImage().BookDepth, c.depth) << c.screen << c.grey;
        // The page depth starts out equal to the book depth; it is changed later, page by page.
        EXPECT_EQ(BookImage().PageDepth, c.depth) << c.screen << c.grey;
    }
}

// Pages of 448 px, one after the other: which of them are raised.
std::vector<bool> RaisedPages(int pages) {
    std::vector<bool> raised;
    for (int i = 0; i < pages; ++i) {
        // The end of one page is the start of the next. Calls must go from the top down, since the
        // pending flag is cleared once a page lies past the last element.
        const bool r = AdjustPageColourDepth(i * 448.0, (i + 1) * 448.0);
        // Holds for books of 16 colours, as set by the caller. It also shows that a raised depth
        // does not stay: the count is 16 again on the next page without colour.
        EXPECT_EQ(BookImage().PageDepth.Count, r ? 64 : 16);
        raised.push_back(r);
    }
    return raised;
}

TEST_F(ColourDepths, PagesShowingColouredElementsAreRaised) {
    struct Case {
        const char* name;
        // Each element is its top and its height. {400, 100} covers 400 to 500 and so crosses the
        // page edge at 448; {100, 1200} reaches 1300 and touches all three pages, the last of
        // which starts at 896.
        std::vector<ColouredElement> elements;
        std::vector<bool> raised;
    } cases[] = {
        {"spans two pages", {{400, 100}}, {true, true, false}},
        {"on a later page", {{1000, 50}}, {false, false, true}},
        // A title after a page break starts where the page before it ends.
        {"at the top of the second page", {{448, 30}}, {false, true, false}},
        {"two on one page, one later", {{10, 10}, {20, 10}, {900, 10}}, {true, false, true}},
        {"taller than a page", {{100, 1200}}, {true, true, true}},
        {"none", {}, {false, false, false}},
    };
    for (const Case& c : cases) {
        // The elements, the pending flag and the page depth live on between calls, so each case
        // starts from a fresh state. The depth is then computed after the settings it is read
        // from.
        ResetBookImage();
        core::Settings().BookImgScreen = "16 colors";
        core::Settings().BookImgGrayScale = 1;
        SetColourDepthParameters();
        BookImage().ColouredElements = c.elements;
        BookImage().ColouredElementsPending = true;
        EXPECT_EQ(RaisedPages(3), c.raised) << c.name;
        // Raising changes the number of colours only; a grey book keeps its grey pages.
        EXPECT_EQ(BookImage().PageDepth.Grey, 1) << c.name;
    }
}

TEST_F(ColourDepths, NeverRaisedAtSixtyFourColoursOrWithoutKeptColours) {
    // Each pair takes away one condition for raising: the first book already has 64 colours, the
    // second does not keep its pictures' colours.
    for (const auto& [screen, keep] : {std::pair{"64 colors", 1}, std::pair{"16 colors", 0}}) {
        ResetBookImage();
        core::Settings().BookImgScreen = screen;
        core::Settings().BookImgColoredPictures = static_cast<int16_t>(keep);
        SetColourDepthParameters();
        // This element lies well inside the page asked for, so its position cannot be the reason
        // for the false result.
        BookImage().ColouredElements = {{10, 10}};
        BookImage().ColouredElementsPending = true;
        EXPECT_FALSE(AdjustPageColourDepth(0, 448)) << screen;
    }
}

TEST_F(ColourDepths, PendingFlagClearedPastTheLastElement) {
    core::Settings().BookImgScreen = "4 colors";
    SetColourDepthParameters();
    BookImage().ColouredElements = {{10, 10}};
    BookImage().ColouredElementsPending = true;
    EXPECT_TRUE(AdjustPageColourDepth(0, 448));
    // The element ends at 20 and this page starts at 448, so nothing is left to look for: the flag
    // goes off and the page depth returns to the book's.
    EXPECT_FALSE(AdjustPageColourDepth(448, 896));
    EXPECT_FALSE(BookImage().ColouredElementsPending);
    EXPECT_EQ(BookImage().PageDepth, BookImage().BookDepth);
}

class Covers : public bookimagetest::BookImageTest {};

TEST_F(Covers, EntryOfEachFamily) {
    const std::string cover = core::Globals().TmpOutFolder + "\\BookImgCover.png";
    // Gives back the cover's path for a named source and an empty path for none, which is how the
    // service learns that there is no cover to enter.
    Makers().MakeBookImageCover = [&](const std::string& source, const std::string&) {
        return source.empty() ? std::string() : cover;
    };
    // The Kavo families get the bare file name on a line of its own, GEB and Hiebook a tag with
    // the full path. Only REB names the file without its folder in a tag and adds the full path to
    // the picture list.
    struct Case {
        std::string family, entry;
        size_t pictures;
    } cases[] = {
        {"Kavo Reader", "BookImgCover.png\r\n", 0},
        {"Kavo Varnel", "BookImgCover.png\r\n", 0},
        {"GEB", "<P align=center><img src=\"" + cover + "\"></P>", 0},
        {"Hiebook", "<DIV align=center><img src=\"" + cover + "\"></DIV>", 0},
        {"REB", "<DIV ALIGN=\"CENTER\"><IMG SRC=\"BookImgCover.png\"></DIV>\n", 1},
    };
    for (const Case& c : cases) {
        std::string pageList = "head";
        std::vector<std::string> pictureList{"first"};
        AddCoverToImageBook(pageList, c.family, pictureList, "cover.jpg", "GEB1150");
        EXPECT_EQ(pageList, "head" + c.entry) << c.family;
        ASSERT_EQ(pictureList.size(), 1 + c.pictures) << c.family;
        if (c.pictures) {
            EXPECT_EQ(pictureList.back(), cover);
        }

        // Without a cover source the page list must stay untouched, with no empty tag or line
        // added.
        pageList = "head";
        AddCoverToImageBook(pageList, c.family, pictureList, "", "GEB1150");
        EXPECT_EQ(pageList, "head") << c.family;
    }
}

class Viewer : public bookimagetest::BookImageTest {
  protected:
    // Writes a shell script under the viewer's name into the test's folder, where StartQuireview
    // finds it. The stream is closed before the script is used: its text may still be in the
    // buffer until then, and Linux refuses to execute a file that is open for writing. The mode
    // makes it executable.
    void FakeViewer(const std::string& body) {
        const std::string path = dir.Fs() + "/Quireview";
        std::ofstream out(path);
        out << "#!/bin/sh\n" << body << "\n";
        out.close();
        chmod(path.c_str(), 0755);
    }
    // Waits for the event, within a generous bound.
    template <class Ready>
    static bool WaitFor(Ready ready) {
        // The steady clock is not moved by changes to the system time, so the bound of 20 seconds
        // holds. The condition is tested before the clock, and a state already reached returns at
        // once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

// The script writes each argument followed by a bar, then turns into sleep by exec. The process id
// therefore stays the same, and ending it leaves no child of the shell running.
TEST_F(Viewer, StartedOnTheBookAndClosed) {
    // The record is written aside and renamed: it is whole once it is there.
    FakeViewer(
        "cd \"$(dirname \"$0\")\"\nprintf '%s|' \"$@\" > args.part && mv args.part args.txt\n"
        "exec sleep 60");
    ASSERT_TRUE(StartQuireview(dir / "my book.imp"));
    // Kept in a local variable because CloseQuireview sets the stored id to 0, and the last check
    // still needs it.
    const int32_t pid = BookImage().QuireviewProcessId;
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return core::FileExists(dir / "args.txt"); }));
    // The name with a blank in it stands between two bars, so it arrived as one argument, and as a
    // file-system path.
    EXPECT_EQ(core::ReadWholeFile(dir / "args.txt"), "-r|" + dir.Fs() + "/my book.imp|");
    EXPECT_EQ(winapi::GetProcessExitCode(pid), winapi::StillActive);
    CloseQuireview();
    EXPECT_EQ(BookImage().QuireviewProcessId, 0);
    EXPECT_NE(winapi::GetProcessExitCode(pid), winapi::StillActive);
}

TEST_F(Viewer, MissingViewerStartsNothing) {
    EXPECT_FALSE(StartQuireview(dir / "book.imp"));
    // A failed start must leave no id behind for a later CloseQuireview to act on.
    EXPECT_EQ(BookImage().QuireviewProcessId, 0);
}

TEST_F(Viewer, AnIdThatIsNoLongerOurViewerIsNotEnded) {
    // A process the process layer never started stands for a program that
    // took over the id of a viewer that ended long ago.
    pid_t other = 0;
    // posix_spawnp takes pointers to non-const characters, so the arguments are arrays and not
    // string literals; the null pointer ends the list.
    char sleepProgram[] = "sleep";
    char seconds[] = "60";
    char* argv[] = {sleepProgram, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, argv, environ), 0);
    BookImage().QuireviewProcessId = other;
    CloseQuireview();
    EXPECT_EQ(BookImage().QuireviewProcessId, 0);
    // With WNOHANG, waitpid returns 0 for a child that is still running and the child's id once it
    // has ended.
    EXPECT_EQ(waitpid(other, nullptr, WNOHANG), 0);  // still running
    // The test started this process itself, so it must also end it and collect its exit status, or
    // a dead entry would stay in the process table. This comes after the check above, which needs
    // it alive.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);

    // Our own viewer that has ended: its id is forgotten, nothing is ended.
    FakeViewer("exit 0");
    ASSERT_TRUE(StartQuireview(dir / "book.imp"));
    const int32_t pid = BookImage().QuireviewProcessId;
    // The script ends by itself but not at a known moment; closing before that would test the case
    // of a running viewer instead.
    ASSERT_TRUE(WaitFor([&] { return winapi::GetProcessExitCode(pid) != winapi::StillActive; }));
    CloseQuireview();
    EXPECT_EQ(BookImage().QuireviewProcessId, 0);
}

}  // namespace
