#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/html/Browser.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/testmain/LoopbackListener.h"
#include "platform/webview/JsonArray.h"
#include "platform/webview/ViewPoints.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/FileDrop.h"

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
    std::string typed;
    ASSERT_TRUE(surface->ScriptNow(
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
    // The selection's message may come during a script above: it is taken
    // after that call's command, from the event loop.
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return surface->Selection().FocusBlock == 5; }, 5000));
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

// The view's answer to a script that does not wait for the rest of a long book.
std::string RawScript(webview::WebViewSurface& surface, const std::string& js) {
    std::string out;
    EXPECT_TRUE(surface.ScriptNow(js, &out)) << js;
    return out;
}

// The model's blocks that are elements, in order.
std::vector<html::Element*> ElementBlocks(html::Document& doc) {
    std::vector<html::Element*> out;
    for (html::Node* n : webview::WebViewSurface::TopBlocks(doc))
        if (n->IsElement()) out.push_back(n->AsElement());
    return out;
}

// Two blocks far apart changed by a command: the view gets those two alone,
// the blocks between them keep their nodes.
TEST_F(ViewTest, ChangesFarApartReachTheViewAlone) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_TRUE(surface->CompleteView());
    const std::vector<html::Element*> blocks = ElementBlocks(doc);
    ASSERT_GT(blocks.size(), 3000u);
    ViewScript("fc.known.forEach(function(n){n.kyrKept=1;}); 'ok'");
    ASSERT_TRUE(blocks[5]->SetInnerHtml("first change"));
    ASSERT_TRUE(blocks[2900]->SetInnerHtml("second change"));
    EXPECT_EQ(surface->SyncToView(), 2);
    const std::vector<html::Node*> now = webview::WebViewSurface::TopBlocks(doc);
    EXPECT_EQ(ViewScript("String(fc.known.length)"), std::to_string(now.size()));
    EXPECT_EQ(ViewScript("String(fc.known.filter(function(n){return !n.kyrKept;}).length)"), "2");
    for (html::Element* changed : {blocks[5], blocks[2900]}) {
        const size_t i = std::find(now.begin(), now.end(), changed) - now.begin();
        EXPECT_EQ(ViewScript("fc.known[" + std::to_string(i) + "].textContent"),
                  doc.ToUtf8(changed->InnerText()));
    }
}

// The page's edits of every shape (typing, Enter, a join, blocks put in,
// taken out and moved, several at once, at the book's ends) reach the model
// as they are: afterwards the model's blocks are the page's, and the page's
// list of its blocks is its body's.
TEST_F(ViewTest, EditsOfEveryShapeLeaveTheModelsBlocksThePages) {
    std::string book = "<HTML><BODY>";
    for (int i = 0; i < 300; ++i) book += "\r\n<DIV>block " + std::to_string(i) + "</DIV>";
    html::Document doc;
    doc.Load(book + "</BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_TRUE(surface->CompleteView());
    const std::string helpers =
        "var B=document.body; function el(i){ return B.children[i]; }"
        "function caret(e,off){ var r=document.createRange(); r.setStart(e.firstChild,off);"
        " r.collapse(true); var s=getSelection(); s.removeAllRanges(); s.addRange(r); }"
        "function type(e,off,t){ caret(e,off); document.execCommand('insertText',false,t); }"
        "function div(t){ var d=document.createElement('div'); d.textContent=t; return d; }";
    const struct {
        const char* Name;
        const char* Js;
    } cases[] = {
        {"a letter typed", "type(el(150),3,'X')"},
        {"Enter", "caret(el(150),3); document.execCommand('insertParagraph')"},
        {"Backspace at a block's start", "caret(el(151),0); document.execCommand('delete')"},
        {"a block taken out", "B.removeChild(el(150))"},
        {"a block put in", "B.insertBefore(div('new'), el(150))"},
        {"two blocks far apart", "type(el(3),1,'A'); type(el(280),1,'B')"},
        {"a block moved up", "B.insertBefore(el(200), el(10))"},
        {"a block put in, then typed into",
         "var d=div('fresh'); B.insertBefore(d, el(150)); d.firstChild.data='fresh typed'"},
        {"a block put in and taken out again, another typed",
         "var d=div('gone'); B.insertBefore(d, el(150)); B.removeChild(d); type(el(160),1,'Y')"},
        {"many blocks put in", "for (var i=0;i<100;i++) B.insertBefore(div('many '+i), el(150))"},
        {"the first block typed and a block put at the end",
         "type(el(0),1,'F'); B.appendChild(div('last'))"},
        {"a block's text moved into the block before it",
         "el(150).appendChild(el(151).firstChild)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int taken = surface->ViewEditsTaken();
        ViewScript("(function(){" + helpers + c.Js + "; return 'ok';})()");
        ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
            [&] { return surface->ViewEditsTaken() > taken; }, 5000));
        EXPECT_EQ(
            ViewScript("var k=fc.known, n=document.body.childNodes; String(k.length===n.length"
                       " && k.every(function(x,i){ return x===n[i]; }))"),
            "true");
        // Each block's points name its own place among the blocks.
        EXPECT_EQ(ViewScript("String(Array.from(document.body.children).every(function(e){"
                             " return fc.viewPoint(e, 0)[0]===fc.known.indexOf(e); }))"),
                  "true");
        std::string model;
        for (html::Element* e : ElementBlocks(doc)) model += doc.ToUtf8(e->InnerText()) + "|";
        EXPECT_EQ(ViewScript("Array.from(document.body.children).map(function(e){"
                             " return e.textContent; }).join('|')+'|'"),
                  model);
    }
}

// The caret's line and column in one call into the view are those of the
// steps that ask the view for each character and for the text above.
TEST_F(ViewTest, TheCaretsLineAndColumnInOneCall) {
    std::string book = "<HTML><BODY><DIV>A first <B>line</B> of words</DIV>";
    for (int i = 0; i < 60; ++i)
        book += "<DIV>paragraph " + std::to_string(i) +
                " with words enough to wrap once or twice in a narrow view, and more words "
                "after them to be sure</DIV>";
    book += "</BODY></HTML>";
    html::Document doc;
    doc.Load(book, 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    for (const char* at : {"line</B>", "paragraph 0 ", "paragraph 37 with words enough to wrap"}) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(std::string(at).substr(0, std::string(at).find('<')))) << at;
        r.Collapse(false);
        const html::LayoutSurface::LineColumn one = surface->CaretLineColumn(doc, r.Start());
        const html::LayoutSurface::LineColumn steps =
            surface->html::LayoutSurface::CaretLineColumn(doc, r.Start());
        EXPECT_EQ(one.Line, steps.Line) << at;
        EXPECT_EQ(one.Column, steps.Column) << at;
        EXPECT_GT(one.Line, 0) << at;
    }
}

