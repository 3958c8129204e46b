// "Fetchmoor.ini": the record's bytes, the sealed password, and what a load
// does to the partial files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/tests/ConnectionKit.h"

using namespace shelfscope;
using namespace shelftest;
namespace fs = std::filesystem;

namespace {

// Low byte first: 300 is 2C 01, and -1 is FF FF.
std::string I16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Copies the machine's own byte order, which on a little-endian machine puts the low byte first as
// I16 does.
std::string I32(int32_t v) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &v, 4);
    return out;
}
// A 16-bit byte count, then the bytes without a terminator: "80" is 02 00 38 30.
std::string Text(const std::string& s) {
    return I16(static_cast<int>(s.size())) + s;
}
// The ten bytes in front of a stored array: a 16-bit 1, the number of elements and a 32-bit 0.
std::string Dims(int32_t count) {
    return I16(1) + I32(count) + I32(0);
}
// A 16-bit 7 and then the eight bytes of the double. A missing date is written as I16(0) alone,
// two bytes instead of ten.
std::string Date(double days) {
    std::string out(8, '\0');
    std::memcpy(out.data(), &days, 8);
    return I16(7) + out;
}

struct SettingsFixture : ::testing::Test {
    ScratchFolder program;
    void SetUp() override {
        // Points the settings path into the scratch folder, so the tests leave the user's own
        // settings alone.
        setenv("XDG_CONFIG_HOME", program.File("config").c_str(), 1);
        InitFetchmoor(program.path.string());
        fs::create_directories(Fetchmoor().PartialFolder());
    }
    // The record up to the job count, with the values a freshly initialised model holds. The tests
    // add the count and the arrays themselves, whole or cut short.
    std::string Head(const std::string& password) {
        return Text(program.path.string() + "/Downloads") + I32(0) + Text("192.168.0.1") +
               Text("80") + Text("guest") + Text(password) + I16(0);
    }
    DownloadJob MakeJob(const std::string& name, int32_t bytes, std::optional<double> time) {
        DownloadJob j;
        j.fileName = name;
        j.fileSize = "300";
        j.fileLocation = "http://h/" + name;
        j.savedAs = "/d/" + name;
        j.tmpFile = "/p/" + name;
        j.status = "failed: user abort";
        j.bytesReceived = bytes;
        j.startTime = time;
        return j;
    }
};

using SettingsFile = SettingsFixture;

TEST_F(SettingsFile, RecordBytes) {
    FetchmoorModel& m = Fetchmoor();
    // Without jobs the count of 0 is followed by sixteen zero bytes instead of the arrays.
    EXPECT_EQ(EncodeSettingsRecord(m, "PW"), Head("PW") + I32(0) + std::string(16, '\0'));

    // The list starts with two entries that are not jobs, so the first job gets index 2. That is
    // why the expected arrays begin with two empty elements while the job count is 1.
    m.jobs.push_back(MakeJob("a.zip", 120, 0.5));
    m.jobCount = 1;
    std::string texts;
    auto array = [](const std::vector<std::string>& items) {
        std::string out = Dims(static_cast<int32_t>(items.size()));
        for (const std::string& s : items) out += Text(s);
        return out;
    };
    // The jobs are stored by field, not by job: one array with the names, one with the sizes and
    // so on, with the byte counts and dates last.
    std::string one = Head("PW") + I32(1) + array({"", "", "a.zip"}) + array({"", "", "300"}) +
                      array({"", "", "http://h/a.zip"}) + array({"", "", "/d/a.zip"}) +
                      array({"", "", "/p/a.zip"}) + array({"", "", "failed: user abort"}) +
                      Dims(3) + I32(0) + I32(0) + I32(120) + Dims(3) + I16(0) + I16(0) + Date(0.5);
    EXPECT_EQ(EncodeSettingsRecord(m, "PW"), one);

    m.jobs.push_back(MakeJob("b", 0, std::nullopt));
    m.jobCount = 2;
    std::string two =
        Head("PW") + I32(2) + array({"", "", "a.zip", "b"}) + array({"", "", "300", "300"}) +
        array({"", "", "http://h/a.zip", "http://h/b"}) + array({"", "", "/d/a.zip", "/d/b"}) +
        array({"", "", "/p/a.zip", "/p/b"}) +
        array({"", "", "failed: user abort", "failed: user abort"}) + Dims(4) + I32(0) + I32(0) +
        I32(120) + I32(0) + Dims(4) + I16(0) + I16(0) + Date(0.5) + I16(0);
    EXPECT_EQ(EncodeSettingsRecord(m, "PW"), two);

    FetchmoorModel back;
    ASSERT_TRUE(DecodeSettingsRecord(two, back));
    // Two leading entries and two jobs give indexes 0 to 3.
    ASSERT_EQ(back.HighestIndex(), 3);
    EXPECT_EQ(back.jobCount, 2);
    EXPECT_EQ(back.jobs[2].fileName, "a.zip");
    EXPECT_EQ(back.jobs[2].bytesReceived, 120);
    EXPECT_EQ(back.jobs[2].startTime, 0.5);
    EXPECT_EQ(back.jobs[3].fileLocation, "http://h/b");
    EXPECT_FALSE(back.jobs[3].startTime.has_value());
    EXPECT_EQ(back.settings.proxyPassword, "PW");
}

