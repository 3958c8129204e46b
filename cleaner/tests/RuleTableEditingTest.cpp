/*
 * Checks the commands that edit the rule table on its HTML page: adding, cutting, pasting,
 * deleting, selecting and ticking rows. A test fills the rule set, builds the page from it and
 * gives an editor the document. Commands find their row by an element's index in the document, and
 * the tests then read the cells back. Copied rows travel as HTML text through an in-memory
 * clipboard. The page and the rule set's row count have to agree after each command in the table
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cleaner/RuleFile.h"
#include "cleaner/RuleTable.h"
#include "cleaner/RuleTableEditing.h"
#include "platform/html/Dom.h"
#include "platform/winapi/Clipboard.h"

namespace cleaner {
namespace {

// Members are public because the case lambdas reach them through a RowEditingTest reference, which
// protected access from a derived test would not allow.
class RowEditingTest : public ::testing::Test {
  public:
    winapi::MemoryClipboard clipboard;
    html::Document doc;
    TablePageStyle style;
    void SetUp() override {
        ResetRuleSet();
        winapi::SetClipboard(&clipboard);
        style.ListWidthPx = 1000;
    }
    void TearDown() override {
        // The clipboard is a member of this fixture, so the global pointer to it must go before
        // the fixture does.
        winapi::SetClipboard(nullptr);
        ResetRuleSet();
    }
    // A table of rows "r1".."rN", "use" ticked on odd rows only.
    void ShowRows(int n) {
        // Takes the last index, not the count: five rows need 4.
        RedimCleanUpRuleSet(n - 1);
        for (int i = 0; i < n; ++i) {
            RuleSet().FindTexts[i] = "r" + std::to_string(i + 1);
            RuleSet().ReplaceTexts[i] = "s" + std::to_string(i + 1);
            RuleSet().EnabledFlags[i] = i % 2 == 0 ? Checked : "";
        }
        // Lists and count are complete before the page is built, since the page takes its rows
        // from them.
        RuleSet().CleanUpRowCount = n;
        doc.Load(BuildTablePage(style, 0));
        FillLoadedTable(doc);
    }
    // The element index of row n's find cell (1-based rows).
    int32_t Cell(int n) const {
        // The index counts all elements of the document, so it shifts when rows come or go. Ask
        // again after a command instead of keeping an old value.
        return doc.GetElementsByName("RepWhat").Item(n - 1)->SourceIndex();
    }
    // Number and find text of each row, such as "1:r1 2:r2 ", with a blank after the last one too.
    // Reading the numbers from the page shows whether rows were renumbered.
    std::string Texts() const {
        std::string out;
        const html::ElementCollection nums = doc.GetElementsByName("RowNum");
        const html::ElementCollection what = doc.GetElementsByName("RepWhat");
        for (int i = 0; i < what.Length(); ++i)
            out += CellValue(nums.Item(i)) + ":" + CellValue(what.Item(i)) + " ";
        return out;
    }
};

TEST_F(RowEditingTest, RowCommandsOnAFiveRowPage) {
    struct Case {
        const char* name;
        int rows;
        // The editor and the fixture are passed in, so a case can look up cells on the page just
        // loaded for it. An index of -1 stands for no element.
        std::function<RowEditOutcome(RuleTableEditor&, RowEditingTest&)> run;
        RowEditOutcome outcome;
        std::string texts;
        int focusRow;  // the row whose find cell gets the focus; 0 none
    } cases[] = {
        {"delete the only row", 1,
         [](auto& ed, auto& t) { return ed.RemoveSelectedRow(t.Cell(1)); }, RowEditOutcome::Nothing,
         "1:r1 ", 0},
        {"cut the only row", 1, [](auto& ed, auto& t) { return ed.CopyRow(true, t.Cell(1)); },
         RowEditOutcome::Done, "1:r1 ", 0},
        {"remove all, add", 5,
         [](auto& ed, auto&) {
             ed.RemoveAllRows();
             // After all rows are removed -1 is accepted and one blank row results, whatever place
             // is asked for. With rows on the page, pasting at -1 is refused, as a later case
             // shows.
             return ed.AddRow("last", -1);
         },
         RowEditOutcome::Done, "1: ", 1},
        {"remove all, add before", 5,
         [](auto& ed, auto&) {
             ed.RemoveAllRows();
             return ed.AddRow("before", -1);
         },
         RowEditOutcome::Done, "1: ", 1},
        {"remove all, paste after", 5,
         [](auto& ed, auto& t) {
             // The copy has to come first, while row 4 still has a cell to point at. Pasted into
             // the emptied table, r4 gets number 1.
             ed.CopyRow(false, t.Cell(4));
             ed.RemoveAllRows();
             return ed.PasteRow(false, -1);
         },
         RowEditOutcome::Done, "1:r4 ", 1},
        {"add before row 1", 5, [](auto& ed, auto& t) { return ed.AddRow("before", t.Cell(1)); },
         RowEditOutcome::Done, "1: 2:r1 3:r2 4:r3 5:r4 6:r5 ", 1},
        {"add after outside every row", 5, [](auto& ed, auto&) { return ed.AddRow("after", 1); },
         RowEditOutcome::Nothing, "1:r1 2:r2 3:r3 4:r4 5:r5 ", 0},
        {"three rows pasted after row 2", 5,
         [](auto& ed, auto& t) {
             // Ctrl+click starts the selection at row 1 and Shift+click extends it to row 3.
             // CopyRow with -1 then takes the selection. Pasted after row 2, the copies become
             // rows 3 to 5, the old r3 moves to 6, and the focus goes to the first copy.
             ed.Click(t.Cell(1), true, false);
             ed.Click(t.Cell(3), false, true);
             ed.CopyRow(false, -1);
             return ed.PasteRow(false, t.Cell(2));
         },
         RowEditOutcome::Done, "1:r1 2:r2 3:r1 4:r2 5:r3 6:r3 7:r4 8:r5 ", 3},
        {"cut a selection of all rows", 5,
         [](auto& ed, auto& t) {
             ed.Click(t.Cell(1), true, false);
             ed.Click(t.Cell(5), false, true);
             // Cutting every row leaves one blank row, so the table does not end up empty. Cutting
             // the only row without a selection, in a case above, leaves its text in place.
             return ed.CopyRow(true, -1);
         },
         RowEditOutcome::Done, "1: ", 1},
        {"paste text of another program", 5,
         [](auto& ed, auto& t) {
             // Valid HTML but no rule row: the paste is refused before the table changes.
             t.clipboard.SetText("<DIV>plain</DIV>");
             return ed.PasteRow(false, t.Cell(2));
         },
         RowEditOutcome::BadClipboard, "1:r1 2:r2 3:r3 4:r4 5:r5 ", 0},
        {"copy outside every row", 5,
         [](auto& ed, auto& t) { return ed.CopyRow(false, t.Cell(1) - 2); },
         RowEditOutcome::BadSelection, "1:r1 2:r2 3:r3 4:r4 5:r5 ", 0},
        {"paste after with no row", 5,
         [](auto& ed, auto& t) {
             // With a row on the clipboard, the missing target is the only reason left for a
             // refusal.
             ed.CopyRow(false, t.Cell(1));
             return ed.PasteRow(false, -1);
         },
         RowEditOutcome::BadRowSelection, "1:r1 2:r2 3:r3 4:r4 5:r5 ", 0},
        {"delete row 3", 5, [](auto& ed, auto& t) { return ed.RemoveSelectedRow(t.Cell(3)); },
         RowEditOutcome::Done, "1:r1 2:r2 3:r4 4:r5 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so a row copied by an earlier case could otherwise be
        // pasted by a later one.
        clipboard.Empty();
        ShowRows(c.rows);
        // A new editor for each page, so no selection or pending focus carries over.
        RuleTableEditor editor(doc, style);
        EXPECT_EQ(c.run(editor, *this), c.outcome);
        EXPECT_EQ(Texts(), c.texts);
        // Holds for refused commands as well: neither side may change alone.
        EXPECT_EQ(RuleSet().CleanUpRowCount, doc.GetElementsByName("RepWhat").Length());
        // Cell is asked after the command, so focusRow is a row number of the changed page.
        EXPECT_EQ(editor.PendingFocusCell(), c.focusRow ? Cell(c.focusRow) : -1);
    }
}

TEST_F(RowEditingTest, CutOfTheOnlyRowCopiesIt) {
    ShowRows(1);
    RuleTableEditor editor(doc, style);
    editor.CopyRow(true, Cell(1));
    // The table test shows that the row stays; this one shows that its HTML reached the clipboard
    // all the same.
    EXPECT_NE(clipboard.GetText()->find("<INPUT id=RepWhat"), std::string::npos);
    EXPECT_NE(clipboard.GetText()->find("value=r1"), std::string::npos);
}

TEST_F(RowEditingTest, CtrlAndShiftClicksSelectRows) {
    ShowRows(8);
    RuleTableEditor editor(doc, style);
    EXPECT_FALSE(editor.Click(Cell(4), false, true));  // Shift alone: an ordinary click
    EXPECT_FALSE(editor.SelectionActive());
    editor.Click(Cell(3), true, false);
    editor.Click(Cell(6), false, true);
    EXPECT_EQ(editor.SelectedRowNumbers(), std::make_pair(3, 6));
    // A Shift+click inside the selection pulls its end in, from 6 to 4.
    editor.Click(Cell(4), false, true);
    EXPECT_EQ(editor.SelectedRowNumbers(), std::make_pair(3, 4));
    editor.Click(Cell(1), false, true);
    // A click above the selection moves its start and keeps the end at 4. Turning around the first
    // clicked row, 3, would give 1 to 3 instead.
    EXPECT_EQ(editor.SelectedRowNumbers(), std::make_pair(1, 4));
    // Ctrl+click on the header ends the selection.
    editor.Click(doc.GetElementsByName("caption").Item(1)->SourceIndex(), true, false);
    EXPECT_FALSE(editor.SelectionActive());
}

TEST_F(RowEditingTest, WholeTableCommandsTouchOnlyTheirCells) {
    ShowRows(3);
    // Ticked by hand so there is something to lose: neither "uncheck" nor CleanTable may touch
    // this column.
    SetCellTicked(doc.GetElementsByName("Case").Item(1), true);
    RuleTableEditor editor(doc, style);
    editor.CheckAllRows("uncheck");
    editor.CleanTable();
    EXPECT_EQ(Texts(), "1: 2: 3: ");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(CellTicked(doc.GetElementsByName("Enabled").Item(i)));
        EXPECT_EQ(CellValue(doc.GetElementsByName("RepBy").Item(i)), "");
    }
    EXPECT_TRUE(CellTicked(doc.GetElementsByName("Case").Item(1)));
    editor.CheckAllRows("check");
    // Row 2 starts without a tick, so this one can only come from the command.
    EXPECT_TRUE(CellTicked(doc.GetElementsByName("Enabled").Item(1)));
}

// Pasted rows carry their texts and ticks and nothing else of the clipboard
// text; the clipboard keeps its form.
TEST_F(RowEditingTest, PasteTakesOnlyTextsAndTicks) {
    ShowRows(2);
    // A row mixed with a script, event handlers, an image and a row number of its own, 9.
    const std::string hostile =
        "<SCRIPT>alert(1)</SCRIPT><DIV id=row onclick=\"steal()\"><INPUT id=RepWhat "
        "onfocus=\"x()\" value=\"a&lt;b\"><INPUT id=RepBy value=c><INPUT id=Case type=checkbox "
        "CHECKED><INPUT id=RegExp type=checkbox><INPUT id=Enabled type=checkbox><INPUT "
        "id=RowNum value=9><IMG src=x onerror=y()></DIV>";
    clipboard.SetText(hostile);
    RuleTableEditor editor(doc, style);
    ASSERT_EQ(editor.PasteRow(false, Cell(1)), RowEditOutcome::Done);
    // The entity is decoded, so a&lt;b becomes a<b in the cell, and the pasted row is numbered by
    // its place, 2, not by the 9 it brought.
    EXPECT_EQ(Texts(), "1:r1 2:a<b 3:r2 ");
    EXPECT_EQ(CellValue(doc.GetElementsByName("RepBy").Item(1)), "c");
    EXPECT_TRUE(CellTicked(doc.GetElementsByName("Case").Item(1)));
    // A tick missing in the clipboard text stays missing; the paste does not enable the row by
    // itself.
    EXPECT_FALSE(CellTicked(doc.GetElementsByName("Enabled").Item(1)));
    // The whole body is searched, so leftovers outside the new row would show too.
    const std::string body = doc.Body()->InnerHtml();
    for (const char* banned : {"SCRIPT", "onclick", "onfocus", "IMG", "onerror"})
        EXPECT_EQ(body.find(banned), std::string::npos) << banned;
    EXPECT_EQ(clipboard.GetText(), hostile);
}

}  // namespace
}  // namespace cleaner
