/*
 * Exercises the grid from which a table size is picked with the pointer, and the two text boxes
 * that show or take that size. Cells are numbered from 0, row by row, five to a row. Hovering
 * writes the size into the boxes, leaving the grid puts back 3 columns and 2 rows, and a click or
 * Apply puts a table of the shown size into the document. The grid object carries the state
 * between calls, so the order of the pointer moves matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableBook.h"
#include "editops/InsertTableGrid.h"

using namespace editops;

namespace {

// The blue cells as rows of '#' and '.'.
std::string Picture(const InsertTableGrid& g) {
    std::string out;
    for (int i = 0; i < InsertTableGrid::GridCellCount; ++i) {
        out += g.Blue(i) ? '#' : '.';
        // The bar closes a row after its last column, so the five rows can be read off one string.
        if (i % InsertTableGrid::GridColumns == InsertTableGrid::GridColumns - 1) out += '|';
    }
    return out;
}

TEST(InsertTableGrid, HoverPaintsTheRectangleToTheCellAndShowsItsSize) {
    InsertTableGrid g;
    EXPECT_EQ(g.ColumnsText(), "3");
    EXPECT_EQ(g.RowsText(), "2");
    EXPECT_EQ(g.BlueCount(), 0);
    // Cell 8 lies in column 8 % 5 = 3 and row 8 / 5 = 1, both counted from 0, hence 4 columns and
    // 2 rows.
    g.MouseMoveOnCell(8);
    EXPECT_EQ(g.ColumnsText(), "4");
    EXPECT_EQ(g.RowsText(), "2");
    EXPECT_EQ(Picture(g), "####.|####.|.....|.....|.....|");
    g.MouseMoveOnCell(1);
    EXPECT_EQ(Picture(g), "##...|.....|.....|.....|.....|");
    EXPECT_EQ(g.ColumnsText(), "2");
    EXPECT_EQ(g.RowsText(), "1");
    g.MouseMoveOnCell(24);
    EXPECT_EQ(g.BlueCount(), 25);
    g.MouseMoveOnCell(10);
    EXPECT_EQ(Picture(g), "#....|#....|#....|.....|.....|");
}

TEST(InsertTableGrid, CellsAndTheGridRectangleInTwips) {
    struct Case {
        int x, y, cell;
        bool insideGrid;
    };
    // Cells begin at 90, 60 and repeat every 300 twips, but are only 285 wide: x from 90 to 374 is
    // cell 0, 375 to 389 is a gap, and 390 starts cell 1. The grid rectangle runs to 1575 and 1545
    // inclusive, so that corner is in the grid though in no cell.
    const Case cases[] = {
        {90, 60, 0, true},      {374, 344, 0, true},    {375, 60, -1, true},   {390, 60, 1, true},
        {1574, 1544, 24, true}, {1575, 1545, -1, true}, {1576, 60, -1, false}, {89, 100, -1, false},
        {100, 59, -1, false},   {100, 1546, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(InsertTableGrid::CellAt(c.x, c.y), c.cell);
        InsertTableGrid g;
        // Cell 6 paints 2 x 2 cells. A move into a gap must keep these four, while a move off the
        // grid clears them and brings the default texts back.
        g.MouseMoveOnCell(6);
        g.MouseMoveOnWindow(c.x, c.y);
        EXPECT_EQ(g.BlueCount(), c.insideGrid ? 4 : 0);
        EXPECT_EQ(g.ColumnsText(), c.insideGrid ? "2" : "3");
    }
}

TEST(InsertTableGrid, LeavingTheGridResetsTheTextsOnlyOnce) {
    InsertTableGrid g;
    g.MouseMoveOnCell(13);
    g.MouseMoveOnWindow(10, 10);
    EXPECT_EQ(g.ColumnsText(), "3");
    EXPECT_EQ(g.RowsText(), "2");
    EXPECT_TRUE(g.SizeTextsReset());
    // A size typed afterwards stays while the pointer moves outside.
    g.SetColumnsText("6");
    g.MouseMoveOnWindow(10, 2000);
    EXPECT_EQ(g.ColumnsText(), "6");
    // Back over a cell, then out again: reset once more.
    g.MouseMoveOnCell(0);
    EXPECT_FALSE(g.SizeTextsReset());
    g.MouseMoveOnWindow(10, 2000);
    EXPECT_EQ(g.ColumnsText(), "3");
}

TEST(InsertTableGrid, ReadsBoxesAsWholeSixteenBitNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Blanks around the number
    // are allowed; a letter after it, an empty text or a value above 32767 makes the read fail.
    const Case cases[] = {{"4", true, 4},   {" 7 ", true, 7},       {"2.5", true, 2},
                          {"3.5", true, 4}, {"32767", true, 32767}, {"40000", false, 0},
                          {"3a", false, 0}, {"", false, 0},         {"-2", true, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t v = 0;
        EXPECT_EQ(ReadInt16(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(InsertTableGrid, InsertsTheShownOrTypedSizeAfterTheSelectedElement) {
    struct Case {
        const char* name;
        int hover;  // -1: typed
        const char* columns;
        const char* rows;
        bool inserted;
        int tableColumns, tableRows;
        const char* shownColumns;
    };
    // Zero or an empty box counts as 1, and the box is corrected to show it. A text that cannot be
    // read refuses the whole insertion and stays in the box as typed.
    const Case cases[] = {
        {"grid click 4 x 2", 8, "", "", true, 4, 2, "4"},
        {"typed 0 columns, 7 rows", -1, "0", "7", true, 1, 7, "1"},
        {"typed empty columns", -1, "", "2", true, 1, 2, "1"},
        {"40000 columns", -1, "40000", "2", false, 0, 0, "40000"},
        {"a digit and a letter", -1, "2x", "2", false, 0, 0, "2x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::TableBook book("");
        html::TextRange r(&book.book.doc, 0, 0);
        r.MoveToElementText(book.book.doc.Body()->Children().Item(0));
        // The selection decides the place: with the body's child 0 selected, the table is expected
        // as child 1.
        r.Select();
        InsertTableGrid g;
        bool inserted = false;
        if (c.hover >= 0) {
            g.MouseMoveOnCell(c.hover);
            inserted = g.MouseUpOnCell(book.book.doc);
        } else {
            g.SetColumnsText(c.columns);
            g.SetRowsText(c.rows);
            inserted = g.Apply(book.book.doc);
        }
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(g.ColumnsText(), c.shownColumns);
        html::Element* table = book.Table();
        // After this check a null table can only mean a refusal that was expected, so the size
        // checks are skipped.
        ASSERT_EQ(table != nullptr, c.inserted);
        if (!table) continue;
        EXPECT_EQ(book.book.doc.Body()->Children().Item(1), table);
        ASSERT_EQ(table->Rows().Length(), c.tableRows);
        EXPECT_EQ(table->Rows().Item(0)->Cells().Length(), c.tableColumns);
        EXPECT_EQ(book.book.undoSteps, 1);
    }
}

}  // namespace
