// eReader books as the compiler writes them and the unpacker reads them: the
// header's groups, the text in blocks that end after a blank, the chapter,
// anchor, picture, note and metadata records; the older layout and a locked
// book.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/zlib/Zlib.h"

namespace palmdb {
namespace {

// Builds the one book that the tests of the current layout start from: it is written and read
// back, then altered record by record, to zlib streams or to a bad header field. Its contents fix
// the record numbers those tests name: 0 the header, 1 to 3 text, 4 and 5 chapters, 6 the anchor,
// 7 the picture, 8 metadata, 9 the note ids, 10 and 11 the notes, 12 the block sizes, 13 the
// closing record. One more chapter, picture or note here shifts the numbers after it.
EReaderBook SampleEReaderBook() {
    EReaderBook book;
    book.Name = "####";
    book.Text = "\\vTITLE=\"####\"\\v\r\n\\c\\X0\\lRain\\l\\X0\r\n\\c\\n\r\n";
    while (book.Text.size() < 9000) book.Text += "  The river lay quiet under the mist.\r\n";
    // The filler stops at 9012 bytes and this line brings the text to 9038: more than two blocks
    // of 4096 and less than three, hence three text records.
    book.Text += "\\X1Two\\X1 and \\Q=\"l1\"here.";
    // 20 is where the first \X0 stands, after the 18 bytes of the title line and the two of \c.
    // The second offset counts back from the end, so it follows the filler's length but not a
    // change to the closing line.
    book.Chapters = {{20, "Rain"}, {static_cast<uint32_t>(book.Text.size() - 24), "    Two"}};
    book.Anchors = {{static_cast<uint32_t>(book.Text.size() - 13), "l1"}};
    book.Pictures = {{"cover.png", 30, 40, std::string("\x89PNG\r\n\x1A\n...", 11)}};
    book.Footnotes = {{"n1", "A \\inote\\i."}, {"note12", "Another."}};
    book.HasMetadata = true;
    book.Metadata = {"####", "Anna Lind", "", "Small Press", ""};
    return book;
}

TEST(EReaderBook, IsWrittenInTheCompilersOrderAndReadBack) {
    const EReaderBook book = SampleEReaderBook();
    std::string error;
    const std::string file = WriteEReaderBook(book, {}, error);
    ASSERT_EQ(error, "");
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error));
    EXPECT_EQ(db.Type + db.Creator, "PNRdPPrs");
    const std::string_view h = db.Records[0];
    ASSERT_EQ(h.size(), 132u);
    const size_t last = db.Records.size() - 1;
    EXPECT_EQ(GetU16(h, 0), 2);
    EXPECT_EQ(GetU16(h, 6), 25152);
    EXPECT_EQ(GetU16(h, 34), 2560);
    EXPECT_EQ(GetU16(h, 52), last);
    // Three text blocks; the groups follow them in order; the page indexes
    // and sidebars are absent and point at the last record.
    EXPECT_EQ(GetU16(h, 12), 4);
    EXPECT_EQ(GetU16(h, 14), 2);
    EXPECT_EQ(GetU16(h, 32), 4);
    EXPECT_EQ(GetU16(h, 42), 6);
    EXPECT_EQ(GetU16(h, 40), 7);
    EXPECT_EQ(GetU16(h, 44), 8);
    EXPECT_EQ(GetU16(h, 28), 3);
    EXPECT_EQ(GetU16(h, 48), 9);
    for (size_t at : {36u, 38u, 50u}) EXPECT_EQ(GetU16(h, at), last) << at;
    EXPECT_EQ(db.Records[last], std::string_view("MeTaInFo\0", 9));
    // Each block ends after a blank and its size is in the sizes record.
    const std::string_view sizes = db.Records[last - 1];
    ASSERT_EQ(sizes.size(), 6u);
    size_t total = 0;
    for (size_t k = 1; k <= 3; ++k) {
        std::string block;
        // The limit lies far above 4096, so a block that is too long still decodes and fails on
        // the size check below, which tells more.
        ASSERT_TRUE(DecompressPalmDoc(db.Records[k], 65535, block));
        // Two bytes a block, holding the length before compression: the size of block 3 is at
        // offset 4.
        EXPECT_EQ(GetU16(sizes, 2 * (k - 1)), block.size());
        EXPECT_LE(block.size(), 4096u);
        if (k < 3) {
            // The last block is left out because the text ends in "here." and not in a blank.
            EXPECT_EQ(block.back(), ' ');
        }
        total += block.size();
    }
    EXPECT_EQ(total, book.Text.size());
    // Each id is the bytes 0 and 1, its length, its characters and a zero: 2 for "n1", 6 for
    // "note12". The explicit 16 keeps the zeros, which would otherwise end the literal at once.
    EXPECT_EQ(db.Records[9], std::string_view("\0\x01\x02n1\0\0\x01\x06note12\0", 16));
    EXPECT_EQ(db.Records[7].substr(0, 13), std::string_view("PNG cover.png", 13));
    // Five fields in a fixed order, each closed by a zero; an empty one is the zero alone, so the
    // fields after it keep their places.
    EXPECT_EQ(db.Records[8], std::string_view("####\0Anna Lind\0\0Small Press\0\0", 29));

