/*
 * Runs the archive code on real files: each test of the fixture builds its archives in a scratch
 * folder, unpacks them into "out" below it, and compares the files on disk with the answers and
 * the left-out list. The zip tests cover names, caps, passwords and the one-file archive, the rar
 * tests the answer codes and caps. Encrypted archives come from two makers, a zip tool and
 * libarchive's own writer, and passwords are answered from a script that also records the
 * questions. Several tests unpack more than once and empty "out" in between, since leftovers would
 * distort the checks for existing files.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/archive/ArchiveNames.h"
#include "platform/archive/RarArchive.h"
#include "platform/archive/ZipArchive.h"
#include "platform/archive/tests/RarBuilder.h"
#include "platform/archive/tests/ZipBuilder.h"

namespace archives {
namespace {

namespace fs = std::filesystem;
using testing::RarBuilder;
using testing::WriteZip;
using testing::ZipWithTheTool;

// A missing file reads as an empty string, so a match with non-empty text also proves that the
// file is there.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name keeps the tests of this fixture out of each other's folders.
        root = fs::temp_directory_path() /
               ("fc-archive-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off never reached TearDown and may have left files here.
        fs::remove_all(root);
        fs::create_directories(root / "out");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string P(const std::string& name) const { return (root / name).string(); }
    fs::path root;
};

// Backslashes become slashes before the name is split, which is why "a\..\x" is refused as well.
// "./a//b" loses its "." and its empty part and gives "a/b". "..x" passes because only a part that
// is exactly ".." is refused.
TEST(SafeEntryPath, KeepsNamesInsideTheFolder) {
    const struct {
        const char* name;
        bool ok;
        const char* relative;
    } cases[] = {
        {"book.fb2", true, "book.fb2"},
        {"dir/book.fb2", true, "dir/book.fb2"},
        {"dir\\book.fb2", true, "dir/book.fb2"},
        {"./a//b", true, "a/b"},
        {"../x", false, ""},
        {"a/../../x", false, ""},
        {"a\\..\\x", false, ""},
        {"/etc/x", false, ""},
        {"C:x", false, ""},
        {"", false, ""},
        {"..", false, ""},
        {"..x/y", true, "..x/y"},
    };
    for (const auto& c : cases) {
        std::string rel;
        EXPECT_EQ(SafeEntryPath(c.name, rel), c.ok) << c.name;
        // After a refusal the output may hold the parts taken before the bad one, such as "a" for
        // "a/../../x", so it is compared only on success.
        if (c.ok) {
            EXPECT_EQ(rel, c.relative) << c.name;
        }
    }
}

TEST_F(ArchiveTest, ZipUnpacksFoldersAndSkipsHostileNames) {
    ASSERT_TRUE(WriteZip(
        P("a.zip"),
        {{"dir/b.fb2", "book"}, {"../x", "evil"}, {"/abs", "evil"}, {"top.txt", "text", true}}));
    fs::create_directories(root / "out");
    // The old content is longer than the new, so a file that was overwritten but not truncated
    // would show a leftover tail.
    std::ofstream(root / "out" / "top.txt") << "old content that is longer";
    LeftOutEntries leftOut;
    ZipUnpackRequest r{P("a.zip"), P("out"), 1 << 20, nullptr, 0, &leftOut};
    // Left-out entries do not make the unpacking fail: the answer is still Done, and top.txt,
    // which comes after both bad names, arrives.
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(leftOut[0].Name, "../x");
    EXPECT_EQ(leftOut[0].Reason, LeftOutUnsafeName);
    EXPECT_EQ(leftOut[1].Name, "/abs");
    EXPECT_EQ(ReadFile(root / "out" / "dir" / "b.fb2"), "book");
    EXPECT_EQ(ReadFile(root / "out" / "top.txt"), "text");
    // This is where "../x" would land when joined to "out".
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists("/abs"));
}

// Older archivers write the names in the system's code page 866 and do not
// flag them as UTF-8; a name that reads as UTF-8 is taken as it is.
TEST_F(ArchiveTest, ZipNamesWithoutTheUtf8FlagReadAsCodePage866WhenTheyAreNoUtf8) {
    const std::string cp866 =
        "\x8A\xA0\xAF\xA8\xE2\xA0\xAD\xE1\xAA\xA0\xEF \xA4\xAE\xE7\xAA\xA0.txt";
    // The first name begins with 0x8A, which cannot start a UTF-8 sequence, so it goes through the
    // code page. The second is valid UTF-8 and is kept as it is.
    ASSERT_TRUE(WriteZip(
        P("names.zip"),
        {{cp866, "book one"}, {"\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA.txt", "book two"}}));
    LeftOutEntries leftOut;
    ZipUnpackRequest r{P("names.zip"), P("out"), 1 << 20, nullptr, 0, &leftOut};
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
    EXPECT_TRUE(leftOut.empty());
    EXPECT_EQ(ReadFile(root / "out" / "Капитанская дочка.txt"), "book one");
    EXPECT_EQ(ReadFile(root / "out" / "Игрок.txt"), "book two");
}

TEST_F(ArchiveTest, ZipStopsPastTheSizeCap) {
    ASSERT_TRUE(WriteZip(P("big.zip"),
                         {{"a.txt", std::string(3000, 'a')}, {"b.txt", std::string(3000, 'b')}}));
    // a.txt brings the running total to 3000 and stays. b.txt takes it past 5000, so its file is
    // removed and the run stops.
    ZipUnpackRequest r{P("big.zip"), P("out"), 5000, nullptr};
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::SizeCapPassed);
    EXPECT_TRUE(fs::exists(root / "out" / "a.txt"));
    EXPECT_FALSE(fs::exists(root / "out" / "b.txt"));
    // A total equal to the cap still passes: 3000 + 3000 is not more than 6000. Each call of
    // UnpackZip counts from 0 again.
    r.SizeCap = 6000;
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
    EXPECT_EQ(UnpackZip({P("missing.zip"), P("out"), 6000, nullptr}), ZipUnpackResult::Unreadable);
}

// One entry over the book limit stops the unpacking at the limit; its
// partial file is removed and it is told as left out.
TEST_F(ArchiveTest, ZipStopsAtAnEntryOverTheBookLimit) {
    ASSERT_TRUE(WriteZip(
        P("bomb.zip"),
        {{"a.txt", "small"}, {"zeros.fb2", std::string(1 << 20, '\0')}, {"c.txt", "after"}}));
    LeftOutEntries leftOut;
    // The total cap is far out of reach here, so only the entry cap of 200000 can stop the run.
    // With full reads of 65536 bytes, three make 196608 and pass, and the fourth makes 262144 and
    // does not.
    ZipUnpackRequest r{P("bomb.zip"), P("out"), uint64_t{1} << 30, nullptr, 200000, &leftOut};
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::EntryCapPassed);
    EXPECT_EQ(ReadFile(root / "out" / "a.txt"), "small");
    EXPECT_FALSE(fs::exists(root / "out" / "zeros.fb2"));
    EXPECT_FALSE(fs::exists(root / "out" / "c.txt"));
    // The entry is told before the loop breaks off. c.txt is not in the list because the loop
    // never gets to it.
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].Name, "zeros.fb2");
    EXPECT_EQ(leftOut[0].Reason, LeftOutTooLarge);
}

TEST_F(ArchiveTest, RarStopsAtAnEntryOrATotalOverItsCap) {
    RarBuilder::Write(P("big.rar"),
                      {{"a.fb2", std::string(3000, 'a')}, {"b.fb2", std::string(3000, 'b')}});
    struct Case {
        uint64_t entryCap, totalCap;
        int second;
    };
    // With 4000 both entries fit. With 2000 each one fails by itself, which also shows that the
    // next header can be read after a capped entry. With a total of 5000 the first entry leaves
    // 3000 on the count and the second exceeds the cap.
    for (const Case& c : {Case{4000, 0, RarOk}, Case{2000, 0, RarEntryCapPassed},
                          Case{0, 5000, RarSizeCapPassed}}) {
        // A b.fb2 left by the case before would spoil the check at the end. ProcessFile creates
        // the folder again for its destination.
        fs::remove_all(root / "out");
        RarReader rar;
        ASSERT_EQ(rar.Open(P("big.rar")), RarOk);
        // The caps come before the first ProcessFile, which checks them after every block.
        rar.SetSizeCaps(c.entryCap, c.totalCap);
        std::string name;
        ASSERT_EQ(rar.ReadHeader(name), RarOk);
        const int first = rar.ProcessFile(P("out/a.fb2"));
        ASSERT_EQ(rar.ReadHeader(name), RarOk);
        const int second = rar.ProcessFile(P("out/b.fb2"));
        EXPECT_EQ(second, c.second) << c.entryCap << " " << c.totalCap;
        EXPECT_EQ(first, c.entryCap == 2000 ? RarEntryCapPassed : RarOk);
        EXPECT_EQ(fs::exists(root / "out" / "b.fb2"), c.second == RarOk);
    }
}

// Gives the scripted answers in order and empty ones after them. Asked goes on counting past the
// end of the script, so a question too many is seen there, and ToldWrong keeps the flag of each
// question.
class ScriptedPasswords : public IPasswordSource {
  public:
    std::vector<std::string> Answers;
    int Asked = 0;
    std::vector<bool> ToldWrong;
    std::string AskPassword(bool lastWasWrong) override {
        ToldWrong.push_back(lastWasWrong);
        return Asked < static_cast<int>(Answers.size()) ? Answers[static_cast<size_t>(Asked++)]
                                                        : (++Asked, "");
    }
};

// An archive of two entries encrypted with "pw", made by libarchive's writer
// with the given kind of encryption (the writer takes it for all entries).
bool WriteEncryptedZip(const std::string& path, const char* encryption) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Each step runs only if those before it worked, and ok carries a failure to the end. A kind
    // of encryption that the library cannot write therefore stops the test at its ASSERT.
    bool ok = archive_write_set_options(a, (std::string("zip:encryption=") + encryption).c_str()) ==
                  ARCHIVE_OK &&
              archive_write_set_passphrase(a, "pw") == ARCHIVE_OK &&
              archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
    for (const std::string text : {"secret a", "secret b"}) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, text == "secret a" ? "a.txt" : "b.txt");
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(text.size()));
        ok =
            ok && archive_write_header(a, entry) == ARCHIVE_OK &&
            archive_write_data(a, text.data(), text.size()) == static_cast<la_ssize_t>(text.size());
        archive_entry_free(entry);
    }
    // The close stands before "&& ok" so that it runs even after a failure; it also writes the end
    // of the archive, so its own result counts.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Encrypted entries open with their password, traditional and AES alike; a
// wrong password is told when the question comes again; an empty answer ends
// the questions for the whole archive; plain entries always arrive.
TEST_F(ArchiveTest, ZipEncryptedEntriesOpenWithTheirPassword) {
    // "zip -e" asks for the password; -P takes it.
    ASSERT_TRUE(ZipWithTheTool(P("tool.zip"), {{"a.txt", "secret a", false, "pw"},
                                               {"plain.txt", "plain"},
                                               {"b.txt", "secret b", false, "pw"}}));
    ASSERT_TRUE(WriteEncryptedZip(P("aes.zip"), "aes256"));
    ASSERT_TRUE(WriteEncryptedZip(P("aes128.zip"), "aes128"));
    ASSERT_TRUE(WriteEncryptedZip(P("zipcrypt.zip"), "zipcrypt"));
    const struct {
        const char* zip;
        bool plain;  // holds a plain entry between the two
    } archives[] = {
        {"tool.zip", true}, {"aes.zip", false}, {"aes128.zip", false}, {"zipcrypt.zip", false}};
    // In tool.zip the plain entry puts b.txt at index 2. The encrypted reading finds an entry by
    // its place and name, so this archive shows that plain entries are counted too.
    for (const auto& [zip, plain] : archives) {
        SCOPED_TRACE(zip);
        fs::remove_all(root / "out");
        ScriptedPasswords asker;
        // a.txt takes both answers: "wrong" fails and leads to the second question, "pw" opens it.
        // b.txt is then tried with the kept "pw" and asks nothing.
        asker.Answers = {"wrong", "pw"};
        LeftOutEntries leftOut;
        ZipUnpackRequest r{P(zip), P("out"), 1 << 20, &asker, 0, &leftOut};
        EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
        EXPECT_EQ(ReadFile(root / "out" / "a.txt"), "secret a");
        EXPECT_EQ(fs::exists(root / "out" / "plain.txt"), plain);
        EXPECT_EQ(ReadFile(root / "out" / "b.txt"), "secret b");
        // Asked once, and once more after the wrong one; the right one is kept.
        EXPECT_EQ(asker.ToldWrong, (std::vector<bool>{false, true}));
        EXPECT_TRUE(leftOut.empty());

        fs::remove_all(root / "out");
        ScriptedPasswords declining;
        // a.txt asks twice, and the empty second answer stops the questions for the rest of the
        // run. b.txt is therefore given up without a third one, which leaves Asked at 2.
        declining.Answers = {"wrong", ""};
        r.Passwords = &declining;
        EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
        EXPECT_EQ(declining.Asked, 2);
        EXPECT_FALSE(fs::exists(root / "out" / "a.txt"));
        EXPECT_FALSE(fs::exists(root / "out" / "b.txt"));
        EXPECT_EQ(fs::exists(root / "out" / "plain.txt"), plain);
        // The user declined: nothing to tell. Without anyone to ask, both are told.
        EXPECT_TRUE(leftOut.empty());
        // The list was empty after both earlier runs, so the two entries counted below come from
        // this run alone.
        r.Passwords = nullptr;
        EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
        ASSERT_EQ(leftOut.size(), 2u);
        EXPECT_EQ(leftOut[1].Name, "b.txt");
        EXPECT_EQ(leftOut[1].Reason, LeftOutNoPassword);
    }
}

TEST_F(ArchiveTest, ZipOneFileReplacesTheArchive) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is packed.
    std::ofstream(root / "one.fb2") << "first";
    ASSERT_TRUE(ZipOneFile(P("one.fb2"), P("one.zip")));
    std::ofstream(root / "one.fb2") << "second, longer";
    ASSERT_TRUE(ZipOneFile(P("one.fb2"), P("one.zip")));
    ZipUnpackRequest r{P("one.zip"), P("out"), 1 << 20, nullptr};
    EXPECT_EQ(UnpackZip(r), ZipUnpackResult::Done);
    EXPECT_EQ(ReadFile(root / "out" / "one.fb2"), "second, longer");
    // A single file shows that the second call replaced the archive instead of adding to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()), 1);
    // The old archive is removed before the source is opened, so a failed call leaves no zip file,
    // not even the earlier one.
    EXPECT_FALSE(ZipOneFile(P("missing.fb2"), P("one.zip")));
    EXPECT_FALSE(fs::exists(root / "one.zip"));
}

// The entry carries the file's own time, not the zero date of the format.
TEST_F(ArchiveTest, ZipOneFileDatesTheEntryByTheFile) {
    std::ofstream(root / "dated.fb2") << "text";
    std::tm when{};
    // std::tm counts years from 1900 while the zip date holds the full year, so 124 here is
    // expected back as 2024. Months count from 0 on both sides: 4 is May.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 17;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 20;
    // With -1 mktime works out by itself whether daylight saving time applies. The stamp is meant
    // as local time because EntryDate turns it back into local time.
    when.tm_isdst = -1;
    const auto stamp = std::chrono::system_clock::from_time_t(std::mktime(&when));
    fs::last_write_time(root / "dated.fb2", std::chrono::file_clock::from_sys(stamp));
    ASSERT_TRUE(ZipOneFile(P("dated.fb2"), P("dated.zip")));
    unzFile zip = unzOpen64(P("dated.zip").c_str());
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    unz_file_info64 info{};
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    // info is filled in by value and stays readable after the archive is closed.
    unzClose(zip);
    EXPECT_EQ(info.tmu_date.tm_year, 2024u);
    EXPECT_EQ(info.tmu_date.tm_mon, 4u);
    EXPECT_EQ(info.tmu_date.tm_mday, 17u);
    EXPECT_EQ(info.tmu_date.tm_hour, 13u);
    EXPECT_EQ(info.tmu_date.tm_min, 45u);
    // The format keeps seconds in steps of two.
    EXPECT_EQ(info.tmu_date.tm_sec, 20u);
}

TEST_F(ArchiveTest, RarCallsAnswerTheLibraryCodes) {
    RarBuilder::Write(
        P("a.rar"),
        {{"dir/a.fb2", "book a"}, {"dir/b.fb2", "book b", false, true}, {"c.fb2", "book c", true}});
    RarReader rar;
    ASSERT_EQ(rar.Open(P("a.rar")), RarOk);
    std::string name;
    ASSERT_EQ(rar.ReadHeader(name), RarOk);
    EXPECT_EQ(name, "dir/a.fb2");
    EXPECT_EQ(rar.ProcessFile(P("out/dir/a.fb2")), RarOk);
    EXPECT_EQ(ReadFile(root / "out" / "dir" / "a.fb2"), "book a");
    ASSERT_EQ(rar.ReadHeader(name), RarOk);
    // Bad data in one entry does not end the reading: the next header still arrives.
    EXPECT_EQ(rar.ProcessFile(P("out/dir/b.fb2")), RarBadData);
    ASSERT_EQ(rar.ReadHeader(name), RarOk);
    EXPECT_EQ(rar.ProcessFile(P("out/c.fb2")), RarMissingPassword);
    // The encrypted entry is refused before any output file is opened.
    EXPECT_FALSE(fs::exists(root / "out" / "c.fb2"));
    EXPECT_EQ(rar.ReadHeader(name), RarEndArchive);
    rar.Close();

    std::ofstream(root / "not.rar") << "PK not a rar at all";
    // A file that exists but starts with other bytes is a bad archive; one that cannot be opened
    // is an open error.
    EXPECT_EQ(rar.Open(P("not.rar")), RarBadArchive);
    EXPECT_EQ(rar.Open(P("missing.rar")), RarOpenError);
}

TEST_F(ArchiveTest, RarBrokenHeaderEndsWithBadData) {
    std::string bytes = RarBuilder::Build({{"a.fb2", "book a"}, {"b.fb2", "book b"}});
    // Damage the second file header (after the first one's data).
    const size_t second = bytes.find("book a") + 6;
    // An XOR with a value other than zero changes the byte whatever it held before.
    bytes[second + 8] ^= 0x55;
    std::ofstream(root / "h.rar", std::ios::binary) << bytes;
    RarReader rar;
    // Opening still succeeds, since the walk for the checksums does not verify the headers. The
    // damage comes out when the second header is read.
    ASSERT_EQ(rar.Open(P("h.rar")), RarOk);
    std::string name;
    ASSERT_EQ(rar.ReadHeader(name), RarOk);
    // An empty destination tests the entry without writing; the first one lies before the damage
    // and passes.
    EXPECT_EQ(rar.ProcessFile(""), RarOk);
    EXPECT_EQ(rar.ReadHeader(name), RarBadData);
}

}  // namespace
}  // namespace archives