TEST_F(ViewTest, ALongBookAppearsFirstAndItsRestFollowsTheModel) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    const size_t blocks = webview::WebViewSurface::TopBlocks(doc).size();
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_TRUE(surface->Partial());
    EXPECT_LT(std::stoul(RawScript(*surface, "String(fc.known.length)")), blocks / 10);

    // While the rest comes, a block still to come changes and so does a shown
    // one, which reaches the view without the rest.
    const std::vector<html::Element*> elements = ElementBlocks(doc);
    ASSERT_TRUE(elements.back()->SetInnerHtml("the <B>last</B> block"));
    ASSERT_TRUE(elements[2]->SetInnerHtml("shown and changed"));
    EXPECT_EQ(surface->SyncToView(), 1);
    EXPECT_EQ(RawScript(*surface, "document.body.children[2].textContent"), "shown and changed");

    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return !surface->Partial(); }, 60000));
    EXPECT_EQ(ViewScript("String(fc.known.length)"), std::to_string(blocks));
    EXPECT_EQ(ViewScript("String(document.body.childNodes.length)"), std::to_string(blocks));
    EXPECT_EQ(ViewScript("document.body.lastElementChild.innerHTML"), "the <b>last</b> block");
    EXPECT_EQ(ViewScript("document.body.children[2].textContent"), "shown and changed");
    EXPECT_EQ(surface->SyncToView(), 0);
}

// The first page of a long book answers for itself; work that needs the
// whole layout runs once the rest is in, not before and not at once.
TEST_F(ViewTest, WorkForTheWholeLayoutOfAPartialBookWaitsForItsRest) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_TRUE(doc.Surface().LaidOutInPart(doc));
    // A range on the first page is measured without the rest.
    EXPECT_FALSE(surface->RangeRects(doc, 0, 5).empty());
    EXPECT_TRUE(surface->Partial());
    int ran = 0;
    doc.Surface().WhenLaidOut(doc, [&] { ++ran; });
    EXPECT_EQ(ran, 0);

    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran > 0; }, 60000));
    EXPECT_FALSE(surface->Partial());
    EXPECT_FALSE(doc.Surface().LaidOutInPart(doc));
    // A range past the first page, and work on a whole layout: at once.
    const int end = doc.Model().Length();
    EXPECT_FALSE(surface->RangeRects(doc, end - 5, end).empty());
    doc.Surface().WhenLaidOut(doc, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
}

// A long book asked for the whole layout takes its rest in at once, and what
// waited for it runs then too.
TEST_F(ViewTest, AWholeBookQuestionOfAPartialBookRunsWhatWaitedForTheRest) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    int ran = 0;
    doc.Surface().WhenLaidOut(doc, [&] { ++ran; });
    const int end = doc.Model().Length();
    EXPECT_FALSE(surface->RangeRects(doc, end - 5, end).empty());
    EXPECT_FALSE(surface->Partial());
    EXPECT_EQ(ran, 1);
}

TEST_F(ViewTest, WhatActsOnAllOfAPartialBookWaitsForItsRest) {
    html::Document doc;
    doc.Load(BigBook(), 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_TRUE(surface->Partial());
    // A block added at the end while the rest is still to come.
    ASSERT_TRUE(doc.Body()->InsertAdjacentHtml("beforeEnd", "<DIV id=added>the new end</DIV>"));
    const size_t blocks = webview::WebViewSurface::TopBlocks(doc).size();

    // Ctrl+End in the page takes the rest in and then goes to the end.
    RawScript(*surface,
              "document.dispatchEvent(new KeyboardEvent('keydown', {key:'End', ctrlKey:true, "
              "bubbles:true, cancelable:true})); 'ok'");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return RawScript(*surface, "String(!!fc.partial)") == "false"; }, 60000));
    EXPECT_FALSE(surface->Partial());
    EXPECT_EQ(RawScript(*surface, "String(fc.known.length)"), std::to_string(blocks));
    EXPECT_EQ(RawScript(*surface, "document.body.lastChild.id"), "added");
    EXPECT_EQ(RawScript(*surface, "fc.pos(getSelection().focusNode, 0).split(':')[0]"),
              std::to_string(blocks - 1));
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

// The model's marker of a no-break space (the character 127, drawn by the
// engine as an empty box) shows as the blank sign, and an edit of its block
// brings the marker back into the model.
TEST_F(ViewTest, NoBreakSpaceMarkersShowAsTheBlankSign) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>one\x7Ftwo</DIV><DIV>x\x7F</DIV></BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    EXPECT_EQ(ViewScript("fc.known[0].textContent"), "one\xE2\x90\xA3two");
    // A block the model changes shows the sign too.
    doc.Body()->Children().Item(1)->SetInnerHtml("y\x7Fz");
    EXPECT_EQ(surface->SyncToView(), 1);
    EXPECT_EQ(ViewScript("fc.known[1].textContent"), "y\xE2\x90\xA3z");
    ViewScript("(function(){fc.known[0].firstChild.data='one\u2423three'; return 'ok';})()");
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return surface->ViewEditsTaken() > 0; }, 5000));
    EXPECT_EQ(doc.Body()->Children().Item(0)->InnerHtml(), "one\x7Fthree");
}

// A rectangle lies in the view and on the piece of text the view itself
// measures (script answer "left,top,width,height").
void ExpectSameBox(const html::Rect& r, const std::string& viewBox) {
    std::vector<int> v;
    for (size_t i = 0; i <= viewBox.size();) {
        size_t j = std::min(viewBox.find(',', i), viewBox.size());
        v.push_back(static_cast<int>(std::lround(std::stod(viewBox.substr(i, j - i)))));
        i = j + 1;
    }
    ASSERT_EQ(v.size(), 4u) << viewBox;
    EXPECT_NEAR(r.Left, v[0], 1);
    EXPECT_NEAR(r.Top, v[1], 1);
    EXPECT_NEAR(r.Width, v[2], 1);
    EXPECT_NEAR(r.Height, v[3], 1);
}

