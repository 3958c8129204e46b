// The built program started as a new user starts it: a program folder of its
// own without settings, a fresh home, a book on its command line, a window
// manager on the screen and the machine busy beside it. The main window comes
// up at its first size with the book in view, start after start.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/winapi/FileSystem.h"
#include "platform/wintest/WindowManager.h"

// Last: its X headers define names (None, Status) that others use.
#include "mainwin/forms/tests/RealProgram.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace realprogram;

// The size of the main window at a first start, its frame included: the
// settings' first size, widened to show the whole toolbar.
constexpr int FirstHeight = 550;
constexpr int FirstLeastWidth = 755;

// A start under load shows its book within this (the engine's page process
// comes first); the window has taken its size by then.
constexpr int BookShownMs = 120000;
constexpr int SizeTakenMs = 20000;

// How many busy processes load the machine: one fewer than the cores the
// test may run on, at least one and at most three.
int LoadProcesses() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
    return std::clamp(usable - 1, 1, 3);
}

pid_t Spawn(const std::vector<std::string>& args, char** env) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env) == 0 ? pid : 0;
}

void End(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The built program folder, its files linked into a new one.
void LinkProgramFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_symlink()) {
            fs::copy_symlink(e.path(), target);
            continue;
        }
        if (e.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::error_code ec;
        fs::create_hard_link(e.path(), target, ec);
        if (ec) fs::copy_file(e.path(), target);
    }
}

// How many pixels of the screen's rectangle are dark enough for text.
int DarkPixels(Display* d, int x, int y, int width, int height) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return 0;
    int dark = 0;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 96) ++dark;
        }
    XDestroyImage(image);
    return dark;
}

class FreshStart : public ::testing::Test {
  protected:
    void SetUp() override {
        top_ = winapi::MakeTempFolder("fc-fresh-");
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr);
        // The desktop's window manager answers the program's requests for its
        // window's size on its own time, as every desktop does.
        windowManager_ = Spawn({"openbox", "--sm-disable"}, environ);
        ASSERT_NE(windowManager_, 0) << "openbox is missing (scripts/install-deps installs it)";
        ASSERT_TRUE(WaitFor([&] { return WindowManagerUp(); }, 20000));
        ASSERT_TRUE(wintest::WindowManagerFrames(display_)) << "openbox frames no window";
        // Other cores busy, as beside a build: those the test may run on
        // (CI pins it to a few), at most a few of them.
        for (int i = 0; BesideABuild() && i < LoadProcesses(); ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (pid > 0) load_.push_back(pid);
        }
    }
    // Whether the machine is kept busy beside the program.
    virtual bool BesideABuild() const { return true; }
    void TearDown() override {
        for (pid_t pid : load_) End(pid);
        for (pid_t pid : programs_) End(pid);
        End(windowManager_);
        if (display_) XCloseDisplay(display_);
        winapi::RemoveTree(top_);
    }
    bool WindowManagerUp() {
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool up =
            XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            count == 1;
        if (data) XFree(data);
        return up;
    }
    // Starts the program on a copy of the book in a program folder and a
    // home of its own; without the book on the command line when `named` is
    // false (a first start then opens the program's sample book).
    pid_t StartOn(const fs::path& book, int n, bool named = true) {
        const fs::path place = fs::path(top_) / ("start" + std::to_string(n));
        const fs::path program = place / "prog", home = place / "home";
        fs::create_directories(home);
        // A start again in a place starts the program folder of before.
        if (!fs::exists(program)) {
            LinkProgramFolder(fs::path(FC_BUILD_DIR) / "Foliocrafter", program);
            // The view's web extension lies in the folder above the program's.
            const fs::path extension = fs::path(FC_BUILD_DIR) / "webkit2_extu-3.2.so";
            if (fs::exists(extension)) fs::copy_file(extension, place / extension.filename());
        }
        const fs::path copy = place / book.filename();
        fs::copy_file(book, copy, fs::copy_options::overwrite_existing);
        // No desktop variables, as on a new user's machine; the graphics
        // library, which then takes the password file's home, is given the
        // program's own.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0 &&
                v.rfind("MESA_SHADER_CACHE_DIR=", 0) != 0)
                env.push_back(v);
        }
        env.push_back("HOME=" + home.string());
        env.push_back("MESA_SHADER_CACHE_DIR=" + (home / ".cache").string());
        std::vector<char*> envp;
        for (std::string& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {(program / "Foliocrafter").string()};
        if (named) args.push_back(copy.string());
        const pid_t pid = Spawn(args, envp.data());
        if (pid != 0) programs_.push_back(pid);
        return pid;
    }
    // The window of the program that shows the book; 0 when none came.
    Window BookWindow(pid_t pid, const fs::path& book) {
        Window w = 0;
        const std::string title = "Foliocrafter - " + book.stem().string();
        WaitFor([&] { return (w = FindWindow(display_, pid, title)) != 0; }, BookShownMs);
        return w;
    }
    // The window at its first size, and text in the book view: the lower
    // half of the window, left of where the program's small windows stand.
    // The window comes to the front first: the others stand at its place.
    bool AtFirstSizeWithTheBook(Window w) {
        seen_ = PlaceOnScreen(display_, w);
        if (seen_.Height != FirstHeight || seen_.Width < FirstLeastWidth) return false;
        XRaiseWindow(display_, ScreenWindowOf(display_, w));
        XSync(display_, False);
        return DarkPixels(display_, seen_.X + seen_.Width / 20, seen_.Y + seen_.Height / 2,
                          seen_.Width / 3, seen_.Height / 4) > 100;
    }

    std::string top_;
    Display* display_ = nullptr;
    pid_t windowManager_ = 0;
    std::vector<pid_t> load_, programs_;
    ScreenRect seen_;
};

