#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/office/OfficeSuite.h"
#include "platform/testmain/LoopbackListener.h"

namespace office {
namespace {

namespace fs = std::filesystem;

// True once the process has ended (a zombie not yet reaped counts as ended),
// waiting for it with a generous bound.
bool Ends(pid_t pid) {
    for (int i = 0; i < 10000; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
            return true;
        usleep(1000);
    }
    return false;
}

class SuiteRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("fc_suiterun_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // A stand-in program of the suite running the shell lines `body`.
    std::string Program(const std::string& body, const char* shell = "/bin/sh") {
        const std::string path = (folder_ / "suite").string();
        std::ofstream(path) << "#!" << shell << "\ncd '" << folder_.string() << "'\n"
                            << body << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder_;
};

TEST_F(SuiteRunTest, TheTimeGrowsWithTheDocumentUpToFiveMinutes) {
    EXPECT_EQ(ConversionSeconds(0), 60);
    EXPECT_EQ(ConversionSeconds(uint64_t{3} << 20), 120);
    EXPECT_EQ(ConversionSeconds(uint64_t{1} << 30), 300);
}

// A suite that hangs on a damaged document is ended at its limit with the
// programs it started: none is left behind.
TEST_F(SuiteRunTest, AHangingSuiteIsEndedWithItsChildren) {
    const std::string suite = Program("sleep 60 &\necho $! > child.pid\nwait");
    EXPECT_EQ(RunSuiteProgram({suite}, "", 1), -1);
    EXPECT_EQ(LastRunStoppedAfter(), 1);
    EXPECT_TRUE(Ends(std::stoi(Read("child.pid"))));
}

// The program closed while the suite converts: the suite does not live on.
TEST_F(SuiteRunTest, TheSuiteEndsWithTheProgram) {
    const std::string suite = Program(
        "echo $$ > suite.pid.part\nmv suite.pid.part suite.pid\n"
        "exec sleep 60");
    const pid_t program = fork();
    if (program == 0) {
        RunSuiteProgram({suite}, "", 60);
        _exit(0);
    }
    for (int i = 0; i < 10000 && !fs::exists(folder_ / "suite.pid"); ++i) usleep(1000);
    ASSERT_TRUE(fs::exists(folder_ / "suite.pid"));
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(Ends(std::stoi(Read("suite.pid"))));
}

// The suite's window for the user runs confined as every other run: what a
// document asks it to start does not start and it reaches no network. The
// window is the user's: it stays when the program that opened it ends.
TEST_F(SuiteRunTest, TheUsersWindowRunsConfinedAndOutlivesTheProgram) {
    fctest::LoopbackListener listener;
    // The window waits a second on a pipe nobody writes to: the program
    // that opened it has ended by then.
    ASSERT_EQ(mkfifo((folder_ / "wait").c_str(), 0600), 0);
    const std::string suite =
        Program("exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(listener.Port()) +
                    "\nread -t 1 <> wait\necho > tried\n/bin/touch started",
                "/bin/bash");
    const pid_t program = fork();
    if (program == 0) _exit(StartSuiteWindow({suite}) != 0 ? 0 : 1);
    int status = 0;
    waitpid(program, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < 10000 && !fs::exists(folder_ / "tried"); ++i) usleep(1000);
    EXPECT_TRUE(fs::exists(folder_ / "tried")) << "the window ended with the program";
    EXPECT_FALSE(fs::exists(folder_ / "started"));
    EXPECT_FALSE(listener.Reached());
}

TEST_F(SuiteRunTest, OutputAndExitCodeOfARunThatEnds) {
    const std::string out = (folder_ / "out.txt").string();
    EXPECT_EQ(RunSuiteProgram({Program("echo 7.4.7.2\nexit 3"), "--version"}, out, 30), 3);
    EXPECT_EQ(Read("out.txt"), "7.4.7.2\n");
    EXPECT_EQ(LastRunStoppedAfter(), 0);
    EXPECT_EQ(RunSuiteProgram({(folder_ / "missing").string()}, "", 30), -1);
}

}  // namespace
}  // namespace office
