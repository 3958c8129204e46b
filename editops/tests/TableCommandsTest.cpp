/*
 * Runs the table commands at a client point, as a menu would, and checks the resulting table. A
 * test loads markup between two paragraphs, finds a cell by its text, takes a point inside it and
 * hands document and point to the command. Rows() then turns the table into a short string, so
 * structure and content are compared at once. Most cases also watch the undo count and the saved
 * flag: a command that changes nothing must leave both alone. Nested tables are used to show that
 * a command touches only the table it was aimed at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableBook.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "core/StringHelpers.h"
#include "editops/TableCommands.h"
#include "editops/TableMarkup.h"
#include "platform/winapi/Clipboard.h"

using namespace editops;

namespace {

// Takes over the name and constructors of the shared class and adds a way to print tables as text.
class TableBook : public fakes::TableBook {
  public:
    using fakes::TableBook::TableBook;
    // The table's own rows as "a b|c d" (an empty cell as "_"; a cell holding
    // a table as "[...]").
    std::string Rows(html::Element* table) {
        // Deleting the last row or column removes the whole table. Table() then finds nothing, and
        // the case expects "(none)".
        if (!table) return "(none)";
        std::string out;
        // The bar goes before each row once something has been written, so rows left without cells
        // still show: "a2||" is one cell followed by two empty rows.
        for (html::Element* row : table->Rows()) {
            if (!out.empty()) out += "|";
            std::string cells;
            for (html::Element* cell : row->Cells()) {
                if (!cells.empty()) cells += " ";
                cells += CellText(cell);
            }
            out += cells;
        }
        return out;
    }
    // Looks for a table only among the cell's direct children. If there is one, it alone is
    // printed, through Rows() again, and other text in the cell is ignored. A cell with nothing
    // but blanks becomes "_", which is how new cells appear.
    std::string CellText(html::Element* cell) {
        for (html::Node* n : cell->ChildNodes())
            if (n->IsElement() && n->AsElement()->Is("TABLE"))
                return "[" + Rows(n->AsElement()) + "]";
        const std::string text = core::TrimBlanks(cell->InnerText());
        return text.empty() ? "_" : text;
    }
};

// Only the first row carries an alignment, which the test of new rows relies on. The cell texts
// name row and column, so "b2" is row 2, column 2.
const std::string Regular =
    "<TABLE border=1 width=100%><TBODY><TR align=center><TD>a1</TD><TD>a2</TD><TD>a3</TD></TR>"
    "<TR><TD>b1</TD><TD>b2</TD><TD>b3</TD></TR><TR><TD>c1</TD><TD>c2</TD><TD>c3</TD></TR>"
    "</TBODY></TABLE>";
// Row 1 holds a table in its second cell.
const std::string Nested =
    "<TABLE border=1><TBODY><TR><TD>a1</TD><TD><TABLE><TBODY><TR><TD>n1</TD><TD>n2</TD></TR>"
    "<TR><TD>n3</TD><TD>n4</TD></TR></TBODY></TABLE></TD></TR>"
    "<TR><TD>b1</TD><TD>b2</TD></TR><TR><TD>c1</TD><TD>c2</TD></TR></TBODY></TABLE>";
// Three rows holding four cells.
const std::string Irregular =
    "<TABLE border=1><TBODY><TR><TD>a1</TD><TD>a2</TD></TR><TR><TD>b1</TD></TR>"
    "<TR><TD>c1</TD></TR></TBODY></TABLE>";

using Command = std::function<bool(html::Document&, int32_t, int32_t)>;

// Fixes the `after` flag, so that the result has the same three parameters as the delete commands
// and all of them fit one table of cases.
Command AddColumn(bool after) {
    return
        [after](html::Document& d, int32_t x, int32_t y) { return AddTableColumn(d, x, y, after); };
}
// The row counterpart: false puts the new row first in the table, not before the clicked one.
Command AddRow(bool after) {
    return [after](html::Document& d, int32_t x, int32_t y) { return AddTableRow(d, x, y, after); };
}

TEST(TableCommands, RowsAndColumnsAtTheMenuPoint) {
    struct Case {
        const char* name;
        // A reference, so the shared tables are not copied. Where a case gives a literal, it binds
        // to a temporary string that brace initialisation keeps alive as long as the array.
        const std::string& tables;
        const char* cell;
        Command command;
        const char* rows;  // the first table's rows afterwards
    };
    // With `after` false the clicked cell does not matter for the place: clicking c3 still puts
    // the row at the top. Nested cells never count for the outer table, so a row added there has
    // two cells, not four. In the irregular table, a column command skips rows that do not reach
    // the clicked column, while a new row takes the width of the widest, here two cells.
    const Case cases[] = {
        {"row after the clicked one", Regular, "b2", AddRow(true),
         "a1 a2 a3|b1 b2 b3|_ _ _|c1 c2 c3"},
        {"first row", Regular, "c3", AddRow(false), "_ _ _|a1 a2 a3|b1 b2 b3|c1 c2 c3"},
        {"column after the clicked one", Regular, "b2", AddColumn(true),
         "a1 a2 _ a3|b1 b2 _ b3|c1 c2 _ c3"},
        {"first column", Regular, "a3", AddColumn(false), "_ a1 a2 a3|_ b1 b2 b3|_ c1 c2 c3"},
        {"delete row", Regular, "b3", DeleteTableRowAtMenuPoint, "a1 a2 a3|c1 c2 c3"},
        {"delete column", Regular, "c2", DeleteTableColumn, "a1 a3|b1 b3|c1 c3"},
        {"only row", "<TABLE><TR><TD>x</TD><TD>y</TD></TR></TABLE>", "y", DeleteTableRowAtMenuPoint,
         "(none)"},
        {"only column", "<TABLE><TR><TD>x</TD></TR><TR><TD>y</TD></TR></TABLE>", "y",
         DeleteTableColumn, "(none)"},
        {"nested: delete the last outer row", Nested, "c1", DeleteTableRowAtMenuPoint,
         "a1 [n1 n2|n3 n4]|b1 b2"},
        {"nested: delete the first outer column", Nested, "b1", DeleteTableColumn,
         "[n1 n2|n3 n4]|b2|c2"},
        {"nested: row after row 2 as wide as the table", Nested, "b2", AddRow(true),
         "a1 [n1 n2|n3 n4]|b1 b2|_ _|c1 c2"},
        {"nested: column after the second", Nested, "c2", AddColumn(true),
         "a1 [n1 n2|n3 n4] _|b1 b2 _|c1 c2 _"},
        {"irregular: a column is one of several", Irregular, "b1", DeleteTableColumn, "a2||"},
        {"irregular: a row without the column keeps its cell", Irregular, "a2", DeleteTableColumn,
         "a1|b1|c1"},
        {"irregular: a new column only where the clicked one is", Irregular, "a2", AddColumn(true),
         "a1 a2 _|b1|c1"},
        {"irregular: a new row as wide as the widest", Irregular, "c1", AddRow(true),
         "a1 a2|b1|c1|_ _"},
    };
    for (const Case& c : cases) {
        TableBook book(c.tables);
        // Taken before the command, because the layout and the cell itself may be gone afterwards.
        // A text that no cell has reports a failure and gives the point -1, -1.
        const TableBook::Point at = book.In(c.cell);
        // Cleared after loading, so that the count below covers the command alone; every command
        // must be one undo step.
        book.book.undoSteps = 0;
        EXPECT_TRUE(c.command(book.book.doc, at.X, at.Y)) << c.name;
        EXPECT_EQ(book.Rows(book.Table()), c.rows) << c.name << "\n" << book.Body();
        EXPECT_EQ(book.book.undoSteps, 1) << c.name;
        EXPECT_FALSE(core::Session().BookSaved) << c.name;
        EXPECT_NE(book.Body().find("After."), std::string::npos) << c.name;
    }
}

TEST(TableCommands, NewRowTakesTheFirstRowsAlignment) {
    TableBook book(Regular);
    // The clicked row b has no alignment. The new row lands at the top and must take "center" from
    // the row that was first before.
    const TableBook::Point at = book.In("b1");
    ASSERT_TRUE(AddTableRow(book.book.doc, at.X, at.Y, false));
    EXPECT_EQ(book.Table()->Rows().Item(0)->GetAttribute("align"), "center");
}

TEST(TableCommands, TableStartTagAlignmentAndBorder) {
    struct Case {
        const char* name;
        const char* table;
        Command command;
        // The whole start tag expected afterwards. The command builds it anew with width, align
        // and border in that order, so width=100% comes back as 100 and the id of the first case
        // is not in it.
        const char* startTag;  // "" when nothing changes
    };
    // Captures the pointer, not the text; this holds because it is given string literals, which
    // last for the whole program.
    auto align = [](const char* a) {
        return [a](html::Document& d, int32_t x, int32_t y) { return AlignTable(d, x, y, a); };
    };
    // A missing border counts as 0, so setting 0 on such a table is no change. A real change keeps
    // a centred alignment but drops a right one.
    auto border = [](int b) {
        return [b](html::Document& d, int32_t x, int32_t y) { return SetTableBorder(d, x, y, b); };
    };
    const Case cases[] = {
        {"centred, the percent width as a number", "<TABLE border=1 width=100% id=t>",
         align("center"), "<TABLE width=100 align=center border=1>"},
        {"left drops the alignment", "<TABLE align=center border=2>", align(""),
         "<TABLE border=2>"},
        {"left when already left", "<TABLE border=2>", align(""), ""},
        {"the same border", "<TABLE border=1 align=right>", border(1), ""},
        {"a border drops a right alignment", "<TABLE border=1 align=right>", border(3),
         "<TABLE border=3>"},
        {"no border is border 0", "<TABLE align=center>", border(0), ""},
        {"a border keeps the centre", "<TABLE align=center width=50>", border(2),
         "<TABLE width=50 align=center border=2>"},
    };
    for (const Case& c : cases) {
        // The case gives only the start tag; one row with one cell is added to make a table that
        // can be clicked.
        TableBook book(std::string(c.table) + "<TBODY><TR><TD>x</TD></TR></TBODY></TABLE>");
        const std::string before = book.Body();
        const TableBook::Point at = book.In("x");
        book.book.undoSteps = 0;
        // An empty expected tag also means that the command must return false.
        EXPECT_EQ(c.command(book.book.doc, at.X, at.Y), *c.startTag != 0) << c.name;
        if (*c.startTag == 0) {
            // The constructor marks the book as saved, so the flag still being set shows that the
            // refused command did not touch it.
            EXPECT_EQ(book.Body(), before) << c.name;
            EXPECT_EQ(book.book.undoSteps, 0) << c.name;
            EXPECT_TRUE(core::Session().BookSaved) << c.name;
            continue;
        }
        const std::string table = book.Table()->OuterHtml();
        // Cuts the html after the first closing bracket, which ends the table's own start tag.
        EXPECT_EQ(table.substr(0, table.find('>') + 1), c.startTag) << c.name;
        EXPECT_EQ(book.Rows(book.Table()), "x") << c.name;
    }
}

TEST(TableCommands, TextAlignmentRewritesOnlyTheTablesOwnRows) {
    TableBook book(Nested);
    const TableBook::Point at = book.In("b1");
    // The point is in the outer table. The nested one follows it in document order, so it is
    // Table(1), and its rows must stay without an alignment.
    ASSERT_TRUE(AlignTableText(book.book.doc, at.X, at.Y, "right"));
    for (html::Element* row : book.Table(0)->Rows()) EXPECT_EQ(row->GetAttribute("align"), "right");
    for (html::Element* row : book.Table(1)->Rows()) EXPECT_EQ(row->GetAttribute("align"), "");
}

TEST(TableCommands, CaptionAddedOnceAndRemoved) {
    TableBook book(Nested);
    html::Document& doc = book.book.doc;
    const TableBook::Point at = book.In("b1");
    // The nested table's caption is not the outer table's.
    const TableBook::Point inner = book.In("n1");
    // The inner caption is added first, so the outer table already contains a CAPTION when its own
    // is asked for and must not take that one for its own.
    ASSERT_TRUE(AddTableCaption(doc, inner.X, inner.Y));
    ASSERT_TRUE(AddTableCaption(doc, at.X, at.Y));
    const std::string once = book.Body();
    EXPECT_FALSE(AddTableCaption(doc, at.X, at.Y));
    EXPECT_EQ(book.Body(), once);
    EXPECT_EQ(doc.GetElementsByTagName("CAPTION").Length(), 2);
    // Position 0 ties the caption to the outer table: it has to stand directly behind that start
    // tag, before the rows.
    EXPECT_EQ(book.Table()->OuterHtml().find("<TABLE border=1><CAPTION align=center "
                                             "vAlign=center><B>Table Caption</B></CAPTION>"),
              0u)
        << once;
    ASSERT_TRUE(RemoveTableCaption(doc, at.X, at.Y));
    // One caption is left, the nested table's; the second removal finds none of the outer table's
    // own and returns false.
    EXPECT_EQ(doc.GetElementsByTagName("CAPTION").Length(), 1);
    EXPECT_EQ(book.Rows(book.Table()), "a1 [n1 n2|n3 n4]|b1 b2|c1 c2");
    EXPECT_FALSE(RemoveTableCaption(doc, at.X, at.Y));
}

TEST(TableCommands, CopyCutDeleteAndText) {
    core::SetBrowserCopyCommand([] { return true; });
    {
        TableBook book(Regular);
        const std::string before = book.Body();
        const TableBook::Point at = book.In("b2");
        ASSERT_TRUE(CopyTable(book.book.doc, at.X, at.Y));
        EXPECT_EQ(book.Body(), before);
        EXPECT_EQ(book.book.undoSteps, 0);
        EXPECT_TRUE(core::Session().BookSaved);
        // Copying leaves book, undo count and saved flag alone, and the program's own clipboard
        // format holds the table's full html.
        EXPECT_EQ(fakes::FcClipboardText(), book.Table()->OuterHtml());
    }
    {
        TableBook book(Regular);
        // The block above has left a table on the clipboard. Without emptying it, the check below
        // would pass even if the cut had copied nothing.
        winapi::Clipboard().Open();
        winapi::Clipboard().Empty();
        winapi::Clipboard().Close();
        const TableBook::Point at = book.In("a1");
        // The last argument makes the deletion a cut: the table goes to the clipboard and out of
        // the book in one undo step.
        ASSERT_TRUE(DeleteTable(book.book.doc, at.X, at.Y, true));
        EXPECT_EQ(book.Table(), nullptr);
        bool found = false;
        core::GetClipboardDataOwner("FC", found, 0);
        EXPECT_TRUE(found);
        EXPECT_EQ(book.book.undoSteps, 1);
    }
    {
        TableBook book(Nested);
        const TableBook::Point at = book.In("c2");
        ASSERT_TRUE(ConvertTableToText(book.book.doc, at.X, at.Y));
        EXPECT_EQ(book.Table(), nullptr);
        // Cells of a row are joined by a no-break space, and the row's text closes with the end of
        // a paragraph.
        EXPECT_NE(book.Body().find("c1&nbsp;c2</DIV>"), std::string::npos) << book.Body();
    }
    core::SetBrowserCopyCommand(nullptr);
}

TEST(TableCommands, OutsideATableNothingHappens) {
    TableBook book(Regular);
    // The first child of the body is the "Before." paragraph, so the point lies on real text but
    // in no table.
    html::Element* before = book.book.doc.Body()->Children().Item(0);
    const html::Rect r = before->BoundingRect();
    const int x = r.Left + 2, y = r.Top + r.Height / 2;
    html::Document& doc = book.book.doc;
    EXPECT_EQ(FindTableAtPoint(doc, x, y), -1);
    EXPECT_FALSE(IsMousePointInTable(doc, x, y));
    const std::string body = book.Body();
    for (const Command& c :
         {AddRow(true), AddRow(false), AddColumn(false), Command(DeleteTableColumn),
          Command(DeleteTableRowAtMenuPoint), Command(AddTableCaption)})
        EXPECT_FALSE(c(doc, x, y));
    EXPECT_FALSE(DeleteTable(doc, x, y, false));
    EXPECT_EQ(book.Body(), body);
    EXPECT_TRUE(core::Session().BookSaved);

    const TableBook::Point in = book.In("b2");
    EXPECT_EQ(FindTableAtPoint(doc, in.X, in.Y), book.Table()->SourceIndex());
    // Rows and columns count from 1: b2 is row 2, column 2.
    EXPECT_EQ(GetRowAtPoint(doc, in.X, in.Y), 2);
    EXPECT_EQ(GetColumnAtPoint(doc, in.X, in.Y), 2);
    EXPECT_TRUE(IsMousePointInTable(doc, in.X, in.Y));
    int32_t index = -1;
    std::string name;
    EXPECT_TRUE(GetTableElementAtPoint(doc, in.X, in.Y, index, name));
    EXPECT_EQ(name, "TD");
    EXPECT_EQ(doc.All(index)->InnerText(), "b2");
    // Outside a table the index stays as the caller set it, but the name is still filled with the
    // element found at the point.
    index = -1;
    EXPECT_FALSE(GetTableElementAtPoint(doc, x, y, index, name));
    EXPECT_EQ(name, "DIV");
    EXPECT_EQ(index, -1);
}

TEST(TableMarkup, PlacesOnlyTheTablesOwnRowsAndCells) {
    html::Document doc;
    doc.Load("<HTML><BODY>" + Nested + "</BODY></HTML>");
    TableMarkup m;
    ASSERT_TRUE(ReadTableMarkup(*doc.GetElementsByTagName("TABLE").Item(0), m));
    ASSERT_EQ(m.Rows.size(), 3u);
    // Three rows of two cells; the four cells of the nested table are not counted.
    EXPECT_EQ(m.CellCount(), 6u);
    // Slices are cut from the document's serialised html, which puts a line end between cells, so
    // the text differs from the loaded markup.
    EXPECT_EQ(m.Slice(m.Rows[2].Whole), "<TR><TD>c1</TD>\r\n<TD>c2</TD></TR>");
    EXPECT_EQ(m.Slice(m.Rows[0].Cells[1]).find("<TD><TABLE>"), 0u);
    EXPECT_EQ(m.StartTag(), "<TABLE border=1>");
    // An edit is a start counted from 0, a length and a new text. Starts refer to the original
    // string, and the edits may come in any order: "<" goes in before a, "cd" is dropped and "e"
    // becomes X, which gives "<abXf".
    EXPECT_EQ(ApplyTextEdits("abcdef", {{4, 1, "X"}, {0, 0, "<"}, {2, 2, ""}}), "<abXf");
}

}  // namespace
