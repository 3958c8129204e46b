// MobiPocket books as the publisher writes them: record 0's headers, EXTH and
// full name, UTF-8 text records whose cut characters are finished in their
// trailing entries, pictures and the closing records; read back, also with
// entries of other kinds, and a locked or damaged book refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDocBook.h"

namespace palmdb {
namespace {

MobiBook SampleMobiBook() {
    MobiBook book;
    // "Дом" (two bytes a letter) so that a letter is cut at 4096.
    book.Text = "<html><head></head><body>" + std::string(4096 - 25 - 1, 'a') +
                "\xD0\x94\xD0\xBE\xD0\xBC <img recindex=\"00001\"></body></html>";
    book.FullName = "Night Train";
    book.Exth = {{ExthAuthor, "Anna Lind"},
                 {ExthUpdatedTitle, "Night Train"},
                 {ExthCoverOffset, ExthNumber(0)}};
    book.Pictures = {"GIF89a-one", "\xFF\xD8-two"};
    return book;
}

TEST(MobiBook, IsWrittenWithItsHeadersAndReadBack) {
    const MobiBook book = SampleMobiBook();
    std::string error;
    const std::string file = WriteMobiBook(book, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(file.substr(0, 32), std::string(32, '\0'));
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error));
    EXPECT_EQ(db.Type + db.Creator, "BOOKMOBI");
    // 0, text 1-2, pictures 3-4, FLIS, FCIS, end of file.
    ASSERT_EQ(db.Records.size(), 8u);
    const std::string_view r0 = db.Records[0];
    EXPECT_EQ(GetU16(r0, 0), 2);
    EXPECT_EQ(GetU32(r0, 4), book.Text.size());
    EXPECT_EQ(GetU16(r0, 8), 2);
    EXPECT_EQ(r0.substr(16, 4), "MOBI");
    EXPECT_EQ(GetU32(r0, 20), 232u);
    EXPECT_EQ(GetU32(r0, 28), 65001u);
    EXPECT_EQ(GetU32(r0, 80), 3u);
    EXPECT_EQ(GetU32(r0, 108), 3u);
    EXPECT_EQ(GetU32(r0, 128), 0x40u);
    EXPECT_EQ(GetU16(r0, 194), 4);
    EXPECT_EQ(GetU32(r0, 208), 5u);
    EXPECT_EQ(GetU32(r0, 200), 6u);
    EXPECT_EQ(GetU32(r0, 240), 1u);
    EXPECT_EQ(r0.substr(248, 4), "EXTH");
    EXPECT_EQ(r0.substr(GetU32(r0, 84), GetU32(r0, 88)), "Night Train");
    EXPECT_EQ(r0.size() % 4, 0u);
    EXPECT_EQ(db.Records[5].substr(0, 4), "FLIS");
    EXPECT_EQ(db.Records[6].substr(0, 4), "FCIS");
    EXPECT_EQ(GetU32(db.Records[6], 20), book.Text.size());
    EXPECT_EQ(db.Records[7], "\xE9\x8E\x0D\x0A");
    // The first record carries the second byte of the cut letter and its
    // count after the compressed text.
    EXPECT_EQ(db.Records[1].substr(db.Records[1].size() - 2), "\x94\x01");
    EXPECT_EQ(db.Records[3], "GIF89a-one");

    MobiBook back;
    ASSERT_TRUE(ReadMobiBook(db, back, error)) << error;
    EXPECT_EQ(back.Text, book.Text);
    EXPECT_EQ(back.FullName, "Night Train");
    ASSERT_NE(FindExth(back, ExthAuthor), nullptr);
    EXPECT_EQ(FindExth(back, ExthAuthor)->Data, "Anna Lind");
    EXPECT_EQ(FindExth(back, ExthCoverOffset)->Data, ExthNumber(0));
    ASSERT_EQ(back.Pictures.size(), 2u);
    EXPECT_EQ(back.Pictures[1], "\xFF\xD8-two");
}

// The book's records again, record 0 and the text records changed.
std::string Rewritten(const DatabaseView& db, const std::string& r0,
                      const std::string& textSuffix) {
    Database out;
    out.Type = db.Type;
    out.Creator = db.Creator;
    const size_t texts = GetU16(r0, 8);
    for (size_t i = 0; i < db.Records.size(); ++i)
        out.Records.push_back(i == 0 ? r0
                                     : std::string(db.Records[i]) + (i <= texts ? textSuffix : ""));
    std::string error;
    return WriteDatabase(out, error);
}

TEST(MobiBook, EntriesOfOtherKindsAreStrippedAndADamagedBookRefused) {
    std::string error;
    const std::string file = WriteMobiBook(SampleMobiBook(), error);
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error));
    std::string r0(db.Records[0]);
    // An indexing entry of three bytes after the multibyte one.
    SetU32(r0, 240, 0x3);
    std::string other = Rewritten(db, r0, "\xAA\xBB\x83");
    DatabaseView d;
    ASSERT_TRUE(ReadDatabase(other, d, error));
    MobiBook back;
    ASSERT_TRUE(ReadMobiBook(d, back, error)) << error;
    EXPECT_EQ(back.Text, SampleMobiBook().Text);

    const auto with = [&](size_t at, uint32_t value, bool wide, const std::string& suffix) {
        std::string r(db.Records[0]);
        wide ? SetU32(r, at, value) : SetU16(r, at, value);
        return Rewritten(db, r, suffix);
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"locked", with(12, 2, false, "")},
        {"Huffman compression", with(0, 17480, false, "")},
        {"an unknown encoding", with(28, 1251, true, "")},
        {"an entry longer than its record", with(240, 0x3, true, std::string("\x90\x00", 2))},
        {"a damaged EXTH entry", with(264, 0xFFFF, true, "")},
        {"more text records than the file", with(8, 40, false, "")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ReadDatabase(c.file, d, error)) << c.what;
        EXPECT_FALSE(ReadMobiBook(d, back, error)) << c.what;
        EXPECT_NE(error, "") << c.what;
    }
}

}  // namespace
}  // namespace palmdb
