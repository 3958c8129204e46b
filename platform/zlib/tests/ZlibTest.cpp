/*
 * Packs generated text with zlib::Compress and inflates it again, through both the string and the
 * vector overloads. Most outputs start with a few bytes already in them, which shows that a
 * success appends behind them and a failure leaves them as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/zlib/Zlib.h"

namespace {

// The index i % 17 stays within the 17 letters and i % 3 shifts them, so the text begins \"lpt\"
// and repeats every 51 bytes. It is the same on every run.
std::string Sample(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>("lorem ipsum dolor"[i % 17] + i % 3);
    return s;
}

TEST(ZlibTest, RoundTripsAndAppends) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{4096}, size_t{300000}}) {
        SCOPED_TRACE(n);
        const std::string plain = Sample(n);
        std::string packed = "head";
        ASSERT_TRUE(zlib::Compress(plain, packed));
        EXPECT_EQ(packed.substr(0, 4), "head");
        EXPECT_LE(packed.size() - 4, zlib::CompressBound(n));
        std::string back = "x";
        ASSERT_TRUE(zlib::Uncompress(std::string_view(packed).substr(4), n, back));
        EXPECT_EQ(back, "x" + plain);

        std::vector<uint8_t> bytes;
        ASSERT_TRUE(zlib::Compress(plain, bytes));
        EXPECT_EQ(zlib::AsView(bytes), std::string_view(packed).substr(4));
        std::vector<uint8_t> out;
        ASSERT_TRUE(zlib::Uncompress(zlib::AsView(bytes), n, out));
        EXPECT_EQ(zlib::AsView(out), plain);
    }
}

TEST(ZlibTest, DamagedOrMisstatedStreamsFailAndLeaveTheOutput) {
    const std::string plain = Sample(5000);
    std::string packed;
    ASSERT_TRUE(zlib::Compress(plain, packed));
    std::string flipped = packed;
    flipped[flipped.size() / 2] ^= 0x55;
    // The first two cases hold an intact stream of 5000 bytes. Asked for 4999, it fills the room
    // of 5000, spare byte included, and is refused; asked for 5001, it inflates but the length
    // does not match. The empty case fails although no bytes are wanted, because no input is not a
    // zlib stream.
    struct Case {
        const char* what;
        std::string stream;
        size_t size;
    } cases[] = {
        {"one byte short", packed, plain.size() - 1},
        {"one byte more", packed, plain.size() + 1},
        {"truncated", packed.substr(0, packed.size() / 2), plain.size()},
        {"damaged", flipped, plain.size()},
        {"not zlib", "garbage", 10},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "kept";
        EXPECT_FALSE(zlib::Uncompress(c.stream, c.size, out));
        EXPECT_EQ(out, "kept");
    }
}

TEST(ZlibTest, BytesAfterTheStreamAreIgnored) {
    std::string packed;
    ASSERT_TRUE(zlib::Compress("abc", packed));
    std::string out;
    EXPECT_TRUE(zlib::Uncompress(packed + "tail", 3, out));
    EXPECT_EQ(out, "abc");
}

// A stream of a length told only by its bound: up to the bound it is
// inflated whole, beyond it or damaged it is refused and nothing appended.
TEST(ZlibTest, AStreamOfUnknownLengthIsInflatedWithinItsBound) {
    const std::string plain(5000, 'q');
    std::string packed;
    ASSERT_TRUE(zlib::Compress(plain, packed));
    std::string out = "kept";
    EXPECT_TRUE(zlib::UncompressAtMost(packed, 5000, out));
    EXPECT_EQ(out, "kept" + plain);
    out = "kept";
    EXPECT_TRUE(zlib::UncompressAtMost(packed, 65535, out));
    EXPECT_EQ(out.size(), 5004u);
    for (const std::string& bad :
         {packed, packed.substr(0, packed.size() / 2), std::string("xx")}) {
        out = "kept";
        // The intact stream is refused by its bound alone, one byte too small; the other two get
        // ample room, so it is their content that fails.
        EXPECT_FALSE(zlib::UncompressAtMost(bad, bad == packed ? 4999 : 65535, out));
        EXPECT_EQ(out, "kept");
    }
}

}  // namespace
