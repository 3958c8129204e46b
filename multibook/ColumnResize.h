#pragma once
// Column widths changed by dragging a caption border. The bar that is dragged
// belongs to the window; here are the borders, when the bar is offered and
// what a finished drag makes of the width.
#include <cstdint>

#include "multibook/JobTable.h"

namespace multibook {

// The caption borders of the shown table, read after every rebuild.
void MeasureColumnEdges(ColumnEdgeState& edges, const html::Document& doc);

// Where the bar goes after a pointer move over the document.
struct ResizeBarPlace {
    bool Visible = false;
    float LeftTwips = 0;
};
// Offers the bar when the pointer (document client pixels, the body scrolled
// by `scrollLeft`) is near a caption border: a right border from 4 pixels
// left of it to the border, a left border from 1 left to 4 right; right
// borders first. In the cell or column view, or while a drag is on, the bar
// is left as it is (`Unchanged`).
struct TrackResult {
    bool Unchanged = true;
    ResizeBarPlace Bar;
};
TrackResult TrackColumnBorder(MultiBookJobState& job, int32_t x, int32_t y, int32_t scrollLeft,
                              float twipsPerPixelX);

// The drag's width change, at least 80 pixels; then the table rebuilt in place.
void ApplyColumnResizeWidth(MultiBookJobState& job);
void ApplyColumnResize(MultiBookJobState& job, IJobTableWindow& window);

}  // namespace multibook
