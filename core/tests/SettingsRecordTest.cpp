#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsRecord.h"

using namespace core;

namespace {

// Global definitions as a program in C:\FC would have them.
GlobalDefinitions FixedGlobals() {
    GlobalDefinitions g;
    Core().ProgramFolder = "C:\\FC";
    g.ProgramDrive = "C:\\";
    g.TwipsPerPixelX = g.TwipsPerPixelY = 15;
    g.CaptionHeight = 19;
    g.DefaultWindowWidth = 755 * 15;
    g.DefaultWindowHeight = 550 * 15;
    g.OutFolderVarnel = "C:\\FC\\Kavo Varnel";
    g.OutFolderRocket = "C:\\FC\\rb";
    g.OutFolderLit = "C:\\FC\\Lit";
    g.OutFolderPalm = "C:\\FC\\Palm";
    g.OutFolderHiebook = "C:\\FC\\Hiebook";
    g.OutFolderFb2 = "C:\\FC\\fb2";
    g.OutFolderImp = "C:\\FC\\Imp";
    g.OutFolderBookImage = "C:\\FC\\BookImg";
    g.OutFolderEbm = "C:\\FC\\EBM";
    g.OutFolderPsion = "C:\\FC\\Psion";
    g.OutFolderFc = "C:\\FC\\fc";
    return g;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

SettingsRecord DefaultRecord() {
    SettingsRecord s;
    SetRecordDefaults(s, FixedGlobals());
    return s;
}

// Fills every field with a value that differs from its default and from the
// neighbouring fields, so that a field written or read in the wrong place or
// with the wrong width shows.
void FillDistinct(bool& v, int no) {
    v = no % 2 == 0;
}
void FillDistinct(int16_t& v, int no) {
    v = static_cast<int16_t>(-1000 - no);
}
void FillDistinct(int32_t& v, int no) {
    v = 70000 + no;
}
void FillDistinct(float& v, int no) {
    v = no + 0.5f;
}
void FillDistinct(double& v, int no) {
    v = no + 0.125;
}
void FillDistinct(std::string& v, int no) {
    v = "f" + std::to_string(no) + AnsiText("ж") + std::string(no % 7, 'x');
}

}  // namespace

TEST(SettingsRecord, DefaultRecordStartsWithTheFixedFieldsAndHasItsSize) {
    const std::string bytes = EncodeSettingsRecord(DefaultRecord());
    EXPECT_EQ(
        Hex(bytes.substr(0, 28)),
        "FF FF 01 00 01 00 00 00 28 00 00 00 00 00 04 00 61 75 74 6F 00 00 32 00 00 00 23 00");
    // 926 bytes of lengths, numbers and list heads, plus the default texts:
    // 821 bytes in the scalar fields and 92 in the one list row.
    EXPECT_EQ(bytes.size(), 1839u);
}

TEST(SettingsRecord, EmptyTextsAndOneRowGiveTheBareLayout) {
    SettingsRecord s;
    s.Recent.resize(1);
    EXPECT_EQ(EncodeSettingsRecord(s).size(), 926u);
}

TEST(SettingsRecord, KindsAndListsAreEncodedAsStored) {
    SettingsRecord s = DefaultRecord();
    s.KeepBookFormat = true;
    s.WordDetectTitlesByKewords = 1;
    s.ReformatHTML = false;
    EXPECT_EQ(Hex(EncodeSettingsRecord(s).substr(0, 4)), "FF FF 01 00");

    // A list of three rows: 01 00, the count, the lower bound 1, the elements.
    s.Recent.resize(3);
    s.Recent[0].ReaderLineHeight = 120;
    s.Recent[1].ReaderLineHeight = -2;
    s.Recent[2].ReaderLineHeight = 300;
    const std::string bytes = EncodeSettingsRecord(s);
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 16)),
              "01 00 03 00 00 00 01 00 00 00 78 00 FE FF 2C 01");
    // The rotation angle is one 8-byte double.
    SettingsRecord a = DefaultRecord(), b = DefaultRecord();
    b.BookImgRotateAngle = 90.0;
    const std::string ea = EncodeSettingsRecord(a), eb = EncodeSettingsRecord(b);
    ASSERT_EQ(ea.size(), eb.size());
    size_t first = 0;
    while (ea[first] == eb[first]) ++first;
    size_t last = ea.size() - 1;
    while (ea[last] == eb[last]) --last;
    double ninety = 90.0;
    EXPECT_EQ(eb.substr(last - 7, 8), std::string(reinterpret_cast<const char*>(&ninety), 8));
    EXPECT_LE(last - first, 7u);
}

