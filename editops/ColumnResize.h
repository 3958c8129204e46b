#pragma once
// Table columns made wider or narrower with the mouse: over a table a small
// handle follows the pointer along the right borders of the first row's
// cells; pressing it starts a drag that shows the column's width in a box and
// a line over the book view; the release writes explicit widths into the
// table's own cells. Besides: a table never gets the engine's control
// selection, and a double click on the table's own border selects its text.
// Points are client pixels of the book view; the handle's own events give x
// relative to the handle.
#include <cstdint>
#include <string>

#include "platform/winapi/CursorPosition.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace editops {

// The narrowest column a drag makes, and how near a border the handle comes.
inline constexpr int32_t NarrowestColumn = 10, HandleReach = 4;

struct ColumnResizeState {
    bool MouseOverTablePart = false;
    bool ResizeTableKnown = false;
    html::Element* ResizeTable = nullptr;
    html::Element* ResizeTableFirstRow = nullptr;
    // The document's change count when the table was remembered: any later
    // change may have replaced the table, so it is looked up again.
    uint64_t ResizeTableVersion = 0;
    int32_t ResizeTableIndex = 0;
    int32_t ResizeTableBorder = 0;
    int32_t ResizeColumn = 0;  // 1-based
    int32_t ResizeColumnWidth = 0;
    int32_t ResizeTableWidth = 0;
    int32_t ResizeStartX = 0;
    winapi::ScreenPoint ResizeCursorPos;
    // Where the handle stands (view pixels) and whether it is shown.
    int32_t HandleLeft = 0, HandleTop = 0;
    bool HandleShown = false;
    // The width box: a drag is under way exactly while it is shown.
    bool WidthBoxShown = false;
    std::string WidthBoxText;
};
ColumnResizeState& ColumnResize();
void ResetColumnResize();

// The windows of the drag over the book view (view pixels).
class IColumnResizeView {
  public:
    virtual ~IColumnResizeView() = default;
    virtual void ShowHandle(int32_t left, int32_t top) = 0;
    virtual void HideHandle() = 0;
    // The box's left edge at `left`, its bottom 4 pixels above `handleTop`.
    virtual void ShowWidthBox(const std::string& text, int32_t left, int32_t handleTop) = 0;
    // A vertical line of the given colour (0xBBGGRR).
    virtual void ShowLine(int32_t left, int32_t top, int32_t height, int32_t color) = 0;
    virtual void HideWidthBoxAndLine() = 0;
};
void SetColumnResizeView(IColumnResizeView* view);

// The mouse move over the document: the element under the point has the
// node name; true while it is a table part.
bool TrackTableUnderMouse(html::Document& doc, const std::string& nodeName, int32_t x, int32_t y);
void PlaceColumnResizeHandle(html::Document& doc, int32_t x, int32_t y);
void MeasureFirstRowWidth();
// The handle's press, moves and release; x relative to the handle.
void StartTableColumnResize(int32_t x);
void DragTableColumnResize(int32_t x);
void EndTableColumnResize();
// The widths written into the table's own cells (the box's number for the
// column, the measured width less 4 for the others) with one assignment of
// its markup; nested tables keep theirs. False when nothing was written.
bool WriteTableColumnWidths(html::Element* table, int32_t column);

// False when the element at the point is a table part.
bool CanControlSelectAtMouse(html::Document& doc, int32_t x, int32_t y);
// A double click on the table itself with nothing selected selects its text.
bool SelectTableElementOnDblClick(html::Document& doc, const std::string& nodeName,
                                  const std::string& selectionType);

}  // namespace editops