    EReaderBook back;
    ASSERT_TRUE(ReadEReaderBook(db, back, error)) << error;
    EXPECT_EQ(back.Name, "####");
    EXPECT_EQ(back.Text, book.Text);
    ASSERT_EQ(back.Chapters.size(), 2u);
    EXPECT_EQ(back.Chapters[1].Name, "    Two");
    EXPECT_EQ(back.Chapters[1].Offset, book.Chapters[1].Offset);
    ASSERT_EQ(back.Anchors.size(), 1u);
    EXPECT_EQ(back.Anchors[0].Name, "l1");
    ASSERT_EQ(back.Pictures.size(), 1u);
    EXPECT_EQ(back.Pictures[0].Name, "cover.png");
    // Both sizes in one number: 30 * 100 + 40.
    EXPECT_EQ(back.Pictures[0].Width * 100 + back.Pictures[0].Height, 3040);
    EXPECT_EQ(back.Pictures[0].Png, book.Pictures[0].Png);
    ASSERT_EQ(back.Footnotes.size(), 2u);
    EXPECT_EQ(back.Footnotes[1].Id, "note12");
    EXPECT_EQ(back.Footnotes[0].Text, "A \\inote\\i.");
    EXPECT_EQ(back.Metadata.Author, "Anna Lind");
    EXPECT_EQ(back.Metadata.Publisher, "Small Press");
}

// A database of the given header record and text records, the rest as given.
std::string Database0(std::string header, std::vector<std::string> rest) {
    Database db;
    db.Type = EReaderType;
    db.Creator = EReaderCreator;
    // The header must go in first, since the book reader takes record 0 for it.
    db.Records.push_back(std::move(header));
    for (std::string& r : rest) db.Records.push_back(std::move(r));
    // The reason is dropped here: a refused write gives an empty string, which the caller's
    // ReadDatabase then refuses.
    std::string error;
    return WriteDatabase(db, error);
}

// Books whose text and notes are zlib streams (compression 10) are read too.
TEST(EReaderBook, ATextCompressedWithZlibIsRead) {
    std::string error;
    const std::string good = WriteEReaderBook(SampleEReaderBook(), {}, error);
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(good, db, error));
    std::vector<std::string> records(db.Records.begin(), db.Records.end());
    SetU16(records[0], 0, 10);
    // The text blocks and the two notes. Record 9 between them holds the ids and stays as it is,
    // and the sizes in record 12 still fit because they count uncompressed bytes.
    for (size_t k : {1u, 2u, 3u, 10u, 11u}) {
        std::string plain, packed;
        ASSERT_TRUE(DecompressPalmDoc(records[k], 65535, plain));
        ASSERT_TRUE(zlib::Compress(plain, packed));
        records[k] = packed;
    }
    const std::string file = Database0(records[0], {records.begin() + 1, records.end()});
    ASSERT_TRUE(ReadDatabase(file, db, error));
    EReaderBook back;
    ASSERT_TRUE(ReadEReaderBook(db, back, error)) << error;
    EXPECT_EQ(back.Text, SampleEReaderBook().Text);
    EXPECT_EQ(back.Footnotes[1].Text, "Another.");
}

TEST(EReaderBook, TheOlderLayoutIsReadAndALockedOrDamagedBookRefused) {
    // The older layout is told by its header of 202 bytes, where the newer one has 132. The 2 at
    // offset 8 is the first record after the text, so record 1 is text and record 2 the picture.
    std::string older(202, '\0');
    SetU16(older, 0, 2);
    SetU16(older, 8, 2);
    // Compressed first and masked after, so a reader has to undo the XOR before it decompresses.
    std::string masked = CompressPalmDoc("An old book.");
    for (char& c : masked) c = static_cast<char>(c ^ 0xA5);
    // The name is padded with zeros to 62 bytes (11 + 51), and the image data begins there.
    const std::string picture = std::string("PNG pic.png") + std::string(51, '\0') + "\x89PNG";
    std::string error;
    DatabaseView db;
    std::string file = Database0(older, {masked, picture});
    ASSERT_TRUE(ReadDatabase(file, db, error));
    EReaderBook book;
    ASSERT_TRUE(ReadEReaderBook(db, book, error)) << error;
    EXPECT_EQ(book.Text, "An old book.");
    ASSERT_EQ(book.Pictures.size(), 1u);
    EXPECT_EQ(book.Pictures[0].Name, "pic.png");

    const std::string good = WriteEReaderBook(SampleEReaderBook(), {}, error);
    ASSERT_TRUE(ReadDatabase(good, db, error));
    std::string header(db.Records[0]);
    // Alters a single field in a fresh copy of the good header, so each refusal has one cause. The
    // value is stored in 16 bits and must stay below 65536.
    const auto changed = [&](size_t at, uint32_t value) {
        std::string h = header;
        SetU16(h, at, value);
        std::vector<std::string> rest(db.Records.begin() + 1, db.Records.end());
        return Database0(h, rest);
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"locked", changed(0, 260)},
        {"locked, newer", changed(0, 272)},
        {"an unknown compression", changed(0, 7)},
        {"text records beyond the file", changed(12, 400)},
        {"chapters beyond the file", changed(14, 300)},
        {"pictures beyond the file", changed(40, 60000)},
        {"a header of no known size", std::string(Database0(header.substr(0, 100), {"x"}))},
    };
    for (const auto& c : cases) {
        DatabaseView d;
        // The container itself has to be sound, so that the refusal comes from the book reader and
        // not from the record table.
        ASSERT_TRUE(ReadDatabase(c.file, d, error)) << c.what;
        EXPECT_FALSE(ReadEReaderBook(d, book, error)) << c.what;
        EXPECT_NE(error, "") << c.what;
    }
}

}  // namespace
}  // namespace palmdb
