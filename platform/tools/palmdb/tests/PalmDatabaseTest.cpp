// The container every Palm book is: header, record table and gap as written,
// read back from the offsets alone, and a damaged file refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/palmdb/PalmDatabase.h"

namespace palmdb {
namespace {

Database Book(std::string name, std::vector<std::string> records) {
    Database db;
    db.Name = std::move(name);
    db.Type = "TEXt";
    db.Creator = "REAd";
    db.CreationTime = PalmTimeFromUnix(1000000000);
    db.Records = std::move(records);
    return db;
}

TEST(PalmDatabase, IsWrittenAsTheHeaderTheTableTheGapAndTheRecords) {
    std::string error;
    const std::string file = WriteDatabase(Book("Night Train", {"abc", "", "defg"}), error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(file.size(), 78u + 3 * 8 + 2 + 7);
    EXPECT_EQ(file.substr(0, 12), std::string("Night Train") + '\0');
    EXPECT_EQ(file.substr(12, 20), std::string(20, '\0'));
    EXPECT_EQ(file.substr(60, 8), "TEXtREAd");
    EXPECT_EQ(GetU16(file, 32), 0);  // attributes: a record database
    EXPECT_EQ(GetU16(file, 76), 3);
    EXPECT_EQ(GetU32(file, 36), 1000000000u + PalmEpochOffset);
    // Offsets: the first record after the table and the two-byte gap; an
    // empty record takes no bytes; ids are distinct.
    EXPECT_EQ(GetU32(file, 78), 104u);
    EXPECT_EQ(GetU32(file, 86), 107u);
    EXPECT_EQ(GetU32(file, 94), 107u);
    EXPECT_EQ(GetU32(file, 82) & 0xFFFFFF, 0u);
    EXPECT_EQ(GetU32(file, 98) & 0xFFFFFF, 2u);
    EXPECT_EQ(file.substr(102, 2), std::string(2, '\0'));

    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(file, db, error)) << error;
    EXPECT_EQ(db.Name, "Night Train");
    EXPECT_EQ(db.Type + db.Creator, "TEXtREAd");
    ASSERT_EQ(db.Records.size(), 3u);
    EXPECT_EQ(db.Records[0], "abc");
    EXPECT_EQ(db.Records[1], "");
    EXPECT_EQ(db.Records[2], "defg");
}

TEST(PalmDatabase, TheNameFieldKeepsThirtyOneBytesAndAZeroOrStaysZeroFilled) {
    std::string error;
    const std::string longName(40, 'N');
    std::string file = WriteDatabase(Book(longName, {"x"}), error);
    EXPECT_EQ(file.substr(0, 32), std::string(31, 'N') + '\0');
    file = WriteDatabase(Book("", {"x"}), error);
    EXPECT_EQ(file.substr(0, 32), std::string(32, '\0'));
}

TEST(PalmDatabase, ABookThatCannotBeOneIsNotWritten) {
    std::string error;
    EXPECT_EQ(WriteDatabase(Book("a", {}), error), "");
    EXPECT_NE(error, "");
    EXPECT_EQ(WriteDatabase(Book("a", {std::string(MaxRecordBytes + 1, 'x')}), error), "");
    EXPECT_NE(error.find("record 0"), std::string::npos) << error;
    Database odd = Book("a", {"x"});
    odd.Type = "TXT";
    EXPECT_EQ(WriteDatabase(odd, error), "");
}

TEST(PalmDatabase, ADamagedFileIsRefused) {
    std::string error;
    const std::string good = WriteDatabase(Book("Book", {"abc", "defg"}), error);
    auto with = [&](size_t at, uint32_t value, bool wide) {
        std::string f = good;
        wide ? SetU32(f, at, value) : SetU16(f, at, value);
        return f;
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"shorter than a header", good.substr(0, 70)},
        {"a resource database", with(32, ResourceDatabaseBit, false)},
        {"no record", with(76, 0, false)},
        {"a table past the end", with(76, 2000, false)},
        {"the first record past the end", with(78, 5000, true)},
        {"a name field of no name", std::string(32, 'x') + good.substr(32)},
        {"offsets running backwards", with(86, 90, true)},
        {"a record inside the table", with(78, 80, true)},
    };
    for (const auto& c : cases) {
        DatabaseView db;
        EXPECT_FALSE(ReadDatabase(c.file, db, error)) << c.what;
        EXPECT_NE(error, "") << c.what;
    }
}

// A file cut short keeps the records that begin inside it, the last as far
// as it goes, and says how many its table named.
TEST(PalmDatabase, AFileCutShortKeepsTheRecordsThatBeginInsideIt) {
    std::string error;
    const std::string good = WriteDatabase(Book("Book", {"abc", "defg", "hijkl"}), error);
    DatabaseView db;
    ASSERT_TRUE(ReadDatabase(good.substr(0, good.size() - 7), db, error)) << error;
    EXPECT_TRUE(db.CutShort);
    EXPECT_EQ(db.TableRecords, 3u);
    ASSERT_EQ(db.Records.size(), 2u);
    EXPECT_EQ(db.Records[0], "abc");
    EXPECT_EQ(db.Records[1], "de");
    ASSERT_TRUE(ReadDatabase(good, db, error));
    EXPECT_FALSE(db.CutShort);
    EXPECT_EQ(db.Records.size(), 3u);
}

TEST(PalmDatabase, TimesCountFrom1904AndFilesCountingFrom1970AreReadToo) {
    EXPECT_EQ(PalmTimeFromUnix(0), PalmEpochOffset);
    EXPECT_EQ(UnixTimeFromPalm(PalmTimeFromUnix(1700000000)), 1700000000);
    // The top bit clear: seconds since 1970 as another platform wrote them.
    EXPECT_EQ(UnixTimeFromPalm(1000000000u), 1000000000);
    EXPECT_TRUE(PalmTimeNow() & 0x80000000u);
}

}  // namespace
}  // namespace palmdb
