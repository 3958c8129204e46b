#pragma once
// A table's markup as the engine writes it, with the places of the table's
// own rows, cells, sections and captions in that text; the rows and cells of
// a table nested in a cell are not its own. The table commands change the
// text at these places and write it back with one outerHTML assignment, so
// that a nested table never shifts a row or a cell.
#include <cstddef>
#include <string>
#include <vector>

namespace html {
class Element;
}

namespace editops {

// [Start, End) in the table text.
struct TextSpan {
    size_t Start = 0, End = 0;
};

struct RowMarkup {
    TextSpan Whole;
    size_t StartTagEnd = 0;  // just after the row's start tag
    std::vector<TextSpan> Cells;
};

struct TableMarkup {
    std::string Text;        // the table's outerHTML
    size_t StartTagEnd = 0;  // just after the table's start tag
    std::vector<RowMarkup> Rows;
    std::vector<TextSpan> Captions;
    size_t CellCount() const;
    size_t WidestRow() const;
    std::string StartTag() const { return Text.substr(0, StartTagEnd); }
    std::string Slice(const TextSpan& span) const {
        return Text.substr(span.Start, span.End - span.Start);
    }
};

// False when the element is no table or one of its parts cannot be placed in
// its text.
bool ReadTableMarkup(const html::Element& table, TableMarkup& markup);

// A cell of a table row: TD or TH.
bool IsCell(const html::Element& e);

// A change of the text: `Length` characters at `At` give way to `Text`.
struct TextEdit {
    size_t At = 0, Length = 0;
    std::string Text;
};
// Applies edits that do not overlap, given in any order.
std::string ApplyTextEdits(const std::string& text, std::vector<TextEdit> edits);

// Puts the text in the table's place with one outerHTML assignment ("" takes
// the table away): one undo step, and the book has unsaved changes.
bool WriteTableMarkup(html::Element& table, const std::string& text);
// The edited text written so; false (nothing written) without edits.
bool WriteTableEdits(html::Element& table, const TableMarkup& markup, std::vector<TextEdit> edits);

}  // namespace editops
