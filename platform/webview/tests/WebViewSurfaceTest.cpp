#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <clocale>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/JsonArray.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// About 2 MB of paragraphs, Cyrillic in the code page.
std::string BigBook() {
    std::string html = "<HTML><HEAD><TITLE>Big</TITLE></HEAD><BODY>";
    const std::string para =
        "\xcf\xf0\xe8\xe2\xe5\xf2 some words of a long paragraph for the view, again and again. ";
    int n = 0;
    while (html.size() < 2'000'000) {
        html += "\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + std::to_string(n++) + " ";
        for (int k = 0; k < 4; ++k) html += para;
        html += "</DIV>";
    }
    return html + "</BODY></HTML>";
}

class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(900, 700));
        surface = std::make_unique<webview::WebViewSurface>(frame);
        frame->Show();
    }
    void TearDown() override {
        surface.reset();
        frame->Destroy();
        webview::WebViewSurface::PumpUntil([] { return false; }, 20);
    }
    std::string ViewScript(const std::string& js) {
        std::string r;
        EXPECT_TRUE(surface->Script(js, &r)) << js;
        return r;
    }
    wxFrame* frame = nullptr;
    std::unique_ptr<webview::WebViewSurface> surface;
};

TEST_F(ViewTest, EditsFlowBothWaysAndLayoutComesFromTheView) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    const int blocks = static_cast<int>(webview::WebViewSurface::TopBlocks(doc).size());
    ASSERT_GT(blocks, 1000);
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    EXPECT_TRUE(surface->ShownAsPage());

    // The user types into paragraph 5 as soon as it shows, while the rest of
    // the book may still be coming into the page: the model holds the edit
    // and keeps every other block.
    wxString typed;
    ASSERT_TRUE(surface->View()->RunScript(
        "(function(){var t=fc.known[5].firstChild; var r=document.createRange(); r.setStart(t,4); "
        "r.collapse(true); var s=getSelection(); s.removeAllRanges(); s.addRange(r); "
        "document.execCommand('insertText', false, 'TYPED'); return 'ok';})()",
        &typed));
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return surface->ViewEditsTaken() > 0; }, 5000));
    EXPECT_EQ(ViewScript("String(document.body.childNodes.length)"), std::to_string(blocks));
    EXPECT_EQ(ViewScript("String(fc.known.length)"), std::to_string(blocks));
    EXPECT_EQ(ViewScript("document.designMode"), "on");
    html::Node* fifth = webview::WebViewSurface::TopBlocks(doc)[5];
    ASSERT_TRUE(fifth->IsElement());
    EXPECT_NE(fifth->AsElement()->InnerText().find("TYPED"), std::string::npos)
        << fifth->AsElement()->InnerText();
    EXPECT_EQ(static_cast<int>(webview::WebViewSurface::TopBlocks(doc).size()), blocks);
    EXPECT_EQ(surface->Selection().FocusBlock, 5);
    // The caret after the typed text is the model's selection too.
    html::TextRange caret = html::GetSelection(&doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed());
    EXPECT_EQ(caret.ParentElement(), fifth);

    // A selection made on the model is shown by the view.
    html::TextRange sel = html::CreateTextRange(&doc);
    ASSERT_TRUE(sel.MoveToElementText(webview::WebViewSurface::TopBlocks(doc)[30]->AsElement()));
    sel.Collapse(true);
    sel.Move("character", 8);
    sel.Select();
    ASSERT_TRUE(surface->ShowModelSelection());
    EXPECT_EQ(ViewScript("fc.pos(getSelection().anchorNode, getSelection().anchorOffset)"), "30:8");

    // A command on the model reaches the view for the changed block only.
    html::Element* tenth = webview::WebViewSurface::TopBlocks(doc)[10]->AsElement();
    ASSERT_TRUE(tenth->SetInnerHtml("changed <B>by</B> the model"));
    EXPECT_EQ(surface->SyncToView(), 1);
    EXPECT_EQ(ViewScript("fc.known[10].innerHTML"), "changed <b>by</b> the model");
    EXPECT_EQ(surface->ViewEditsTaken(), 1);  // the push did not come back as an edit

    // A structural command: one block removed, two put in its place.
    html::Element* twentieth = webview::WebViewSurface::TopBlocks(doc)[20]->AsElement();
    ASSERT_TRUE(twentieth->SetOuterHtml("<DIV id=n1>new one</DIV><DIV id=n2>new two</DIV>"));
    EXPECT_EQ(surface->SyncToView(), 2);
    const auto now = webview::WebViewSurface::TopBlocks(doc);
    EXPECT_EQ(ViewScript("String(fc.known.length)"), std::to_string(now.size()));
    for (int i : {19, 20, 21, 22}) {
        ASSERT_TRUE(now[i]->IsElement());
        EXPECT_EQ(ViewScript("fc.known[" + std::to_string(i) + "].textContent.replace(/ +$/, '')"),
                  doc.ToUtf8(now[i]->AsElement()->InnerText()))
            << i;
    }
    EXPECT_EQ(ViewScript("document.getElementById('n2').textContent"), "new two");

    // Layout figures: the model's offsetTop is the view's.
    for (int i : {0, 10, blocks / 2}) {
        html::Element* e = webview::WebViewSurface::TopBlocks(doc)[i]->AsElement();
        const std::string viewTop =
            ViewScript("String(fc.known[" + std::to_string(i) + "].offsetTop)");
        EXPECT_EQ(std::to_string(e->OffsetTop()), viewTop) << i;
    }
    EXPECT_GT(doc.Body()->ScrollHeight(), 10000);

    // Zoom and a page capture.
    surface->SetZoom(3);
    EXPECT_EQ(surface->Zoom(), 3);
    wxImage shot;
    ASSERT_TRUE(surface->CapturePage({0, 0, 200, 100}, shot));
    EXPECT_EQ(shot.GetWidth(), 200);
    EXPECT_EQ(shot.GetHeight(), 100);
}

TEST_F(ViewTest, BlocksInsideTheBaseFontContainerAreEditedInPlace) {
    html::Document doc;
    doc.Load(
        "<HTML><BODY><DIV>before</DIV><BASEFONT size=3><DIV>one</DIV><DIV>two</DIV></BODY></HTML>",
        1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_EQ(webview::WebViewSurface::TopBlocks(doc).size(), 3u);
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ViewScript("(function(){fc.known[2].firstChild.data='two edited'; return 'ok';})()");
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return surface->ViewEditsTaken() > 0; }, 5000));
    html::Element* basefont = doc.GetElementsByTagName("BASEFONT").Item(0);
    ASSERT_NE(basefont, nullptr);
    EXPECT_EQ(basefont->InnerHtml(), "<DIV>one</DIV>\r\n<DIV>two edited</DIV>");
}

TEST(JsonArray, ReadsStringsNumbersAndEscapes) {
    auto v =
        webview::ParseJsonArray(R"(["edit", 3, 0, "h<DIV>\"a\"\\\n\u0416\ud83d\ude00</DIV>"])");
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->size(), 4u);
    EXPECT_EQ((*v)[1], "3");
    EXPECT_EQ((*v)[3], "h<DIV>\"a\"\\\n\xd0\x96\xf0\x9f\x98\x80</DIV>");
    EXPECT_FALSE(webview::ParseJsonArray("[\"open").has_value());
    EXPECT_FALSE(webview::ParseJsonArray("{}").has_value());
    std::string out;
    webview::AppendJsonString(out, "a\"</script>\x01");
    EXPECT_EQ(out, "\"a\\\"\\u003c/script>\\u0001\"");
}

}  // namespace
