#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

// The caret's line and column taken one character at a time through text
// ranges, as a caller without the one-call query would.
html::LayoutSurface::LineColumn StepwiseLineColumn(html::Document& doc, int pos) {
    html::LayoutSurface::LineColumn lc;
    html::TextRange r(&doc, pos, pos);
    int x = r.BoundingLeft();
    while (r.MoveStart("character", -1) != 0 && r.BoundingLeft() < x) {
        x = r.BoundingLeft();
        ++lc.Column;
    }
    r.MoveStart("textedit", -1);
    lc.Line = static_cast<int>(r.GetClientRects().size());
    return lc;
}

// Every caret of a page with indented lines, a wrapped paragraph, an empty
// line and a picture: the one-call answers equal the stepwise ones.
TEST(RangeQueries, EqualTheStepwiseRules) {
    html::HeadlessSurface surface({200, 600});
    html::Document doc;
    doc.SetSurface(&surface);
    doc.Load(
        "<HTML><BODY><DIV>one</DIV><DIV style=\"MARGIN-LEFT: 10px\"><SPAN>&lt;p&gt;</SPAN>"
        "two words that wrap over the narrow window</DIV><DIV><BR></DIV>"
        "<DIV>x<IMG width=10 height=10>y</DIV><DIV>last</DIV></BODY></HTML>");
    const int end = html::CreateTextRange(&doc).End();
    int lines = 0;
    for (int pos = 0; pos <= end; ++pos) {
        const auto lc = surface.CaretLineColumn(doc, pos);
        EXPECT_EQ(lc, StepwiseLineColumn(doc, pos)) << pos;
        lines = std::max(lines, lc.Line);
        for (int to : {pos, std::min(end, pos + 7), end}) {
            html::TextRange r(&doc, pos, to);
            const auto rects = r.GetClientRects();
            html::Rect first, last;
            ASSERT_EQ(surface.RangeEndRects(doc, pos, to, first, last), !rects.empty());
            if (rects.empty()) continue;
            EXPECT_EQ(first, rects.front());
            EXPECT_EQ(last, rects.back());
        }
    }
    EXPECT_GE(lines, 5);  // the paragraph did wrap
}

}  // namespace
