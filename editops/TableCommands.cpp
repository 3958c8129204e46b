/*
 * Carries out the table menu's commands on the live page. A client point is turned into the
 * innermost table around it with the row and column numbers, and the structural commands then read
 * that table's markup as text with the offsets of its rows, cells and captions. They describe
 * their change as text edits against those offsets and hand them over to be written back in one
 * assignment. Nothing is kept between calls, so each command finds its table afresh from the
 * point. An edit must be applied to the same markup it was measured on, before the table is
 * written again.
 */
#include "editops/TableCommands.h"

#include <cmath>
#include <vector>

#include "core/FcClipboard.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/Symbols.h"
#include "editops/TableMarkup.h"
#include "editops/TableText.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlTags.h"

namespace editops {
namespace {

// Bounds the climb through the parents; a table exactly 100 parents above the starting element is
// still found, because the table test comes before the limit test.
constexpr int ParentSteps = 100;
const char* const EmptyCell = "<TD></TD>";
const char* const NewCaption = "<CAPTION align=center vAlign=center><B>Table Caption</B></CAPTION>";

// Elements are compared by identity, not content, so equal-looking cells keep their own numbers.
// The result is 1-based to match Row and Column in TableAtPoint.
int32_t PlaceIn(const html::ElementCollection& items, const html::Element* item) {
    for (int i = 0; i < items.Length(); ++i)
        if (items.Item(i) == item) return i + 1;
    return -1;
}

// The row and the cell met on the way up from the element at the point.
struct PartsOnTheWay {
    html::Element* Row = nullptr;
    html::Element* Cell = nullptr;
};

// The table test comes first, so the climb ends at the innermost table and the parts noted lie
// below it. Only the first cell and row met are kept, which are the nearest ones. BODY or a
// missing parent ends the climb without a table.
html::Element* WalkToTable(html::Element* e, PartsOnTheWay& parts) {
    for (int step = 0; e && !e->Is("BODY"); ++step, e = e->ParentElement()) {
        if (e->Is("TABLE")) return e;
        if (step >= ParentSteps) return nullptr;
        if (!parts.Cell && IsCell(*e)) parts.Cell = e;
        if (!parts.Row && e->Is("TR")) parts.Row = e;
    }
    return nullptr;
}

// The table text with its own parts placed; false when there is no table.
bool ReadAtPoint(html::Document& doc, int32_t x, int32_t y, TableAtPoint& at, TableMarkup& m) {
    // The parts in `at` are filled in even when the markup cannot be read, so callers must go by
    // the result and not by at.Table alone.
    at = FindTablePartsAtPoint(doc, x, y);
    return at.Table && ReadTableMarkup(*at.Table, m);
}

std::string Attribute(const std::string& tag, const std::string& name) {
    return textlib::GetAttributeValue(tag, name, false);
}

// The rebuilt start tag of the alignment and border commands: the width when
// it is a number above 0 (a width in percent as its bare number, as the
// table commands have always written it), the alignment only when centred,
// then the border.
std::string TableStartTag(std::string width, const std::string& align, const std::string& border) {
    // A width of "50%" becomes "width=50". The number only decides whether the width is written:
    // "0.4" rounds to 0 and is left out.
    if (!width.empty() && width.back() == '%') width.pop_back();
    std::string tag = "<TABLE";
    if (std::lround(core::LeadingNumber(width)) > 0) tag += " width=" + width;
    if (align == "center") tag += " align=center";
    return tag + " border=" + border + ">";
}

bool ReplaceStartTag(html::Element& table, const TableMarkup& m, const std::string& tag) {
    // An unchanged tag is not written, so the book is not marked as unsaved for nothing.
    if (tag == m.StartTag()) return false;
    return WriteTableEdits(table, m, {{0, m.StartTagEnd, tag}});
}

// With no alignment and two columns this gives a TR holding two empty TD cells, each part ending
// in a line break.
std::string NewRowMarkup(const std::string& align, size_t columns) {
    std::string row = align.empty() ? "<TR>" : "<TR align=" + align + ">";
    row += CrLf;
    for (size_t i = 0; i < columns; ++i) row += std::string(EmptyCell) + CrLf;
    return row + "</TR>" + CrLf;
}

}  // namespace

TableAtPoint FindTablePartsAtPoint(html::Document& doc, int32_t x, int32_t y) {
    TableAtPoint at;
    PartsOnTheWay parts;
    at.Table = WalkToTable(doc.ElementFromPoint(x, y), parts);
    // A point on the caption has a table but no row, so Row and Column both stay -1.
    if (!at.Table || !parts.Row) return at;
    at.Row = PlaceIn(at.Table->Rows(), parts.Row);
    // The cell must be a direct child of the noted row; otherwise its place among that row's cells
    // would mean nothing and Column stays -1.
    if (at.Row > 0 && parts.Cell && parts.Cell->ParentElement() == parts.Row)
        at.Column = PlaceIn(parts.Row->Cells(), parts.Cell);
    return at;
}

int32_t FindTableAtPoint(html::Document& doc, int32_t x, int32_t y) {
    const TableAtPoint at = FindTablePartsAtPoint(doc, x, y);
    return at.Table ? at.Table->SourceIndex() : -1;
}

int32_t GetRowAtPoint(html::Document& doc, int32_t x, int32_t y) {
    return FindTablePartsAtPoint(doc, x, y).Row;
}

int32_t GetColumnAtPoint(html::Document& doc, int32_t x, int32_t y) {
    return FindTablePartsAtPoint(doc, x, y).Column;
}

bool IsMousePointInTable(html::Document& doc, int32_t x, int32_t y) {
    // Only the element itself is tested, not its parents: a point on bold text inside a cell gives
    // false here, although FindTableAtPoint finds the table.
    const html::Element* e = doc.ElementFromPoint(x, y);
    return e &&
           (e->Is("TABLE") || e->Is("TR") || e->Is("TD") || e->Is("CAPTION") || e->Is("TBODY"));
}

bool GetTableElementAtPoint(html::Document& doc, int32_t x, int32_t y, int32_t& sourceIndex,
                            std::string& nodeName) {
    const html::Element* e = doc.ElementFromPoint(x, y);
    nodeName = e ? e->NodeName() : "";
    // With no element at the point the name is empty and fails these tests, so `e` is not null
    // below. On false sourceIndex keeps the caller's value.
    if (nodeName != "TABLE" && nodeName != "TR" && nodeName != "TD" && nodeName != "CAPTION")
        return false;
    sourceIndex = e->SourceIndex();
    return true;
}

bool CopyTable(html::Document& doc, int32_t x, int32_t y) {
    const TableAtPoint at = FindTablePartsAtPoint(doc, x, y);
    if (!at.Table) return false;
    // The engine's own copy of the selection first, then the table beside it
    // in the program's format.
    return core::SetFcClipboardData("FC", at.Table->OuterHtml(), true, true, 0);
}

bool DeleteTable(html::Document& doc, int32_t x, int32_t y, bool cut) {
    const TableAtPoint at = FindTablePartsAtPoint(doc, x, y);
    if (!at.Table) return false;
    // The copy must come before the removal, because CopyTable looks the table up again by the
    // same point.
    if (cut) CopyTable(doc, x, y);
    const bool removed = WriteTableMarkup(*at.Table, "");
    SetSymbolPanelText("");
    return removed;
}

bool ConvertTableToText(html::Document& doc, int32_t x, int32_t y) {
    const TableAtPoint at = FindTablePartsAtPoint(doc, x, y);
    if (!at.Table) return false;
    std::string text = at.Table->OuterHtml();
    // The conversion works on a copy of the markup; the page changes only with the single write
    // below.
    TableToParagraphs(text);
    const bool written = WriteTableMarkup(*at.Table, text);
    if (core::IMainWindow* window = core::MainWindow()) window->SetStatusPanelText("msg", "");
    if (core::Settings().CorrectorToolbarOpen) CorrectorWork()->SetCorrectorMirrorText("");
    return written;
}

bool AddTableColumn(html::Document& doc, int32_t x, int32_t y, bool afterClicked) {
    TableAtPoint at;
    TableMarkup m;
    // A column number is needed only for inserting after the clicked cell. The first-column case
    // ignores it, so there it may be -1 and the converted value below goes unused.
    if (!ReadAtPoint(doc, x, y, at, m) || (afterClicked && at.Column < 1)) return false;
    std::vector<TextEdit> edits;
    const auto column = static_cast<size_t>(at.Column);
    for (const RowMarkup& row : m.Rows) {
        if (!afterClicked)
            edits.push_back({row.StartTagEnd, 0, std::string(EmptyCell) + CrLf});
        else if (row.Cells.size() >= column)
            edits.push_back({row.Cells[column - 1].End, 0, CrLf + std::string(EmptyCell)});
    }
    return WriteTableEdits(*at.Table, m, std::move(edits));
}

bool DeleteTableColumn(html::Document& doc, int32_t x, int32_t y) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m) || at.Column < 1) return false;
    const auto column = static_cast<size_t>(at.Column);
    std::vector<TextEdit> edits;
    for (const RowMarkup& row : m.Rows) {
        if (row.Cells.size() < column) continue;
        const TextSpan& cell = row.Cells[column - 1];
        edits.push_back({cell.Start, cell.End - cell.Start, ""});
    }
    // Each row loses at most one cell, so as many edits as cells means that none would be left.
    // Three rows of one cell each give three edits for three cells, and the whole table goes.
    if (edits.size() == m.CellCount()) return WriteTableMarkup(*at.Table, "");
    return WriteTableEdits(*at.Table, m, std::move(edits));
}