TEST(SettingsRecord, EveryFieldAndEveryListRowSurvivesARoundTrip) {
    SettingsRecord s;
#define FILL(no, kind, name, def) FillDistinct(s.name, no);
    FC_SETTINGS_FIELDS(FILL)
#undef FILL
    s.Recent.resize(3);
    for (int row = 0; row < 3; ++row) {
#define FILL_ROW(no, kind, name) FillDistinct(s.Recent[row].name, no * 10 + row);
        FC_SETTINGS_LISTS(FILL_ROW)
#undef FILL_ROW
    }
    SettingsRecord back;
    ASSERT_TRUE(DecodeSettingsRecord(EncodeSettingsRecord(s), back));
#define CHECK(no, kind, name, def) EXPECT_EQ(back.name, s.name) << "field " << no << " " #name;
    FC_SETTINGS_FIELDS(CHECK)
#undef CHECK
    ASSERT_EQ(back.Recent.size(), 3u);
    for (int row = 0; row < 3; ++row) {
#define CHECK_LIST(no, kind, name) \
    EXPECT_EQ(back.Recent[row].name, s.Recent[row].name) << "list " << no << " " #name;
        FC_SETTINGS_LISTS(CHECK_LIST)
#undef CHECK_LIST
    }
}

TEST(SettingsRecord, EveryTruncationIsRejectedAndLeavesTheTargetAlone) {
    const std::string bytes = EncodeSettingsRecord(DefaultRecord());
    for (size_t n = 0; n < bytes.size(); ++n) {
        SettingsRecord target;
        target.LastFormatType = "untouched";
        ASSERT_FALSE(DecodeSettingsRecord(bytes.substr(0, n), target)) << n;
        ASSERT_EQ(target.LastFormatType, "untouched");
    }
    // Bytes after the record do not matter.
    SettingsRecord back;
    EXPECT_TRUE(DecodeSettingsRecord(bytes + "tail", back));
    EXPECT_EQ(back.IliadShowPreview, 1);
}

TEST(SettingsRecord, MalformedListsAreRejected) {
    const SettingsRecord base = DefaultRecord();
    const std::string good = EncodeSettingsRecord(base);
    // The head of the first list: where the scalars end.
    SettingsRecord noLists = base;
    noLists.Recent.clear();
    const std::string scalars = EncodeSettingsRecord(noLists);
    const size_t head = scalars.size() - 23 * 10;
    ASSERT_EQ(Hex(good.substr(head, 10)), "01 00 01 00 00 00 01 00 00 00");

    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;
    } cases[] = {
        {"two dimensions", head, std::string("\x02\x00", 2)},
        {"lower bound 0", head + 6, std::string("\x00\x00\x00\x00", 4)},
        {"no rows", head + 2, std::string("\x00\x00\x00\x00", 4)},
        {"count beyond the file", head + 2, std::string("\xFF\xFF\xFF\x7F", 4)},
        {"negative count", head + 2, std::string("\xFF\xFF\xFF\xFF", 4)},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        bad.replace(c.offset, c.bytes.size(), c.bytes);
        SettingsRecord out;
        EXPECT_FALSE(DecodeSettingsRecord(bad, out)) << c.what;
    }

    // The captions give the rows: a column without all of them is damage, a
    // longer one is cut.
    // The last column is the line heights (16-bit): its count sits 14 bytes
    // before the end of a record with one row.
    SettingsRecord twoRows = base;
    twoRows.Recent.resize(2);
    std::string shortColumn = EncodeSettingsRecord(twoRows);
    shortColumn.resize(shortColumn.size() - 2);
    shortColumn.replace(shortColumn.size() - 10, 4, std::string("\x01\x00\x00\x00", 4));
    SettingsRecord out;
    EXPECT_FALSE(DecodeSettingsRecord(shortColumn, out));
    std::string longColumn = good;
    longColumn.replace(longColumn.size() - 10, 4, std::string("\x02\x00\x00\x00", 4));
    longColumn += std::string("\x05\x00", 2);
    ASSERT_TRUE(DecodeSettingsRecord(longColumn, out));
    ASSERT_EQ(out.Recent.size(), 1u);
    EXPECT_EQ(out.Recent[0].ReaderLineHeight, 120);
}

