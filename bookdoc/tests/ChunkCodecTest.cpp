/*
 * Exercises the chunked compression through strings and through files. Data is cut into pieces of
 * 4096 bytes, and the packed form is a little-endian chunk count, the total unpacked length, a
 * table of packed chunk sizes, then the streams. The string tests pin that layout byte by byte,
 * and the damage test relies on the same offsets to break one field at a time. The file tests add
 * what happens to source and output on disk.
 */
#include "bookdoc/ByteFields.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/tests/BookdocFixture.h"

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

class ChunkCodec : public BookdocTest {};

// Chunk lengths follow from the input size: 20000 bytes give four full chunks of 4096 (16384) and
// a last one of 3616.
TEST_F(ChunkCodec, RoundTripsAndTableShape) {
    struct Case {
        size_t length;
        bool random;
        std::vector<uint32_t> chunkLengths;
    } cases[] = {
        {0, false, {}},
        {1, false, {1}},
        {4096, false, {4096}},
        {4097, false, {4096, 1}},
        {8193, false, {4096, 4096, 1}},
        {4096, true, {4096}},
        {20000, true, {4096, 4096, 4096, 4096, 3616}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string data =
            c.random ? fixture::RandomBytes(c.length, 7) : fixture::PatternBytes(c.length);
        std::string packed;
        ASSERT_TRUE(CompressChunked(data, packed));
        ASSERT_GE(packed.size(), 8u);
        EXPECT_EQ(ReadLe32(packed, 0), c.chunkLengths.size());
        EXPECT_EQ(ReadLe32(packed, 4), c.length);
        uint64_t sum = 0;
        for (size_t i = 0; i < c.chunkLengths.size(); ++i) {
            uint32_t size = ReadLe32(packed, 8 + 4 * i);
            // Incompressible chunks grow a little; the table must say so.
            if (c.random) {
                EXPECT_GT(size, c.chunkLengths[i]);
            }
            sum += size;
        }
        // Header, table and streams must account for the whole form, so no stray byte may follow
        // the last stream.
        EXPECT_EQ(packed.size(), 8 + 4 * c.chunkLengths.size() + sum);
        EXPECT_EQ(ChunkedFormLength(packed), static_cast<int64_t>(packed.size()));
        std::string back;
        ASSERT_TRUE(UncompressChunked(packed, back));
        EXPECT_EQ(back, data);
    }
}

TEST_F(ChunkCodec, FilesInPlaceAndOverExistingOutput) {
    std::string data = fixture::PatternBytes(10000);
    Write("book.txt", data);
    // Source and target are one path here, so the input must be read in full before the output
    // replaces it. 10000 bytes make chunks of 4096, 4096 and 1808.
    ASSERT_TRUE(CompressChunkedFile(P("book.txt"), P("book.txt")));
    std::string packed = Read("book.txt");
    EXPECT_EQ(ReadLe32(packed, 0), 3u);

    Write("out.txt", "old contents");
    ASSERT_TRUE(UncompressChunkedFile(P("book.txt"), P("out.txt"), false));
    EXPECT_EQ(Read("out.txt"), data);
    EXPECT_TRUE(Exists("book.txt"));

    // With one path for both and the delete flag set, the fresh output must survive the deletion
    // of the source.
    ASSERT_TRUE(UncompressFcFileBody(P("book.txt"), P("book.txt"), true));
    EXPECT_EQ(Read("book.txt"), data);

    Write("packed2", packed);
    ASSERT_TRUE(UncompressChunkedFile(P("packed2"), P("out2"), true));
    EXPECT_FALSE(Exists("packed2"));
    EXPECT_EQ(Read("out2"), data);
}

TEST_F(ChunkCodec, EmptySourceGivesEightByteForm) {
    Write("empty", "");
    ASSERT_TRUE(CompressChunkedFile(P("empty"), P("empty.z")));
    // No chunks means no table: count 0 and length 0 remain, four bytes each.
    EXPECT_EQ(Read("empty.z"), std::string(8, '\0'));
    ASSERT_TRUE(UncompressChunkedFile(P("empty.z"), P("empty.out"), false));
    EXPECT_TRUE(Exists("empty.out"));
    EXPECT_EQ(Read("empty.out"), "");
}

TEST_F(ChunkCodec, MissingSourceWritesNothing) {
    EXPECT_FALSE(CompressChunkedFile(P("none"), P("out")));
    EXPECT_FALSE(UncompressChunkedFile(P("none"), P("out"), true));
    EXPECT_FALSE(Exists("out"));
}

// Every damage of the table or the streams is refused, nothing is written and
// the packed input is kept even when it was to be deleted.
TEST_F(ChunkCodec, DamagedFormsAreRefused) {
    std::string good;
    ASSERT_TRUE(CompressChunked(fixture::PatternBytes(9000), good));  // 3 chunks
    // Returns a copy of the good form with the four bytes at one offset overwritten in
    // little-endian order: offset 0 is the count, 4 the length, 8 the first table entry.
    auto with32 = [&](size_t at, uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string flipped = good;
    // The streams start at 20, after 8 header bytes and three table entries of 4, so byte 30 lies
    // in the first one.
    flipped[8 + 12 + 10] ^= 0x55;  // inside the first stream
    // Length 20000 would need five chunks, so the count betrays it. Length 9001 still needs three,
    // so it shows up once the last chunk yields 808 bytes instead of 809.
    struct Case {
        const char* what;
        std::string form;
    } cases[] = {
        {"shorter than the two numbers", good.substr(0, 6)},
        {"truncated streams", good.substr(0, good.size() - 5)},
        {"truncated table", good.substr(0, 14)},
        {"count past the end", with32(0, 0x10000000)},
        {"negative count", with32(0, 0xFFFFFFFF)},
        {"count not matching the length", with32(0, 2)},
        {"length not matching the count", with32(4, 20000)},
        {"negative length", with32(4, 0x80000001)},
        {"chunk size past the end", with32(8, 0x7FFFFFF0)},
        {"chunk sizes shifted", with32(8, ReadLe32(good, 8) - 1)},
        {"corrupted stream", flipped},
        {"short last chunk", with32(4, 9001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty to prove that a refusal clears the output.
        std::string back = "x";
        EXPECT_FALSE(UncompressChunked(c.form, back));
        EXPECT_TRUE(back.empty());
        Write("bad.z", c.form);
        EXPECT_FALSE(UncompressChunkedFile(P("bad.z"), P("bad.out"), true));
        EXPECT_FALSE(Exists("bad.out"));
        EXPECT_EQ(Read("bad.z"), c.form);
    }
    EXPECT_NE(Log().find("damaged compressed data: "), std::string::npos);
}

}  // namespace