TEST_F(ViewTest, TextRangesMeasureHitTestAndScrollInTheView) {
    // Nested blocks (the view has line-break text between them), Cyrillic in
    // the code page, and enough paragraphs to scroll.
    std::string book =
        "<HTML><BODY><DIV id=sec><P id=a>Alpha beta <B>gamma</B> delta</P>"
        "<P id=b>\xcf\xf0\xe8\xe2\xe5\xf2 word tail</P></DIV>";
    for (int i = 0; i < 200; ++i) book += "<P>filler paragraph " + std::to_string(i) + "</P>";
    book += "<P id=far>the far target</P>";
    for (int i = 0; i < 100; ++i) book += "<P>more filler " + std::to_string(i) + "</P>";
    book += "</BODY></HTML>";
    html::Document doc;
    doc.Load(book, 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    const std::string measure =
        "(function(id, word){var w=document.createTreeWalker(document.getElementById(id), "
        "NodeFilter.SHOW_TEXT), t; while ((t=w.nextNode()) && t.data.indexOf(word)<0); "
        "var r=document.createRange(), i=t.data.indexOf(word); r.setStart(t,i); "
        "r.setEnd(t,i+word.length); var q=r.getClientRects()[0]; "
        "return [q.left,q.top,q.width,q.height].join(',');})";
    // The engine's parse has a line break between the two paragraphs that the
    // model lacks.
    ASSERT_EQ(doc.GetElementById("sec")->ChildNodes().size(), 2u);
    ASSERT_EQ(ViewScript("String(document.getElementById('sec').childNodes.length)"), "3");
    const int viewW = doc.Body()->ClientWidth(), viewH = doc.Body()->ClientHeight();
    ASSERT_GT(viewW, 0);
    // Boxes and hit tests of elements below a top block name the same element.
    html::Element* second = doc.GetElementById("b");
    EXPECT_EQ(std::to_string(second->OffsetTop()),
              ViewScript("String(document.getElementById('b').offsetTop)"));
    EXPECT_GT(second->OffsetTop(), 0);
    EXPECT_EQ(doc.ElementFromPoint(20, second->OffsetTop() + 2), second);

    struct Case {
        const char* find;  // the model's text, in the code page
        const char* id;    // the view's element and word
        const char* word;
    };
    for (const Case& c : {Case{"gamma", "a", "gamma"}, Case{"word", "b", "word"},
                          Case{"\xcf\xf0\xe8\xe2\xe5\xf2", "b",
                               "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2"
                               "\xd0\xb5\xd1\x82"}}) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(c.find)) << c.word;
        const std::vector<html::Rect> rects = r.GetClientRects();
        ASSERT_EQ(rects.size(), 1u) << c.word;
        const html::Rect box = rects[0];
        EXPECT_GT(box.Width, 0);
        EXPECT_TRUE(box.Left >= 0 && box.Right() <= viewW && box.Top >= 0 && box.Bottom() <= viewH);
        ExpectSameBox(box, ViewScript(measure + "('" + c.id + "','" + c.word + "')"));

        // The word's centre puts a range into that word.
        html::TextRange hit = html::CreateTextRange(&doc);
        ASSERT_TRUE(hit.MoveToPoint(box.Left + box.Width / 2, box.Top + box.Height / 2));
        EXPECT_TRUE(r.InRange(hit)) << c.word << ": " << hit.Start();
        hit.Expand("word");
        EXPECT_EQ(hit.Text().substr(0, std::string(c.find).size()), c.find);

        // A caret is a zero-wide rectangle at the word's left edge.
        html::TextRange caret = r.Duplicate();
        caret.Collapse(true);
        const std::vector<html::Rect> at = caret.GetClientRects();
        ASSERT_EQ(at.size(), 1u) << c.word;
        EXPECT_EQ(at[0].Width, 0);
        EXPECT_NEAR(at[0].Left, box.Left, 1);
        EXPECT_GT(at[0].Height, 0);
    }

    // A range over two paragraphs has a rectangle per line.
    html::TextRange both = html::CreateTextRange(&doc);
    ASSERT_TRUE(both.MoveToElementText(doc.GetElementById("sec")));
    EXPECT_EQ(both.GetClientRects().size(), 2u);

    // Scrolling a range far down into view moves the view to it.
    html::TextRange far = html::CreateTextRange(&doc);
    ASSERT_TRUE(far.FindText("far target"));
    EXPECT_GT(far.BoundingTop(), viewH);
    EXPECT_EQ(doc.Body()->ScrollTop(), 0);
    far.ScrollIntoView(true);
    EXPECT_GT(doc.Body()->ScrollTop(), 0);
    EXPECT_EQ(ViewScript("String(window.scrollY)"), std::to_string(doc.Body()->ScrollTop()));
    EXPECT_NEAR(far.BoundingTop(), 0, 1);
    // Off the text (below the last line) the nearest caret is found.
    html::TextRange below = html::CreateTextRange(&doc);
    EXPECT_TRUE(below.MoveToPoint(10, viewH - 5));
}

// A long paragraph of letters of one to four bytes after short ones: the
// centre of a word near its start, its middle and its end, hit in turn down
// the paragraph and back up, puts a range into that word, also after a
// paragraph is put before all (the blocks are counted anew) and a letter of
// two units is put into the long one's start (its places move).
TEST_F(ViewTest, HitsInALongParagraphLandInTheirWordBeforeAndAfterEdits) {
    std::string book = "<HTML><BODY>";
    for (int i = 0; i < 40; ++i) book += "<P>short " + std::to_string(i) + "</P>";
    book += "<DIV id=long>";
    for (int w = 0; w < 3000; ++w)
        book += (w % 3 ? "t" : "\xe6") + std::to_string(w) + (w % 2 ? "&#8364; " : "&#128512; ");
    book += "</DIV></BODY></HTML>";
    html::Document doc;
    doc.Load(book, 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    const auto hitEach = [&](const char* when) {
        for (const char* word : {"t100", "t1501", "t2900", "t1501", "t100"}) {
            html::TextRange r = html::CreateTextRange(&doc);
            ASSERT_TRUE(r.FindText(word)) << when << " " << word;
            r.ScrollIntoView(true);
            const std::vector<html::Rect> rects = r.GetClientRects();
            ASSERT_FALSE(rects.empty()) << when << " " << word;
            const html::Rect box = rects[0];
            html::TextRange hit = html::CreateTextRange(&doc);
            ASSERT_TRUE(hit.MoveToPoint(box.Left + box.Width / 2, box.Top + box.Height / 2));
            EXPECT_TRUE(r.InRange(hit)) << when << " " << word << ": " << hit.Start() << " in "
                                        << r.Start() << "-" << r.End();
        }
    };
    hitEach("as loaded");
    html::Element* first = doc.CreateElement("P");
    doc.InsertChild(first, 0, doc.CreateText("put before all"));
    doc.InsertChild(doc.Body(), 0, first);
    hitEach("after a paragraph before all");
    html::Node* text = doc.GetElementById("long")->ChildNodes()[0];
    ASSERT_TRUE(text->IsText());
    doc.SetTextUtf8(text, "\xf0\x9f\x98\x80" + std::string(text->Data()));
    hitEach("after a letter put into its start");
}

// Model points and the view's names for them: adjacent text nodes are one
// item, blank runs none, offsets count UTF-16 units.
// The page's pointer and key events reach the model's document in order,
// with their fields and the element under the pointer; the page cancels from
// the state the program gave it; what a handler changes in the model shows.
TEST_F(ViewTest, PageEventsReachTheModelAndCancelAsTheProgramSaid) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV id=a>First block</DIV><DIV id=b>Second block</DIV></BODY></HTML>",
             1251);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    std::vector<std::string> seen;
    for (const char* type : {"mousedown", "mouseup", "keydown", "contextmenu"})
        doc.On(type, [&](html::Event& e) {
            seen.push_back(e.Type + " " + std::to_string(e.ClientX) + "," +
                           std::to_string(e.ClientY) + " b" + std::to_string(e.Button) +
                           (e.AltKey ? " alt" : "") + (e.CtrlKey ? " ctrl" : "") +
                           (e.ShiftKey ? " shift" : "") + " k" + std::to_string(e.KeyCode) + e.Key +
                           " " + (e.SrcElement ? e.SrcElement->Id() : "-"));
            // A handler selects the second block in the model.
            if (e.Type == "mouseup") {
                html::TextRange r = html::CreateTextRange(&doc);
                r.MoveToElementText(doc.GetElementById("b"));
                r.Select();
            }
        });
    webview::ViewCancelState cancel;
    cancel.Keys.push_back({50, true, false, false, false});
    surface->SetCancelState(cancel);
    // Synthetic events at the first block; the result is whether the page cancelled each.
    const std::string fired = ViewScript(
        "(function(){var a=fc.known[0], r=a.getBoundingClientRect(), x=r.left+5, y=r.top+5, "
        "out=[];"
        "function mouse(t,b,alt){var e=new MouseEvent(t,{clientX:x,clientY:y,button:b,altKey:alt,"
        "bubbles:true,cancelable:true}); a.dispatchEvent(e); out.push(e.defaultPrevented);}"
        "function key(code,ctrl,ch){var e=new KeyboardEvent('keydown',{ctrlKey:ctrl,key:ch,"
        "bubbles:true,cancelable:true}); Object.defineProperty(e,'keyCode',{get:function(){"
        "return code;}}); a.dispatchEvent(e); out.push(e.defaultPrevented);}"
        "mouse('mousedown',0,true); mouse('mouseup',0,false); mouse('contextmenu',2,false);"
        "key(50,false,'2'); key(50,true,'2'); return out.join(',');})()");
    EXPECT_EQ(fired, "true,false,true,false,true");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return seen.size() >= 5; }, 5000));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].substr(0, 9), "mousedown");
    EXPECT_NE(seen[0].find(" b1 alt k0 a"), std::string::npos) << seen[0];
    EXPECT_NE(seen[1].find("mouseup"), std::string::npos) << seen[1];
    EXPECT_NE(seen[2].find("contextmenu"), std::string::npos) << seen[2];
    EXPECT_NE(seen[2].find(" b2 "), std::string::npos) << seen[2];
    EXPECT_EQ(seen[3], "keydown 0,0 b0 k502 -");
    EXPECT_EQ(seen[4], "keydown 0,0 b0 ctrl k502 -");
    // The selection the handler made in the model is the view's.
    EXPECT_EQ(ViewScript("getSelection().toString()"), "Second block");
}

