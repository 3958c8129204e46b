#pragma once
// The table pop-up menu's commands: each edits the one table under the point
// where the menu was asked for (client pixels of the book view). Rows and
// columns are the table's own (a table nested in a cell has its own); a
// change is one outerHTML assignment of the table, and the table goes only
// when no cell of it would be left. Each returns true when it changed the
// book (copy: when it put the table on the clipboard).
#include <cstdint>
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace editops {

// The table at a point and, when the point lies in one of its own rows or
// cells, their 1-based numbers (-1 when none).
struct TableAtPoint {
    html::Element* Table = nullptr;
    int32_t Row = -1, Column = -1;
};
TableAtPoint FindTablePartsAtPoint(html::Document& doc, int32_t x, int32_t y);

// Source index of the table at or above the element at the point; -1 when none.
int32_t FindTableAtPoint(html::Document& doc, int32_t x, int32_t y);
int32_t GetRowAtPoint(html::Document& doc, int32_t x, int32_t y);
int32_t GetColumnAtPoint(html::Document& doc, int32_t x, int32_t y);
// True when the element at the point is itself a table, row, cell, caption or
// table body: the point where the table pop-up menu is offered.
bool IsMousePointInTable(html::Document& doc, int32_t x, int32_t y);
// The Enter key's test: true when the element at the point is a table, row,
// cell or caption (its source index then written); its node name always.
bool GetTableElementAtPoint(html::Document& doc, int32_t x, int32_t y, int32_t& sourceIndex,
                            std::string& nodeName);

bool DeleteTable(html::Document& doc, int32_t x, int32_t y, bool cut);
bool CopyTable(html::Document& doc, int32_t x, int32_t y);
bool ConvertTableToText(html::Document& doc, int32_t x, int32_t y);
// After the clicked column in every row that has it, or as the first column.
bool AddTableColumn(html::Document& doc, int32_t x, int32_t y, bool afterClicked);
// After the clicked row, or as the first row; as wide as the widest row.
bool AddTableRow(html::Document& doc, int32_t x, int32_t y, bool afterClicked);
// The clicked column of every row that has it.
bool DeleteTableColumn(html::Document& doc, int32_t x, int32_t y);
bool DeleteTableRowAtMenuPoint(html::Document& doc, int32_t x, int32_t y);
// "center" or "" (left).
bool AlignTable(html::Document& doc, int32_t x, int32_t y, const std::string& align);
bool SetTableBorder(html::Document& doc, int32_t x, int32_t y, int32_t border);
// The alignment of every row's text: "left", "center" or "right".
bool AlignTableText(html::Document& doc, int32_t x, int32_t y, const std::string& align);
bool AddTableCaption(html::Document& doc, int32_t x, int32_t y);
bool RemoveTableCaption(html::Document& doc, int32_t x, int32_t y);

}  // namespace editops
