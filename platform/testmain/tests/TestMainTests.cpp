// The test main removes the home of a test program once the program and the
// processes it left behind have ended: run on a program whose test leaves a
// process that writes under the home after the tests are over, the home is
// gone, and the program's exit status is still its tests' verdict.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// Runs the program and returns what it printed; its standard output stays
// open in the process it leaves behind, so the read ends when that has ended.
std::string RunProbe(bool fails, int& status) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(FC_HOME_PROBE), nullptr};
    if (fails)
        setenv("HOME_PROBE_FAILS", "1", 1);
    else
        unsetenv("HOME_PROBE_FAILS");
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, FC_HOME_PROBE, &actions, nullptr, argv, environ);
    unsetenv("HOME_PROBE_FAILS");
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (rc == 0) waitpid(pid, &status, 0);
    return text;
}

TEST(TestMain, RemovesTheHomeAfterWhatTheProgramLeftBehind) {
    const struct {
        bool Fails;
        int Status;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fails ? "a failing test" : "a passing test");
        int status = -1;
        const std::string out = RunProbe(c.Fails, status);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.Status) << out;
        const size_t at = out.find("home=");
        ASSERT_NE(at, std::string::npos) << out;
        const std::string home = out.substr(at + 5, out.find('\n', at) - at - 5);
        ASSERT_NE(home.find("/fc-test-home-"), std::string::npos) << home;
        EXPECT_FALSE(std::filesystem::exists(home)) << home << " is left behind";
    }
}

}  // namespace