// A point between the body's nodes names the first block the program knows
// at or after it, also while the page holds a node the program does not know
// and has lost one it knows (before the page's change is reported); the
// element under the pointer is the block there, also when the page has moved
// it before the others.
TEST_F(ViewTest, BodyPointsNameTheKnownBlockAtOrAfterThem) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV>a</DIV><DIV>b</DIV><DIV>c</DIV></BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    ASSERT_EQ(ViewScript("String(fc.known.length)"), "3");
    // The body becomes a, X, b: X is no block of the program's, c is gone.
    EXPECT_EQ(ViewScript("(function(){var b=document.body, k=fc.known, out=[];"
                         "b.insertBefore(document.createElement('HR'), k[1]); b.removeChild(k[2]);"
                         "for (var off=0; off<=b.childNodes.length; off++)"
                         "  out.push(fc.viewPoint(b, off).join(','));"
                         "var c=k[2]; b.insertBefore(c, b.firstChild);"
                         "var r=c.getBoundingClientRect();"
                         "out.push(fc.elementAt(r.left+2, r.top+2));"
                         "return out.join(' ');})()"),
              "0 1 1 3 2");
}

// A command holds an element across several measures; book events that come
// while it waits for the view's answer bring the book in anew: a page event
// whose model handler reloads (the page's messages go with it, so once), or
// a program event that hands two reloads in as the main window does (the
// browser keeps the book before the last one a load longer, so the command's
// book would be gone after two). They come after the command, which ends on
// its own book, measured.
TEST_F(ViewTest, BookEventsInsideAMeasureFollowTheCommand) {
    const std::string book = "<HTML><BODY><P id=a>First</P><P id=b>Second</P></BODY></HTML>";
    // The page posts a forwarded mousedown while it measures a box.
    const std::string pageEvent =
        "var box=fc.box; fc.box=function(v){ if (!fc.evSent){ fc.evSent=1; "
        "window.webkit.messageHandlers.fcview.postMessage(JSON.stringify(['ev','mousedown',1,1,1,"
        "'0','0','0',0,'','',900,700])); } return box(v); }; 'ok'";
    enum class Source { PageEvent, ProgramEvent };
    for (const Source source : {Source::PageEvent, Source::ProgramEvent}) {
        SCOPED_TRACE(source == Source::PageEvent ? "page event" : "program event");
        if (!surface) surface = std::make_unique<webview::WebViewSurface>(frame);
        webview::WebViewSurface& view = *surface;
        html::Browser browser(std::move(surface));
        int loads = 0;
        auto reload = [&] { browser.NavigateToText("about:book", book); };
        browser.DocumentComplete = [&](const std::string&) {
            html::Document& doc = *browser.GetDocument();
            ++loads;
            doc.SetDesignMode("On");
            doc.On("mousedown", [&](html::Event&) { reload(); });
            ASSERT_TRUE(view.ShowDocument(doc, ""));
        };
        ASSERT_TRUE(browser.NavigateToText("about:book", book));
        ASSERT_EQ(loads, 1);
        std::string ok;
        if (source == Source::PageEvent) {
            ASSERT_TRUE(view.Script(pageEvent, &ok));
        } else {
            frame->CallAfter([&] {
                view.AfterWait(reload);
                view.AfterWait(reload);
            });
        }
        // The command: one element, measured three times.
        html::Element* a = browser.GetDocument()->GetElementById("a");
        ASSERT_NE(a, nullptr);
        const int width = a->OffsetWidth();
        const int height = a->OffsetHeight();
        const int top = a->OffsetTop();
        EXPECT_EQ(a->TagName(), "P");
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        EXPECT_GE(top, 0);
        EXPECT_EQ(loads, 1) << "the book came in anew under the command";
        // The events follow from the event loop.
        const int expected = source == Source::PageEvent ? 2 : 3;
        ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return loads == expected; }, 20000));
        html::Element* fresh = browser.GetDocument()->GetElementById("a");
        ASSERT_NE(fresh, nullptr);
        EXPECT_GT(fresh->OffsetWidth(), 0);
    }
}

// The page's report of its own selection (the engine's word selection of a
// double click) can reach the program after the program has given the view a
// selection of its own: the model keeps the program's, which the view shows.
TEST_F(ViewTest, AReportOfThePagesSelectionBeforeTheProgramsOwnIsStale) {
    html::Document doc;
    doc.Load("<HTML><BODY><P>First paragraph.</P><P>Second paragraph.</P></BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    // The report the page made of a word selected before the program chose
    // the whole paragraph, still on its way when the program's selection is
    // shown: posted from inside the script that shows it. The page's report
    // of the program's selection is held back for the moment (the engine
    // sends one report for changes close together, and the program may act
    // before it comes).
    std::string r;
    ASSERT_TRUE(surface->Script(
        "(function(){window.addEventListener('selectionchange', function(e){"
        "if (fc.mute) e.stopImmediatePropagation();}, true);"
        "var select=fc.select; fc.select=function(i,a,j,b){"
        "window.webkit.messageHandlers.fcview.postMessage(JSON.stringify("
        "['sel','1:16','1:17',String(fc.selectionsGiven||0)]));"
        "fc.select=select; fc.mute=true; return select(i,a,j,b);}; return 'ok';})()",
        &r));
    html::TextRange whole = html::CreateTextRange(&doc);
    ASSERT_TRUE(whole.MoveToElementText(webview::WebViewSurface::TopBlocks(doc)[1]->AsElement()));
    whole.Select();
    ASSERT_TRUE(surface->ShowModelSelection());
    // The messages of the wait come from the event loop.
    webview::WebViewSurface::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(doc.ToUtf8(html::GetSelection(&doc).CreateRange().Text()), "Second paragraph.");
    EXPECT_EQ(ViewScript("getSelection().toString()"), "Second paragraph.");
    // A selection the person makes afterwards is the model's.
    ViewScript("fc.mute=false; 'ok'");
    ViewScript(
        "(function(){var t=fc.known[0].firstChild; var r=document.createRange(); "
        "r.setStart(t,0); r.setEnd(t,5); getSelection().removeAllRanges(); "
        "getSelection().addRange(r); return 'ok';})()");
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return doc.ToUtf8(html::GetSelection(&doc).CreateRange().Text()) == "First"; },
        5000));
}