TEST_F(SettingsFile, PasswordIsSealedAndPlainOnesStillLoad) {
    Fetchmoor().settings.proxyPassword = "s3cret pass";
    ASSERT_TRUE(SaveDownloaderSettings());
    std::string stored = ReadFile(SettingsFilePath());
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_NE(stored.find("sealed:"), std::string::npos);
    auto keyMode = fs::status(program.File("config/Fetchmoor/seal.key")).permissions();
    EXPECT_EQ(keyMode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Cleared first, so the password found afterwards must have come from the file.
    Fetchmoor().settings.proxyPassword.clear();
    RestoreDownloaderSettings();
    EXPECT_EQ(Fetchmoor().settings.proxyPassword, "s3cret pass");

    WriteFile(SettingsFilePath(), Head("plain") + I32(0) + std::string(16, '\0'));
    RestoreDownloaderSettings();
    EXPECT_EQ(Fetchmoor().settings.proxyPassword, "plain");
    // Text after the prefix that cannot be unsealed is handed back unchanged, prefix included.
    EXPECT_EQ(UnsealPassword("sealed:zz"), "sealed:zz");
}

// A record that reads to its end and lists no job means that no partial file is wanted any more. A
// missing or damaged record says nothing about the jobs, so the partial files must stay.
TEST_F(SettingsFile, OnlyAWholeRecordWithoutJobsWipesThePartialFiles) {
    struct Case {
        const char* name;
        std::function<std::string(SettingsFixture&)> file;  // nullptr: no file
        bool wiped;
    };
    std::vector<Case> cases = {
        {"whole record, no job",
         [](SettingsFixture& f) { return f.Head("p") + I32(0) + std::string(16, '\0'); }, true},
        {"missing file", nullptr, false},
        {"cut inside the job count", [](SettingsFixture& f) { return f.Head("p") + "\1"; }, false},
        {"cut inside the arrays",
         [](SettingsFixture& f) { return f.Head("p") + I32(0) + std::string(5, '\0'); }, false},
        {"huge job count",
         [](SettingsFixture& f) { return f.Head("p") + I32(32766) + std::string(64, '\0'); },
         false},
        {"negative job count", [](SettingsFixture& f) { return f.Head("p") + I32(-1); }, false},
        {"huge array", [](SettingsFixture& f) { return f.Head("p") + I32(1) + Dims(0x7FFFFFFF); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the row before, so that a row without a file function really finds
        // none.
        fs::remove(SettingsFilePath());
        if (c.file) WriteFile(SettingsFilePath(), c.file(*this));
        std::string part = Fetchmoor().PartialFolder() + "/tale.zip";
        WriteFile(part, "partial");
        RestoreDownloaderSettings();
        EXPECT_EQ(!fs::exists(part), c.wiped);
        EXPECT_TRUE(Fetchmoor().loaded);
        // The counts of 32766 and 0x7FFFFFFF must not make the list grow: it has at most its two
        // leading entries and one job.
        EXPECT_LE(Fetchmoor().jobs.size(), 3u);
    }
}

TEST_F(SettingsFile, LoadedJobsKeepStatusAndBytesAndHoldNoSlot) {
    FetchmoorModel& m = Fetchmoor();
    m.jobs.push_back(MakeJob("a.zip", 120, 0.25));
    // The slot belongs to the running program and is not in the record, so the 4 comes back as -1.
    m.jobs[2].connectionSlot = 4;
    m.jobCount = 1;
    ASSERT_TRUE(SaveDownloaderSettings());
    WriteFile(m.PartialFolder() + "/a.zip", "part");
    RestoreDownloaderSettings();
    ASSERT_EQ(Fetchmoor().HighestIndex(), 2);
    EXPECT_EQ(Fetchmoor().jobs[2].status, "failed: user abort");
    EXPECT_EQ(Fetchmoor().jobs[2].bytesReceived, 120);
    EXPECT_EQ(Fetchmoor().jobs[2].connectionSlot, -1);
    EXPECT_TRUE(fs::exists(Fetchmoor().PartialFolder() + "/a.zip"));
}

}  // namespace
