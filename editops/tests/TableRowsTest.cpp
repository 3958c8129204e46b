/*
 * Runs the row commands (copy, cut, delete, drag) on a fake book whose tables carry numbered cell
 * texts, so the outcome can be read back as a short row order. A test selects from inside one cell
 * to inside another, calls the command, then compares order, clipboard, undo steps or beeps. The
 * browser copy command is a global hook, which the copying tests install first and clear at the
 * end.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableBook.h"
#include "core/BookSession.h"
#include "core/StringHelpers.h"
#include "editops/TableRows.h"

using namespace editops;

namespace {

// Row i holds the cells "ri" and "xi", so RowsTable(2) has r1, x1, r2, x2. The start tag goes in
// untouched, which lets a case vary its attributes.
std::string RowsTable(int rows, const std::string& startTag = "<TABLE border=2 width=80%>") {
    std::string table = startTag + "<TBODY>";
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        table += "<TR><TD>r" + n + "</TD><TD>x" + n + "</TD></TR>";
    }
    return table + "</TBODY></TABLE>";
}

class RowsBook : public fakes::TableBook {
  public:
    using fakes::TableBook::TableBook;
    // From the middle of one cell's text to the middle of another's.
    html::TextRange SelectCells(const std::string& from, const std::string& to) {
        // Cell texts are two characters long, so offset 1 falls between letter and digit. Neither
        // end cell is fully covered, and the commands still have to take both end rows whole.
        html::TextRange range = book.Span(Cell(from), 1, Cell(to), 1);
        range.Select();
        return range;
    }
    // The first cells of the table's rows: "1 2 3".
    std::string Order(int table = 0) {
        if (!Table(table)) return "(none)";
        std::string out;
        // Drops the letter of the first cell, "r3" giving "3". substr(1) throws on an empty text,
        // so rows must start with a filled cell.
        for (html::Element* row : Table(table)->Rows())
            out += (out.empty() ? "" : " ") + row->Cells().Item(0)->InnerText().substr(1);
        return out;
    }
    bool Drop(const std::string& cell) {
        const Point at = In(cell);
        return MoveTableRowsOnDrop(book.doc, "<TR>", at.X, at.Y);
    }
};

TEST(TableRows, SelectedRowsAreCopiedAsATable) {
    // The stub reports success without doing anything, so the clipboard text checked below has to
    // come from the command under test.
    core::SetBrowserCopyCommand([] { return true; });
    struct Case {
        const char* name;
        std::string startTag, copiedTag;
    };
    // The copied start tag is rebuilt, not taken over: the first case gets width before border and
    // loses its id, and right alignment goes while centring stays.
    const Case cases[] = {
        {"width and border", "<TABLE border=2 width=80% id=t>", "<TABLE width=80% border=2>"},
        {"centred", "<TABLE align=center>", "<TABLE align=center>"},
        {"right alignment dropped", "<TABLE align=right border=1>", "<TABLE border=1>"},
    };
    for (const Case& c : cases) {
        RowsBook book(RowsTable(5, c.startTag));
        const std::string before = book.Body();
        const html::TextRange range = book.SelectCells("x2", "r4");
        std::string table;
        ASSERT_TRUE(CopySelectedTableRows(book.book.doc, {&range, range.HtmlText()}, table))
            << c.name << " " << range.HtmlText();
        EXPECT_EQ(table.find(c.copiedTag + "<TBODY>"), 0u) << c.name << "\n" << table;
        EXPECT_EQ(table.substr(table.size() - 16), "</TBODY></TABLE>") << table;
        // The selection starts in x2, behind r2, yet r2 has to be in the copy.
        for (const char* in : {"r2", "x3", "r4"})
            EXPECT_NE(table.find(in), std::string::npos) << table;
        for (const char* out : {"r1", "r5"}) EXPECT_EQ(table.find(out), std::string::npos) << table;
        EXPECT_EQ(fakes::FcClipboardText(), table) << c.name;
        EXPECT_EQ(book.Body(), before) << c.name;
    }
    core::SetBrowserCopyCommand(nullptr);
}

TEST(TableRows, CopyLeavesWholeTablesAndDragsToTheCaller) {
    RowsBook book(RowsTable(5));
    const html::TextRange range = book.SelectCells("r2", "r4");
    std::string table;
    // Range and book are the same in the three calls, so the refusals come from the markup (a
    // whole table, then no row) or from the fourth member.
    EXPECT_FALSE(CopySelectedTableRows(book.book.doc, {&range, "<TABLE><TR>"}, table));
    EXPECT_FALSE(CopySelectedTableRows(book.book.doc, {&range, "<DIV>a</DIV>"}, table));
    EXPECT_FALSE(CopySelectedTableRows(book.book.doc, {&range, "<TR>", false, true}, table));
}

TEST(TableRows, CutAndDeleteRemoveTheSelectedRows) {
    core::SetBrowserCopyCommand([] { return true; });
    {
        RowsBook book(RowsTable(5));
        const html::TextRange range = book.SelectCells("x2", "r4");
        std::string table;
        // The third member set to true turns the copy into a cut: rows 2 to 4 leave the book.
        ASSERT_TRUE(CopySelectedTableRows(book.book.doc, {&range, range.HtmlText(), true}, table));
        EXPECT_EQ(book.Order(), "1 5");
        EXPECT_NE(fakes::FcClipboardText().find("r3"), std::string::npos);
    }
    core::SetBrowserCopyCommand(nullptr);
    {
        RowsBook book(RowsTable(5));
        book.SelectCells("x2", "r4");
        // The selection decides here, so the point 0, 0 plays no part.
        ASSERT_TRUE(DeleteTableRows(book.book.doc, 0, 0));
        EXPECT_EQ(book.Order(), "1 5");
        EXPECT_EQ(book.book.undoSteps, 1);
        EXPECT_FALSE(core::Session().BookSaved);
    }
    {
        RowsBook book(RowsTable(3));
        book.SelectCells("r1", "x3");
        ASSERT_TRUE(DeleteTableRows(book.book.doc, 0, 0));
        // When no row is left the table itself goes too, while the text behind it stays.
        EXPECT_EQ(book.Table(), nullptr);
        EXPECT_NE(book.book.doc.Body()->InnerHtml().find("After."), std::string::npos);
    }
    {
        // Without a selection the row at the menu point goes.
        RowsBook book(RowsTable(3));
        html::GetSelection(&book.book.doc).Empty();
        const html::Rect r = book.Cell("x2")->BoundingRect();
        ASSERT_TRUE(DeleteTableRows(book.book.doc, r.Left + 2, r.Top + 2));
        EXPECT_EQ(book.Order(), "1 3");
    }
    {
        // From one table into another: nothing.
        RowsBook book(RowsTable(3) + "<TABLE><TR><TD>q1</TD></TR><TR><TD>q2</TD></TR></TABLE>");
        book.SelectCells("x2", "q1");
        EXPECT_FALSE(DeleteTableRows(book.book.doc, 0, 0));
        EXPECT_EQ(book.Order(0), "1 2 3");
    }
}

// A drop that would leave the order as it is still returns true, but it beeps and records no undo
// step.
TEST(TableRows, DraggedRowsGoAfterTheDropRow) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* drop;
        const char* order;  // afterwards; unchanged when refused
        bool refused;
    };
    // In the first case rows 3 to 5 dropped on row 1 give 1, then 3 4 5, then 2 6 7 8. Dropped on
    // row 2 they would land where they already are, so that is refused.
    const Case cases[] = {
        {"up onto row 1", "r3", "x5", "x1", "1 3 4 5 2 6 7 8", false},
        {"down onto row 7", "x3", "r5", "r7", "1 2 6 7 3 4 5 8", false},
        {"onto the row before them", "r3", "r5", "x2", "1 2 3 4 5 6 7 8", true},
        {"onto their own rows", "r3", "r5", "r4", "1 2 3 4 5 6 7 8", true},
        {"onto their last row", "r3", "r5", "x5", "1 2 3 4 5 6 7 8", true},
        {"one row down", "r4", "x4", "x6", "1 2 3 5 6 4 7 8", false},
        {"one row onto itself", "r4", "x4", "r4", "1 2 3 4 5 6 7 8", true},
        {"one row onto the one before", "r4", "x4", "r3", "1 2 3 4 5 6 7 8", true},
    };
    for (const Case& c : cases) {
        RowsBook book(RowsTable(8));
        book.SelectCells(c.from, c.to);
        EXPECT_TRUE(book.Drop(c.drop)) << c.name;
        EXPECT_EQ(book.Order(), c.order) << c.name;
        EXPECT_EQ(book.beeps, c.refused ? 1 : 0) << c.name;
        EXPECT_EQ(book.book.undoSteps, c.refused ? 0 : 1) << c.name;
        if (c.refused) continue;
        // The moved rows are selected.
        const std::string selected = book.book.Selected();
        // The digit of the cell name picks the row: a drag begun in x3 must leave a selection
        // starting at r3, because whole rows get selected.
        const std::string first = std::string("r") + c.from[1];
        EXPECT_EQ(selected.find(first), 0u) << c.name << ": " << selected;
        EXPECT_NE(selected.find(std::string("x") + c.to[1]), std::string::npos) << c.name;
    }
}

// Unlike a pointless drop within the table, these return false. Beeps add up over the calls: row
// markup dropped in another table beeps, other markup is passed over silently and leaves the count
// at 2.
TEST(TableRows, DropsOutsideTheRowsTableAreRefused) {
    RowsBook book(RowsTable(4) + "<TABLE><TR><TD>q1</TD></TR></TABLE>" +
                  "<TABLE><TR><TD>a <B>bold</B> b</TD></TR></TABLE>");
    book.SelectCells("r2", "x3");
    EXPECT_FALSE(book.Drop("q1"));
    EXPECT_EQ(book.beeps, 1);
    const html::Rect bold = book.book.doc.GetElementsByTagName("B").Item(0)->BoundingRect();
    EXPECT_FALSE(MoveTableRowsOnDrop(book.book.doc, "<TR>", bold.Left + 2, bold.Top + 2));
    EXPECT_EQ(book.beeps, 2);
    EXPECT_FALSE(MoveTableRowsOnDrop(book.book.doc, "<DIV>", 0, 0));
    EXPECT_EQ(book.beeps, 2);
    EXPECT_EQ(book.Order(), "1 2 3 4");
    EXPECT_EQ(book.book.undoSteps, 0);
}

}  // namespace
