// The text geometry the page end finder asks of the view: the line box at a
// point, and the rectangles of a range over two lines.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

// The test program's one toolkit environment is set up in WebViewSurfaceTest.cpp.

class LineProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "probe", wxDefaultPosition, wxSize(400, 500));
        surface = std::make_unique<webview::WebViewSurface>(frame);
        frame->Show();
    }
    void TearDown() override {
        surface.reset();
        frame->Destroy();
        webview::WebViewSurface::PumpUntil([] { return false; }, 20);
    }
    void Show(const std::string& body) {
        doc.Load("<HTML><BODY style=\"margin:0\">" + body + "</BODY></HTML>", 1252);
        doc.SetSurface(surface.get());
        ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    }
    wxFrame* frame = nullptr;
    std::unique_ptr<webview::WebViewSurface> surface;
    html::Document doc;
};

TEST_F(LineProbe, TheLineBoxAtAPointHasTheSetLineHeight) {
    struct Case {
        int fontSize, lineHeight, y;
    };
    // Two blocks of three lines each: 3 x 20 px, then 3 x 36 px.
    Show(
        "<DIV style=\"font-size:12px;line-height:20px;width:200px\">one two three four five six "
        "seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen "
        "nineteen twenty</DIV>"
        "<DIV style=\"font-size:28px;line-height:36px;width:200px\">alpha beta gamma delta "
        "epsilon zeta eta theta</DIV>");
    html::Element* first = doc.Body()->Children().Item(0);
    ASSERT_NE(first, nullptr);
    const int second = first->OffsetHeight();
    for (const Case& c : {Case{12, 20, 30}, Case{28, 36, second + 40}}) {
        SCOPED_TRACE(c.fontSize);
        html::TextRange probe = html::GetSelection(&doc).CreateRange();
        ASSERT_TRUE(probe.MoveToPoint(5, c.y));
        const html::Rect r = probe.GetBoundingClientRect();
        EXPECT_EQ(r.Height, c.lineHeight);
        // The box is the line that holds the point.
        EXPECT_LE(r.Top, c.y);
        EXPECT_GT(r.Bottom(), c.y);
        // One character back stays on that line, or ends the line above.
        probe.Move("character", -1);
        EXPECT_EQ(probe.GetBoundingClientRect().Height, c.lineHeight);
    }
}

TEST_F(LineProbe, ALinkWrappedOverTwoLinesGivesTwoRectangles) {
    Show(
        "<DIV style=\"width:200px;font:16px/20px monospace\">Words before "
        "<A id=link href=\"#x\">the link wraps</A> after it</DIV>");
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    ASSERT_TRUE(r.MoveToElementText(doc.GetElementById("link")));
    const std::vector<html::Rect> rects = r.GetClientRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LT(rects[0].Top, rects[1].Top);
    const html::Rect box = r.GetBoundingClientRect();
    EXPECT_EQ(box.Top, rects[0].Top);
    EXPECT_EQ(box.Bottom(), rects[1].Bottom());
}

}  // namespace
