#pragma once
// A selection over some rows of a table treated as a block of whole rows:
// copied (and on a cut removed), deleted, or dragged to another row of the
// same table. Rows are a table's own rows; a change is one outerHTML
// assignment of the table that holds them.
#include <cstdint>
#include <string>

#include "platform/html/TextRange.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace editops {

// The row that holds a range's first or last point, its table and its
// 1-based number there (0 when none).
struct RowAtEdge {
    html::Element* Table = nullptr;
    html::Element* Row = nullptr;
    int32_t Number = 0;
};
RowAtEdge GetRowAtSelectionEdge(html::Document& doc, const html::TextRange& range, bool last);

// The cut and copy of the editor for a selection of rows: `selectionHtml` is
// the selection's markup; true when it was handled as rows (`tableHtml` then
// holds the table of the rows that went to the clipboard), false when the
// caller copies in its own way. A cut removes the rows afterwards.
struct RowsCopyRequest {
    const html::TextRange* Range = nullptr;  // the selection's range
    std::string SelectionHtml;
    bool Cut = false;
    bool ForDrag = false;
};
bool CopySelectedTableRows(html::Document& doc, const RowsCopyRequest& request,
                           std::string& tableHtml);

// "delete row": the selected rows, or without a selection the row at the
// menu point. The table goes when no row with a cell would be left.
bool DeleteTableRows(html::Document& doc, int32_t menuX, int32_t menuY);

// The drop of dragged rows at a client point. True when the drop lay on a
// cell of the rows' own table (moved, or refused with a beep because nothing
// would change); false otherwise, with a beep when the drop was refused.
bool MoveTableRowsOnDrop(html::Document& doc, const std::string& draggedHtml, int32_t x, int32_t y);

}  // namespace editops
