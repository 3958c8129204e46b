#include <gtest/gtest.h>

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

}  // namespace
