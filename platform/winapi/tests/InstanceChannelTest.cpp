/*
 * Plays both sides of the instance channel within one process, the process id in each name keeping
 * parallel runs apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/winapi/InstanceChannel.h"

namespace {

TEST(InstanceChannel, ANewInstanceAsksTheRunningOneAndWaitsForItsAnswer) {
    const std::string name = "channel-test-" + std::to_string(::getpid());
    std::string reply;
    // Nobody listens: the question comes back unanswered at once.
    EXPECT_FALSE(winapi::AskRunningInstance(name, "close", 2000, reply));

    winapi::InstanceChannel running(name);
    ASSERT_TRUE(running.Listen());
    winapi::InstanceChannel second(name);
    EXPECT_FALSE(second.Listen());

    // Asking blocks until the answer comes, so it needs a thread of its own; a deferred call would
    // not start before get().
    auto asked = std::async(std::launch::async, [&] {
        std::string answer;
        const bool ok = winapi::AskRunningInstance(name, "close", 10000, answer);
        return ok ? answer : std::string("no answer");
    });
    std::string request;
    while (!running.TakeRequest(request)) {
        // The wait is also the pause between polls, and an asker that finishes early fails the
        // test instead of leaving it looping.
        ASSERT_NE(asked.wait_for(std::chrono::milliseconds(5)), std::future_status::ready);
    }
    EXPECT_EQ(request, "close");
    // Closing comes before answering, so the name is free when the asker learns it may go on.
    running.Close();
    // Once the running instance has stopped listening, the new one may.
    EXPECT_TRUE(second.Listen());
    running.Answer("closed");
    EXPECT_EQ(asked.get(), "closed");
}

TEST(InstanceChannel, AnInstanceThatNeverAnswersIsNotWaitedForBeyondTheTime) {
    const std::string name = "silent-test-" + std::to_string(::getpid());
    winapi::InstanceChannel silent(name);
    ASSERT_TRUE(silent.Listen());
    std::string reply;
    EXPECT_FALSE(winapi::AskRunningInstance(name, "close", 200, reply));
}

}  // namespace