bool DeleteTableRowAtMenuPoint(html::Document& doc, int32_t x, int32_t y) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m) || at.Row < 1) return false;
    // The 1-based number from the live table indexes the rows read from the markup, so both must
    // list the same rows in the same order.
    const RowMarkup& row = m.Rows[static_cast<size_t>(at.Row - 1)];
    // When this row holds all the table's cells, removing it would leave a table without cells, so
    // the table goes instead.
    if (row.Cells.size() == m.CellCount()) return WriteTableMarkup(*at.Table, "");
    return WriteTableEdits(*at.Table, m, {{row.Whole.Start, row.Whole.End - row.Whole.Start, ""}});
}

bool AddTableRow(html::Document& doc, int32_t x, int32_t y, bool afterClicked) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m) || m.Rows.empty() || (afterClicked && at.Row < 1))
        return false;
    // The new row takes its alignment from the table's first row, wherever it is inserted. The
    // check above guarantees that there is one.
    const std::string align = at.Table->Rows().Item(0)->GetAttribute("align");
    const std::string row = NewRowMarkup(align, m.WidestRow());
    // The place is measured from a row, not from the table's start tag, so the new row lands in
    // the same table section as its neighbour.
    const size_t place = afterClicked ? m.Rows[static_cast<size_t>(at.Row - 1)].Whole.End
                                      : m.Rows.front().Whole.Start;
    return WriteTableEdits(*at.Table, m, {{place, 0, row}});
}

