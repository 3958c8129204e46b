/*
 * Checks the clean-up rule table on its way from the shared rule set to the HTML page and back,
 * and the reading and writing of rule files. The tests put rows into the global rule set, build
 * and fill a page from it, and compare what comes back from the page or a file with the rows they
 * began with. Because the rule set is global, the fixtures reset it before and after each test.
 * The file tests also point the global cleaner folder and comment page into a folder of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "cleaner/RuleApplication.h"
#include "cleaner/RuleFile.h"
#include "cleaner/RuleTable.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {
namespace {

TablePageStyle Style1000() {
    TablePageStyle s;
    s.ListWidthPx = 1000;
    return s;
}

// RedimCleanUpRuleSet takes the highest index, not the count: two rows pass 1, an empty list
// passes -1. It has to run before the loop, which writes the arrays by index.
void SetRules(const std::vector<CleanUpRow>& rows) {
    RedimCleanUpRuleSet(static_cast<int32_t>(rows.size()) - 1);
    CleanUpRuleSet& set = RuleSet();
    for (size_t i = 0; i < rows.size(); ++i) {
        set.FindTexts[i] = rows[i].Find;
        set.ReplaceTexts[i] = rows[i].Replace;
        // A flag is a text: Checked for on, empty for off. RulesNow takes any non-empty text as
        // on.
        set.CaseFlags[i] = rows[i].CaseSensitive ? Checked : "";
        set.RegExpFlags[i] = rows[i].RegExp ? Checked : "";
        set.EnabledFlags[i] = rows[i].Enabled ? Checked : "";
    }
    set.CleanUpRowCount = static_cast<int32_t>(rows.size());
}

// Trusts CleanUpRowCount and not the array sizes, so the count must never exceed the arrays'
// length.
std::vector<CleanUpRow> RulesNow() {
    const CleanUpRuleSet& set = RuleSet();
    std::vector<CleanUpRow> rows;
    for (size_t i = 0; i < static_cast<size_t>(set.CleanUpRowCount); ++i)
        rows.push_back({set.FindTexts[i], set.ReplaceTexts[i], !set.CaseFlags[i].empty(),
                        !set.RegExpFlags[i].empty(), !set.EnabledFlags[i].empty()});
    return rows;
}

bool SameRows(const std::vector<CleanUpRow>& a, const std::vector<CleanUpRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Find != b[i].Find || a[i].Replace != b[i].Replace ||
            a[i].CaseSensitive != b[i].CaseSensitive || a[i].RegExp != b[i].RegExp ||
            a[i].Enabled != b[i].Enabled)
            return false;
    return true;
}

// The two rows have opposite flags, so swapped rows or a mix-up of Case and RegExp shows in a
// comparison. The first has an empty replacement, the second a find text outside ASCII.
const std::vector<CleanUpRow> TwoRules = {{"a", "", true, false, true},
                                          {"\xD0\xB6", "b", false, true, false}};

class RuleTableTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetRuleSet(); }
    void TearDown() override { ResetRuleSet(); }
    // The page as the window's view would show it, cells filled.
    void Show(html::Document& doc, int32_t newRows = 0, TablePageStyle style = Style1000()) {
        // Loading comes first because filling works on the cells of the loaded document.
        doc.Load(BuildTablePage(style, newRows));
        FillLoadedTable(doc);
    }
};

TEST_F(RuleTableTest, TextColumnWidthRoundsHalvesToEven) {
    // List minus bar is 983, 982, 983 and 183. The first and third therefore expect the same
    // width, one pixel less space drops 402 to 401, and 800 pixels less space gives 400 less
    // width.
    struct Case {
        int32_t list, bar, width;
    } cases[] = {{1000, 17, 402}, {1000, 18, 401}, {1001, 18, 402}, {200, 17, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TextColumnWidth(c.list, c.bar), c.width) << c.list << " " << c.bar;
    EXPECT_NE(BuildTablePage(Style1000(), 1).find("width:402;border-style"), std::string::npos);
}

TEST_F(RuleTableTest, ZeroRulesKeepHeaderAndEndMark) {
    html::Document doc;
    Show(doc);
    EXPECT_EQ(doc.GetElementsByName("caption").Length(), 7);
    EXPECT_EQ(doc.GetElementsByName("LastEmptyDiv").Length(), 1);
    EXPECT_EQ(doc.GetElementsByName("RepWhat").Length(), 0);
    EXPECT_EQ(RuleSet().CleanUpRowCount, 0);
}

// Two rules are set beforehand to show that asking for one new row replaces them instead of adding
// to them: one row is shown and the count ends at 1.
TEST_F(RuleTableTest, NewTableHasOneEmptyUsedRow) {
    SetRules(TwoRules);
    html::Document doc;
    Show(doc, 1);
    // An assertion that stops the test, since the lines below take item 0.
    ASSERT_EQ(doc.GetElementsByName("RepWhat").Length(), 1);
    EXPECT_EQ(CellValue(doc.GetElementsByName("RepWhat").Item(0)), "");
    EXPECT_EQ(CellValue(doc.GetElementsByName("RepBy").Item(0)), "");
    EXPECT_TRUE(CellTicked(doc.GetElementsByName("Enabled").Item(0)));
    EXPECT_FALSE(CellTicked(doc.GetElementsByName("Case").Item(0)));
    EXPECT_FALSE(CellTicked(doc.GetElementsByName("RegExp").Item(0)));
    EXPECT_EQ(CellValue(doc.GetElementsByName("RowNum").Item(0)), "1");
    EXPECT_EQ(RuleSet().CleanUpRowCount, 1);
}

// A resize collects the shown rows, edits included, and rebuilds at the new
// width with the same texts and ticks.
TEST_F(RuleTableTest, RebuildKeepsEditedRows) {
    SetRules(TwoRules);
    html::Document doc;
    Show(doc);
    // The text holds angle brackets and quotes, so it only survives the rebuild if it is kept
    // apart from the page's own markup.
    SetCellValue(doc.GetElementsByName("RepBy").Item(1), "<b>\"x\"");
    SetCellTicked(doc.GetElementsByName("Enabled").Item(1), true);
    // Has to come before the second page is built: that page takes its rows from the rule set, and
    // edits still only in the first document would be lost.
    CollectCleanUpTable(doc);
    TablePageStyle narrow = Style1000();
    narrow.ListWidthPx = 600;
    html::Document rebuilt;
    Show(rebuilt, 0, narrow);
    std::vector<CleanUpRow> want = TwoRules;
    want[1].Replace = "<b>\"x\"";
    want[1].Enabled = true;
    // Collecting again makes the comparison below cover what the rebuilt page holds, not just what
    // the first collection left in the rule set.
    CollectCleanUpTable(rebuilt);
    EXPECT_TRUE(SameRows(RulesNow(), want));
    EXPECT_EQ(CellValue(rebuilt.GetElementsByName("RowNum").Item(1)), "2");
    // The list is 400 pixels narrower than in the 1000 pixel page, so the text column loses half
    // of that: 402 - 200 = 202.
    EXPECT_NE(rebuilt.Body()->InnerHtml().find("width:202;"), std::string::npos);
}

class RuleFileWriteTest : public RuleTableTest {
  protected:
    // As a member it is created before SetUp and destroyed after TearDown, so the folder exists as
    // long as the globals point into it.
    core::TempProgramFolder prog;
    void SetUp() override {
        RuleTableTest::SetUp();
        core::ResetSettings();
        core::Globals().CleanerFolder = prog / "BookCleaner";
        core::MakeDir(core::Globals().CleanerFolder);
        // Loading a rule file writes the file's comment part to this path, where the test reads it
        // back.
        core::Globals().CleanerCommentTmpPage =
            core::JoinPath(core::Globals().CleanerFolder, "$$$TmpCommentCleanUp.htm");
    }
    void TearDown() override {
        core::ResetGlobals();
        core::ResetSettings();
        RuleTableTest::TearDown();
    }
};

TEST_F(RuleFileWriteTest, WrittenFileMatchesFixtureAndReadsBack) {
    SetRules(TwoRules);
    html::Document doc;
    Show(doc);
    const std::string comment = "<HTML>c</HTML>";
    // The 4 is the scope, expected again in RuleSet().Scope after loading.
    const std::string bytes = CleanUpFileBytes(doc, 4, comment);
    EXPECT_EQ(bytes, core::ReadWholeFile(std::string(FC_TEST_DATA) + "/two_rules.bcf"));
    EXPECT_EQ(bytes.back(), comment.back());
    const std::string path = core::JoinPath(core::Globals().CleanerFolder, "two.bcf");
    ASSERT_TRUE(core::WriteWholeFile(path, bytes));
    // Without this reset the rows compared below could be the ones set at the start and not those
    // read from the file.
    ResetRuleSet();
    ASSERT_TRUE(LoadCleanUpFile(false, path));
    EXPECT_TRUE(SameRows(RulesNow(), TwoRules));
    EXPECT_EQ(RuleSet().Scope, 4);
    EXPECT_EQ(core::ReadWholeFile(core::Globals().CleanerCommentTmpPage), comment);
}

TEST(OldRuleFile, ReadsRulesAndRefusesBadHeads) {
    // The old format has a type line, a count line, then five lines per rule: find text,
    // replacement and three flags. A lone CR ends a line too. A count larger than the file holds
    // is cut to the rules present: 2000000000 with one rule gives 1 row, even though two of its
    // flags are missing. The rows value is only compared when ok is true.
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int32_t rows;
    } cases[] = {
        {"two rules",
         "3\r\n2\r\na\r\nb\r\nTrue\r\nFalse\r\nTrue\r\nc\r\n\r\nFalse\r\nTrue\r\nFalse\r\n", true,
         2},
        {"lines end at CR", "0\r1\rx\ry\rTrue\rTrue\rTrue\r", true, 1},
        {"type 5", "5\r\n1\r\na\r\nb\r\nTrue\r\nTrue\r\nTrue\r\n", false, 0},
        {"count 0", "1\r\n0\r\na\r\nb\r\nTrue\r\nTrue\r\nTrue\r\n", false, 0},
        {"count past the lines", "1\r\n2000000000\r\na\r\nb\r\nTrue\r\n", true, 1},
        {"no rule lines", "1\r\n7\r\n", false, 0},
    };
    for (const Case& c : cases) {
        ResetRuleSet();
        int32_t type = -1;
        EXPECT_EQ(ParseOldCleanUpFile(c.bytes, type), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(RuleSet().CleanUpRowCount, c.rows) << c.name;
        EXPECT_EQ(RuleSet().FindTexts.size(), static_cast<size_t>(c.rows)) << c.name;
    }
    int32_t type = -1;
    // The loop ended on a refused file, so the first case is parsed again to look at its type and
    // rows.
    ASSERT_TRUE(ParseOldCleanUpFile(cases[0].bytes, type));
    EXPECT_EQ(type, 3);
    EXPECT_TRUE(
        SameRows(RulesNow(), {{"a", "b", true, false, true}, {"c", "", false, true, false}}));
    // There is no fixture here, so the test clears the shared rule set itself.
    ResetRuleSet();
}

}  // namespace
}  // namespace cleaner