// An event that comes inside a wait on the view's answer (a window's click
// handled while another call waits) finds the view's calls refused there;
// handed to WhenNoViewWaits, its work runs after the wait, with the view free.
TEST_F(ViewTest, WorkHandedInDuringAWaitRunsWhenNoViewWaits) {
    html::Document doc;
    doc.Load("<HTML><BODY><P id=a>Short</P></BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    webview::WebViewSurface& view = *surface;
    bool insideRefused = false, ran = false, answered = false;
    frame->CallAfter([&] {
        std::string r;
        insideRefused = view.Waiting() && !view.Script("'inside'", &r);
        webview::WebViewSurface::WhenNoViewWaits([&] {
            std::string r2;
            ran = true;
            answered = view.Script("'after'", &r2) && r2 == "after";
        });
    });
    std::string done;
    // A script that keeps the view busy for a moment, so that the posted
    // call comes inside the wait for its answer.
    ASSERT_TRUE(
        view.Script("(function(){var t=Date.now(); while(Date.now()-t<300){} "
                    "return 'done';})()",
                    &done));
    EXPECT_TRUE(insideRefused);
    EXPECT_FALSE(ran) << "the work ran inside the wait";
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran; }, 10000));
    EXPECT_TRUE(answered);
    // With no wait the work runs at once.
    ran = false;
    webview::WebViewSurface::WhenNoViewWaits([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// Book loads handed in while the view loads a page (a second book dropped
// while the first comes in) follow that load: each load shows its own book.
TEST_F(ViewTest, BookEventsDuringAPageLoadFollowIt) {
    const std::string book = "<HTML><BODY><P id=a>First</P></BODY></HTML>";
    webview::WebViewSurface& view = *surface;
    html::Browser browser(std::move(surface));
    int loads = 0, shown = 0;
    auto reload = [&] { browser.NavigateToText("about:book", book); };
    browser.DocumentComplete = [&](const std::string&) {
        ++loads;
        if (loads == 1) {
            frame->CallAfter([&] {
                view.AfterWait(reload);
                view.AfterWait(reload);
            });
        }
        if (view.ShowDocument(*browser.GetDocument(), "") && view.Shown() == browser.GetDocument())
            ++shown;
    };
    ASSERT_TRUE(browser.NavigateToText("about:book", book));
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return loads == 3; }, 20000));
    EXPECT_EQ(shown, 3);
    html::Element* a = browser.GetDocument()->GetElementById("a");
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->OffsetWidth(), 0);
}

// A script whose answer does not come within the bound is a failed call; its
// late answer changes nothing and the next call works.
TEST_F(ViewTest, AnAnswerThatDoesNotComeInTimeIsAFailedCall) {
    html::Document doc;
    doc.Load("<HTML><BODY><P>Short</P></BODY></HTML>", 1251);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    surface->SetScriptTimeout(200);
    std::string r = "stale";
    EXPECT_FALSE(surface->Script("var t=Date.now(); while (Date.now()-t < 1500) {} 'late'", &r));
    EXPECT_EQ(r, "");
    EXPECT_EQ(surface->TimedOutScripts(), 1);
    surface->SetScriptTimeout(webview::WebViewSurface::ScriptTimeoutMs);
    EXPECT_EQ(ViewScript("'now'"), "now");
    EXPECT_EQ(surface->TimedOutScripts(), 1);
    // A closing window asks the view nothing.
    surface->SetClosing(true);
    EXPECT_FALSE(surface->Script("'closing'", &r));
}

// A window that owns its view's surface, as the program's windows do.
class OwningFrame : public wxFrame {
  public:
    explicit OwningFrame(bool& gone)
        : wxFrame(nullptr, wxID_ANY, "owner", wxDefaultPosition, wxSize(600, 400)), gone_(gone) {
        Surface = new webview::WebViewSurface(this);
    }
    ~OwningFrame() override {
        delete Surface;
        gone_ = true;
    }
    webview::WebViewSurface* Surface = nullptr;

  private:
    bool& gone_;
};

// A window of its own showing a short book, open and answering.
class ClosedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        doc.Load("<HTML><BODY><P>Short</P></BODY></HTML>", 1251);
        window = new OwningFrame(gone);
        window->Show();
        surface = window->Surface;
        doc.SetSurface(surface);
        ASSERT_TRUE(surface->ShowDocument(doc, ""));
        ASSERT_TRUE(surface->Script("'open'", &answer));
        EXPECT_FALSE(surface->Closing());
    }
    void Close() {
        doc.SetSurface(nullptr);
        window->Destroy();
    }
    html::Document doc;
    bool gone = false;
    OwningFrame* window = nullptr;
    webview::WebViewSurface* surface = nullptr;
    std::string answer;
};

// Work posted before a window closed (its fit after a resize) runs after the
// close: its question to the view gets no answer at once, and the window, due
// to be deleted at the next idle time, is not deleted inside a wait under the
// work that asked.
TEST_F(ClosedWindow, ItsViewAnswersNothingAndTheWindowOutlivesTheQuestion) {
    Close();
    EXPECT_TRUE(surface->Closing());
    EXPECT_FALSE(surface->Script("'closed'", &answer));
    EXPECT_EQ(surface->SyncToView(), 0);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([&] { return gone; }, 5000));
}

// A window closed while its view is asked something (a click on its close
// box comes inside the wait's loop) is deleted after the wait, not in it.
TEST_F(ClosedWindow, ClosedDuringAQuestionItIsDeletedAfterIt) {
    wxTheApp->CallAfter([this] { Close(); });
    EXPECT_TRUE(surface->Script("var t=Date.now(); while (Date.now()-t < 300) {} 'late'", &answer));
    EXPECT_EQ(answer, "late");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(surface->Closing());
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([&] { return gone; }, 5000));
}

// The view's name for a model point, and the place that name leads back to.
void ExpectViewPoint(const html::DomPoint& model, const webview::ViewPoint& view,
                     const html::DomPoint& back, const std::vector<html::Node*>& blocks,
                     html::Element* body) {
    webview::UnitMarks marks;
    webview::ViewPoint v;
    ASSERT_TRUE(webview::ToViewPoint(model, blocks, marks, v));
    EXPECT_EQ(v, view);
    html::DomPoint found;
    ASSERT_TRUE(webview::FromViewPoint(view, blocks, body, marks, found));
    EXPECT_EQ(found.node, back.node);
    EXPECT_EQ(found.offset, back.offset);
}

