#include <gtest/gtest.h>

#include "platform/html/Dom.h"
#include "platform/html/LiveRange.h"
#include "platform/html/TextRange.h"

using namespace html;

namespace {

// Model: "abc def ghi" in one paragraph.
struct LiveFixture {
    Document d;
    LiveFixture() { d.Load("<HTML><BODY><DIV>abc def ghi</DIV></BODY></HTML>"); }
    TextRange At(int s, int e) { return TextRange(&d, s, e); }
};

TEST(LiveRangeTest, PointsMoveByTheEditsRule) {
    struct Case {
        int point, start, oldEnd, newEnd, expected;
    } cases[] = {
        {2, 4, 7, 9, 2},   // before the edit: unchanged
        {4, 4, 7, 9, 4},   // at its start: stays
        {5, 4, 7, 9, 4},   // inside the replaced stretch: to its start
        {7, 4, 7, 9, 9},   // at its end: after the new text
        {10, 4, 7, 5, 8},  // after it: shifted by the length change
        {7, 4, 7, 2, 4},   // never before the edit's start
        {4, 4, 4, 6, 4},   // at an insertion point: stays before the insertion
        {5, 4, 4, 6, 7},   // after an insertion
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftedPoint(c.point, c.start, c.oldEnd, c.newEnd), c.expected)
            << c.point << " in " << c.start << ".." << c.oldEnd << "->" << c.newEnd;
}

TEST(LiveRangeTest, RangesFollowSetTextAndPasteWhileFixedOnesStay) {
    LiveFixture f;
    LiveRange before = f.At(0, 3), after = f.At(8, 11), around = f.At(0, 11);
    TextRange fixed = f.At(8, 11);
    TextRange def = f.At(4, 7);
    ASSERT_TRUE(def.SetTextUtf8("DEFINED"));  // 3 -> 7 characters
    EXPECT_EQ(before.Text(), "abc");
    EXPECT_EQ(after.Text(), "ghi");
    EXPECT_EQ(around.Text(), "abc DEFINED ghi");
    EXPECT_NE(fixed.Text(), "ghi");

    TextRange caret = f.At(12, 12);  // an insertion at the start of "ghi"
    ASSERT_TRUE(caret.PasteHtml("<B>x</B>"));
    EXPECT_EQ(after.Text(), "xghi");  // its start stays before the inserted text
    EXPECT_EQ(around.Text(), "abc DEFINED xghi");
}

TEST(LiveRangeTest, CopiesAndAssignmentsKeepTheirOwnPlaceAndUnregister) {
    LiveFixture f;
    {
        LiveRange a = f.At(8, 11);
        LiveRange b = a;
        LiveRange c;
        c = b;
        EXPECT_EQ(LiveRange::CountOn(&f.d), 3);
        // Deleting "abc" also drops the blank after it, now at a line start.
        TextRange(&f.d, 0, 3).SetTextUtf8("");
        EXPECT_EQ(a.Text(), "ghi");
        EXPECT_EQ(c.Text(), "ghi");
        c = TextRange(&f.d, 0, 1);
        EXPECT_EQ(c.Text(), "d");
    }
    EXPECT_EQ(LiveRange::CountOn(&f.d), 0);
}

}  // namespace