TEST_F(FreshStart, TheMainWindowShowsTheBookAtItsFirstSizeAtEveryStart) {
    std::vector<fs::path> books;
    const fs::path corpus = FC_CORPUS_DIR;
    for (const char* name : {"colonel.txt", "katrine.htm", "kapitan.txt"})
        if (!corpus.empty() && fs::exists(corpus / name)) books.push_back(corpus / name);
    // The book of `make run`.
    books.push_back(FC_SOURCE_SAMPLE);
    // The starts of a round come all at once, each one load beside the
    // others; a round's programs end before the next round starts them anew.
    constexpr int Rounds = 3, StartsARound = 6;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<pid_t> started;
        for (int n = 0; n < StartsARound; ++n) {
            const int start = round * StartsARound + n;
            started.push_back(StartOn(books[static_cast<size_t>(start) % books.size()], start));
            ASSERT_NE(started.back(), 0);
        }
        for (int n = 0; n < StartsARound; ++n) {
            const int start = round * StartsARound + n;
            const fs::path& book = books[static_cast<size_t>(start) % books.size()];
            SCOPED_TRACE("start " + std::to_string(start + 1) + " on " + book.filename().string());
            const Window w = BookWindow(started[static_cast<size_t>(n)], book);
            ASSERT_NE(w, 0u) << "the book did not come up";
            ASSERT_TRUE(WaitFor([&] { return AtFirstSizeWithTheBook(w); }, SizeTakenMs))
                << "the window stands at " << seen_.Width << 'x' << seen_.Height;
        }
        for (pid_t pid : started) End(pid);
        std::erase_if(programs_, [&](pid_t pid) {
            return std::find(started.begin(), started.end(), pid) != started.end();
        });
    }
}

// How long the toolkit waits for the window manager's measures of the frame
// before it shows a window without them, and longer: the time a desktop too
// busy to answer is held still.
constexpr auto FrameMeasuresWait = std::chrono::seconds(1);
constexpr auto DesktopHeldStill = 2 * FrameMeasuresWait;

// A desktop that frames the window only after the toolkit has given up
// waiting for the frame (its window manager held still meanwhile, as under
// load): the toolkit then keeps the inner size and grows the window by the
// frame, and the program gives the window its first size again.
TEST_F(FreshStart, TheMainWindowTakesItsFirstSizeWhenTheDesktopFramesItLate) {
    const fs::path book = FC_SOURCE_SAMPLE;
    ASSERT_EQ(kill(windowManager_, SIGSTOP), 0);
    const pid_t pid = StartOn(book, 0);
    ASSERT_NE(pid, 0);
    const Window w = BookWindow(pid, book);
    std::this_thread::sleep_for(DesktopHeldStill);
    ASSERT_EQ(kill(windowManager_, SIGCONT), 0);
    ASSERT_NE(w, 0u) << "the book did not come up";
    EXPECT_TRUE(WaitFor([&] { return AtFirstSizeWithTheBook(w); }, SizeTakenMs))
        << "the window stands at " << seen_.Width << 'x' << seen_.Height;
}