TEST(ViewPoints, ModelPointsAndTheViewsNamesForThem) {
    html::Document doc;
    doc.Load("<BODY><DIV><P>ab</P><P>cd<B>ef</B>gh</P></DIV>t\xe0il</BODY>", 1251);
    html::Element* div = doc.Body()->ChildNodes()[0]->AsElement();
    html::Element* p2 = div->ChildNodes()[1]->AsElement();
    html::Node* cd = p2->ChildNodes()[0];
    html::Node* xy = doc.CreateText("X\xf0\x9f\x98\x80Y");  // an astral character: 2 units
    doc.InsertChild(p2, 1, xy);
    doc.InsertChild(div, 1, doc.CreateText(" \r\n"));
    html::Node* ab = div->ChildNodes()[0]->AsElement()->ChildNodes()[0];
    html::Node* ef = p2->ChildNodes()[2]->AsElement()->ChildNodes()[0];
    html::Node* tail = doc.Body()->ChildNodes()[1];
    const std::vector<html::Node*> blocks = webview::WebViewSurface::TopBlocks(doc);
    ASSERT_EQ(blocks.size(), 2u);

    struct Case {
        html::DomPoint model;
        webview::ViewPoint view;
        html::DomPoint back;  // where the view point leads (the same place)
    };
    const Case cases[] = {
        {{ab, 1}, {0, 0, 0, 1}, {ab, 1}},
        {{xy, 5}, {0, 1, 0, 2 + 3}, {xy, 5}},     // after the astral character
        {{xy, 0}, {0, 1, 0, 2}, {cd, 2}},         // the joint of two text nodes
        {{p2, 2}, {0, 1, 1}, {p2, 2}},            // before B
        {{div, 1}, {0, 1}, {div, 2}},             // in the blank run
        {{ef, 2}, {0, 1, 1, 0, 2}, {ef, 2}},      // inside B
        {{tail, 3}, {1, 2}, {tail, 3}},           // a top text block: bytes vs units
        {{doc.Body(), 1}, {1}, {doc.Body(), 1}},  // the body before a block
        {{doc.Body(), 2}, {2}, {doc.Body(), 2}},
    };
    for (const Case& c : cases) ExpectViewPoint(c.model, c.view, c.back, blocks, doc.Body());
    // Names of items the model lacks lead nowhere.
    html::DomPoint none;
    webview::UnitMarks marks;
    for (const webview::ViewPoint& v : {webview::ViewPoint{5, 0}, webview::ViewPoint{0, 7, 0},
                                        webview::ViewPoint{0, 0, 0, 0, 0}, webview::ViewPoint{}})
        EXPECT_FALSE(webview::FromViewPoint(v, blocks, doc.Body(), marks, none));
}

// A long book's points: the blocks are found by table, among a container the
// view opens up and after it, as in a short one.
TEST(ViewPoints, PointsOfALongBookNameTheirBlocks) {
    std::string html = "<BODY>";
    for (int i = 0; i < 100; ++i) html += "<P>p" + std::to_string(i) + "</P>";
    html += "<DIV><P>in</P></DIV>tail</BODY>";
    html::Document doc;
    doc.Load(html, 1251);
    const std::vector<html::Node*> blocks = webview::WebViewSurface::TopBlocks(doc);
    ASSERT_GT(blocks.size(), 100u);
    html::Node* p70 = doc.Body()->ChildNodes()[70]->AsElement()->ChildNodes()[0];
    const size_t afterAll = doc.Body()->ChildNodes().size();
    struct Case {
        html::DomPoint model;
        webview::ViewPoint view;
    };
    const Case cases[] = {
        {{p70, 2}, {70, 0, 2}},
        {{doc.Body(), 70}, {70}},
        {{doc.Body(), afterAll}, {static_cast<int>(blocks.size())}},
    };
    for (const Case& c : cases) ExpectViewPoint(c.model, c.view, c.model, blocks, doc.Body());
}

// A long paragraph's text of letters of one to four bytes (the last two
// units in the view): each place between letters, asked in order, back again
// and in jumps across the text, is named by its units and leads back to its
// byte; after edits that move the letters (one that keeps the text's size
// too) the places are those of the new text.
class LongTextPoints : public ::testing::Test {
  protected:
    struct Letter {
        const char* bytes;
        int units;
    };
    static constexpr Letter Letters[] = {
        {"a", 1}, {"\xc3\xa9", 1}, {"\xd0\xb6", 1}, {"\xe2\x82\xac", 1}, {"\xf0\x9f\x98\x80", 2}};
    void SetUp() override {
        doc.Load("<BODY><P></P></BODY>", 1251);
        for (int k = 0; k < 6000; ++k) letters.push_back((k * 7 + k / 13) % 5);
        text = doc.CreateText(TextOf());
        doc.InsertChild(doc.Body()->ChildNodes()[0]->AsElement(), 0, text);
        blocks = webview::WebViewSurface::TopBlocks(doc);
        ASSERT_EQ(blocks.size(), 1u);
    }
    std::string TextOf() const {
        std::string s;
        for (int l : letters) s += Letters[l].bytes;
        return s;
    }
    // The byte and the units before each letter, and at the end.
    void Places(std::vector<size_t>& bytes, std::vector<int>& units) const {
        bytes = {0};
        units = {0};
        for (int l : letters) {
            bytes.push_back(bytes.back() + std::strlen(Letters[l].bytes));
            units.push_back(units.back() + Letters[l].units);
        }
    }
    // Every place asked in the given order of letters.
    void ExpectPlaces(const std::vector<size_t>& order, const char* how) {
        std::vector<size_t> bytes;
        std::vector<int> units;
        Places(bytes, units);
        ASSERT_EQ(text->Data().size(), bytes.back());
        for (size_t k : order) {
            webview::ViewPoint v;
            ASSERT_TRUE(webview::ToViewPoint({text, bytes[k]}, blocks, marks, v));
            EXPECT_EQ(v, (webview::ViewPoint{0, 0, units[k]})) << how << " letter " << k;
            html::DomPoint back;
            ASSERT_TRUE(webview::FromViewPoint({0, 0, units[k]}, blocks, doc.Body(), marks, back));
            EXPECT_EQ(back.node, text);
            EXPECT_EQ(back.offset, bytes[k]) << how << " letter " << k;
            // Half of a two-unit letter leads past it, never into it.
            if (k < letters.size() && Letters[letters[k]].units == 2) {
                ASSERT_TRUE(
                    webview::FromViewPoint({0, 0, units[k] + 1}, blocks, doc.Body(), marks, back));
                EXPECT_EQ(back.offset, bytes[k + 1]) << how << " inside letter " << k;
            }
        }
    }
    void ExpectEveryOrder() {
        std::vector<size_t> forward, backward, jumps;
        const size_t n = letters.size();
        for (size_t k = 0; k <= n; ++k) forward.push_back(k);
        backward.assign(forward.rbegin(), forward.rend());
        for (size_t k = 0; k <= n / 2; k += 37)
            jumps.insert(jumps.end(), {n - k, k, n / 2 + k / 2});
        ExpectPlaces(forward, "forward");
        ExpectPlaces(backward, "backward");
        ExpectPlaces(jumps, "in jumps");
    }
    html::Document doc;
    std::vector<int> letters;  // indexes into Letters
    html::Node* text = nullptr;
    std::vector<html::Node*> blocks;
    webview::UnitMarks marks;
};

TEST_F(LongTextPoints, EachPlaceIsNamedByItsUnitsAndLeadsBackToItsByte) {
    ExpectEveryOrder();
    // Asked again, as a second probe of a page asks.
    ExpectPlaces({5000, 5000, 4999, 5001}, "again");
}

