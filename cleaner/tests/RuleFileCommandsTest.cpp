/*
 * Checks the commands on rule files: naming, deleting, closing and importing the old format. The
 * commands reach their window through an interface, and the fake behind it records what they ask
 * for. Waiting is simulated: the fake moves a test clock at every poll, so a wait of many seconds
 * ends at once. Files are real, but live in a temporary program folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/RuleFile.h"
#include "cleaner/RuleFileCommands.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/EventLoop.h"

namespace cleaner {
namespace {

// The window as the commands see it; its pages load after `loadMs` of the
// test's clock.
class FakeCleanerWindow : public ICleanerWindow {
  public:
    // Points at the fixture's time and must be set before the pages are shown or polled, as both
    // read through it.
    uint32_t* clock = nullptr;
    uint32_t loadMs = 0;
    uint32_t askedAt = 0;
    // Starts at a value the import does not set, so a scope of 4 can only come from SetScope.
    int16_t scope = -1;
    std::string caption, message;
    int newTables = 0, writes = 0;
    void SetScope(int16_t s) override { scope = s; }
    void SetCaption(const std::string& c) override { caption = c; }
    void NewCleanUpFile() override {
        ++newTables;
        // The shown file changes here, as a command that goes on to read the setting would expect.
        core::Settings().CleanerRuleFile = core::JoinPath(core::Globals().CleanerFolder, "New.bcf");
    }
    // The loading time counts from this call.
    void ShowDefaultCommentAndTable() override { askedAt = *clock; }
    bool PagesReady() override {
        *clock += 100;
        // Each poll costs 100 ms of test time, so with loadMs at 9000 the 90th poll is the first
        // to say yes. The unsigned difference stays right even if the clock wraps.
        return *clock - askedAt >= loadMs;
    }
    bool WriteCleanUpFile() override {
        ++writes;
        return true;
    }
    void ShowMessage(const std::string& text) override { message = text; }
};

class RuleFileCommandsTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    std::string folder;
    uint32_t now = 5000;
    FakeCleanerWindow window;
    void SetUp() override {
        core::ResetSettings();
        ResetRuleSet();
        folder = prog / "BookCleaner";
        core::MakeDir(folder);
        core::Globals().CleanerFolder = folder;
        window.clock = &now;
        winapi::SetMillisecondClock([this] { return now; });
        // Polling does not sleep; only PagesReady moves the time on.
        winapi::SetPollPause([] {});
    }
    void TearDown() override {
        winapi::SetMillisecondClock({});
        winapi::SetPollPause({});
        core::ResetGlobals();
        core::ResetSettings();
        ResetRuleSet();
    }
    // The default content is no valid rule file; it serves tests that need only the file to exist.
    std::string Put(const std::string& name, const std::string& bytes = "x") {
        const std::string path = core::JoinPath(folder, name);
        core::WriteWholeFile(path, bytes);
        return path;
    }
};

TEST_F(RuleFileCommandsTest, SaveAsPathTakesTheRuleExtension) {
    EXPECT_EQ(SaveAsPath(core::JoinPath(folder, "rules")), core::JoinPath(folder, "rules.bcf"));
    EXPECT_EQ(SaveAsPath(core::JoinPath(folder, "rules.txt")), core::JoinPath(folder, "rules.bcf"));
    EXPECT_EQ(SaveAsPath(""), "");
    EXPECT_EQ(ReplaceQuestion("/r/rules.bcf"), "File exists:\r\n/r/rules.bcf\r\nReplace?");
    // Only the name behind the last backslash is shown, and the flag adds the "not saved" note.
    EXPECT_EQ(CleanerCaption("\\r\\New.bcf", true),
              " Book Cleaner (FOR EXPERTS ONLY): New.bcf (NOT SAVED)");
}

TEST_F(RuleFileCommandsTest, DeletingSeveralFilesStartsANewTableForTheShownOne) {
    const std::string a = Put("a.bcf"), b = Put("b.bcf");
    core::Settings().CleanerRuleFile = b;
    core::Settings().CleanerInBeforeFile = "a.bcf";
    // Several files arrive as the folder and then bare names, parted by null characters. The nulls
    // are added as strings of length one because a literal would end at the first of them.
    const std::string result = folder + std::string(1, '\0') + "a.bcf" + std::string(1, '\0') +
                               "gone.bcf" + std::string(1, '\0') + "b.bcf";
    const std::vector<std::string> paths = SelectedPaths(result);
    ASSERT_EQ(paths.size(), 3u);
    // Three paths but two deletions: gone.bcf never existed and is not counted.
    EXPECT_EQ(DeleteCleanUpFiles(paths, window), 2);
    EXPECT_FALSE(core::FileExists(a));
    EXPECT_FALSE(core::FileExists(b));
    // Only b.bcf was the shown file, so a new table is started once, not per deletion.
    EXPECT_EQ(window.newTables, 1);
    EXPECT_EQ(core::Settings().CleanerInBeforeFile, "a.bcf");
    EXPECT_EQ(SelectedPaths("/x/one.bcf"), std::vector<std::string>{"/x/one.bcf"});
}

TEST_F(RuleFileCommandsTest, ClosingEmptiesTheRuleSetButKeepsTheFile) {
    core::Settings().CleanerRuleFile = Put("a.bcf");
    RedimCleanUpRuleSet(2);
    RuleSet().FindTexts[1] = "edited";
    RuleSet().CleanUpRowCount = 3;
    ReleaseCleanUpRuleSet();
    // Closing leaves one empty element while the row count stays 3, so after it the count must not
    // be used to index the texts.
    EXPECT_EQ(RuleSet().FindTexts, std::vector<std::string>{""});
    EXPECT_EQ(RuleSet().CleanUpRowCount, 3);
    EXPECT_EQ(core::Settings().CleanerRuleFile, core::JoinPath(folder, "a.bcf"));
}

TEST_F(RuleFileCommandsTest, OldFileImportWaitsForThePagesOnTheClock) {
    const std::string dat = Put("old.dat", "4\r\n1\r\na\r\nb\r\nTrue\r\nFalse\r\nTrue\r\n");
    // The two load times bracket the time limit: 9000 ms is waited out, 20000 ms is not.
    window.loadMs = 9000;
    EXPECT_TRUE(ReadOldCleanUpFile(dat, window));
    EXPECT_EQ(window.writes, 1);
    EXPECT_EQ(window.scope, 4);
    EXPECT_EQ(core::Settings().CleanerRuleFile, core::JoinPath(folder, "old.bcf"));
    EXPECT_EQ(window.caption, " Book Cleaner (FOR EXPERTS ONLY): old.bcf");

    window.loadMs = 20000;
    // Running out of time still counts as an import, and the write count stays at the 1 left by
    // the first run.
    EXPECT_TRUE(ReadOldCleanUpFile(dat, window));
    EXPECT_EQ(window.writes, 1);  // the time ran out: shown, not written

    const std::string bad = Put("bad.dat", "5\r\n1\r\na\r\nb\r\nTrue\r\nTrue\r\nTrue\r\n");
    EXPECT_FALSE(ReadOldCleanUpFile(bad, window));
    EXPECT_EQ(window.message, "cannot import file\r\n" + core::ToFsPath(bad));
}

}  // namespace
}  // namespace cleaner
