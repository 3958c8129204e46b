/*
 * Checks the dragging of table column borders, from the handle under the pointer to the widths
 * written into the cells. A fake view records the handle, width box and line and also stands in
 * for the mouse pointer, while a book with a 400 pixel wide surface supplies tables with easily
 * counted borders. The tests follow the order of a real drag: a move that finds the table, the
 * press, moves given as distances from the press, and the release that rewrites the table. The
 * tracking state is shared by the whole program, so each book resets it at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableBook.h"
#include "core/BookSession.h"
#include "editops/ColumnResize.h"
#include "editops/TableCommands.h"

using namespace editops;

namespace {

// The drag's windows and the pointer, as they were last placed.
class FakeResizeView : public IColumnResizeView, public winapi::ICursorPosition {
  public:
    // One object serves both interfaces. It registers itself here and takes itself out in the
    // destructor, so the program is not left with a pointer to a dead fake.
    FakeResizeView() {
        SetColumnResizeView(this);
        winapi::SetCursorPositionService(this);
    }
    ~FakeResizeView() override {
        SetColumnResizeView(nullptr);
        winapi::SetCursorPositionService(nullptr);
    }
    void ShowHandle(int32_t left, int32_t top) override {
        handle = true;
        handleAt = {left, top};
    }
    void HideHandle() override { handle = false; }
    void ShowWidthBox(const std::string& text, int32_t left, int32_t) override {
        box = text;
        boxLeft = left;
    }
    void ShowLine(int32_t left, int32_t, int32_t height, int32_t) override {
        lineLeft = left;
        lineHeight = height;
    }
    // The line's last place is kept; an empty box text is what the tests read as hidden.
    void HideWidthBoxAndLine() override { box.clear(); }
    winapi::ScreenPoint Get() override { return pointer; }
    // Only calls through the interface are counted. The tests write to pointer directly when they
    // mean the user's hand, so pointerSets shows how often the code moved it.
    void Set(winapi::ScreenPoint p) override {
        pointer = p;
        ++pointerSets;
    }

    bool handle = false;
    winapi::ScreenPoint handleAt, pointer;
    std::string box;
    int32_t boxLeft = 0, lineLeft = 0, lineHeight = 0;
    int pointerSets = 0;
};

// Four columns of 100 pixels on a view 400 pixels wide, two rows.
const char* const FourColumns =
    "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR>"
    "<TR><TD>e</TD><TD>f</TD><TD>g</TD><TD>h</TD></TR></TBODY></TABLE>";

class ResizeBook : public fakes::TableBook {
  public:
    // The view is a member, so it is registered before this body runs and still there when the
    // destructor resets the state.
    explicit ResizeBook(const std::string& tables = FourColumns) : TableBook(tables) {
        ResetColumnResize();
        book.surface.SetClientSize(400, 600);
        // The layout has to be measured anew after the change of size, or the borders would not
        // fall at 100, 200 and 300.
        book.doc.Surface().Invalidate(book.doc);
    }
    ~ResizeBook() { ResetColumnResize(); }
    // A mouse move over the element under the point, as the document reports it.
    bool Move(int x, int y) {
        // A point with no element under it is reported with an empty name.
        html::Element* at = book.doc.ElementFromPoint(x, y);
        return TrackTableUnderMouse(book.doc, at ? at->NodeName() : "", x, y);
    }
    int RowY(int row) {
        const html::Rect r = Table()->Rows().Item(row)->BoundingRect();
        return r.Top + r.Height / 2;
    }
    // The press on the handle at the border of `column`, the moves by dx and the release.
    void Drag(int column, const std::vector<int>& moves) {
        // The press falls one pixel left of the border, at 199 for column 2. This counts on
        // columns 100 pixels wide. A failed assertion leaves only this helper, and the calling
        // test goes on.
        ASSERT_TRUE(Move(column * 100 - 1, RowY(0)));
        ASSERT_TRUE(view.handle);
        StartTableColumnResize(0);
        for (int dx : moves) DragTableColumnResize(dx);
        EndTableColumnResize();
    }
    // Gives the widths row by row, "-" for a cell without one, as in "96,126|-,96|". The last
    // comma of a row becomes the bar, so every row needs a cell.
    std::string CellTags() {
        std::string tags;
        for (html::Element* row : Table()->Rows()) {
            for (html::Element* cell : row->Cells()) {
                const std::string width = cell->GetAttribute("width");
                tags += (width.empty() ? "-" : width) + ",";
            }
            tags.back() = '|';
        }
        return tags;
    }

    FakeResizeView view;
};

TEST(ColumnResize, HandleComesWithinThreePixelsOfAFirstRowBorderOnAnyRow) {
    struct Case {
        int x, row;
        bool shown;
        int column;
    };
    // Around the border at 200 the handle shows from 197 to 203 and is gone at 196 and 204. The
    // column is the one left of the border, counted from 1, so 302 belongs to column 3.
    const Case cases[] = {
        {197, 0, true, 2}, {196, 0, false, 0}, {203, 0, true, 2}, {204, 0, false, 0},
        {97, 1, true, 1},  {150, 1, false, 0}, {302, 1, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in row " + std::to_string(c.row));
        // A new book for each case keeps a handle shown in one from being seen in the next.
        ResizeBook book;
        // The move counts as on the table even where no handle comes up, as at 150 in the middle
        // of a column.
        EXPECT_TRUE(book.Move(c.x, book.RowY(c.row)));
        EXPECT_EQ(book.view.handle, c.shown);
        if (c.shown) {
            EXPECT_EQ(ColumnResize().ResizeColumn, c.column);
            EXPECT_EQ(ColumnResize().ResizeColumnWidth, 100);
            EXPECT_EQ(book.view.handleAt, (winapi::ScreenPoint{c.x, book.RowY(c.row)}));
        }
    }
}

TEST(ColumnResize, LeavingTheTableForgetsItAndATableWithoutCellsShowsNoHandle) {
    ResizeBook book;
    EXPECT_TRUE(book.Move(197, book.RowY(0)));
    EXPECT_TRUE(ColumnResize().ResizeTableKnown);
    // The body's first child lies outside the table, so a point on it serves as the place the
    // pointer leaves to.
    const html::Rect before = book.book.doc.Body()->Children().Item(0)->BoundingRect();
    EXPECT_FALSE(book.Move(10, before.Top + 5));
    EXPECT_FALSE(ColumnResize().ResizeTableKnown);
    EXPECT_EQ(ColumnResize().ResizeTable, nullptr);
    // The handle stays where it was until the next placement.
    EXPECT_TRUE(book.view.handle);

    // This book's view registers over the first one's, so from here the calls reach empty.view.
    ResizeBook empty("<TABLE><TBODY><TR></TR></TBODY></TABLE>");
    PlaceColumnResizeHandle(empty.book.doc, 0, 0);
    // The state is filled in by hand, with the current document version, as if the table had been
    // found by a move. The placement then meets a first row without cells and has to drop the
    // record.
    ColumnResize().ResizeTableIndex = empty.Table()->SourceIndex();
    ColumnResize().ResizeTableFirstRow = empty.Table()->Rows().Item(0);
    ColumnResize().ResizeTableKnown = true;
    ColumnResize().ResizeTableVersion = empty.book.doc.Version();
    PlaceColumnResizeHandle(empty.book.doc, 0, 0);
    EXPECT_FALSE(empty.view.handle);
    EXPECT_FALSE(ColumnResize().ResizeTableKnown);
    EXPECT_EQ(ColumnResize().ResizeTableFirstRow, nullptr);
}

TEST(ColumnResize, DragShowsTheWidthToBeWrittenAndTheReleaseWritesEveryRow) {
    ResizeBook book;
    book.view.pointer = {500, 300};
    ASSERT_TRUE(book.Move(199, book.RowY(0)));
    StartTableColumnResize(0);
    // 4 x 100 + 2 x border 1 + 2 x 4 cells + 2.
    EXPECT_EQ(book.view.box, "100 (412)");
    EXPECT_EQ(book.view.boxLeft, 201);
    EXPECT_EQ(book.view.lineLeft, 199);
    EXPECT_EQ(book.view.lineHeight, 600);
    DragTableColumnResize(30);
    // The column measures 100 and is written 4 less, so a move of 30 gives 100 + 30 - 4 = 126. The
    // total grows by the full 30, from 412 to 442.
    EXPECT_EQ(book.view.box, "126 (442)");
    EXPECT_EQ(book.view.boxLeft, 231);
    EXPECT_EQ(book.view.lineLeft, 229);
    // Set to zero so that the count checked below comes from the release alone.
    book.book.undoSteps = 0;
    EndTableColumnResize();
    EXPECT_TRUE(book.view.box.empty());
    // All columns are written in both rows, the untouched ones as 100 - 4 = 96.
    EXPECT_EQ(book.CellTags(), "96,126,96,96|96,126,96,96|");
    // Searching backwards from position 0 can only match at the very start, so this compares the
    // beginning of the table.
    EXPECT_EQ(book.Table()->OuterHtml().rfind("<TABLE border=1><TBODY><TR><TD width=96>a</TD>", 0),
              0u)
        << book.Table()->OuterHtml();
    EXPECT_EQ(book.book.undoSteps, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_FALSE(ColumnResize().ResizeTableKnown);
}

TEST(ColumnResize, NoMoveWritesNothingAndTheNarrowestColumnHoldsThePointer) {
    ResizeBook book;
    const std::string body = book.Body();
    // A press and a release with no move between them must leave the body as it was and the book
    // marked as saved.
    book.Drag(2, {});
    EXPECT_EQ(book.Body(), body);
    EXPECT_TRUE(core::Session().BookSaved);

    book.view.pointer = {500, 300};
    ASSERT_TRUE(book.Move(199, book.RowY(0)));
    StartTableColumnResize(0);
    // Distances count from the press and not from the last move: 96 - 80 = 16, and the total is
    // 412 - 80 = 332.
    DragTableColumnResize(-80);
    EXPECT_EQ(book.view.box, "16 (332)");
    book.view.pointer = {420, 300};
    // This would leave 96 - 91 = 5, which is refused: the box keeps its last text and the pointer
    // is set back once. The move of -90 further down gives 6 and is accepted, so 6 is the
    // narrowest width.
    DragTableColumnResize(-91);
    EXPECT_EQ(book.view.box, "16 (332)");
    EXPECT_EQ(book.view.pointerSets, 1);
    // Back to where the last accepted step left it.
    EXPECT_EQ(book.view.pointer, (winapi::ScreenPoint{500, 300}));
    DragTableColumnResize(-90);
    EXPECT_EQ(book.view.box, "6 (322)");
}

// A command that writes the table anew while the pointer rests on it (the
// table menu's rows): the next drag works on the table of the moment.
TEST(ColumnResize, ATableWrittenAnewUnderThePointerIsLookedUpAgain) {
    ResizeBook book;
    // The middle of a column shows no handle, but the move makes the table known, which is the
    // state the command then makes out of date.
    ASSERT_TRUE(book.Move(150, book.RowY(0)));
    html::Element* before = book.Table();
    const ResizeBook::Point at = book.In("a");
    ASSERT_TRUE(AddTableRow(book.book.doc, at.X, at.Y, true));
    // Makes sure the command really replaced the element; otherwise the drag would prove nothing
    // about a table looked up again.
    ASSERT_NE(book.Table(), before);
    book.Drag(2, {30});
    // The added row is the third group, and it gets the same widths as the others.
    EXPECT_EQ(book.CellTags(), "96,126,96,96|96,126,96,96|96,126,96,96|");
}

TEST(ColumnResize, TheTablesOwnStartTagAndCellsAreRewrittenNestedTablesKeepTheirs) {
    struct Case {
        const char* name;
        const char* startTag;
        const char* written;
    };
    // The border is held between 0 and 6, so 9 becomes 6 and -1 becomes 0. Centring survives,
    // while right alignment, the table's width and its id are dropped.
    const Case cases[] = {
        {"border 9", "<TABLE border=9 width=400>", "<TABLE border=6>"},
        {"border -1", "<TABLE border=-1>", "<TABLE border=0>"},
        {"right alignment dropped", "<TABLE align=right border=2>", "<TABLE border=2>"},
        {"centred kept", "<TABLE align=center border=2 id=x>", "<TABLE align=center border=2>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResizeBook book(std::string(c.startTag) +
                        "<TBODY><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR></TBODY></TABLE>");
        book.Drag(1, {30});
        EXPECT_EQ(book.Table()->OuterHtml().rfind(std::string(c.written) + "<TBODY>", 0), 0u)
            << book.Table()->OuterHtml();
        EXPECT_EQ(book.CellTags(), "126,96,96,96|");
    }

    // A nested table and a spanned cell: the table's own cells by their
    // columns, the nested table as it was, header cells untouched.
    const std::string nested =
        "<TABLE border=1 width=50><TBODY><TR><TD width=7>x</TD><TD>y</TD></TR></TBODY></TABLE>";
    // In the second row "e" spans columns 1 and 2 and gets no width, so "f" stands in column 3 and
    // "g" in column 4. In the third row "h" is a header cell, and "i" stands in column 2.
    ResizeBook book(
        "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD><TD>c</TD><TD>d</TD></TR>"
        "<TR><TD colspan=2>e</TD><TD>f" +
        nested + "</TD><TD>g</TD></TR><TR><TH>h</TH><TD>i</TD></TR></TBODY></TABLE>");
    // Column 3 is widened, so "f" gets 126 while "g" and "i" get 96.
    book.Drag(3, {30});
    html::Element* table = book.Table();
    html::Element* inner = book.Table(1);
    EXPECT_EQ(inner->GetAttribute("border"), "1");
    EXPECT_EQ(inner->GetAttribute("width"), "50");
    EXPECT_EQ(inner->Rows().Item(0)->Cells().Item(0)->GetAttribute("width"), "7");
    EXPECT_EQ(inner->Rows().Item(0)->Cells().Item(1)->GetAttribute("width"), "");
    const html::ElementCollection second = table->Rows().Item(1)->Cells();
    EXPECT_EQ(second.Item(0)->GetAttribute("colspan"), "2");
    EXPECT_EQ(second.Item(0)->GetAttribute("width"), "");
    EXPECT_EQ(second.Item(1)->GetAttribute("width"), "126");
    EXPECT_EQ(second.Item(2)->GetAttribute("width"), "96");
    const html::ElementCollection third = table->Rows().Item(2)->Cells();
    EXPECT_EQ(third.Item(0)->GetAttribute("width"), "");
    EXPECT_EQ(third.Item(1)->GetAttribute("width"), "96");
}

TEST(ColumnResize, TableBorderDoubleClickSelectsItsTextAndTablesGetNoControlSelection) {
    ResizeBook book;
    html::Document& doc = book.book.doc;
    struct Case {
        const char* nodeName;
        const char* selectionType;
        bool handled;
    };
    // Only a double click reported on the table itself with nothing selected is taken. With text
    // already selected, or on a cell, the routine has to decline.
    const Case cases[] = {{"TABLE", "None", true}, {"TABLE", "Text", false}, {"TD", "None", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nodeName) + " " + c.selectionType);
        html::GetSelection(&doc).Empty();
        bool handled = false;
        // The routine is called from within a fired event, with the table as its source, as it
        // would be in use.
        const int id = doc.On("dblclick", [&](html::Event&) {
            handled = SelectTableElementOnDblClick(doc, c.nodeName, c.selectionType);
        });
        html::Event e;
        e.Type = "dblclick";
        e.SrcElement = book.Table();
        doc.Fire(e);
        // The handler refers to a variable of this pass of the loop, so it must be gone before the
        // pass ends.
        doc.Off(id);
        EXPECT_EQ(handled, c.handled);
        if (c.handled) {
            // The selected text runs through the cells row by row with a line break between them.
            EXPECT_EQ(book.book.Selected(), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh");
        }
    }
    const fakes::TableBook::Point cell = book.In("f");
    // A point inside a cell refuses control selection, while one on the body's first child,
    // outside the table, allows it.
    EXPECT_FALSE(CanControlSelectAtMouse(doc, cell.X, cell.Y));
    const html::Rect before = doc.Body()->Children().Item(0)->BoundingRect();
    EXPECT_TRUE(CanControlSelectAtMouse(doc, 10, before.Top + 5));
}

}  // namespace