TEST_F(LongTextPoints, AfterAnEditThePlacesAreThoseOfTheNewText) {
    ExpectEveryOrder();
    // A four-byte letter near the start moves every later place.
    letters.insert(letters.begin() + 10, 4);
    doc.SetTextUtf8(text, TextOf());
    ExpectEveryOrder();
    // Two one-byte letters for a two-byte one: the same size, one unit more.
    const auto two = std::find(letters.begin() + 100, letters.end(), 1);
    ASSERT_NE(two, letters.end());
    *two = 0;
    letters.insert(two, 0);
    const size_t size = text->Data().size();
    doc.SetTextUtf8(text, TextOf());
    ASSERT_EQ(text->Data().size(), size);
    ExpectEveryOrder();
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

namespace {

// A form's typed text and a check box's tick come back into the model's
// attributes, so that the markup holds what the page shows.
TEST_F(ViewTest, FieldValuesAndTicksReachTheModel) {
    html::Document doc;
    doc.Load(
        "<HTML><BODY><DIV><INPUT id=t value=\"\"><INPUT id=c type=checkbox CHECKED>"
        "</DIV></BODY></HTML>",
        65001);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    ViewScript(
        "(function(){var t=document.getElementById('t');t.value='typed';"
        "t.dispatchEvent(new Event('input',{bubbles:true}));var c=document.getElementById('c');"
        "c.click();return 'ok';})()");
    html::Element* text = doc.GetElementById("t");
    html::Element* box = doc.GetElementById("c");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return text->GetAttribute("value") == "typed" && !box->HasAttribute("checked"); },
        5000));
    ViewScript("(function(){document.getElementById('c').click();return 'ok';})()");
    EXPECT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return box->HasAttribute("checked"); }, 5000));
}

// The page has no doctype, so a size without a unit is pixels; a block the
// model changes or adds later is laid out by the same rule (a field of a
// form page keeps its width, a row added to it stays under its caption).
TEST_F(ViewTest, BlocksTheModelSendsLaterKeepThePagesUnitlessSizes) {
    html::Document doc;
    doc.Load("<HTML><BODY><DIV style=\"width:120\">one</DIV><DIV>two</DIV></BODY></HTML>", 65001);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    const std::string widths =
        "[].map.call(document.querySelectorAll('div[style]'),function(d){"
        "return d.getBoundingClientRect().width;}).join(',')";
    ASSERT_EQ(ViewScript(widths), "120");
    // One block changed, then two added at once.
    doc.Body()->Children().Item(0)->SetInnerText("one edited");
    surface->SyncToView();
    EXPECT_EQ(ViewScript(widths), "120");
    doc.Body()->InsertAdjacentHtml(
        "beforeEnd", "<DIV style=\"width:120\">three</DIV><DIV style=\"width:120\">four</DIV>");
    surface->SyncToView();
    EXPECT_EQ(ViewScript(widths), "120,120,120");
}

// The reader's page look and the book's body style are attributes of the
// body: a change of them in the model shows in the view, and the view's own
// copy is not taken back as an edit of the book.
TEST_F(ViewTest, BodyAttributesFollowTheModel) {
    html::Document doc;
    doc.Load("<HTML><BODY style=\"margin-left: 3px\"><DIV>one</DIV><DIV>two</DIV></BODY></HTML>",
             65001);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    EXPECT_EQ(ViewScript("getComputedStyle(document.body).marginLeft"), "3px");

    doc.Body()->GetStyle().Set("marginLeft", "40px");
    doc.Body()->SetAttribute("bgColor", "#ff0000");
    surface->SyncToView();
    EXPECT_EQ(ViewScript("getComputedStyle(document.body).marginLeft"), "40px");
    EXPECT_EQ(ViewScript("document.body.getAttribute('bgcolor')"), "#ff0000");

    doc.Body()->RemoveAttribute("bgColor");
    surface->SyncToView();
    EXPECT_EQ(ViewScript("String(document.body.hasAttribute('bgcolor'))"), "false");
    EXPECT_EQ(ViewScript("String(fc.known.length)"), "2");
    EXPECT_EQ(surface->ViewEditsTaken(), 0);
}

// Whatever a book holds, the view loads nothing from the network and frames
// no file; its own pictures still show.
TEST_F(ViewTest, TheViewLoadsNothingFromTheNetwork) {
    fctest::LoopbackListener web;
    // A one-pixel PNG of the page itself.
    const std::string own =
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4"
        "2mP4z8AAAAMBAQAY3Y2wAAAAAElFTkSuQmCC";
    html::Document doc;
    doc.Load("<HTML><HEAD><STYLE>@import url(" + web.Url() +
                 "/i.css);</STYLE></HEAD><BODY>"
                 "<DIV>text<IMG id=own src=\"" +
                 own + "\"></DIV><DIV><IMG src=\"" + web.Url() +
                 "/far.png\"></DIV><DIV style=\"background:url(" + web.Url() +
                 "/b.png)\">b</DIV><IFRAME src=\"file:///etc/group\"></IFRAME><OBJECT data=\"" +
                 web.Url() + "/o\"></OBJECT><EMBED src=\"" + web.Url() + "/e.png\"></BODY></HTML>",
             65001);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, ""));
    bool reached = false;
    webview::WebViewSurface::PumpUntil([&] { return reached = reached || web.Reached(); }, 500);
    EXPECT_FALSE(reached) << "the view went to the web";
    EXPECT_EQ(ViewScript("String(document.getElementById('own').naturalWidth)"), "1");
    EXPECT_EQ(ViewScript("(function(){var d=document.querySelector('iframe').contentDocument;"
                         "return String(d && d.body ? d.body.innerText.length : 0);})()"),
              "0");
}

// What a book's markup would run on showing: each try names itself in the
// root element's data when it runs.
std::string HostileBook(const std::string& web) {
    auto ran = [](const std::string& name) {
        return "document.documentElement.setAttribute('data-ran-" + name + "','1')";
    };
    return "<HTML><HEAD><SCRIPT>" + ran("head") + "</SCRIPT></HEAD><BODY onload=\"" + ran("body") +
           "\"><P id=first>First words of the book.</P><SCRIPT>" + ran("script") +
           "</SCRIPT><P><IMG src=\"missing.png\" onerror=\"" + ran("onerror") +
           "\"></P><P><svg onload=\"" + ran("svg") + "\"></svg></P><DETAILS open ontoggle=\"" +
           ran("toggle") + "\"><SUMMARY>s</SUMMARY>d</DETAILS><P><IFRAME srcdoc=\"<script>parent." +
           ran("frame") +
           "</script>\"></IFRAME></P><META http-equiv=refresh content=\"0;url=" + web +
           "/nav\"><P>Last words of the book.</P></BODY></HTML>";
}

// A book's scripts, handlers and refreshes do nothing in the view: it runs
// the program's script alone, stays on the book and goes nowhere.
TEST_F(ViewTest, ABookRunsNoScriptAndGoesNowhere) {
    fctest::LoopbackListener web;
    html::Document doc;
    doc.Load(HostileBook(web.Url()), 65001);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    std::vector<std::string> navigated;
    surface->OnViewNavigating = [&](const std::string& url) { navigated.push_back(url); };
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    bool reached = false;
    webview::WebViewSurface::PumpUntil([&] { return reached = reached || web.Reached(); }, 700);
    EXPECT_FALSE(reached) << "the view went to the web";
    EXPECT_TRUE(navigated.empty()) << navigated.front();
    EXPECT_EQ(ViewScript("document.documentElement.getAttributeNames().filter(function(n){"
                         "return n.indexOf('data-ran')==0;}).join(' ')"),
              "");
    // The view still shows the book, and its script still works.
    EXPECT_EQ(ViewScript("String(fc.known.length)"),
              std::to_string(webview::WebViewSurface::TopBlocks(doc).size()));
    EXPECT_EQ(ViewScript("document.getElementById('first').textContent"),
              "First words of the book.");

    // A link is followed when a person clicks it, not when the page does.
    html::Document links;
    links.Load("<HTML><BODY><P><A id=l href=\"other.htm\">other</A></P></BODY></HTML>", 65001);
    links.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(links, "file:///tmp/"));
    const std::string click = "document.getElementById('l').click(); 'ok'";
    std::string r;
    ASSERT_TRUE(webview::RunViewScript(surface->View(), click, &r, 5000));
    webview::WebViewSurface::PumpUntil([&] { return !navigated.empty(); }, 300);
    EXPECT_TRUE(navigated.empty()) << navigated.front();
    ViewScript(click);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return !navigated.empty(); }, 5000));
    EXPECT_EQ(navigated, std::vector<std::string>{"file:///tmp/other.htm"});
}