TEST(SettingsRecord, DefaultsFollowTheGlobalDefinitions) {
    const SettingsRecord s = DefaultRecord();
    EXPECT_EQ(s.MainWidth, 11325.0f);
    EXPECT_EQ(s.MainHeight, 8250.0f);
    EXPECT_EQ(s.OpenFolder, "C:\\");
    EXPECT_EQ(s.CitesSaveFolder, "C:\\FC\\Citations\\");
    EXPECT_EQ(s.OrganizerLibraryPath, "C:\\\\Foliocrafter Library");
    EXPECT_EQ(s.LrfOutputFolder, "C:\\FC\\Kavo Varnel");
    EXPECT_EQ(s.FloatToolbarLeft, 10.0f + 8 * 15);
    EXPECT_EQ(s.FloatToolbarTop, 10.0f + (19 + 36) * 15);
    EXPECT_EQ(s.CorrectorToolbarLeft, 10.0f + 11325);
    EXPECT_EQ(s.CorrectorToolbarTop, 10.0f);
    EXPECT_EQ(s.GoodParEnds, ".?!;:chr(133)");
    ASSERT_EQ(s.Recent.size(), 1u);
    EXPECT_EQ(s.Recent[0], DefaultRecentBook());
    EXPECT_EQ(s.Recent[0].BookName, "Empty");
    EXPECT_EQ(s.Recent[0].ReaderBackColor, "#F0F8FF");
    EXPECT_EQ(s.Recent[0].ReaderLineHeight, 120);

    // The spare numbers have no default: they keep what they hold.
    SettingsRecord kept;
    kept.SpareInt1 = 7;
    SetRecordDefaults(kept, FixedGlobals());
    EXPECT_EQ(kept.SpareInt1, 7);
}

// A settings file stored by an earlier build, with three books whose every
// field differs (and an unreadable reading position in the second): read and
// written again, it keeps every byte, and each column lands in its field.
// A program without a drive letter (a path from the file-system root) keeps
// the organizer's library in the user's own folder, not at the root.
TEST(SettingsRecord, LibraryWithoutADriveLiesInTheUsersFolder) {
    GlobalDefinitions g = FixedGlobals();
    g.ProgramDrive.clear();
    SettingsRecord s;
    SetRecordDefaults(s, g);
    const std::string home = FromFsPath(std::getenv("HOME"));
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(s.OrganizerLibraryPath, home + "\\Foliocrafter Library");
}

TEST(SettingsRecord, StoredFileKeepsItsBytes) {
    std::ifstream in(FC_TEST_DATA "/settings-three-books.ini", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string stored = bytes.str();
    ASSERT_EQ(stored.size(), 2291u);
    SettingsRecord s;
    ASSERT_TRUE(DecodeSettingsRecord(stored, s));
    EXPECT_EQ(EncodeSettingsRecord(s), stored);
    ASSERT_EQ(s.Recent.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        RecentBook expected;
#define FILL_ROW(no, kind, name) FillDistinct(expected.name, no * 10 + row);
        FC_SETTINGS_LISTS(FILL_ROW)
#undef FILL_ROW
        if (row == 1) {
            EXPECT_TRUE(std::isnan(s.Recent[row].PositionShare));
            expected.PositionShare = s.Recent[row].PositionShare = 0;
        }
        EXPECT_EQ(s.Recent[row], expected) << "row " << row;
    }
    EXPECT_EQ(s.Recent[2].ReaderLineHeight, -1000 - 3092);
}
