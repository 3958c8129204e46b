// "Shelfscope.ini" and the command line of the browser.
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "shelfscope/BrowserState.h"

using namespace shelfscope;

namespace {

// Encodes browser settings to bytes and decodes them back, then runs the same record through the
// file that restoring and saving use, and last turns command lines into the address to open. The
// tests share the process-wide state behind Browser(), which SetUp resets before each of them.
// Lengths and offsets are written as sums, so that a changed layout shows which part of the record
// moved.
struct BrowserRecord : ::testing::Test {
    core::TempProgramFolder program;
    void SetUp() override { ResetBrowser(); }
    // Restoring a record whose helpInRussian is -1 turns this process-wide setting on; left so, it
    // would reach tests that run later.
    void TearDown() override { core::Settings().RusHelp = false; }
};

// The sequences' sizes follow the record's 22 fixed bytes.
TEST_F(BrowserRecord, DefaultsAndOneEntryHaveTheirLengths) {
    EXPECT_EQ(EncodeBrowserSettings(DefaultBrowserSettings(15, 15)).size(), 78u);
    BrowserSettingsRecord r = DefaultBrowserSettings(15, 15);
    AddHistoryEntry(r.mainHistory, "abc", "http://x.org");
    r.mainHistory.titles.pop_back();  // the placeholder after the entry
    r.mainHistory.urls.pop_back();
    std::string bytes = EncodeBrowserSettings(r);
    // Each sequence has 10 bytes before its elements, and each element a 2-byte length. Titles ""
    // and "abc" take 10 + 2 + 5 = 17, the URLs 10 + 2 + 14 = 26, and an untouched sequence of two
    // empty strings 14.
    EXPECT_EQ(bytes.size(), 22u + 17 + 26 + 14 + 14);
    EXPECT_EQ(bytes.substr(22 + 10, 7), std::string("\0\0\3\0abc", 7));
}

TEST_F(BrowserRecord, TwentyFiveEntriesAreWrittenAsTwentyAndAllRoundTrip) {
    BrowserSettingsRecord r = DefaultBrowserSettings(15, 12);
    r.window = {9000, 6000, 30, 45};
    r.searchPaneWidth = 2500.5f;
    r.helpInRussian = -1;
    // New entries go in at index 1, so t24 ends up first and the twentieth is t5; t4 to t0 are the
    // ones not written.
    for (int i = 0; i < 25; ++i)
        AddHistoryEntry(r.mainHistory, "t" + std::to_string(i),
                        "http://e.org/" + std::to_string(i));
    AddHistoryEntry(r.searchHistory, "Поиск", "http://search.example.org/");
    BrowserSettingsRecord back;
    ASSERT_TRUE(DecodeBrowserSettings(EncodeBrowserSettings(r), back));
    EXPECT_EQ(back.window.width, 9000);
    EXPECT_EQ(back.window.height, 6000);
    EXPECT_EQ(back.window.left, 30);
    EXPECT_EQ(back.window.top, 45);
    EXPECT_EQ(back.searchPaneWidth, 2500.5f);
    EXPECT_EQ(back.helpInRussian, -1);
    ASSERT_EQ(back.mainHistory.HighestIndex(), 20);
    EXPECT_EQ(back.mainHistory.urls[1], "http://e.org/24");
    EXPECT_EQ(back.mainHistory.titles[20], "t5");
    EXPECT_EQ(back.searchHistory.titles[1], "Поиск");
    // A list below the limit comes back whole, its empty placeholder included.
    EXPECT_EQ(back.searchHistory.urls, r.searchHistory.urls);
}

// A count that claims more elements than the file holds, a cut file and a
// history pair of unequal lengths all leave the defaults.
TEST_F(BrowserRecord, DamagedRecordsGiveTheDefaults) {
    BrowserSettingsRecord r = DefaultBrowserSettings(15, 15);
    AddHistoryEntry(r.mainHistory, "a", "http://a.example.org");
    const std::string good = EncodeBrowserSettings(r);
    // The titles' element count is the four bytes at 22 + 2, low byte first; these values make it
    // 2147483647.
    std::string hugeCount = good;
    hugeCount[24] = '\xff';
    hugeCount[25] = '\xff';
    hugeCount[26] = '\xff';
    hugeCount[27] = '\x7f';
    std::string unequal = good;
    // The titles "", "a" and "" take 10 + 6 + 1 = 17 bytes, so the URL sequence starts at 22 + 17.
    unequal[22 + 17 + 2] = 2;  // the URL sequence's count: 2 instead of 3
    for (const std::string& bytes :
         {good.substr(0, 10), good.substr(0, good.size() - 1), hugeCount, unequal, std::string()}) {
        BrowserSettingsRecord read = DefaultBrowserSettings(15, 15);
        EXPECT_FALSE(DecodeBrowserSettings(bytes, read));
        EXPECT_EQ(read.window.width, 730 * 15);
        EXPECT_TRUE(read.mainHistory.IsEmpty());
    }
}

TEST_F(BrowserRecord, RestoreKeepsTheSearchPaneNarrowerThanTheWindow) {
    BrowserSettingsRecord r = DefaultBrowserSettings(15, 15);
    r.window.width = 600 * 15;
    r.searchPaneWidth = 700 * 15;
    r.helpInRussian = -1;
    ASSERT_TRUE(core::WriteWholeFile(Browser().RecordPath(), EncodeBrowserSettings(r)));
    RestoreBrowserSettings();
    // The stored pane of 10500 is wider than the window of 9000, and restoring brings it to 4500.
    EXPECT_EQ(Browser().settings.searchPaneWidth, 300 * 15);
    EXPECT_TRUE(core::Settings().RusHelp);
}

TEST_F(BrowserRecord, NoFileGivesTheFirstStartAndSaveWritesTheWindow) {
    // Unequal factors show which one a measure takes: the width is 730 * 15 = 10950, the height
    // 530 * 12 = 6360.
    ResetBrowser(15, 12);
    RestoreBrowserSettings();
    const BrowserSettingsRecord& s = Browser().settings;
    EXPECT_EQ(s.window.width, 730 * 15);
    EXPECT_EQ(s.window.height, 530 * 12);
    EXPECT_EQ(s.window.left, 12);
    EXPECT_EQ(s.window.top, 15);
    EXPECT_EQ(s.searchPaneWidth, 330 * 15);
    ASSERT_TRUE(SaveBrowserSettings({1500, 1200, 15, 30}));
    // Both histories are still empty, so the saved record has the length of the default one.
    EXPECT_EQ(core::ReadWholeFile(Browser().RecordPath()).size(), 78u);
    RestoreBrowserSettings();
    EXPECT_EQ(Browser().settings.window.height, 1200);
}

TEST_F(BrowserRecord, CommandLineOpensWebAndFileAddressesOnly) {
    const std::string startPage = "file://" + core::ToFsPath(Browser().StartPagePath());
    struct Case {
        std::vector<std::string> arguments;
        std::string opened;
        bool requested;
    };
    const std::vector<Case> cases = {
        {{"http://x.org/a", "b"}, "http://x.org/a b", true},
        {{"ftp://y.org/"}, "ftp://y.org/", true},
        {{"file:///tmp/p.htm"}, "file:///tmp/p.htm", true},
        {{"\"http://x.org/\""}, startPage, false},
        {{"HTTP://X.ORG/"}, startPage, false},
        {{"/tmp/p.htm"}, startPage, false},
        {{}, startPage, false},
    };
    // The browser state is not reset between cases, so the flag set by an accepted address has to
    // be cleared again by the next refused one.
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineAddress(c.arguments), c.opened);
        EXPECT_EQ(Browser().mainRequested, c.requested) << c.opened;
    }
}

}  // namespace
