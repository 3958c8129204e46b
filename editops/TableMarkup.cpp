/*
 * Maps a live table element onto its own markup text and writes changed text back. Reading takes
 * the table's outer HTML once, then walks the child elements in order and searches for each one's
 * markup, recording offsets for captions, rows and cells. The offsets hold only for that text, so
 * edits built from them must be applied to it and not to a later reading. Writing replaces the
 * whole table in one assignment, and that step also sets the undo step count and marks the book as
 * unsaved.
 */
#include "editops/TableMarkup.h"

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "platform/html/Dom.h"

namespace editops {
namespace {

constexpr size_t NotFound = std::string::npos;

// An end tag is the name plus the three characters "</" and ">", so TD gives 5; void elements have
// none.
size_t EndTagLength(const html::Element& e) {
    return e.IsVoid() ? 0 : e.TagName().size() + 3;
}

size_t StartTagLength(const html::Element& e, const std::string& outer) {
    // What remains after taking off the content and the end tag is the start tag: "<TD>ab</TD>"
    // has 11 - 2 - 5 = 4 characters. The test below keeps the unsigned subtraction from wrapping.
    const size_t rest = e.InnerHtml().size() + EndTagLength(e);
    return outer.size() >= rest ? outer.size() - rest : 0;
}

// Where one part of the table stands: its whole markup and its start tag's end.
struct PartPlace {
    TextSpan Whole;
    size_t StartTagEnd = 0;
};

// Finds the markup of `e` in [from, to). A child's markup is written right
// after its elder sibling's (blank text between), so the first match from
// there is its own.
bool FindPartMarkup(const std::string& text, const html::Element& e, size_t& from, size_t to,
                    PartPlace& place) {
    const std::string outer = e.OuterHtml();
    const size_t at = text.find(outer, from);
    // A match running past `to` lies outside the parent's content, so it belongs to something else
    // and the part counts as not found.
    if (at == NotFound || at + outer.size() > to) return false;
    place.Whole = {at, at + outer.size()};
    place.StartTagEnd = at + StartTagLength(e, outer);
    // Moving on past this part is what keeps equal siblings apart: of two empty cells with the
    // same markup, the second search starts behind the first. On failure `from` is unchanged.
    from = place.Whole.End;
    return true;
}

bool IsSection(const html::Element& e) {
    return e.Is("TBODY") || e.Is("THEAD") || e.Is("TFOOT");
}

size_t ContentEnd(const html::Element& e, const PartPlace& place) {
    return place.Whole.End - EndTagLength(e);
}

bool PlaceRow(TableMarkup& m, const html::Element& row, const PartPlace& place) {
    RowMarkup r{place.Whole, place.StartTagEnd, {}};
    size_t pos = place.StartTagEnd;
    const size_t end = ContentEnd(row, place);
    // Only direct children are looked at, so the cells of a table nested in a cell are not counted
    // as this row's.
    for (const html::Node* n : row.ChildNodes()) {
        const html::Element* cell = n->AsElement();
        if (!cell || !IsCell(*cell)) continue;
        PartPlace cellPlace;
        if (!FindPartMarkup(m.Text, *cell, pos, end, cellPlace)) return false;
        r.Cells.push_back(cellPlace.Whole);
    }
    m.Rows.push_back(std::move(r));
    return true;
}

bool PlaceSectionRows(TableMarkup& m, const html::Element& section, const PartPlace& place) {
    size_t pos = place.StartTagEnd;
    const size_t end = ContentEnd(section, place);
    for (const html::Node* n : section.ChildNodes()) {
        const html::Element* row = n->AsElement();
        if (!row) continue;
        PartPlace rowPlace;
        // Elements other than rows are located too, so that the search position moves past them
        // and cannot match a later row inside their markup.
        if (!FindPartMarkup(m.Text, *row, pos, end, rowPlace)) return false;
        if (row->Is("TR") && !PlaceRow(m, *row, rowPlace)) return false;
    }
    return true;
}

bool PlaceTablePart(TableMarkup& m, const html::Element& part, const PartPlace& place) {
    if (part.Is("TR")) return PlaceRow(m, part, place);
    if (IsSection(part)) return PlaceSectionRows(m, part, place);
    if (part.Is("CAPTION")) m.Captions.push_back(place.Whole);
    // Other parts, such as a COLGROUP, are accepted without being recorded; the caller has already
    // moved past them.
    return true;
}

}  // namespace

bool IsCell(const html::Element& e) {
    return e.Is("TD") || e.Is("TH");
}

size_t TableMarkup::CellCount() const {
    size_t n = 0;
    for (const RowMarkup& r : Rows) n += r.Cells.size();
    return n;
}

size_t TableMarkup::WidestRow() const {
    size_t n = 0;
    for (const RowMarkup& r : Rows) n = std::max(n, r.Cells.size());
    return n;
}

bool ReadTableMarkup(const html::Element& table, TableMarkup& markup) {
    // Clearing first keeps parts of an earlier table out when the caller reuses the structure.
    markup = {};
    if (!table.Is("TABLE")) return false;
    markup.Text = table.OuterHtml();
    markup.StartTagEnd = StartTagLength(table, markup.Text);
    size_t pos = markup.StartTagEnd;
    const size_t end = markup.Text.size() - EndTagLength(table);
    for (const html::Node* n : table.ChildNodes()) {
        const html::Element* part = n->AsElement();
        if (!part) continue;
        PartPlace place;
        // One part that cannot be placed fails the whole reading, so no edit is made with
        // incomplete offsets. The structure may then be partly filled and must not be used.
        if (!FindPartMarkup(markup.Text, *part, pos, end, place)) return false;
        if (!PlaceTablePart(markup, *part, place)) return false;
    }
    return true;
}

std::string ApplyTextEdits(const std::string& text, std::vector<TextEdit> edits) {
    // The stable sort keeps edits at the same place in the order they were given, so two
    // insertions there come out in that order.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const TextEdit& a, const TextEdit& b) { return a.At < b.At; });
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (const TextEdit& e : edits) {
        // An edit that starts inside an already replaced stretch is moved to its end, so no text
        // is copied twice. In "abcdef", removing 2 characters at 1 and putting "X" for 1 character
        // at 4 gives "adXf".
        const size_t at = std::clamp(e.At, copied, text.size());
        out.append(text, copied, at - copied);
        out += e.Text;
        copied = std::min(text.size(), at + e.Length);
    }
    out.append(text, copied, NotFound);
    return out;
}

bool WriteTableMarkup(html::Element& table, const std::string& text) {
    // The undo count and the unsaved mark are set before the page changes. Assigning outer HTML
    // replaces the element, so the caller must find and read the table again before another
    // change.
    bookdoc::UndoSteps()->SetUndoStepCount(1);
    core::Session().BookSaved = false;
    return table.SetOuterHtml(text);
}

bool WriteTableEdits(html::Element& table, const TableMarkup& markup, std::vector<TextEdit> edits) {
    // No edits means no write at all: the undo count and the saved state stay as they were.
    if (edits.empty()) return false;
    return WriteTableMarkup(table, ApplyTextEdits(markup.Text, std::move(edits)));
}

}  // namespace editops
