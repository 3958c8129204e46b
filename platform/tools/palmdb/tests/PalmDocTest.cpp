// The PalmDOC compression (the worked example both ways, overlapping copies,
// bytes that must be escaped, damaged records) and the PalmDOC book.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/tools/palmdb/PalmDocCompression.h"

namespace palmdb {
namespace {

// Shows bytes as pairs of hex digits, so that a failed comparison of compressed data can be read.
// The compression tests below pack a text, look at the packed bytes through this or by their size,
// and unpack them again with Decompressed; the book tests do the same for a whole database, then
// damage its header record.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a plain char of 0x80 or more may be negative and would index before the
    // digits.
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Decompressed(const std::string& record, size_t maxOut = TextRecordBytes) {
    std::string out;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failure the caller goes on with whatever was decoded.
    EXPECT_TRUE(DecompressPalmDoc(record, maxOut, out)) << Hex(record);
    return out;
}

TEST(PalmDocCompression, TheWorkedExampleBothWays) {
    const std::string text = "A cat. A cat? Caf\xE9";
    const std::string packed = CompressPalmDoc(text);
    // E3, C1 and C3 are a blank joined with the letter whose top bit they set. 80 39 is a copy:
    // the low 14 bits give 57, so the distance is 57 / 8 = 7 and the length 57 % 8 + 3 = 4, which
    // is " cat". 01 announces one raw byte, E9.
    EXPECT_EQ(Hex(packed), "41 E3 61 74 2E C1 80 39 3F C3 61 66 01 E9");
    EXPECT_EQ(Decompressed(packed), text);
    // A copy that overlaps what it makes is decoded byte by byte.
    EXPECT_EQ(Decompressed(std::string("abc\x80\x1B")), "abcabcabc");
}

TEST(PalmDocCompression, AnyTextComesBackWhole) {
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string words[] = {"the ", "river ", "\xE4\xEE\xEC ", "  ", "\x01\x02",
                                 "\n",   "Mill",   "\xFF",          "#",  "\0"};
    for (size_t size : {0u, 1u, 2u, 3u, 11u, 500u, 4096u}) {
        std::string text;
        while (text.size() < size) text += words[random() % std::size(words)];
        // The last word may overshoot, so the text is cut to the exact size.
        text.resize(size);
        const std::string packed = CompressPalmDoc(text);
        EXPECT_EQ(Decompressed(packed), text) << size;
    }
    // Repeats, as books have them, are coded as copies.
    std::string book;
    while (book.size() < 4096) book += "and the river lay quiet under the mist. ";
    book.resize(4096);
    // A copy turns at most ten bytes into two, so a fifth is the best possible; a third leaves
    // room for the first phrase and for shorter copies.
    EXPECT_LT(CompressPalmDoc(book).size(), book.size() / 3);
    // Every byte escaped: eight bytes cost nine.
    const std::string high(4096, '\xC8');
    const std::string raw = std::string(1, '\x85') + "\x01\x93\xC8\xFE\xA0\x02\x80";
    std::string mixed;
    while (mixed.size() < 4096) mixed += raw;
    mixed.resize(4096);
    // A raw run holds up to eight bytes behind one count byte: 4096 + 4096 / 8 = 4608.
    EXPECT_LE(CompressPalmDoc(mixed).size(), 4608u);
    EXPECT_EQ(Decompressed(CompressPalmDoc(mixed)), mixed);
}

TEST(PalmDocCompression, AByteKeptApartNeverStandsNextToItself) {
    const std::string text =
        "\\vTITLE=\"############\"\\v the ## row ### and ##### " + std::string(200, '#') + " end";
    CompressOptions options;
    options.KeptApart = '#';
    const std::string packed = CompressPalmDoc(text, options);
    // The rule is about the packed bytes; the text keeps its pairs. The format allows this, as 23
    // 01 23 decodes to "##" with a count byte in between.
    EXPECT_EQ(packed.find("##"), std::string::npos) << Hex(packed);
    EXPECT_EQ(Decompressed(packed), text);
    // Without the option the pair does occur, which shows that the check above proves something.
    EXPECT_NE(CompressPalmDoc(text).find("##"), std::string::npos);
}

TEST(PalmDocCompression, ADamagedRecordIsRefused) {
    const struct {
        const char* what;
        std::string record;
        // Only the last two cases run into this limit: six plain bytes against 5, and three bytes
        // plus a copy of ten against 8. The others are broken at any limit.
        size_t maxOut;
    } cases[] = {
        {"a distance of 0", std::string("abc\x80\x00", 5), 4096},
        {"a distance beyond the text", std::string("abc\x80\x20", 5), 4096},
        {"a run cut off", std::string("ab\x05xy", 5), 4096},
        {"a pair cut off", std::string("abc\x80", 4), 4096},
        {"more than the record holds", std::string("abcdef", 6), 5},
        {"a copy past the record's size", std::string("abc\x80\x1F", 5), 8},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_FALSE(DecompressPalmDoc(c.record, c.maxOut, out)) << c.what;
    }
}

TEST(PalmDocBook, HoldsTheTextInCompressedPiecesOf4096Bytes) {
    std::string text;
    // The text ends a little over 10000 bytes, which makes three pieces, the last one short.
    for (int i = 0; text.size() < 10000; ++i)
        text += "Line " + std::to_string(i) + " of the \xEA\xED\xE8\xE3\xE0.\r\n";
    std::string error;
    const std::string file = MakePalmDocBook(text, "\x01\x01\x01\x01", error);
    ASSERT_EQ(error, "");
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error));
    EXPECT_EQ(db.Type + db.Creator, "TEXtREAd");
    EXPECT_EQ(db.Name, "\x01\x01\x01\x01");
    ASSERT_EQ(db.Records.size(), 4u);
    const std::string_view r0 = db.Records[0];
    ASSERT_EQ(r0.size(), DocHeaderBytes);
    EXPECT_EQ(GetU16(r0, 0), PalmDocCompressed);
    EXPECT_EQ(GetU32(r0, 4), text.size());
    EXPECT_EQ(GetU16(r0, 8), 3);
    EXPECT_EQ(GetU16(r0, 10), 4096);
    EXPECT_EQ(GetU32(r0, 12), 0u);
    EXPECT_EQ(Decompressed(std::string(db.Records[1])), text.substr(0, 4096));
    std::string back;
    ASSERT_TRUE(ReadPalmDocBook(db, back, error)) << error;
    EXPECT_EQ(back, text);
    // The title placeholder is first met in the name field, where the
    // writer puts the real title.
    EXPECT_EQ(file.find("\x01\x01\x01\x01"), 0u);
}

TEST(PalmDocBook, AnUnknownCompressionOrAMissingRecordIsRefused) {
    std::string error;
    std::string file = MakePalmDocBook("Some text.", "Doc", error);
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error));
    std::string changed(db.Records[0]);
    SetU16(changed, 0, 17480);
    // The record table starts at byte 78, and its first field is the offset of record 0.
    const size_t at = GetU32(file, 78);
    std::string text;
    std::string huffman = file;
    // The replacement has the same length, so the offsets in the table stay right.
    huffman.replace(at, changed.size(), changed);
    ASSERT_TRUE(ReadDatabase(huffman, db, error));
    EXPECT_FALSE(ReadPalmDocBook(db, text, error));
    EXPECT_NE(error.find("17480"), std::string::npos) << error;
    std::string more = file;
    // Starts again from the good file, so the count is the only fault: five text records claimed
    // where there is one.
    SetU16(more, at + 8, 5);
    ASSERT_TRUE(ReadDatabase(more, db, error));
    EXPECT_FALSE(ReadPalmDocBook(db, text, error));
}

}  // namespace
}  // namespace palmdb
