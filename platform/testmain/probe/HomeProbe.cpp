// A test program for the test main's own test: its one test prints the home
// it runs under and starts a process that writes under that home a moment
// after the program has ended, as the view's engine's processes do. With
// HOME_PROBE_FAILS set, the test fails as well.
#include <gtest/gtest.h>
#include <spawn.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

TEST(HomeProbe, LeavesAWriterBehind) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    std::printf("home=%s\n", home);
    std::fflush(stdout);
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                    const_cast<char*>("sleep 0.3; mkdir -p \"$HOME/.local/share/late/storage\""),
                    nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(std::getenv("HOME_PROBE_FAILS"), nullptr) << "failing as asked";
}