// A file a person drops on the view (from a file manager: another client of
// the display) is told to the program, which the view does not follow.
TEST_F(ViewTest, AFileAPersonDropsIsToldAsANavigation) {
    html::Document doc;
    doc.Load("<HTML><BODY><P>First words of the book.</P></BODY></HTML>", 65001);
    doc.SetSurface(surface.get());
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    std::vector<std::string> navigated;
    surface->OnViewNavigating = [&](const std::string& url) { navigated.push_back(url); };
    const std::string file = "/tmp/fc-dropped-" + std::to_string(getpid()) + ".txt";
    { std::ofstream(file) << "a dropped book"; }
    const wxPoint at = surface->View()->ClientToScreen(wxPoint(100, 40));
    EXPECT_EQ(wintest::DropFiles(at, {file}), "");
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([&] { return !navigated.empty(); }, 5000));
    EXPECT_EQ(navigated, std::vector<std::string>{"file://" + file});
    std::remove(file.c_str());
}

// A page script that the policy let through would still reach neither the
// program's script nor the program: it cannot post to it, its keys and
// fields are no person's, and a rewrite of the page is not taken as an edit
// (the view shows the book again).
TEST_F(ViewTest, APageScriptReachesNeitherTheBridgeNorTheBook) {
    html::Document doc;
    doc.Load(
        "<HTML><BODY><P id=first>First words of the book.</P><P><INPUT id=t value=kept></P>"
        "<P>Last words.</P></BODY></HTML>",
        65001);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    std::vector<int> keys;
    doc.On("keydown", [&](html::Event& e) { keys.push_back(e.KeyCode); });
    std::vector<std::string> commands;
    surface->OnViewCommand = [&](const std::string& c) { commands.push_back(c); };
    int edited = 0;
    surface->OnViewEdited = [&] { ++edited; };
    // The page's own world: what a script of the book would see and do.
    auto page = [&](const std::string& js) {
        std::string r;
        EXPECT_TRUE(webview::RunViewScript(surface->View(), js, &r, 5000)) << js;
        return r;
    };
    EXPECT_EQ(
        page("typeof window.fc + ' ' + typeof (window.webkit && window.webkit.messageHandlers "
             "&& window.webkit.messageHandlers.fcview)"),
        "undefined undefined");
    page(
        "(function(){function key(code, name, ctrl){var e=new KeyboardEvent('keydown',"
        "{key:name, ctrlKey:ctrl, bubbles:true, cancelable:true});"
        "Object.defineProperty(e,'keyCode',{get:function(){return code;}});"
        "document.body.dispatchEvent(e);}"
        "key(113,'F2',false); key(65,'a',true); key(46,'Delete',false); key(90,'z',true);"
        "var t=document.getElementById('t'); t.value='forged'; "
        "t.dispatchEvent(new Event('input',{bubbles:true}));"
        "setTimeout(function(){document.getElementById('first').textContent='FORGED PAGE';"
        "document.documentElement.setAttribute('data-forged','1');}, 300); return 'ok';})()");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return page("document.documentElement.getAttribute('data-forged')") == "1"; }, 5000));
    // The view shows the book's own words again.
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            return page("document.getElementById('first').textContent") ==
                   "First words of the book.";
        },
        5000));
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(surface->ViewEditsTaken(), 0);
    EXPECT_EQ(doc.GetElementById("first")->InnerText(), "First words of the book.");
    EXPECT_EQ(doc.GetElementById("t")->GetAttribute("value"), "kept");
    EXPECT_EQ(ViewScript("String(fc.known.length)"), "3");
}

// The reader's page is no editor: what would type, take back, follow a link
// or fill a field there does nothing, and the page is an editor again once
// the program says so.
TEST_F(ViewTest, AReadOnlyPageTakesNoEditAndFollowsNoLink) {
    html::Document doc;
    doc.Load(
        "<HTML><BODY><DIV id=a>First <A id=l href=\"other.htm\">link</A></DIV>"
        "<DIV><INPUT id=t value=kept></DIV></BODY></HTML>",
        65001);
    doc.SetSurface(surface.get());
    doc.SetDesignMode("On");
    ASSERT_TRUE(surface->ShowDocument(doc, "file:///tmp/"));
    std::vector<std::string> navigated, commands;
    surface->OnViewNavigating = [&](const std::string& url) { navigated.push_back(url); };
    surface->OnViewCommand = [&](const std::string& c) { commands.push_back(c); };
    webview::ViewCancelState reader;
    reader.ReadOnly = true;
    surface->SetCancelState(reader);
    EXPECT_EQ(ViewScript("document.designMode"), "off");
    // Typing at a caret in the first block, a click on the link, Ctrl+Z and
    // a letter for the field; the result is whether the page refused each.
    const char* const tries =
        "(function(){var t=fc.known[0].firstChild, r=document.createRange(); r.setStart(t,2);"
        " r.collapse(true); var s=getSelection(); s.removeAllRanges(); s.addRange(r);"
        " document.execCommand('insertText', false, 'TYPED');"
        " var c=new MouseEvent('click',{bubbles:true,cancelable:true});"
        " document.getElementById('l').dispatchEvent(c);"
        " var z=new KeyboardEvent('keydown',{ctrlKey:true,key:'z',bubbles:true,cancelable:true});"
        " document.body.dispatchEvent(z);"
        " var i=new InputEvent('beforeinput',{inputType:'insertText',data:'x',bubbles:true,"
        "cancelable:true}); document.getElementById('t').dispatchEvent(i);"
        " return [c.defaultPrevented, i.defaultPrevented].join(',');})()";
    EXPECT_EQ(ViewScript(tries), "true,true");
    webview::WebViewSurface::PumpUntil([&] { return !navigated.empty() || !commands.empty(); },
                                       500);
    EXPECT_TRUE(navigated.empty());
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(surface->ViewEditsTaken(), 0);
    EXPECT_EQ(doc.GetElementById("a")->InnerText(), "First link");

    surface->SetCancelState({});
    EXPECT_EQ(ViewScript("document.designMode"), "on");
    EXPECT_EQ(ViewScript(tries), "false,false");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return surface->ViewEditsTaken() > 0 && !commands.empty(); }, 5000));
    EXPECT_EQ(commands, std::vector<std::string>{"undo"});
    EXPECT_NE(doc.GetElementById("a")->InnerText().find("TYPED"), std::string::npos);
}

}  // namespace
