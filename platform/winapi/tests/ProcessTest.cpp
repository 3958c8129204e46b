#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
