/*
 * Checks the reader of the binary rule file byte by byte. Small helpers build headers, texts and
 * flags, and LoadCleanUpFile turns them into the parallel lists of the global rule set. Its first
 * argument tells a stage reading from opening a file for display; only the latter changes the
 * shown file. Damaged input must leave an empty rule set and an entry in the error log, not
 * half-read rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/RuleApplication.h"
#include "cleaner/RuleFile.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace cleaner {
namespace {

std::string Int32(int32_t v) {
    std::string s(4, '\0');
    // Lowest byte first whatever the machine; shifting the unsigned value avoids trouble with -1,
    // which gives four FF bytes.
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
std::string Int16(int16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// A text as the file holds it: its last-byte index, then UTF-16LE (ASCII here).
std::string Text(const std::string& ascii) {
    if (ascii.empty()) return Int32(-1);
    std::string out = Int32(static_cast<int32_t>(ascii.size() * 2 - 1));
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}
std::string Header(int32_t rows) {
    // Eight bytes: the row count, the scope, which is 4 in these files, and a second 2-byte
    // number.
    return Int32(rows) + Int16(4) + Int16(1);
}

class RuleFileTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    std::string folder;
    void SetUp() override {
        core::ResetSettings();
        ResetRuleSet();
        folder = prog / "BookCleaner";
        core::MakeDir(folder);
        core::Globals().CleanerFolder = folder;
        // Opening a file for display writes its comment to this page, so the path has to be set
        // before loading.
        core::Globals().CleanerCommentTmpPage = core::JoinPath(folder, "$$$TmpCommentCleanUp.htm");
    }
    void TearDown() override {
        core::ResetGlobals();
        core::ResetSettings();
        ResetRuleSet();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = core::JoinPath(folder, name);
        core::WriteWholeFile(path, bytes);
        return path;
    }
};

TEST_F(RuleFileTest, RecordsReadBack) {
    const std::string emptyRule = Int32(-1) + Int32(-1) + Int16(0) + Int16(0) + Int16(0);
    // The smallest possible record: two lengths of four bytes and three flags of two, with no text
    // bytes.
    ASSERT_EQ(emptyRule.size(), 14u);
    // Written out by hand to pin the Text helper to the real layout. Otherwise the helper and the
    // reader could agree on a wrong one.
    const std::string letterA = std::string("\x01\x00\x00\x00\x61\x00", 6);
    ASSERT_EQ(Text("a"), letterA);
    const std::string path =
        Write("r.bcf", Header(2) + emptyRule + letterA + Text("bc") + Int16(1) + Int16(2) +
                           Int16(1) + "<HTML>comment</HTML>");
    // Whatever follows the last record is the comment, so the reader must consume the records
    // exactly for it to come out whole.
    ASSERT_TRUE(LoadCleanUpFile(false, path));
    const CleanUpRuleSet& set = RuleSet();
    EXPECT_EQ(set.CleanUpRowCount, 2);
    EXPECT_EQ(set.FindTexts, (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(set.ReplaceTexts, (std::vector<std::string>{"", "bc"}));
    // Flags are kept as the word CHECKED or nothing, not as numbers.
    EXPECT_EQ(set.CaseFlags, (std::vector<std::string>{"", "CHECKED"}));
    EXPECT_EQ(set.RegExpFlags, (std::vector<std::string>{"", ""}));  // only 1 sets a flag
    EXPECT_EQ(set.EnabledFlags, (std::vector<std::string>{"", "CHECKED"}));
    EXPECT_EQ(set.Scope, 4);
    EXPECT_EQ(core::Settings().CleanerRuleFile, path);
    EXPECT_EQ(core::ReadWholeFile(core::Globals().CleanerCommentTmpPage), "<HTML>comment</HTML>");
}

TEST_F(RuleFileTest, StageReadingKeepsTheShownFile) {
    core::Settings().CleanerRuleFile = "shown.bcf";
    const std::string path =
        Write("stage.bcf", Header(1) + Text("a") + Text("b") + Int16(0) + Int16(0) + Int16(1));
    EXPECT_TRUE(LoadCleanUpFile(true, path));
    EXPECT_EQ(core::Settings().CleanerRuleFile, "shown.bcf");
    EXPECT_EQ(RuleSet().CleanUpRowCount, 1);
    // An 8-byte file without rows does nothing as a stage file.
    const std::string empty = Write("empty.bcf", Header(0));
    EXPECT_FALSE(LoadCleanUpFile(true, empty));
    std::string text = "aaa";
    int32_t codePage = 1251;
    ApplyCleanUpFile("empty.bcf", text, codePage, false);
    // The row turning "a" into "b" was loaded just before. The unchanged text shows that rows of
    // an earlier file are not applied when the next one has none.
    EXPECT_EQ(text, "aaa");
}

TEST_F(RuleFileTest, DamagedFilesRefused) {
    // One sound record of 18 bytes, so in the cases using it only the row count is wrong.
    const std::string good = Text("a") + Text("b") + Int16(0) + Int16(0) + Int16(1);
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // Two cases use numbers near the top of int32, where adding to a count or an index can
    // overflow. In "truncated text" the index 5 promises six bytes and three follow.
    const std::vector<Case> cases = {
        {"short header", Int32(1) + Int16(4)},
        {"huge row count", Header(0x7FFFFFFF) + good},
        {"count beyond the records", Header(3) + good},
        {"text past the end", Header(1) + Int32(0x7FFFFFF0) + "ab"},
        {"truncated flags", Header(1) + Text("a") + Text("b") + Int16(0)},
        {"truncated text", Header(1) + Int32(5) + std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        core::StartErrorLog();
        ResetRuleSet();
        // Leftover content from an earlier load: a refused file must clear it too, not merely add
        // nothing.
        RuleSet().FindTexts = {"old"};
        const std::string path = Write("bad.bcf", c.Bytes);
        EXPECT_FALSE(LoadCleanUpFile(true, path)) << c.Name;
        EXPECT_EQ(RuleSet().CleanUpRowCount, 0) << c.Name;
        EXPECT_TRUE(RuleSet().FindTexts.empty()) << c.Name;
        EXPECT_NE(core::ReadWholeFile(core::Core().ErrorLogFile).find("bad.bcf"), std::string::npos)
            << c.Name;
    }
}

}  // namespace
}  // namespace cleaner
