#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/testmain/LoopbackListener.h"
#include "platform/winapi/Process.h"

namespace {

TEST(Processes, OnlyARunningProcessOfOurOwnCountsAsStartedChild) {
    const int32_t ours = winapi::StartProcess({"sleep", "60"});
    ASSERT_NE(ours, 0);
    EXPECT_TRUE(winapi::IsRunningStartedChild(ours));

    // A child the layer did not start stands for a program that took an id over.
    pid_t other = 0;
    char program[] = "sleep";
    char seconds[] = "60";
    char* argv[] = {program, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, argv, environ), 0);
    EXPECT_FALSE(winapi::IsRunningStartedChild(other));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);

    ASSERT_TRUE(winapi::TerminateProcess(ours));
    EXPECT_FALSE(winapi::IsRunningStartedChild(ours));
    EXPECT_FALSE(winapi::IsRunningStartedChild(0));
}

}  // namespace

namespace {

// "Z" while a process that ended waits for its parent; "" once it is gone.
std::string ProcessState(int32_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return "";
    const size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? "?" : line.substr(end + 2, 1);
}

// An id that the layer did not start (a stale one that another program has
// taken over, leading a group of its own as a tool would) is never ended, nor
// its group; an own child that has already ended is not signalled again.
TEST(Processes, OnlyOwnLiveChildrenAreEnded) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t other = 0;
    char program[] = "sleep";
    char seconds[] = "60";
    char* argv[] = {program, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, &attributes, argv, environ), 0);
    posix_spawnattr_destroy(&attributes);
    EXPECT_FALSE(winapi::TerminateProcess(other));
    EXPECT_EQ(waitpid(other, nullptr, WNOHANG), 0) << "a program not ours was ended";
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);

    const int32_t ended = winapi::StartProcess({"sh", "-c", "exit 0"});
    ASSERT_NE(ended, 0);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (winapi::GetProcessExitCode(ended) == winapi::StillActive &&
           std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(winapi::TerminateProcess(ended));
}

// A program started and never asked about again (a companion program, a
// viewer) leaves no zombie behind, and its exit code can still be asked for.
TEST(Processes, AStartedProgramIsReapedWhenItEnds) {
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "with limits" : "plain");
        const std::vector<std::string> args{"sh", "-c", "exit 3"};
        const int32_t pid =
            limited ? winapi::StartLimitedProcess(args, {}) : winapi::StartProcess(args);
        ASSERT_NE(pid, 0);
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ProcessState(pid).empty() && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(ProcessState(pid), "") << "the ended program stays a zombie";
        EXPECT_EQ(winapi::GetProcessExitCode(pid), 3u);
    }
}

// Ends the program or gives up after 20 s; its exit code.
uint32_t WaitFor(int32_t pid) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    uint32_t code = winapi::StillActive;
    while ((code = winapi::GetProcessExitCode(pid)) == winapi::StillActive &&
           std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return code;
}

// A confined program runs, but what it starts does not, and it reaches no
// network; without the confinement the same lines do both.
TEST(Processes, AConfinedProgramStartsNoProgramAndReachesNoNetwork) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fc_confined_" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (bool confined : {false, true}) {
        SCOPED_TRACE(confined ? "confined" : "free");
        fctest::LoopbackListener listener;
        fs::remove(folder / "started");
        fs::remove(folder / "ran");
        const std::string lines = "echo $FC_MARK > ran; exec 3<>/dev/tcp/127.0.0.1/" +
                                  std::to_string(listener.Port()) + "; /bin/touch started; exit 0";
        winapi::ProcessLimits limits;
        limits.Confined = confined;
        limits.Environment = {"FC_MARK=here"};
        const int32_t pid =
            winapi::StartLimitedProcess({"/bin/bash", "-c", lines}, limits, folder.string());
        ASSERT_NE(pid, 0);
        const uint32_t code = WaitFor(pid);
        EXPECT_EQ(code == 0, !confined) << code;
        std::ifstream ran(folder / "ran");
        std::stringstream text;
        text << ran.rdbuf();
        EXPECT_EQ(text.str(), "here\n");
        EXPECT_EQ(fs::exists(folder / "started"), !confined);
        EXPECT_EQ(listener.Reached(), !confined);
    }
    fs::remove_all(folder);
}

}  // namespace