bool AlignTableText(html::Document& doc, int32_t x, int32_t y, const std::string& align) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m)) return false;
    std::vector<TextEdit> edits;
    // Each row's start tag is replaced as a whole and its cells are untouched. A table without
    // rows yields no edits and so returns false.
    for (const RowMarkup& row : m.Rows)
        edits.push_back(
            {row.Whole.Start, row.StartTagEnd - row.Whole.Start, "<TR align=" + align + ">"});
    return WriteTableEdits(*at.Table, m, std::move(edits));
}

bool AlignTable(html::Document& doc, int32_t x, int32_t y, const std::string& align) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m)) return false;
    const std::string old = m.StartTag();
    // Asking for the alignment the table already has ends here. Otherwise width and border are
    // carried over from the old tag into the rebuilt one.
    if (Attribute(old, "align") == align) return false;
    return ReplaceStartTag(*at.Table, m,
                           TableStartTag(Attribute(old, "width"), align, Attribute(old, "border")));
}

bool SetTableBorder(html::Document& doc, int32_t x, int32_t y, int32_t border) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m)) return false;
    const std::string old = m.StartTag();
    // The borders are compared as rounded numbers, so another spelling of the same width does not
    // count as a change.
    if (std::lround(core::LeadingNumber(Attribute(old, "border"))) == border) return false;
    return ReplaceStartTag(
        *at.Table, m,
        TableStartTag(Attribute(old, "width"), Attribute(old, "align"), std::to_string(border)));
}

bool AddTableCaption(html::Document& doc, int32_t x, int32_t y) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m) || !m.Captions.empty()) return false;
    // The caption goes directly behind the table's start tag, ahead of the rows and sections. A
    // table that already has one was refused above.
    return WriteTableEdits(*at.Table, m, {{m.StartTagEnd, 0, NewCaption}});
}

bool RemoveTableCaption(html::Document& doc, int32_t x, int32_t y) {
    TableAtPoint at;
    TableMarkup m;
    if (!ReadAtPoint(doc, x, y, at, m)) return false;
    std::vector<TextEdit> edits;
    // All captions go in one write; with none the edit list is empty and the command returns
    // false.
    for (const TextSpan& caption : m.Captions)
        edits.push_back({caption.Start, caption.End - caption.Start, ""});
    return WriteTableEdits(*at.Table, m, std::move(edits));
}

}  // namespace editops
