/*
 * Checks how input files are held to a size limit by the size check, the read into a string and
 * the mapped view, the last two having to agree in verdict, bytes and message. The fixture gives
 * each test a temporary folder, removed afterwards, in which the test files are built; the stream
 * test reads /dev/zero instead, which reports no size and never ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/winapi/FileSystem.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/MappedInput.h"

using namespace winapi;

namespace {

class InputLimits : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = MakeTempFolder("inputlimits"); }
    void TearDown() override { RemoveTree(folder_); }
    std::string Path(const char* name) const { return folder_ + "/" + name; }
    // A sparse file: its size is set without writing (or reading) its bytes.
    std::string Sparse(const char* name, uint64_t size) const {
        std::string path = Path(name);
        // truncate() changes only a file that exists, so the stream creates it first.
        std::ofstream(path).close();
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        return path;
    }
    std::string folder_;
};

TEST_F(InputLimits, SparseFileJustOverTheLimitIsRefusedWithoutReadingIt) {
    for (uint64_t limit : {MaxBookSourceBytes, MaxBookFileBytes}) {
        std::string path = Sparse("big.lrs", limit + 1);
        InputSizeCheck check = CheckInputSize(path, limit);
        EXPECT_FALSE(check.Ok);
        EXPECT_TRUE(check.TooLarge);
        EXPECT_EQ(check.Size, limit + 1);
        EXPECT_NE(check.Message.find("512 MB"), std::string::npos) << check.Message;
        // The old content shows that a refused read empties the caller's string.
        std::string bytes = "old", message;
        EXPECT_FALSE(ReadInputFile(path, limit, bytes, message));
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(message, check.Message);
        // At the limit the check passes (the bytes are not read here).
        EXPECT_TRUE(CheckInputSize(Sparse("edge.lrs", limit), limit).Ok);
    }
}

TEST_F(InputLimits, ReadsWholeFilesAndSaysWhyNot) {
    std::string small = Path("small.bin");
    std::ofstream(small, std::ios::binary) << std::string("a\0b\xFF", 4);
    // The four-byte file passes at limit 4 and fails at limit 3: the limit itself is allowed. Its
    // NUL and 0xFF show that the bytes come through unchanged.
    struct Case {
        std::string path;
        uint64_t limit;
        bool ok;
        std::string bytes;
        const char* messagePart;
    } cases[] = {
        {small, 4, true, std::string("a\0b\xFF", 4), ""},
        {small, 3, false, "", "files over"},
        {Sparse("empty.bin", 0), 10, true, "", ""},
        {Path("missing.bin"), 10, false, "", "cannot be opened"},
        {folder_, 10, false, "", "folder"},
    };
    for (const Case& c : cases) {
        std::string bytes, message;
        EXPECT_EQ(ReadInputFile(c.path, c.limit, bytes, message), c.ok) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        // An empty part is found at position 0 of any message, so the rows that succeed ask
        // nothing of it here.
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        // The mapped view answers as the read does.
        MappedInput mapped;
        std::string mappedMessage;
        EXPECT_EQ(mapped.Open(c.path, c.limit, mappedMessage), c.ok) << c.path;
        EXPECT_EQ(mapped.Bytes(), c.bytes) << c.path;
        EXPECT_EQ(mappedMessage, message) << c.path;
    }
}

TEST_F(InputLimits, StreamWithoutSizeStopsAtTheLimit) {
    std::string bytes, message;
    // Only counting what arrives can end this read; 1 << 20 is 1,048,576 bytes, the 1 MB of the
    // message.
    EXPECT_FALSE(ReadInputFile("/dev/zero", 1 << 20, bytes, message));
    EXPECT_NE(message.find("files over 1 MB"), std::string::npos) << message;
    EXPECT_TRUE(bytes.empty());
    MappedInput mapped;
    EXPECT_FALSE(mapped.Open("/dev/zero", 1 << 20, message));
    EXPECT_NE(message.find("files over 1 MB"), std::string::npos) << message;
    EXPECT_TRUE(mapped.Bytes().empty());
}

}  // namespace
