// The temporary reading-position anchor on the headless layout (20-pixel
// lines): where it goes, where the return brings the view, and that it is no
// edit of the reader's.
#include <gtest/gtest.h>

#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "readview/LinePaging.h"
#include "readview/ReaderControls.h"
#include "readview/TempBookmark.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using readviewtest::LinesBook;
using readviewtest::ReadingTest;

class TempBookmark : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        readview::TempBookmarkTimer() = {};
        readview::TempBookmarkTimer().Start = [this](int ms) { timerMs = ms; };
        readview::TempBookmarkTimer().Stop = [this] { timerMs = 0; };
        Load(LinesBook(200));
    }
    int Anchors() { return doc.GetElementsByName(readview::TempAnchorId).Length(); }
    // The text of the block that holds the anchor; "" without one.
    std::string AnchorLine() {
        html::Element* a = doc.GetElementsByName(readview::TempAnchorId).Item(0);
        return a && a->ParentElement() ? a->ParentElement()->InnerText() : "";
    }
    // The top of the text line at a point of the view.
    int LineTopAt(int y) {
        html::TextRange probe(&doc, 0, 0);
        probe.MoveToPoint(0, y);
        return probe.BoundingTop();
    }
    int timerMs = 0;
};

// Where the anchor goes: each case scrolls the book, sets the anchor, lets a
// relayout move the text (the view jumps to the top) and returns.
TEST_F(TempBookmark, PlaceAndReturnTable) {
    struct Case {
        const char* what;
        const char* scrollType;
        int margin, scrollTop;
        const char* anchorLine;  // "" for none
        int topAfterReturn;
    };
    const Case cases[] = {
        {"at the very top nothing is marked and the view stays", "BR", 30, 0, "", 0},
        // Line 11 spans 220-240: the margin at 30 cuts it (client 15-35).
        {"page mode: a cut line gives way to the next", "BR", 30, 205, "Line 12", 240 - 30},
        {"page mode: a line starting at the margin is kept", "BR", 30, 190, "Line 11", 220 - 30},
        // Without covers a line the edge cuts is the first shown while most
        // of it shows.
        {"browser scroll: most of the cut line shows", "MS", 30, 193, "Line 11", 220},
        {"browser scroll: less than half of the cut line shows", "MS", 30, 205, "Line 12", 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageByPage(c.margin);
        core::Settings().ScrollType = c.scrollType;
        ScrollTo(c.scrollTop);
        readview::SetTempBookmark();
        EXPECT_EQ(AnchorLine(), c.anchorLine);
        EXPECT_EQ(readview::ReaderControls().TempBookmarkSet, c.scrollTop > 0);
        readview::StartTempBookmarkTimer();
        EXPECT_EQ(timerMs, readview::TempBookmarkDelayMs);
        ScrollTo(c.scrollTop == 0 ? 0 : 1000);
        readview::ReturnToTempBookmark();
        EXPECT_EQ(timerMs, 0) << "the tick stops its timer";
        EXPECT_EQ(ScrollTop(), c.topAfterReturn);
        EXPECT_EQ(readview::ReadingView().ScrollPosition, c.topAfterReturn);
        EXPECT_EQ(Anchors(), 0);
        EXPECT_FALSE(readview::ReaderControls().TempBookmarkSet);
        if (std::string(c.scrollType) == "BR" && c.scrollTop > 0) {
            EXPECT_EQ(LineTopAt(c.margin), c.margin) << "a whole line at the margin";
        }
        ScrollTo(0);
    }
}

// A zoomed view cannot stop exactly at the anchor: the return finds the
// anchor's own line, not the line the view's top edge meets (the one before
// when the view stops short), and brings it to the margin.
TEST_F(TempBookmark, ReturnInAViewThatScrollsInStepsKeepsTheAnchorsLine) {
    for (int grain : {3, 7}) {
        SCOPED_TRACE(grain);
        surface.ScrollGrain = grain;
        PageByPage(30);
        ScrollTo(190);
        readview::SetTempBookmark();
        ASSERT_EQ(AnchorLine(), "Line 11");
        ScrollTo(1000);
        readview::ReturnToTempBookmark();
        html::TextRange first(&doc, 0, 0);
        ASSERT_TRUE(first.MoveToPoint(0, 30 + 2 * grain));
        first.Expand("word");
        first.MoveEnd("word", 1);
        EXPECT_EQ(first.Text(), "Line 11");
        EXPECT_GT(ScrollTop(), 190 - grain);
        ScrollTo(0);
    }
}

// A relayout inside another (the zoom's resize of the screen) calls again
// before the return: one anchor, at the first place, and none after.
TEST_F(TempBookmark, TwoCallsBeforeTheReturnKeepTheFirstPlace) {
    PageByPage(0);
    ScrollTo(400);
    readview::SetTempBookmark();
    ScrollTo(600);
    readview::SetTempBookmark();
    EXPECT_EQ(Anchors(), 1);
    EXPECT_EQ(AnchorLine(), "Line 20");
    readview::ReturnToTempBookmark();
    EXPECT_EQ(Anchors(), 0);
    EXPECT_EQ(ScrollTop(), 400);
    // After the return a new call marks the new place.
    ScrollTo(600);
    readview::SetTempBookmark();
    EXPECT_EQ(AnchorLine(), "Line 30");
    readview::ReturnToTempBookmark();
}

// The anchor is no edit: the book's markup, its undo history and its saved
// state are as before, and Undo after a relayout undoes the reader's edit.
TEST_F(TempBookmark, UndoAfterSetAndReturnUndoesTheReadersEdit) {
    PageByPage(30);
    const std::string original = doc.Body()->InnerHtml();
    html::Element* line = doc.Body()->Children().Item(12);
    ASSERT_TRUE(line->SetInnerText("Edited line"));
    const std::string edited = doc.Body()->InnerHtml();
    const size_t depth = doc.UndoDepth();
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved book" : "changed book");
        core::Session().BookSaved = saved;
        ScrollTo(205);
        readview::SetTempBookmark();
        ASSERT_EQ(AnchorLine(), "Edited line");
        EXPECT_EQ(doc.UndoDepth(), depth);
        EXPECT_EQ(core::Session().BookSaved, saved);
        readview::ReturnToTempBookmark();
        EXPECT_EQ(doc.Body()->InnerHtml(), edited);
        EXPECT_EQ(doc.UndoDepth(), depth);
        EXPECT_EQ(core::Session().BookSaved, saved);
    }
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Body()->InnerHtml(), original);
    EXPECT_EQ(Anchors(), 0);
}

// A change of the book's text between the set and the return (the section
// marks shown, say) leaves the anchor in a changed tree: it is cut out all
// the same, and not through the history.
TEST_F(TempBookmark, ChangedBookStillLosesTheAnchor) {
    PageByPage(0);
    ScrollTo(400);
    readview::SetTempBookmark();
    ASSERT_EQ(Anchors(), 1);
    const size_t depth = doc.UndoDepth();
    doc.Body()->Children().Item(0)->SetInnerText("Changed");
    readview::ReturnToTempBookmark();
    EXPECT_EQ(Anchors(), 0);
    EXPECT_EQ(doc.UndoDepth(), depth + 1);
    EXPECT_EQ(ScrollTop(), 400);
    readview::SetTempBookmark();
    readview::ReturnToTempBookmark();
    EXPECT_EQ(Anchors(), 0) << "nothing taken back from the earlier return";
}

}  // namespace
