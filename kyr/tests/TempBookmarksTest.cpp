#include <gtest/gtest.h>

#include "kyr/TempBookmarks.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

class TempBookmarks : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string page = "<HTML><BODY>";
        for (int i = 0; i < 200; ++i)
            page += "<DIV>line " + std::to_string(i) + " with some words to wrap</DIV>";
        doc.Load(page + "</BODY></HTML>");
    }
    html::HeadlessSurface& Surface() { return static_cast<html::HeadlessSurface&>(doc.Surface()); }
    // The text at the top left of the visible area.
    std::string TopLine() {
        html::TextRange r = html::CreateTextRange(&doc);
        EXPECT_TRUE(r.MoveToPoint(2, 1));
        r.Expand("sentence");
        return r.Text();
    }
    int Anchors() { return doc.GetElementsByName(kyr::TempBookmarkId).Length(); }
    html::Document doc;
    int focused = 0;
    std::function<void()> focus = [this] { ++focused; };
};

TEST_F(TempBookmarks, ResizeWhileScrolledKeepsTheText) {
    doc.GetWindow().ScrollTo(0, 1000);
    const std::string top = TopLine();
    ASSERT_NE(top.find("line "), std::string::npos);
    kyr::InsertTempBookmark(doc);
    EXPECT_EQ(Anchors(), 1);
    // The re-layout: narrower lines wrap, and the view stays at the old offset.
    Surface().SetClientSize(200, 300);
    doc.GetWindow().ScrollTo(0, 1000);
    EXPECT_NE(TopLine(), top);
    kyr::GoToTempBookmark(doc, focus);
    EXPECT_EQ(TopLine(), top);
    EXPECT_EQ(Anchors(), 0);
    EXPECT_EQ(focused, 1);
}

TEST_F(TempBookmarks, AtTheTopNoAnchor) {
    kyr::InsertTempBookmark(doc);
    EXPECT_EQ(Anchors(), 0);
    kyr::GoToTempBookmark(doc, focus);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(doc.Body()->ScrollTop(), 0);
}

TEST_F(TempBookmarks, StaleAnchorsAreRemoved) {
    html::TextRange r = html::CreateTextRange(&doc);
    r.Collapse(true);
    r.PasteHtml(std::string("<A id=") + kyr::TempBookmarkId + "></A>");
    ASSERT_EQ(Anchors(), 1);
    doc.GetWindow().ScrollTo(0, 400);
    kyr::InsertTempBookmark(doc);
    EXPECT_EQ(Anchors(), 1);
    kyr::RemoveTempBookmarks(doc);
    EXPECT_EQ(Anchors(), 0);
}

TEST_F(TempBookmarks, ScrollToIdOrOffset) {
    kyr::ScrollToAnchorOrOffset(doc, "", "nothing", 300);
    EXPECT_EQ(doc.Body()->ScrollTop(), 300);
    kyr::ScrollToAnchorOrOffset(doc, "", "", 0);
    EXPECT_EQ(doc.Body()->ScrollTop(), 300);
    kyr::ViewResizeReports reports;
    EXPECT_FALSE(reports.Report());
    EXPECT_TRUE(reports.Report());
    EXPECT_FALSE(reports.Report());
}

// The user's last edit stays the step an undo takes back, however many
// resizes came in between; the text is as it was, node for node.
TEST_F(TempBookmarks, TheBookmarkLeavesNoUndoStep) {
    html::TextRange edit = html::CreateTextRange(&doc);
    ASSERT_TRUE(edit.FindText("line 3 "));
    edit.SetTextUtf8("LINE 3 ");
    const size_t depth = doc.UndoDepth();
    ASSERT_EQ(depth, 1u);
    const std::string markup = doc.Body()->InnerHtml();
    doc.GetWindow().ScrollTo(0, 1000);
    size_t placed = kyr::InsertTempBookmark(doc);
    EXPECT_EQ(placed, depth + 1);
    // A second resize before the timer ran: the first anchor is taken back.
    placed = kyr::InsertTempBookmark(doc, placed);
    EXPECT_EQ(placed, depth + 1);
    EXPECT_EQ(Anchors(), 1);
    kyr::GoToTempBookmark(doc, focus, placed);
    EXPECT_EQ(Anchors(), 0);
    EXPECT_EQ(doc.UndoDepth(), depth);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.Body()->InnerHtml(), markup);
    ASSERT_TRUE(doc.Undo());
    EXPECT_NE(html::CreateTextRange(&doc).Text().find("line 3 with"), std::string::npos);
    // An anchor whose step is no longer the last is removed as a change.
    doc.GetWindow().ScrollTo(0, 1000);
    placed = kyr::InsertTempBookmark(doc);
    html::TextRange later = html::CreateTextRange(&doc);
    ASSERT_TRUE(later.FindText("line 150 "));
    later.SetTextUtf8("LINE 150 ");
    kyr::GoToTempBookmark(doc, focus, placed);
    EXPECT_EQ(Anchors(), 0);
    EXPECT_NE(html::CreateTextRange(&doc).Text().find("LINE 150 "), std::string::npos);
}

}  // namespace
