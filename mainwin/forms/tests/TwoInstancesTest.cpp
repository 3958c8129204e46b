// Two Foliocrafter processes on one program folder, closed in turn through
// their windows' close box: the first to close leaves the shared state alone,
// the last one keeps it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/FileOperations.h"
#include "core/SettingsRecord.h"
#include "platform/winapi/FileSystem.h"

// Last: its X headers define names (None, Status) that others use.
#include "mainwin/forms/tests/RealProgram.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using realprogram::FindWindow;
using realprogram::SendClose;
using realprogram::WaitFor;

class TwoInstances : public ::testing::Test {
  protected:
    void SetUp() override {
        top_ = winapi::MakeTempFolder("fc-two-");
        program_ = fs::path(top_) / "prog";
        fs::create_directories(program_);
        // The program folder is the executable's folder: a link of our own
        // build, with the view's web extension in the folder above it.
        std::error_code ec;
        fs::create_hard_link(FC_FOLIOCRAFTER_EXE, program_ / "Foliocrafter", ec);
        if (ec) fs::copy_file(FC_FOLIOCRAFTER_EXE, program_ / "Foliocrafter");
        const fs::path extension = fs::path(FC_BUILD_DIR) / "webkit2_extu-3.2.so";
        if (fs::exists(extension)) fs::copy_file(extension, fs::path(top_) / extension.filename());
        display_ = XOpenDisplay(nullptr);
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
        winapi::RemoveTree(top_);
    }
    std::string Book(const std::string& name, const std::string& html = "") {
        const fs::path path = fs::path(top_) / (name + ".html0");
        std::ofstream(path, std::ios::binary)
            << (html.empty() ? "<HTML><BODY><DIV>Book " + name + "</DIV></BODY></HTML>" : html);
        return path.string();
    }
    // Starts the program on the book and waits until the book is shown.
    Window Start(const std::string& name, const std::string& html = "") {
        const std::string exe = (program_ / "Foliocrafter").string();
        const std::string book = Book(name, html);
        std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(book.c_str()),
                                   nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
        running_.push_back(pid);
        pids_[name] = pid;
        Window w = 0;
        WaitFor([&] { return (w = FindWindow(display_, pid, "Foliocrafter - " + name)) != 0; },
                30000);
        return w;
    }
    // Closes the window as its close box does (pressed `presses` times, as by
    // a person who sees nothing happen); true when the process ended well.
    bool Close(const std::string& name, Window w, int presses = 1) {
        for (int i = 0; i < presses; ++i) SendClose(display_, w);
        const pid_t pid = pids_[name];
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30000);
        if (ended) std::erase(running_, pid);
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool Exists(const std::string& relative) const { return fs::exists(program_ / relative); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(program_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string top_;
    fs::path program_;
    Display* display_ = nullptr;
    std::vector<pid_t> running_;
    std::map<std::string, pid_t> pids_;
};

TEST_F(TwoInstances, OnlyTheLastToCloseKeepsTheBookAndWritesTheSettings) {
    ASSERT_NE(display_, nullptr);
    fs::create_directories(program_ / "LastFile");
    std::ofstream(program_ / "LastFile" / "kept.html0") << "kept from before";
    const Window first = Start("first");
    ASSERT_NE(first, 0u);
    const Window second = Start("second");
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(Exists("Temp/tmp1") && Exists("Temp/tmp2"));
    const bool hadSettings = Exists("Foliocrafter.ini");
    const std::string settings = Read("Foliocrafter.ini");

    ASSERT_TRUE(Close("first", first));
    EXPECT_EQ(Exists("Foliocrafter.ini"), hadSettings);
    EXPECT_TRUE(Read("Foliocrafter.ini") == settings);
    EXPECT_TRUE(Exists("LastFile/kept.html0"));
    EXPECT_FALSE(Exists("Temp/tmp1"));
    EXPECT_TRUE(Exists("Temp/tmp2"));

    ASSERT_TRUE(Close("second", second));
    core::SettingsRecord stored;
    ASSERT_TRUE(core::DecodeSettingsRecord(Read("Foliocrafter.ini"), stored));
    ASSERT_FALSE(stored.Recent.empty());
    EXPECT_EQ(stored.Recent[0].BookName, "second");
    EXPECT_NE(stored.Recent[0].LoadedPath.find("LastFile"), std::string::npos)
        << stored.Recent[0].LoadedPath;
    EXPECT_TRUE(Exists("LastFile/second.html0"));
    EXPECT_FALSE(Exists("LastFile/kept.html0"));
    EXPECT_FALSE(Exists("Temp"));
}

// A long book comes into the view in batches after its first page shows; the
// close box pressed as soon as the book appears, and pressed again while the
// close runs, ends the program cleanly (it once ended in a segmentation
// fault) and keeps the book's place.
using RealProgram = TwoInstances;

TEST_F(RealProgram, ClosingWhileALongBookStillComesIntoTheViewEndsCleanly) {
    ASSERT_NE(display_, nullptr);
    std::string html = "<HTML><BODY>";
    for (int i = 0; html.size() < (size_t{6} << 20); ++i)
        html += "<DIV align=justify>Paragraph " + std::to_string(i) +
                " of a long book that the view takes in while the program idles.</DIV>\r\n";
    html += "</BODY></HTML>";
    const Window w = Start("long", html);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(Close("long", w, 3));
    core::SettingsRecord stored;
    ASSERT_TRUE(core::DecodeSettingsRecord(Read("Foliocrafter.ini"), stored));
    ASSERT_FALSE(stored.Recent.empty());
    EXPECT_EQ(stored.Recent[0].BookName, "long");
    EXPECT_TRUE(Exists("LastFile/long.html0"));
}

// Everything below the home (the test program's own), but for what the
// desktop keeps there for every program: the graphics library's shader
// cache and the file dialogs' recent list.
std::vector<std::string> HomeEntries() {
    std::vector<std::string> entries;
    const fs::path home = std::getenv("HOME");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "mesa_shader_cache" || name == "recently-used.xbel") {
            it.disable_recursion_pending();
            continue;
        }
        entries.push_back(fs::relative(it->path(), home).string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// What the web engine keeps for the program's view (its caches, the pages'
// storage) stays in the program folder: the program adds nothing to the
// home it runs under.
TEST_F(RealProgram, KeepsTheWebEnginesDataInTheProgramFolder) {
    ASSERT_NE(display_, nullptr);
    const std::vector<std::string> before = HomeEntries();
    const Window w = Start("book");
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(Close("book", w));
    EXPECT_EQ(HomeEntries(), before);
    EXPECT_TRUE(Exists("WebEngine/Foliocrafter/data"));
    EXPECT_TRUE(Exists("WebEngine/Foliocrafter/cache"));
}

}  // namespace
