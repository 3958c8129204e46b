/*
 * Turns the two edges of a selection into numbered rows of a table, then copies, deletes or moves
 * those rows as a block. Each edge is climbed to its row, the row is looked up in its table's own
 * row list, and the 1-based numbers found there index the row places read from the table's markup.
 * Removing and moving edit that text and write the whole table back, which replaces the table
 * element. The rows and the table's source index are therefore taken before a write, and the
 * selection is emptied before it.
 */
#include "editops/TableRows.h"

#include "core/FcClipboard.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/PictureSources.h"
#include "editops/SelectionModel.h"
#include "editops/TableCommands.h"
#include "editops/TableMarkup.h"
#include "platform/html/Dom.h"

namespace editops {
namespace {

constexpr int RowWalkBudget = 1000;

// Only section elements may stand between a row and its table. Any other parent gives null, so a
// stray row is not credited to a table further out.
html::Element* OwningTable(const html::Element* row) {
    for (html::Element* e = row->ParentElement(); e; e = e->ParentElement()) {
        if (e->Is("TABLE")) return e;
        if (!e->Is("TBODY") && !e->Is("THEAD") && !e->Is("TFOOT")) return nullptr;
    }
    return nullptr;
}

RowAtEdge RowOf(html::Element* row) {
    RowAtEdge at{row && row->Is("TR") ? OwningTable(row) : nullptr, row, 0};
    if (!at.Table) return {};
    // The row must turn up in the table's own row list. If it does not, Number stays 0 and the
    // whole result is emptied, so a filled Table always comes with a Number of at least 1.
    const html::ElementCollection rows = at.Table->Rows();
    for (int i = 0; i < rows.Length(); ++i)
        if (rows.Item(i) == row) at.Number = i + 1;
    return at.Number > 0 ? at : RowAtEdge{};
}

struct SelectedRows {
    RowAtEdge First, Last;
    // Also false when either edge has no row, because its Table is then null.
    bool OneTable() const {
        return First.Table && First.Table == Last.Table && First.Number <= Last.Number;
    }
};

SelectedRows RowsOfRange(html::Document& doc, const html::TextRange& range) {
    return {GetRowAtSelectionEdge(doc, range, false), GetRowAtSelectionEdge(doc, range, true)};
}

// The rows' markup from the first's start to the last's end.
TextSpan RowsSpan(const TableMarkup& m, int32_t first, int32_t last) {
    // Row numbers count from 1 and the vector from 0; both numbers must lie in 1..Rows.size().
    return {m.Rows[static_cast<size_t>(first - 1)].Whole.Start,
            m.Rows[static_cast<size_t>(last - 1)].Whole.End};
}

bool LineEndBefore(const TableMarkup& m, const TextSpan& span) {
    return span.Start >= 2 && m.Text.compare(span.Start - 2, 2, CrLf) == 0;
}

size_t CellsOfRows(const TableMarkup& m, int32_t first, int32_t last) {
    size_t n = 0;
    for (int32_t r = first; r <= last; ++r) n += m.Rows[static_cast<size_t>(r - 1)].Cells.size();
    return n;
}

// Takes rows first..last out of the table; the table goes when no cell
// would be left.
bool RemoveRows(html::Element& table, int32_t first, int32_t last) {
    TableMarkup m;
    if (!ReadTableMarkup(table, m) || last > static_cast<int32_t>(m.Rows.size())) return false;
    // Counting cells instead of rows catches a remainder of empty rows: with two rows of 2 cells
    // and a third without cells, taking rows 1 to 2 gives 4 == 4 and the table goes.
    if (CellsOfRows(m, first, last) == m.CellCount()) return WriteTableMarkup(table, "");
    TextSpan span = RowsSpan(m, first, last);
    // The line end in front goes with the rows, so that no blank line stays behind in the markup.
    if (LineEndBefore(m, span)) span.Start -= 2;
    return WriteTableEdits(table, m, {{span.Start, span.End - span.Start, ""}});
}

// The start tag of a copied table: the source table's width, its alignment
// only when centred, and its border.
std::string CopiedStartTag(const html::Element& table) {
    // The tag is returned without its closing bracket, which CopiedTableMarkup adds; a blank width
    // or border is left out.
    const std::string width = core::TrimBlanks(table.GetAttribute("width"));
    const std::string border = core::TrimBlanks(table.GetAttribute("border"));
    std::string tag = "<TABLE";
    if (!width.empty()) tag += " width=" + width;
    if (core::TrimBlanks(table.GetAttribute("align")) == "center") tag += " align=center";
    if (!border.empty()) tag += " border=" + border;
    return tag;
}

std::string CopiedTableMarkup(html::Document& doc, const SelectedRows& rows) {
    html::TextRange range(&doc, 0, 0), end(&doc, 0, 0);
    range.MoveToElementText(rows.First.Row);
    end.MoveToElementText(rows.Last.Row);
    // Stretching the first row's range to the end of the last row takes whole rows, even when the
    // selection starts or ends inside a cell.
    range.SetEndPoint("EndToEnd", end);
    const std::string markup = range.HtmlText();
    const std::string tag = CopiedStartTag(*rows.First.Table);
    if (markup.find("<TBODY") != std::string::npos) return tag + ">" + markup + "</TABLE>";
    return tag + "><TBODY>" + markup + "</TBODY></TABLE>";
}

// For rows 3 to 4 a drop on 2, 3 or 4 changes nothing, a drop on 1 moves them up and a drop on 5
// moves them down.
struct RowMove {
    int32_t First = 0, Last = 0, Drop = 0;
    // Dropped on its own rows or on the row just before them.
    bool ChangesNothing() const { return First - 1 <= Drop && Drop <= Last; }
    bool Up() const { return Drop < First; }
};

// The rows' markup goes to just after the drop row, in one write.
bool MoveRows(html::Element& table, const RowMove& move) {
    TableMarkup m;
    if (!ReadTableMarkup(table, m)) return false;
    TextSpan span = RowsSpan(m, move.First, move.Last);
    std::string block = m.Slice(span);
    if (LineEndBefore(m, span)) {
        span.Start -= 2;
        block = CrLf + block;
    }
    const size_t dropEnd = m.Rows[static_cast<size_t>(move.Drop - 1)].Whole.End;
    // Both edits count positions in the unchanged text, so the cut does not shift the insertion
    // point. They must not overlap, which is why the caller turns away a drop on the moved rows
    // first.
    return WriteTableEdits(table, m,
                           {{span.Start, span.End - span.Start, ""}, {dropEnd, 0, block}});
}

void SelectMovedRows(html::Document& doc, int32_t tableIndex, const RowMove& move) {
    // The write replaced the table element, so the new one is fetched by the index the old one
    // had.
    html::Element* table = doc.All(tableIndex);
    if (!table) return;
    const int32_t count = move.Last - move.First + 1;
    // Counts from 0. Moving rows 4 to 5 after row 1 gives 1, the new rows 2 and 3; moving rows 2
    // to 3 after row 5 gives 5 - 2 = 3, the new rows 4 and 5.
    const int32_t first = move.Up() ? move.Drop : move.Drop - count;
    const html::ElementCollection rows = table->Rows();
    html::Element* a = rows.Item(first);
    html::Element* b = rows.Item(first + count - 1);
    if (!a || !b) return;
    html::TextRange range(&doc, 0, 0), end(&doc, 0, 0);
    range.MoveToElementText(a);
    end.MoveToElementText(b);
    range.SetEndPoint("EndToEnd", end);
    range.Select();
    range.ScrollIntoView(move.Up());
}

}  // namespace

RowAtEdge GetRowAtSelectionEdge(html::Document& doc, const html::TextRange& range, bool last) {
    html::Element* e = ElementAtRangeEdge(doc, range, last);
    // The nearest row wins, so a point in a nested table gives the inner row. Reaching a top
    // container or using up the budget gives an empty result.
    for (int step = 0; e && step <= RowWalkBudget; ++step, e = e->ParentElement()) {
        if (e->Is("TR")) return RowOf(e);
        if (IsTopContainerTag(e->TagName())) return {};
    }
    return {};
}

bool CopySelectedTableRows(html::Document& doc, const RowsCopyRequest& request,
                           std::string& tableHtml) {
    if (request.ForDrag || !request.Range) return false;
    const std::string& selected = request.SelectionHtml;
    if (selected.find("TABLE") != std::string::npos || selected.find("<TR") == std::string::npos)
        return false;
    const SelectedRows rows = RowsOfRange(doc, *request.Range);
    if (!rows.First.Row || !rows.Last.Row) return false;
    tableHtml = CopiedTableMarkup(doc, rows);
    MakePictureSourcesAbsolute(tableHtml);
    core::SetFcClipboardData("FC", tableHtml, true, true, 0);
    // The clipboard is filled before the rows go. When the edges lie in different tables the rows
    // are copied but stay where they are.
    if (request.Cut && rows.OneTable()) {
        html::GetSelection(&doc).Empty();
        RemoveRows(*rows.First.Table, rows.First.Number, rows.Last.Number);
    }
    return true;
}

bool DeleteTableRows(html::Document& doc, int32_t menuX, int32_t menuY) {
    html::Selection selection = html::GetSelection(&doc);
    if (selection.Type() == "None") return DeleteTableRowAtMenuPoint(doc, menuX, menuY);
    // Rows are held as elements and numbers, so they outlast the emptying of the selection below.
    const SelectedRows rows = RowsOfRange(doc, selection.CreateRange());
    if (!rows.OneTable()) return false;
    selection.Empty();
    return RemoveRows(*rows.First.Table, rows.First.Number, rows.Last.Number);
}

bool MoveTableRowsOnDrop(html::Document& doc, const std::string& draggedHtml, int32_t x,
                         int32_t y) {
    if (draggedHtml.find("<T") == std::string::npos) return false;
    html::Element* cell = doc.ElementFromPoint(x, y);
    if (!cell || !cell->Is("TD")) {
        core::Sounds()->Beep();
        return false;
    }
    // The rows to move come from the live selection; the dragged markup serves only for the quick
    // test at the top.
    const html::TextRange range = html::GetSelection(&doc).CreateRange();
    if (!ElementAtRangeEdge(doc, range, false)) return false;
    const SelectedRows rows = RowsOfRange(doc, range);
    const RowAtEdge drop = RowOf(cell->ParentElement());
    // A cell of a nested table belongs to the inner table, so a drop there is refused even when
    // the rows' own table surrounds it.
    if (!rows.OneTable() || drop.Table != rows.First.Table) {
        core::Sounds()->Beep();
        return false;
    }
    html::GetSelection(&doc).Empty();
    const RowMove move{rows.First.Number, rows.Last.Number, drop.Number};
    const int32_t tableIndex = rows.First.Table->SourceIndex();
    if (move.ChangesNothing() || !MoveRows(*rows.First.Table, move)) {
        core::Sounds()->Beep();
        return true;
    }
    SelectMovedRows(doc, tableIndex, move);
    return true;
}

}  // namespace editops
