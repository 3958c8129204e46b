#pragma once
// Book-level table commands on the live document: a new empty table after the
// selection, and every table of the book removed or turned into paragraphs.
#include <cstdint>

namespace html {
class Document;
}

namespace editops {

// Inserts a table of the given size after the first element of the
// selection; false (nothing changed) when the selection gives no element.
bool InsertNewTable(html::Document& doc, int32_t columns, int32_t rows);

// Turns the selected paragraphs into a table after the last of them; the
// selected content goes. False (nothing changed) when the selection gives no
// element or no paragraph holds text.
bool ConvertSelectedElementsToTable(html::Document& doc);

// Puts the first table of the clipboard's HTML (another program's copy)
// after the first element of the selection, without its scripts, event
// handlers and script addresses; everything else on the clipboard is left
// out. False (nothing changed) when the selection gives no element or the
// clipboard holds no table.
bool PasteTable(html::Document& doc);

// Removes every table, or with `toText` replaces each by its paragraphs
// (a nested table goes with the table around it). Returns the number of
// undo steps taken, 0 when the book holds no table.
int32_t RemoveAllTables(html::Document& doc, bool toText);

}  // namespace editops
