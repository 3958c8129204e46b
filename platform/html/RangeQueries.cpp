// The one-call range queries of a layout surface, by the stepwise rules. The
// steps move over the model only; every figure comes from this surface.
#include <algorithm>
#include <climits>

#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace html {

namespace {

// The left edge of the range's bounding rectangle (0 when it has none), as
// TextRange::BoundingLeft gives it.
int BoundingLeftOf(const std::vector<Rect>& rects) {
    if (rects.empty()) return 0;
    int left = INT_MAX;
    for (const Rect& r : rects) left = std::min(left, r.Left);
    return left;
}

}  // namespace

LayoutSurface::LineColumn LayoutSurface::CaretLineColumn(Document& doc, int pos) {
    LineColumn lc;
    TextRange r(&doc, pos, pos);
    int x = BoundingLeftOf(RangeRects(doc, pos, pos));
    while (r.MoveStart("character", -1) != 0) {
        const int left = BoundingLeftOf(RangeRects(doc, r.Start(), pos));
        if (left >= x) break;
        x = left;
        ++lc.Column;
    }
    r.MoveStart("textedit", -1);
    lc.Line = static_cast<int>(RangeRects(doc, r.Start(), pos).size());
    return lc;
}

bool LayoutSurface::RangeEndRects(Document& doc, int start, int end, Rect& first, Rect& last) {
    const std::vector<Rect> rects = RangeRects(doc, start, end);
    if (rects.empty()) return false;
    first = rects.front();
    last = rects.back();
    return true;
}

}  // namespace html
