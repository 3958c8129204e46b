/*
 * Offers a drag bar at the caption borders and turns a finished drag into a column width.
 * MeasureColumnEdges stores the borders in the job's Edges, TrackColumnBorder compares the pointer
 * with them and records column, side and start, and ApplyColumnResizeWidth reads these together
 * with ResizeEndX. The borders have to be measured again after a rebuild, or the pointer is
 * compared with the old table.
 */
#include "multibook/ColumnResize.h"

#include <string>

#include "platform/html/Dom.h"

namespace multibook {

namespace {

// The caption input of each column.
constexpr const char* ColumnCaptionIds[JobColumnCount] = {"caption1",  "caption3", "caption5",
                                                          "caption7",  "caption9", "caption11",
                                                          "caption12", "caption13"};

TrackResult OfferBar(ColumnEdgeState& e, int k, bool rightEdge, int32_t x, float twipsPerPixelX) {
    e.ResizeColumn = static_cast<int16_t>(k);
    e.ResizeRightEdge = rightEdge;
    e.ResizeBarShown = true;
    e.ResizeStartX = static_cast<int16_t>(x);
    return {false, {true, static_cast<float>(x) * twipsPerPixelX}};
}

TrackResult HideBar(ColumnEdgeState& e) {
    e.ResizeEndX = 0;
    e.ResizeStartX = 0;
    e.ResizeBarShown = false;
    e.ResizeDragging = false;
    return {false, {false, 0}};
}

}  // namespace

void MeasureColumnEdges(ColumnEdgeState& edges, const html::Document& doc) {
    // Zeroed first so that a caption missing from the document leaves 0 here and not the border of
    // an earlier table.
    edges.Lefts.fill(0);
    edges.Rights.fill(0);
    if (html::Element* first = doc.GetElementById("caption1"))
        edges.CaptionBottom = first->OffsetTop() + first->OffsetHeight();
    for (int k = 0; k < JobColumnCount; ++k) {
        html::Element* c = doc.GetElementById(ColumnCaptionIds[k]);
        if (!c) continue;
        edges.Lefts[k] = c->OffsetLeft() + (k == JobColumnCount - 1 ? 2 : 0);
        edges.Rights[k] = c->OffsetLeft() + c->OffsetWidth() + 2;
    }
}

TrackResult TrackColumnBorder(MultiBookJobState& job, int32_t x, int32_t y, int32_t scrollLeft,
                              float twipsPerPixelX) {
    ColumnEdgeState& e = job.Edges;
    if (job.CellViewActive || job.ColumnViewActive || e.ResizeDragging) return {};
    if (y > e.CaptionBottom || y < 3) return HideBar(e);
    // Right borders win where both ranges meet; the last column's right border is not offered.
    // With Rights[0] at 100 and no scroll, x from 96 to 100 gives column 1.
    for (int k = 1; k <= 7; ++k) {
        const int32_t d = e.Rights[k - 1] - scrollLeft - x;
        if (d >= 0 && d < 5) return OfferBar(e, k, true, x, twipsPerPixelX);
    }
    for (int k = 2; k <= 8; ++k) {
        const int32_t d = x - (e.Lefts[k - 1] - scrollLeft);
        if (d >= -1 && d < 5) return OfferBar(e, k, false, x, twipsPerPixelX);
    }
    return HideBar(e);
}

void ApplyColumnResizeWidth(MultiBookJobState& job) {
    const ColumnEdgeState& e = job.Edges;
    // Moving a left border to the left widens its column, so the sign turns: from 300 to 280 is
    // -20 * -1, 20 pixels more.
    const int sign = e.ResizeRightEdge ? 1 : -1;
    const int delta = e.ResizeEndX - e.ResizeStartX;
    if (e.ResizeColumn < 1 || e.ResizeColumn > JobColumnCount) return;
    int16_t& width = job.ColumnWidths[e.ResizeColumn - 1];
    const int w = width + delta * sign;
    width = static_cast<int16_t>(w < MinColumnWidth ? MinColumnWidth : w);
}

void ApplyColumnResize(MultiBookJobState& job, IJobTableWindow& window) {
    ApplyColumnResizeWidth(job);
    LoadBooksTable(job, window, {.InPlace = true, .NoCollect = false, .KeepWidths = true});
    job.Edges.ResizeBarShown = false;
    job.Edges.ResizeDragging = false;
}

}  // namespace multibook