// A start after a start in one program folder, on nothing but the program:
// the window comes back at the size it closed with, the third time as the
// second (no pixel gained at a start), and the corrector window that the
// first start opens beside the sample book stands beside the main window,
// clear of its scroll bar.
class StartAfterStart : public FreshStart {
  protected:
    bool BesideABuild() const override { return false; }
    // The window's place once it has stood still for a moment.
    bool StandsStill(Window w, ScreenRect& now) {
        ScreenRect before;
        return WaitFor(
            [&] {
                before = now;
                now = PlaceOnScreen(display_, w);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return now.Width > 0 && now.Width == before.Width && now.Height == before.Height &&
                       now.X == before.X && now.Y == before.Y;
            },
            SizeTakenMs);
    }
    // Closes the program by its window's close box and waits until it has ended.
    void CloseAndWait(pid_t pid, Window w) {
        SendClose(display_, w);
        int status = 0;
        ASSERT_TRUE(WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30000));
        std::erase(programs_, pid);
    }
};

TEST_F(StartAfterStart, TheWindowKeepsItsSizeAndTheCorrectorStandsBesideIt) {
    const fs::path book = FC_SOURCE_SAMPLE;
    std::vector<ScreenRect> places;
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const pid_t pid = StartOn(book, 0, false);
        ASSERT_NE(pid, 0);
        const Window w = BookWindow(pid, book);
        ASSERT_NE(w, 0u) << "the book did not come up";
        ScreenRect now;
        ASSERT_TRUE(StandsStill(w, now));
        if (start == 0) {
            Window corrector = 0;
            ASSERT_TRUE(WaitFor(
                [&] { return (corrector = FindWindow(display_, pid, "Corrector")); }, SizeTakenMs));
            ScreenRect c;
            ASSERT_TRUE(WaitFor(
                [&] {
                    c = PlaceOnScreen(display_, corrector);
                    return c.Width > 0;
                },
                SizeTakenMs));
            EXPECT_TRUE(c.X >= now.X + now.Width || c.X + c.Width <= now.X)
                << "the corrector at " << c.X << " (" << c.Width << " wide) covers the window at "
                << now.X << " (" << now.Width << " wide)";
        }
        places.push_back(now);
        ASSERT_NO_FATAL_FAILURE(CloseAndWait(pid, w));
    }
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_EQ(places[i].Width, places[0].Width) << "start " << i + 1;
        EXPECT_EQ(places[i].Height, places[0].Height) << "start " << i + 1;
    }
}

// A window the person made narrower than its toolbar and moved comes back at
// that size and place at the next start.
TEST_F(StartAfterStart, TheWindowComesBackAtTheSizeAndPlaceItClosedAt) {
    const fs::path book = FC_SOURCE_SAMPLE;
    ScreenRect first, closed;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const pid_t pid = StartOn(book, 0, false);
        ASSERT_NE(pid, 0);
        const Window w = BookWindow(pid, book);
        ASSERT_NE(w, 0u) << "the book did not come up";
        ScreenRect now;
        ASSERT_TRUE(StandsStill(w, now));
        if (start == 0) {
            first = now;
            XMoveResizeWindow(display_, w, 40, 60, 800, 600);
            XSync(display_, False);
            ASSERT_TRUE(WaitFor([&] { return PlaceOnScreen(display_, w).Width < first.Width; },
                                SizeTakenMs));
            ASSERT_TRUE(StandsStill(w, closed));
        } else {
            EXPECT_EQ(now.Width, closed.Width) << "first start " << first.Width << " wide";
            EXPECT_EQ(now.Height, closed.Height);
            EXPECT_EQ(now.X, closed.X);
            EXPECT_EQ(now.Y, closed.Y);
        }
        ASSERT_NO_FATAL_FAILURE(CloseAndWait(pid, w));
    }
}

}  // namespace
