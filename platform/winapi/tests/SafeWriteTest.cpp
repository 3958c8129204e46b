#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/winapi/FileSystem.h"
#include "platform/winapi/SafeWrite.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SafeWrite : public ::testing::Test {
  protected:
    void TearDown() override { winapi::RemoveTree(folder); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
    }
    std::string folder = winapi::MakeTempFolder("safewrite");
};

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = folder + "/book.txt";
    ASSERT_TRUE(winapi::ReplaceFile(path, "first"));
    ASSERT_TRUE(winapi::ReplaceFile(path, std::string("sec\0ond", 7), "\xFF\xFE"));
    EXPECT_EQ(Read(path), std::string("\xFF\xFEsec\0ond", 9));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeWrite, AFailedWriteKeepsTheOldFile) {
    const std::string path = folder + "/kept.txt";
    ASSERT_TRUE(winapi::ReplaceFile(path, "old"));
    fs::create_directory(folder + "/sub");
    EXPECT_FALSE(winapi::ReplaceFile(folder + "/sub", "x"));
    EXPECT_FALSE(winapi::ReplaceFile(folder + "/missing/new.txt", "x"));
    EXPECT_FALSE(winapi::ReplaceFile("", "x"));
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(EntryCount(), 2u);
}

// A process number that no process has: that of a child that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save killed before it could clean up leaves its temporary beside the
// book; the next write of that file removes it, and only it: another file's
// and a running writer's temporaries stay.
TEST_F(SafeWrite, TheNextWriteRemovesWhatAKilledSaveLeft) {
    const std::string path = folder + "/book5m.html0";
    ASSERT_TRUE(winapi::ReplaceFile(path, "old"));
    const pid_t killed = ::fork();
    if (killed == 0) {
        winapi::FileReplacement save(path);
        save.Write(std::string(1 << 20, 'x'));
        ::raise(SIGKILL);
    }
    ASSERT_GT(killed, 0);
    ::waitpid(killed, nullptr, 0);
    const std::string left = folder + "/.~book5m.html0." + std::to_string(killed) + ".tmp";
    ASSERT_TRUE(fs::exists(left));
    const std::string ended = folder + "/.~book5m.html0." + std::to_string(EndedProcess()) + ".tmp";
    const std::string running = folder + "/.~book5m.html0." + std::to_string(::getppid()) + ".tmp";
    const std::string otherFile = folder + "/.~other.html0." + std::to_string(killed) + ".tmp";
    const std::string longer = folder + "/.~book5m.html0.x." + std::to_string(killed) + ".tmp";
    for (const std::string& name : {ended, running, otherFile, longer}) std::ofstream(name) << "x";

    ASSERT_TRUE(winapi::ReplaceFile(path, "new"));
    EXPECT_EQ(Read(path), "new");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherFile));
    EXPECT_TRUE(fs::exists(longer));
}

// A killed first write of a new file leaves its temporary until the first
// write that replaces the file: writes of new files do not search the folder.
TEST_F(SafeWrite, WhatAKilledFirstWriteLeftGoesWithTheFirstReplacement) {
    const std::string path = folder + "/piece.png";
    const pid_t killed = ::fork();
    if (killed == 0) {
        winapi::FileReplacement save(path);
        save.Write("half a picture");
        ::raise(SIGKILL);
    }
    ASSERT_GT(killed, 0);
    ::waitpid(killed, nullptr, 0);
    const std::string left = folder + "/.~piece.png." + std::to_string(killed) + ".tmp";
    ASSERT_TRUE(fs::exists(left));
    ASSERT_TRUE(winapi::ReplaceFile(path, "first"));
    ASSERT_TRUE(winapi::ReplaceFile(path, "second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_FALSE(fs::exists(left));
}

}  // namespace
