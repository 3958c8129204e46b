/*
 * Turns mouse moves and a drag at the column borders of a table into width attributes in its
 * markup. A move remembers the table under the pointer and shows the handle near a border of its
 * first row; the press measures, the drag updates the box, and the release reads the number back
 * from the box and rewrites the table. The steps share one ColumnResizeState, so they depend on
 * the order track, start, drag, end. Drawing goes through a view that may be null, in which case
 * the state still changes.
 */
#include "editops/ColumnResize.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/ColorOperation.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/TableCommands.h"
#include "editops/TableMarkup.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlTags.h"

namespace editops {
namespace {

// The widest border the rewritten table keeps, and what the width box and
// the cells' width attributes leave out of a measured width.
constexpr int32_t WidestBorder = 6, CellPadding = 4;

IColumnResizeView*& ViewSlot() {
    static IColumnResizeView* view = nullptr;
    return view;
}

// The document whose table is remembered: another one forgets it.
html::Document*& TrackedDocument() {
    static html::Document* doc = nullptr;
    return doc;
}

// Clears just the pointers and the flag. The index, the column and the widths stay, so code that
// uses them must first check the table or its first row for null.
void ForgetTable(ColumnResizeState& s) {
    s.ResizeTable = s.ResizeTableFirstRow = nullptr;
    s.ResizeTableKnown = false;
}

// A remembered table is dropped once the document has changed since; while
// it stays, its nodes are looked up again in the document at hand, so that
// no node of a book loaded anew is ever read.
void ForgetChangedTable(html::Document& doc, ColumnResizeState& s) {
    html::Element* table = s.ResizeTableKnown ? doc.All(s.ResizeTableIndex) : nullptr;
    // The index is good only for the version it was taken at: a paragraph put in before table 12
    // makes it 13. The tag check guards against an index that now names something else.
    if (s.ResizeTableVersion != doc.Version() || !table || !table->Is("TABLE")) {
        ForgetTable(s);
        return;
    }
    s.ResizeTable = table;
    s.ResizeTableFirstRow = table->Rows().Item(0);
}

void HideHandle(ColumnResizeState& s) {
    s.HandleShown = false;
    if (IColumnResizeView* v = ViewSlot()) v->HideHandle();
}

void ShowHandle(ColumnResizeState& s, int32_t x, int32_t y) {
    s.HandleLeft = x;
    s.HandleTop = y;
    s.HandleShown = true;
    if (IColumnResizeView* v = ViewSlot()) v->ShowHandle(x, y);
}

// The text is kept as well as drawn, because WriteTableColumnWidths takes the new width from it.
void ShowWidthBox(ColumnResizeState& s, const std::string& text, int32_t left) {
    s.WidthBoxText = text;
    s.WidthBoxShown = true;
    if (IColumnResizeView* v = ViewSlot()) v->ShowWidthBox(text, left, s.HandleTop);
}

void ShowLine(int32_t left, int32_t color) {
    IColumnResizeView* v = ViewSlot();
    // The line runs down the client height of the body, which is reached through the remembered
    // table. Without a table nothing is drawn.
    const html::Element* table = ColumnResize().ResizeTable;
    const html::Element* body = table ? table->Doc().Body() : nullptr;
    if (v && body) v->ShowLine(left, 0, body->ClientHeight(), color);
}

// The width text of the box, with the table's width in brackets when known.
std::string WidthText(int32_t column, double tableWidth) {
    std::string text = std::to_string(column);
    // A width of 0 means the table was not measured, and the brackets are left out. Otherwise 96
    // and 400 give "96 (400)", which std::atoi later reads as 96 because it stops at the blank.
    if (ColumnResize().ResizeTableWidth <= 0) return text;
    char number[32];
    std::snprintf(number, sizeof number, "%g", tableWidth);
    return text + " (" + number + ")";
}

void RememberTable(html::Document& doc, ColumnResizeState& s, int32_t x, int32_t y) {
    s.ResizeTableIndex = FindTableAtPoint(doc, x, y);
    if (s.ResizeTableIndex <= 0) return;
    s.ResizeTable = doc.All(s.ResizeTableIndex);
    if (!s.ResizeTable) return;
    s.ResizeTableFirstRow = s.ResizeTable->Rows().Item(0);
    // A border without a number counts as 0.
    s.ResizeTableBorder = std::atoi(s.ResizeTable->GetAttribute("border").c_str());
    s.ResizeTableKnown = true;
    // Flag and version must be set before the handle is placed: that call checks both and would
    // forget the table again.
    s.ResizeTableVersion = doc.Version();
    PlaceColumnResizeHandle(doc, x, y);
}

// The table's new start tag: centred or not, its border within 0..6.
std::string ResizedTableStartTag(const html::Element& table) {
    // A border of 10 is written as 6 and one of -1 as 0. Besides the border only the centring is
    // carried over to the new tag.
    const int32_t border =
        std::clamp(std::atoi(table.GetAttribute("border").c_str()), 0, WidestBorder);
    const bool centred = core::TrimBlanks(table.GetAttribute("align")) == "center";
    return std::string("<TABLE") + (centred ? " align=center" : "") +
           " border=" + std::to_string(border) + ">";
}

// The edits of one row: the c-th column's data cell gets widths[c - 1]; a
// cell that spans columns keeps its tag, header cells too.
void WidthEditsOfRow(const TableMarkup& m, const RowMarkup& row, const std::vector<int32_t>& widths,
                     std::vector<TextEdit>& edits) {
    // Counts columns, not cells. After a cell with colspan 2, the next cell stands in column 3 and
    // gets widths[2].
    size_t column = 0;
    for (const TextSpan& cell : row.Cells) {
        const size_t tagEnd = m.Text.find('>', cell.Start);
        // A cell without a complete start tag ends the work on this row; the edits gathered before
        // it stay.
        if (tagEnd == std::string::npos || tagEnd >= cell.End) return;
        const std::string tag = m.Text.substr(cell.Start, tagEnd + 1 - cell.Start);
        const int span =
            std::max(1, std::atoi(textlib::GetAttributeValue(tag, "colspan", false).c_str()));
        // A row may have more columns than the first one, and those beyond the list keep their
        // tags. The edit replaces the whole start tag, so the new one carries the width alone.
        if (column < widths.size() && span == 1 && tag.compare(0, 3, "<TD") == 0)
            edits.push_back(
                {cell.Start, tag.size(), "<TD width=" + std::to_string(widths[column]) + ">"});
        column += static_cast<size_t>(span);
    }
}

// The column is 1-based. Cells measured at 104 and 54, with column 2 set to 80, give {100, 80}:
// the given width is taken as it is, a measured one less the padding.
std::vector<int32_t> ColumnWidths(const html::Element& firstRow, int32_t column, int32_t width) {
    std::vector<int32_t> widths;
    const html::ElementCollection cells = firstRow.Cells();
    for (int i = 0; i < cells.Length(); ++i)
        widths.push_back(i + 1 == column ? width : cells.Item(i)->OffsetWidth() - CellPadding);
    return widths;
}

}  // namespace

ColumnResizeState& ColumnResize() {
    static ColumnResizeState state;
    return state;
}

void ResetColumnResize() {
    ColumnResize() = {};
    // With no tracked document, the next move takes its document as a new one.
    TrackedDocument() = nullptr;
}

void SetColumnResizeView(IColumnResizeView* view) {
    ViewSlot() = view;
}

bool TrackTableUnderMouse(html::Document& doc, const std::string& nodeName, int32_t x, int32_t y) {
    ColumnResizeState& s = ColumnResize();
    if (TrackedDocument() != &doc) {
        ForgetTable(s);
        TrackedDocument() = &doc;
    }
    ForgetChangedTable(doc, s);
    // Table parts are told by the first letter alone, so any node name that begins with T passes.
    if (!nodeName.empty() && nodeName[0] == 'T') {
        s.MouseOverTablePart = true;
        PlaceColumnResizeHandle(doc, x, y);
        // For a table not yet known the call above finds no first row and returns; RememberTable
        // then places the handle itself.
        if (!s.ResizeTableKnown) RememberTable(doc, s, x, y);
    } else if (s.MouseOverTablePart) {
        s.MouseOverTablePart = false;
        ForgetTable(s);
    }
    return s.MouseOverTablePart;
}

void PlaceColumnResizeHandle(html::Document& doc, int32_t x, int32_t y) {
    ColumnResizeState& s = ColumnResize();
    ForgetChangedTable(doc, s);
    // A table without cells in its first row is not kept as known, so the next move over it looks
    // the table up again.
    if (!s.ResizeTableFirstRow || s.ResizeTableFirstRow->Cells().Empty()) {
        s.ResizeTableFirstRow = nullptr;
        s.ResizeTableKnown = false;
        return;
    }
    const html::ElementCollection cells = s.ResizeTableFirstRow->Cells();
    for (int i = 0; i < cells.Length(); ++i) {
        const int32_t edge = cells.Item(i)->BoundingRect().Right();
        // Both bounds are strict: with the border at 100 the handle shows for x from 97 to 103.
        // Where two borders are in reach, the left one wins.
        if (edge - HandleReach < x && x < edge + HandleReach) {
            s.ResizeColumn = i + 1;
            s.ResizeColumnWidth = cells.Item(i)->OffsetWidth();
            return ShowHandle(s, x, y);
        }
    }
    HideHandle(s);
}

void MeasureFirstRowWidth() {
    ColumnResizeState& s = ColumnResize();
    s.ResizeTableWidth = 0;
    if (!s.ResizeTableFirstRow) return;
    const html::ElementCollection cells = s.ResizeTableFirstRow->Cells();
    if (cells.Empty()) return;
    int32_t sum = 0;
    for (const html::Element* cell : cells) sum += cell->OffsetWidth();
    // Border and spacing are added to the cells: three cells of 100 with a border of 1 give 300 +
    // 2 + 6 + 2 = 310.
    s.ResizeTableWidth = sum + 2 * s.ResizeTableBorder + 2 * cells.Length() + 2;
}

void StartTableColumnResize(int32_t x) {
    ColumnResizeState& s = ColumnResize();
    s.ResizeStartX = x;
    s.ResizeCursorPos = winapi::GetCursorPos();
    // Must come before the box is filled, since its text includes the table width measured here.
    MeasureFirstRowWidth();
    // The box starts with the full measured width. A release without a drag therefore finds the
    // number unchanged and writes nothing.
    ShowWidthBox(s, WidthText(s.ResizeColumnWidth, s.ResizeTableWidth), s.HandleLeft + 2);
    ShowLine(s.HandleLeft, core::HtmlColorToRgbValue(core::Settings().EditStyle.BackColor));
}

void DragTableColumnResize(int32_t x) {
    ColumnResizeState& s = ColumnResize();
    if (!s.WidthBoxShown) return;
    // Counted from the press and not from the last move, so rounding or skipped moves do not add
    // up.
    const int32_t dx = x - s.ResizeStartX;
    const int32_t newWidth = s.ResizeColumnWidth + dx;
    // The limit applies to the full width, so the smallest number in the box is 10 - 4 = 6. Below
    // it the pointer goes back to the last accepted place and the box keeps its text.
    if (newWidth < NarrowestColumn) {
        winapi::SetCursorPos(s.ResizeCursorPos);
        return;
    }
    // x is relative to the handle, so adding the handle's left gives view pixels.
    const int32_t left = x + s.HandleLeft + 2;
    ShowWidthBox(s, WidthText(newWidth - CellPadding, s.ResizeTableWidth + dx), left);
    // The line drawn in black along the box's left.
    ShowLine(left - 2, 0);
    s.ResizeCursorPos = winapi::GetCursorPos();
}

void EndTableColumnResize() {
    ColumnResizeState& s = ColumnResize();
    // Ends the drag first, whether or not anything is written below; later moves are then ignored.
    s.WidthBoxShown = false;
    if (IColumnResizeView* v = ViewSlot()) v->HideWidthBoxAndLine();
    WriteTableColumnWidths(s.ResizeTable, s.ResizeColumn);
}

bool WriteTableColumnWidths(html::Element* table, int32_t column) {
    ColumnResizeState& s = ColumnResize();
    if (!table || !s.ResizeTableFirstRow) return false;
    const int32_t newWidth = std::atoi(s.WidthBoxText.c_str());
    const int32_t n = s.ResizeTableFirstRow->Cells().Length();
    if (newWidth == s.ResizeColumnWidth || n < 1 || column < 1 || column > n) return false;
    // Measured while the first row is still in place, as the rewrite below replaces the markup of
    // its cells.
    const std::vector<int32_t> widths = ColumnWidths(*s.ResizeTableFirstRow, column, newWidth);
    TableMarkup m;
    if (!ReadTableMarkup(*table, m)) return false;
    std::vector<TextEdit> edits{{0, m.StartTagEnd, ResizedTableStartTag(*table)}};
    for (const RowMarkup& row : m.Rows) WidthEditsOfRow(m, row, widths, edits);
    // Document, body and scroll position are taken before the rewrite, so that nothing after it
    // has to go through the table.
    html::Document& doc = table->Doc();
    html::Element* body = doc.Body();
    const int scrollTop = body ? body->ScrollTop() : 0;
    html::GetSelection(&doc).Empty();
    const bool written = WriteTableEdits(*table, m, std::move(edits));
    // The remembered nodes belong to the old markup and are dropped even when the write fails.
    ForgetTable(s);
    doc.GetWindow().ScrollTo(0, scrollTop);
    return written;
}

bool CanControlSelectAtMouse(html::Document& doc, int32_t x, int32_t y) {
    const html::Element* e = doc.ElementFromPoint(x, y);
    // A point without an element, or one without a name, does not prevent the control selection.
    return !(e && !e->NodeName().empty() && e->NodeName()[0] == 'T');
}

bool SelectTableElementOnDblClick(html::Document& doc, const std::string& nodeName,
                                  const std::string& selectionType) {
    if (nodeName != "TABLE" || selectionType != "None") return false;
    // The element at the event's point, as the event names it.
    const html::Event* e = doc.CurrentEvent();
    // Without a current event there is no table. The event's own element comes first, and the
    // point is used only when the event names none.
    html::Element* table = !e              ? nullptr
                           : e->SrcElement ? e->SrcElement
                                           : doc.ElementFromPoint(e->X, e->Y);
    if (!table) return false;
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    r.MoveToElementText(table);
    r.Select();
    return true;
}

}  // namespace editops
