/*
 * Tests text ranges, editing commands, the selection, headless geometry and the character model of
 * a document, mostly on one small book. A range is a pair of positions in the model's text, so the
 * tests find places by searching or moving, act on them, and compare markup, text or rectangles
 * with fixed answers. The later tests make long series of edits and compare the model, and in one
 * of them the layout, which were updated piece by piece, with ones built from scratch. In those
 * the document's answers must be taken before the second model is built, because that model writes
 * its places into the same nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "platform/html/Browser.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextModel.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

using namespace html;

namespace {

// A small book: paragraphs, a title span, an epigraph, a picture, a table.
const char* kRangeBook =
    "<HTML><BODY>"
    "<DIV id=p1 align=justify>The quick brown fox. It jumps!</DIV>\r\n"
    "<SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter "
    "One</B></FONT></DIV></SPAN>\r\n"
    "<SPAN id=epigraph><I><FONT color=#0000CD><DIV id=e1 align=justify>Wise words "
    "here.</DIV></FONT></I></SPAN>\r\n"
    "<DIV id=p2 align=justify>Second   paragraph,  with <B>bold</B> text.</DIV>\r\n"
    "<DIV id=pic align=center><IMG src=\"a.jpg\" width=40 height=40></DIV>\r\n"
    "<TABLE id=t><TR><TD>c1</TD><TD>c2</TD></TR></TABLE>\r\n"
    "<DIV id=p3 align=justify>Last.</DIV>"
    "</BODY></HTML>";

// The book's text as the model holds it, and its indexes are the positions the tests use. Runs of
// blanks count one, the picture is a single blank, and a line end is two characters. So p1 covers
// 0 to 30, the title 32 to 43, e1 45 to 61, p2 63 to 96, the picture 98 to 99 and p3 109 to 114.
const std::string kText =
    "The quick brown fox. It jumps!\r\nChapter One\r\nWise words here.\r\nSecond paragraph, with "
    "bold text.\r\n"
    " \r\nc1\r\nc2\r\nLast.";

// Every test loads its own copy of the book, so edits do not carry over from one test to the next.
// The ranges are given the address of d and must not outlive the fixture.
struct Fixture {
    Document d;
    Fixture() { d.Load(kRangeBook); }
    TextRange All() { return CreateTextRange(&d); }
    TextRange At(int pos) { return TextRange(&d, pos, pos); }
};

// Measures a range by moves alone, without reading its text. Both ends go back as far as they can,
// and a move returns how far it really went, as a negative number. For a range from 4 to 9 the
// start gives -4 and the end -9, so the length is -4 + 9 = 5. The moves are made on a duplicate,
// so r keeps its place.
int GetTextRangeLength(const TextRange& r) {
    TextRange a = r.Duplicate();
    int s = a.MoveStart("character", -1000000000);
    int e = a.MoveEnd("character", -1000000000);
    return s - e;
}

}  // namespace

TEST(Range, TextMovesAndComparisonsAgree) {
    Fixture f;
    TextRange all = f.All();
    EXPECT_EQ(all.Text(), kText);
    EXPECT_EQ(GetTextRangeLength(all), static_cast<int>(kText.size()));
    EXPECT_EQ(f.d.Body()->InnerText(), kText);
    // Every sub-range: its length by moves is the length of its text.
    for (int s = 0; s < static_cast<int>(kText.size()); s += 7)
        for (int e = s; e <= static_cast<int>(kText.size()); e += 11) {
            // The steps of 7 and 11 make ends fall inside words, between the two characters of a
            // line end and around the picture, where counting and text could drift apart.
            TextRange r(&f.d, s, e);
            EXPECT_EQ(GetTextRangeLength(r), static_cast<int>(r.Text().size())) << s << " " << e;
            EXPECT_EQ(r.Text(), kText.substr(s, e - s));
        }
    // A collapsed range has length 0 wherever it stands, as both ends go back by the same amount.
    EXPECT_EQ(GetTextRangeLength(f.At(5)), 0);
    TextRange a = f.At(3), b = f.At(9);
    EXPECT_EQ(a.CompareEndPoints("StartToStart", b), -1);
    // The first word of the name is this range's end point and the second is the other's: the end
    // of b at 9 lies after the start of a at 3, which gives 1.
    EXPECT_EQ(b.CompareEndPoints("EndToStart", a), 1);
    EXPECT_EQ(a.CompareEndPoints("StartToEnd", a), 0);
}

TEST(Range, MoveExpandSetEndPointAndFind) {
    Fixture f;
    // One action on a range that starts collapsed at 0. The action returns the count moved, or a
    // found flag as 0 or 1; a null text or html means that it is not compared.
    struct Case {
        const char* what;
        std::function<int(TextRange&)> act;
        int result;
        const char* text;
        const char* html = nullptr;
    } cases[] = {
        {"word forward", [](TextRange& r) { return r.MoveEnd("word", 1); }, 1, "The "},
        {"two words", [](TextRange& r) { return r.MoveEnd("word", 2); }, 2, "The quick "},
        {"word with mark",
         [](TextRange& r) {
             // Three words bring the start to 16, before "fox", and the collapsed end goes along
             // with it. The full stop then counts as a word of its own, so "fox" and ". " are the
             // two words.
             r.MoveStart("word", 3);
             return r.MoveEnd("word", 2);
         },
         2, "fox. "},
        {"sentence", [](TextRange& r) { return r.MoveEnd("sentence", 1); }, 1,
         "The quick brown fox. "},
        {"characters",
         [](TextRange& r) {
             r.MoveStart("character", 4);
             return r.MoveEnd("character", 5);
         },
         5, "quick"},
        {"over a line end",
         [](TextRange& r) {
             // Position 28 is the "s" of "jumps!". Five characters are "s", "!", the two of the
             // line end and "C". The markup closes and opens the tags of both blocks that the
             // range cuts.
             r.MoveStart("character", 28);
             return r.MoveEnd("character", 5);
         },
         5, "s!\r\nC",
         "<DIV id=p1 align=justify>s!</DIV>\r\n<SPAN id=title><DIV align=center><FONT "
         "color=#001950><B>C</B></FONT></DIV></SPAN>"},
        {"a picture counts one",
         [](TextRange& r) {
             // "text." ends at 96. The two characters of the line end bring the start to 98, right
             // before the picture, and the next three are the picture and the line end after it.
             r.FindText("text.");
             r.Collapse(false);
             r.MoveStart("character", 2);
             return r.MoveEnd("character", 3);
         },
         3, " \r\n", "<IMG src=a.jpg width=40 height=40>"},
        {"bold word",
         [](TextRange& r) {
             // The range is collapsed at 0, and the search still goes on into the text after it.
             // The found range is the bare word, so moving its end by one word only takes in the
             // blank behind it.
             r.FindText("bold");
             return r.MoveEnd("word", 1);
         },
         1, "bold ", "<B>bold</B> "},
        {"expand word",
         [](TextRange& r) {
             // Position 6 is inside "quick". Expanding moves both ends outwards, back to 4 and on
             // to 10, with the blank behind the word included.
             r.MoveStart("character", 6);
             r.Collapse();
             return int(r.Expand("word"));
         },
         1, "quick "},
        {"textedit", [](TextRange& r) { return r.MoveEnd("textedit", 1); }, 1, nullptr},
        {"back past the start", [](TextRange& r) { return r.MoveStart("character", -5); }, 0, ""},
        {"find",
         [](TextRange& r) {
             r.MoveEnd("textedit", 1);
             return int(r.FindText("BOLD"));
         },
         1, "bold"},
        {"find match case",
         [](TextRange& r) {
             // Flag 4 makes the case count. The same search without it succeeds in the case
             // before, so a miss here comes from the flag alone.
             r.MoveEnd("textedit", 1);
             return int(r.FindText("BOLD", 1000000, 4));
         },
         0, nullptr},
        {"find whole word",
         [](TextRange& r) {
             r.MoveEnd("textedit", 1);
             return int(r.FindText("words", 1000000, 2));
         },
         1, "words"},
        {"no whole word",
         [](TextRange& r) {
             // With flag 2 the "word" inside "words" is no match, and the book has no other.
             r.MoveEnd("textedit", 1);
             return int(r.FindText("word", 1000000, 2));
         },
         0, nullptr},
        {"find backward",
         [](TextRange& r) {
             // A negative count searches backwards, so the range is first collapsed to the end of
             // the text.
             r.MoveEnd("textedit", 1);
             r.Collapse(false);
             return int(r.FindText("t", -1000000));
         },
         1, "t"},
    };
    for (const auto& c : cases) {
        // A new range for each case, as every action moves the one it gets. None of the actions
        // changes the document, so all the cases can share the fixture.
        TextRange r = f.At(0);
        EXPECT_EQ(c.act(r), c.result) << c.what;
        if (c.text) {
            EXPECT_EQ(r.Text(), c.text) << c.what;
        }
        if (c.html) {
            EXPECT_EQ(r.HtmlText(), c.html) << c.what;
        }
    }
    // The whole-word search skips "words" and finds "word" nowhere else.
    TextRange w = f.All();
    EXPECT_FALSE(w.FindText("word", 1000000, 2) && w.Text() != "word");

    TextRange para = f.At(0);
    ASSERT_TRUE(para.MoveToElementText(f.d.GetElementById("p2")));
    EXPECT_EQ(para.Text(), "Second paragraph, with bold text.");
    // The text collapses the three blanks, but the markup keeps them as they were written. The
    // paragraph's own tag is not part of it, because the range lies inside the element.
    EXPECT_EQ(para.HtmlText(), "Second   paragraph,  with <B>bold</B> text.");
    EXPECT_EQ(para.ParentElement()->Id(), "p2");
    TextRange first = f.At(0);
    first.MoveToElementText(f.d.GetElementById("p1"));
    // Only the end moves, to 96, so the range now runs from the start of p1 to the end of p2 and
    // takes in the title and the epigraph whole.
    first.SetEndPoint("EndToEnd", para);
    EXPECT_EQ(first.Text().substr(0, 12), "The quick br");
    EXPECT_NE(first.HtmlText().find("<SPAN id=title><DIV align=center>"), std::string::npos)
        << first.HtmlText();
    // rfind with position 0 can match only at the very beginning, so this says that the markup
    // does not start with p2.
    EXPECT_EQ(first.HtmlText().rfind("<DIV id=p2 align=justify>Second", 0), std::string::npos);
    TextRange inner = para.Duplicate();
    inner.MoveStart("character", 3);
    // InRange asks whether the argument lies within the range it is called on, so it holds in one
    // direction only here.
    EXPECT_TRUE(para.InRange(inner));
    EXPECT_FALSE(inner.InRange(para));
    EXPECT_TRUE(para.IsEqual(para.Duplicate()));
}

TEST(Range, PasteHtmlKeepsTheTreeValidAndUndoesInOneStep) {
    // The first function puts the range in place, then html is pasted over it. The expected
    // fragment has to appear somewhere in the body; the rest of the body is covered by the reading
    // back and the undo.
    struct Case {
        const char* what;
        std::function<void(TextRange&, Document&)> select;
        const char* html;
        const char* expectFragment;
    } cases[] = {
        {"across two paragraphs",
         [](TextRange& r, Document& d) {
             // The range runs from 4, after "The ", to 50: the end is set to the start of e1 at 45
             // and moved over "Wise ". The title lies wholly inside and goes away, while both
             // outer paragraphs keep their tags and what is left of their text.
             r.MoveToElementText(d.GetElementById("p1"));
             r.MoveStart("character", 4);
             TextRange e(&d, 0, 0);
             e.MoveToElementText(d.GetElementById("e1"));
             r.SetEndPoint("EndToStart", e);
             r.MoveEnd("character", 5);
         },
         "<I>new</I>",
         "<DIV id=p1 align=justify>The <I>new</I></DIV><SPAN id=epigraph><I><FONT "
         "color=#0000CD><DIV id=e1 align=justify>words here.</DIV>"},
        {"a title into a paragraph",
         [](TextRange& r, Document& d) {
             // The caret stands after "La". A block cannot lie inside the paragraph, so p3 is
             // split around it and both halves carry the same attributes, the id included.
             r.MoveToElementText(d.GetElementById("p3"));
             r.MoveStart("character", 2);
             r.Collapse();
         },
         "<SPAN id=title><DIV align=center>T</DIV></SPAN>",
         "<DIV id=p3 align=justify>La</DIV><SPAN id=title><DIV align=center>T</DIV></SPAN>\r\n<DIV "
         "id=p3 align=justify>st.</DIV>"},
        {"a picture",
         [](TextRange& r, Document& d) {
             // A picture is inline, so it goes into the paragraph before the full stop and nothing
             // is split.
             r.MoveToElementText(d.GetElementById("p3"));
             r.MoveStart("character", 4);
             r.Collapse();
         },
         "<IMG src=b.jpg>", "<DIV id=p3 align=justify>Last<IMG src=b.jpg>.</DIV>"},
    };
    for (const auto& c : cases) {
        // The book is loaded anew for each case, because the check below that no undo step is left
        // needs a history holding the paste alone.
        Fixture f;
        const std::string before = f.d.Body()->InnerHtml();
        TextRange r = f.At(0);
        c.select(r, f.d);
        ASSERT_TRUE(r.PasteHtml(c.html)) << c.what;
        std::string after = f.d.Body()->InnerHtml();
        EXPECT_NE(after.find(c.expectFragment), std::string::npos) << c.what << "\n" << after;
        // Valid: writing and reading back gives the same tree.
        Document again;
        // Markup with wrongly nested tags would be rearranged by the parser and come out different
        // on the second writing.
        again.Load("<BODY>" + after + "</BODY>");
        EXPECT_EQ(again.Body()->InnerHtml(), after) << c.what;
        EXPECT_TRUE(r.IsCollapsed());
        // One undo has to bring the old markup back and leave nothing more to undo, so the removal
        // and the insertion of a paste count as one step.
        ASSERT_TRUE(f.d.Undo());
        EXPECT_EQ(f.d.Body()->InnerHtml(), before) << c.what;
        EXPECT_FALSE(f.d.CanUndo());
    }
}

TEST(Range, TextSetLeavesTheRangeAfterTheNewText) {
    Fixture f;
    TextRange r = f.At(0);
    ASSERT_TRUE(r.FindText("quick"));
    r.SetText("slow");
    EXPECT_TRUE(r.IsCollapsed());
    // The caret is at 8, after "The slow". Moving only the start back by 4 makes the range cover
    // the new word, which shows that the caret stood right behind it.
    r.MoveStart("character", -4);
    EXPECT_EQ(r.Text(), "slow");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(), "The slow brown fox. It jumps!");
}

TEST(Commands, FormattingWritesTheEngineMarkup) {
    Fixture f;
    TextRange r = f.At(0);
    // The selection becomes 4 to 69: from after "The " in p1, over the title and the epigraph, to
    // the end of "Second" in p2.
    r.MoveToElementText(f.d.GetElementById("p1"));
    r.MoveStart("character", 4);
    TextRange e = f.At(0);
    e.MoveToElementText(f.d.GetElementById("p2"));
    r.SetEndPoint("EndToStart", e);
    r.MoveEnd("character", 6);
    // ExecCommand is given the document and no range, so it works on the selection, which has to
    // be set first.
    r.Select();
    ASSERT_TRUE(ExecCommand(&f.d, "Bold"));
    // Inside each paragraph, never around the blocks.
    EXPECT_EQ(f.d.GetElementById("p1")->OuterHtml(),
              "<DIV id=p1 align=justify>The <B>quick brown fox. It jumps!</B></DIV>");
    EXPECT_EQ(f.d.GetElementById("p2")->InnerHtml(),
              "<B>Second</B>   paragraph,  with <B>bold</B> text.");
    EXPECT_EQ(f.d.GetElementById("e1")->InnerHtml(), "<B>Wise words here.</B>");
    EXPECT_TRUE(QueryCommandState(&f.d, "Bold"));
    EXPECT_EQ(QueryCommandText(&f.d, "Undo"), "Undo");
    // Takes the bold away again, as the markup expected below starts from a plain p1.
    f.d.Undo();

    TextRange w = f.At(0);
    w.FindText("brown");
    w.Select();
    ExecCommand(&f.d, "FontSize", false, "5");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(),
              "The quick <FONT size=5>brown</FONT> fox. It jumps!");
    w = f.At(0);
    w.FindText("brown");
    w.Select();
    // The word already has a FONT around exactly its text, so the colour is added to that element
    // and no second one is nested in it. The value is written in lower case.
    ExecCommand(&f.d, "ForeColor", false, "#FF0000");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(),
              "The quick <FONT size=5 color=#ff0000>brown</FONT> fox. It jumps!");
    EXPECT_EQ(QueryCommandValue(&f.d, "ForeColor"), "#ff0000");
    // The background has no attribute on FONT and is written as a style, again on the same
    // element.
    ExecCommand(&f.d, "BackColor", false, "#ffb848");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(),
              "The quick <FONT size=5 color=#ff0000 style=\"BACKGROUND-COLOR: "
              "#ffb848\">brown</FONT> fox. It jumps!");
    // The last command only changed an element that was there, and the undo text differs from the
    // plain "Undo" that followed the bold.
    EXPECT_EQ(QueryCommandText(&f.d, "Undo"), "Undo Property Change");
    // Removes the FONT as a whole, with the size, the colour and the style it had gathered.
    ExecCommand(&f.d, "RemoveFormat");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(), "The quick brown fox. It jumps!");
    // A format that reaches outside the range is split at the range's ends.
    w = f.At(0);
    w.FindText("quick brown");
    w.Select();
    ExecCommand(&f.d, "Bold");
    w = f.At(0);
    w.FindText("ck br");
    w.Select();
    ExecCommand(&f.d, "RemoveFormat");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerHtml(),
              "The <B>qui</B>ck br<B>own</B> fox. It jumps!");
    // Undo returns false once the history is empty, which ends the loop. The undone steps can then
    // be redone, so the text for Redo is the active one.
    while (f.d.Undo()) {
    }
    EXPECT_EQ(QueryCommandText(&f.d, "Undo"), "Can't Undo");
    EXPECT_EQ(QueryCommandText(&f.d, "Redo"), "Redo");
}

TEST(Commands, SelectionClipboardAndDelete) {
    Fixture f;
    // Taken once, before anything is selected. Its type follows every later change, so it reads
    // the document's current selection and is no snapshot.
    Selection sel = GetSelection(&f.d);
    EXPECT_EQ(sel.Type(), "None");
    TextRange r = f.At(0);
    r.FindText("quick ");
    r.Select();
    EXPECT_EQ(sel.Type(), "Text");
    // Stands in for the system's clipboard, so the test neither reads nor changes what the user
    // has there.
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    ASSERT_TRUE(ExecCommand(&f.d, "Cut"));
    EXPECT_EQ(clip.GetText(), "quick ");
    EXPECT_EQ(f.d.GetElementById("p1")->InnerText(), "The brown fox. It jumps!");
    // Collapsing to the end puts the caret after "Last.", and the cut text goes in there with its
    // blank.
    TextRange end = f.At(0);
    end.MoveToElementText(f.d.GetElementById("p3"));
    end.Collapse(false);
    end.Select();
    ExecCommand(&f.d, "Paste");
    EXPECT_EQ(f.d.GetElementById("p3")->InnerHtml(), "Last.quick ");
    // A picture selected as a control; clear removes it in one step.
    sel.SelectControl(f.d.Images().Item(0));
    EXPECT_EQ(sel.Type(), "Control");
    EXPECT_TRUE(sel.Clear());
    EXPECT_EQ(f.d.Images().Length(), 0);
    f.d.Undo();
    EXPECT_EQ(f.d.Images().Length(), 1);
    // clip is a local object, so it is taken out of use before it goes out of scope.
    winapi::SetClipboard(nullptr);
}

TEST(Geometry, RectsAndPointsOnTheHeadlessSurface) {
    Fixture f;
    TextRange r = f.At(0);
    r.FindText("quick");
    std::vector<Rect> rects = r.GetClientRects();
    ASSERT_EQ(rects.size(), 1u);
    // Each character is 8 wide and a line is 20 high. "quick" starts at character 4, so its left
    // edge is 4 * 8 = 32 and its width 5 * 8 = 40.
    EXPECT_EQ(rects[0], (Rect{32, 0, 40, 20}));
    EXPECT_EQ(r.BoundingWidth(), 40);
    TextRange p = f.At(0);
    // The point 34 is inside the cell of character 4, which runs from 32 to 40, so the caret lands
    // before the "q".
    ASSERT_TRUE(p.MoveToPoint(34, 5));
    p.MoveEnd("character", 5);
    EXPECT_EQ(p.Text(), "quick");
    EXPECT_EQ(f.d.ElementFromPoint(34, 5)->Id(), "p1");
    TextRange caret = f.At(4);
    EXPECT_EQ(caret.BoundingWidth(), 0);
    // A range over a wrapped line has one rectangle per line.
    f.d.GetElementById("p3")->SetInnerHtml(std::string(120, 'z'));
    TextRange wrap = f.At(0);
    wrap.MoveToElementText(f.d.GetElementById("p3"));
    std::vector<Rect> lines = wrap.GetClientRects();
    // 120 letters of 8 are 960 wide. The line holds 800, which is 100 letters, and the other 20
    // make the second rectangle of 160.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Width, 800);
    EXPECT_EQ(lines[1].Width, 160);
    EXPECT_EQ(lines[1].Top - lines[0].Top, 20);
}

TEST(Commands, BrowserCommandsAndClipboardData) {
    Browser b;
    b.NavigateToText("page", kRangeBook);
    Document* d = b.GetDocument();
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    // The window's clipboard data writes to the clipboard set above, and the paste command reads
    // the same one.
    d->GetWindow().ClipboardData().SetText("pasted");
    TextRange r(d, 0, 0);
    r.FindText("quick");
    r.Select();
    // 13 pastes over the selection, 15 undoes and 16 redoes, as the text after each call shows.
    EXPECT_TRUE(b.ExecWB(13));
    EXPECT_EQ(d->GetElementById("p1")->InnerText(), "The pasted brown fox. It jumps!");
    EXPECT_TRUE(b.ExecWB(15));
    EXPECT_EQ(d->GetElementById("p1")->InnerText(), "The quick brown fox. It jumps!");
    EXPECT_TRUE(b.ExecWB(16));
    EXPECT_EQ(d->GetElementById("p1")->InnerText(), "The pasted brown fox. It jumps!");
    for (int z = 0; z <= 4; ++z) EXPECT_TRUE(b.ExecWB(19, 0, z));
    // Zoom takes the levels 0 to 4. Level 5 is refused and leaves the last accepted one, 4, in
    // force.
    EXPECT_FALSE(b.ExecWB(19, 0, 5));
    EXPECT_EQ(b.Zoom(), 4);
    // Starts at a value that is no zoom level, so the check below can pass only if the call wrote
    // to it.
    int level = -1;
    EXPECT_TRUE(b.ExecWB(19, 2, -1, &level));
    EXPECT_EQ(level, 4);
    GetSelection(d).SelectControl(d->GetElementById("t"));
    EXPECT_EQ(GetSelection(d).CreateControlRange().Item(0)->TagName(), "TABLE");
    // Pointer events carry the element under the point.
    Element* src = nullptr;
    // The handler stores the element in a local variable by reference and is called before
    // FirePointerEvent returns, so src can be read on the line after it.
    d->On("mousedown", [&](Event& e) { src = e.SrcElement; });
    d->FirePointerEvent("mousedown", 10, 5);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->Id(), "p1");
    winapi::SetClipboard(nullptr);
}

// After each change the model is brought up to date piecewise; it must be
// what a build from scratch gives.
TEST(Range, PiecewiseModelUpdatesMatchAFullBuild) {
    Fixture f;
    Document& d = f.d;
    // The edits run in this order on one document, and each one meets what the earlier ones left:
    // the two undos and the redo act on the insertion before p3 and the replacement of p2.
    std::vector<std::function<void()>> edits = {
        [&] {
            TextRange r(&d, 0, 0);
            r.FindText("brown");
            r.SetText("red");
        },
        [&] {
            TextRange r(&d, 0, 0);
            r.FindText("Wise");
            r.PasteHtml("<B>Very</B> wise");
        },
        [&] { d.GetElementById("p2")->SetOuterHtml("<DIV id=p2>Other</DIV><BR><DIV>x  y</DIV>"); },
        [&] { d.GetElementById("p3")->InsertAdjacentHtml("beforeBegin", "tail text <I>it</I> "); },
        [&] { d.Undo(); },
        [&] { d.Undo(); },
        [&] { d.Redo(); },
        [&] {
            // An empty text over several blocks deletes them in part, so the paragraphs at both
            // ends have to be brought up to date together.
            TextRange r(&d, 5, 40);
            r.SetText("");
        },
        [&] { d.GetElementById("t")->SetOuterHtml(""); },
        [&] {
            TextRange r(&d, 0, 0);
            r.FindText("Last");
            r.PasteHtml("<DIV>block</DIV><DIV>two</DIV>");
        },
        [&] { d.Body()->InsertAdjacentHtml("afterBegin", "  lead "); },
        [&] { d.Body()->InsertAdjacentHtml("beforeEnd", "<BR>end"); },
        [&] {
            // Goes back through the whole history, so the model follows many changes before it is
            // read again.
            while (d.Undo()) {
            }
        },
    };
    for (size_t k = 0; k < edits.size(); ++k) {
        edits[k]();
        // The text is copied and the positions are collected before the fresh model exists,
        // because building that one overwrites the places kept in the nodes.
        std::u32string incremental = d.Model().Chars();
        std::vector<std::pair<int, int>> positions;
        for (int i = 0; i < d.AllLength(); ++i)
            positions.emplace_back(d.Model().First(d.All(i)), d.Model().End(d.All(i)));
        TextModel fresh(d);
        EXPECT_TRUE(fresh.Chars() == incremental) << "edit " << k;
        for (int i = 0; i < d.AllLength(); ++i)
            EXPECT_EQ(positions[i], std::make_pair(fresh.First(d.All(i)), fresh.End(d.All(i))))
                << "edit " << k << " " << d.All(i)->TagName();
        EXPECT_EQ(d.Body()->InnerText(), fresh.TextBetween(0, fresh.Length())) << "edit " << k;
    }
}

// The model reads its characters from the text nodes: blanks collapse
// outside PRE and stay as written inside it, and a model index finds the
// byte of its character in either case.
TEST(Range, ModelCharactersAreTheTreesTextAsLaidOut) {
    // The index and the byte name the same character twice: once in the collapsed text and once in
    // the node's UTF-8 data. In the first case "y" is character 2, and it is byte 5 because the
    // parser makes one line feed of the "\r\n" before it.
    struct Case {
        const char* name;
        const char* body;
        std::u32string text;
        int index;    // a model index ...
        size_t byte;  // ... and the byte of its text node it stands at
    };
    const Case cases[] = {
        {"blanks collapse", "<DIV>x \r\n  y&nbsp;z</DIV>", U"x y\u00A0z", 2, 5},
        {"PRE keeps its blanks", "<PRE>a  b\tc\nd</PRE>", U"a  b\tc\r\nd", 3, 3},
        {"two-byte letters", "<DIV>\xD0\x96\xD0\xB8  \xD0\xB2</DIV>", U"\u0416\u0438 \u0432", 3, 6},
        {"a blank across nodes", "<DIV>one <B> two</B></DIV>", U"one two", 4, 1},
    };
    for (const Case& c : cases) {
        Document d;
        d.Load(std::string("<HTML><BODY>") + c.body + "</BODY></HTML>", 65001);
        // In PRE a line feed of the tree becomes two characters of the model, so the text there
        // can be longer than the data it comes from.
        const TextModel& m = d.Model();
        EXPECT_TRUE(m.Chars() == c.text) << c.name;
        std::u32string backwards;
        for (int i = m.Length(); i-- > 0;)
            backwards.insert(0, 1, m.Chars()[static_cast<size_t>(i)]);
        EXPECT_TRUE(backwards == c.text) << c.name;
        // In the last case index 4 is the "t" in the second node. That node's leading blank was
        // dropped, since the first node already ends in one, so the answer is byte 1.
        EXPECT_EQ(m.PointAt(c.index, true).offset, c.byte) << c.name;
    }
}

// A long paragraph of letters of one to four bytes and stretches of blanks:
// every character's byte and every byte's character, asked in the order a
// reader's probes ask them (on, back, in jumps), and again after an edit has
// moved the bytes under the same node.
TEST(Range, CharactersAndBytesOfALongRunWithManyByteLetters) {
    struct Case {
        const char* name;
        const char* tag;
        bool pre;
    };
    const Case cases[] = {{"flowing text", "DIV", false},
                          {"text laid out as written", "PRE", true}};
    // One to four bytes each, and one stretch of four blanks that is a single character in flowing
    // text but four in PRE.
    const char* letters[] = {"a", "\xD0\xB6", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "  \t ", "z"};
    for (const Case& c : cases) {
        // Each piece is one character of the model when blanks collapse; laid
        // out as written, every blank is one.
        std::string text;
        std::vector<int> byteOf;  // the first byte of each model character
        for (int n = 0; n < 6000; ++n) {
            // n * 7 walks through the six pieces in turn, and n / 5 shifts the walk by one every
            // five steps, so the neighbours of a piece vary.
            const std::string piece = letters[(n * 7 + n / 5) % 6];
            const bool blank = piece[0] == ' ';
            // A blank at the start or next to another would collapse away and get no character of
            // its own, so such a piece is left out.
            if (blank && (n == 0 || text.back() == ' ' || text.back() == '\n')) continue;
            // The text begins with letters of 1, 2, 3 and 4 bytes and then the blanks, so the
            // characters start at bytes 0, 1, 3, 6 and 10, and the next letter at 14. In PRE the
            // blanks also add 11, 12 and 13.
            for (size_t b = 0; b < piece.size(); ++b)
                if (b == 0 || (blank && c.pre)) byteOf.push_back(static_cast<int>(text.size() + b));
            text += piece;
        }
        // Ends the text in letters, so it never closes with a stretch of blanks that the layout
        // might drop.
        text += "end";
        for (int b = 0; b < 3; ++b) byteOf.push_back(static_cast<int>(text.size()) - 3 + b);
        Document d;
        d.Load(std::string("<HTML><BODY><") + c.tag + ">" + text + "</" + c.tag + "></BODY></HTML>",
               65001);
        Node* node = d.Body()->ChildNodes()[0]->AsElement()->ChildNodes()[0];
        auto check = [&](const std::string& when) {
            const TextModel& m = d.Model();
            // Fetched anew on each check, as the edit between the two calls changes the run. The
            // whole text has to be one run with as many characters as were counted above.
            const TextRun r = m.Run(m.RunAt(m.First(node)));
            ASSERT_EQ(r.node, node) << c.name;
            ASSERT_EQ(r.count, static_cast<int>(byteOf.size())) << c.name << when;
            std::vector<int> order;
            for (int k = 0; k < r.count; ++k) order.push_back(k);
            for (int k = r.count; k-- > 0;) order.push_back(k);
            // Jumps through the run in steps of 997 characters, wrapping round at the end, so an
            // answer cannot rest on the place asked for just before.
            for (int k = 0; k < r.count; ++k) order.push_back((k * 997) % r.count);
            for (int k : order) {
                ASSERT_EQ(m.ByteOfChar(r, k), byteOf[static_cast<size_t>(k)])
                    << c.name << when << " character " << k;
                const int first = byteOf[static_cast<size_t>(k)];
                const int next = k + 1 < r.count ? byteOf[static_cast<size_t>(k) + 1]
                                                 : static_cast<int>(node->Data().size());
                // The first byte of a character gives its own index, and a byte inside it gives
                // the next one. For the letter at bytes 1 and 2, byte 1 answers 1 and byte 2
                // answers 2.
                for (int b = first; b < next; ++b)
                    ASSERT_EQ(m.IndexOfTextPoint(node, static_cast<size_t>(b)),
                              r.start + k + (b > first ? 1 : 0))
                        << c.name << when << " byte " << b;
            }
            // The index after the last character is valid too and stands for the end of the node's
            // data.
            EXPECT_EQ(m.ByteOfChar(r, r.count), static_cast<int>(node->Data().size()))
                << c.name << when;
        };
        check("");
        // One letter of one byte near the start becomes one of four: every
        // later character's byte moves by three.
        const size_t at = text.find('a', 40);
        const int k =
            static_cast<int>(std::find(byteOf.begin(), byteOf.end(), at) - byteOf.begin());
        // Changes the local text and the node alike, so both hold the same bytes again. The node
        // itself stays, which the second check relies on.
        d.SetTextUtf8(node, text.replace(at, 1, "\xF0\x9F\x98\x80"));
        // Starts after k, because the replaced letter still begins at the same byte.
        for (size_t j = static_cast<size_t>(k) + 1; j < byteOf.size(); ++j) byteOf[j] += 3;
        check(" after an edit");
    }
}

#ifndef FC_MIXED_STEPS
// A build may set its own step count and seed. The condition looks at FC_MIXED_STEPS alone, so
// whoever defines it must define FC_MIXED_SEED as well.
#define FC_MIXED_STEPS 150
#define FC_MIXED_SEED 12345
#endif
constexpr int kSteps = FC_MIXED_STEPS;
constexpr unsigned kSeed = FC_MIXED_SEED;

// Many mixed edits in a fixed pseudo-random order: after each one the tree
// still writes and reads back to itself, the `all` index is in order, and the
// piecewise character model is what a fresh build gives.
TEST(Range, MixedEditsKeepTreeIndexAndModelSound) {
    Fixture f;
    Document& d = f.d;
    HeadlessSurface surface;
    d.SetSurface(&surface);
    unsigned seed = kSeed;
    // Gives a number from 0 to n - 1, the same series on every run for the same seed, so a failing
    // step can be repeated. The low 8 bits are dropped because they repeat after few steps in a
    // generator of this kind. n must not be 0.
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const char* snippets[] = {"<B>b</B>",
                              "plain",
                              "<DIV align=justify>para</DIV>",
                              "<HR>",
                              "<IMG src=x.gif>",
                              "<SPAN id=title><DIV align=center>T</DIV></SPAN>",
                              "a<BR>b",
                              ""};
    for (int step = 0; step < kSteps; ++step) {
        std::string before = d.Body()->InnerHtml();
        int len = d.Model().Length();
        // len + 1 lets the range start at the very end of the text too. The end lies up to 29
        // characters further on and is cut at the length of the text.
        int s = len ? next(len + 1) : 0, e = std::min(len, s + next(30));
        TextRange r(&d, s, e);
        switch (next(7)) {
            case 0:
                r.SetText("txt ");
                break;
            case 1:
                r.PasteHtml(snippets[next(8)]);
                break;
            case 2:
                r.Select();
                ExecCommand(&d, "Bold");
                break;
            case 3:
                r.Select();
                ExecCommand(&d, "ForeColor", false, "#123456");
                break;
            case 4:
                // The result is not looked at, as there may be nothing to undo at this step.
                d.Undo();
                break;
            case 5:
                d.Redo();
                break;
            case 6: {
                // Picks an index from 3 to the last one and leaves the first three elements alone.
                // With 10 elements next(7) gives 0 to 6, so i is 3 to 9.
                int i = 3 + (d.AllLength() > 4 ? next(d.AllLength() - 3) : 0);
                if (Element* el = d.All(i))
                    el->InsertAdjacentHtml(next(2) ? "afterEnd" : "beforeBegin", snippets[next(8)]);
                break;
            }
        }
        std::string html = d.Body()->InnerHtml();
        // Blanks at the very end of the body are not kept by a parse.
        while (!html.empty() && (html.back() == ' ' || html.back() == '\n' || html.back() == '\r'))
            html.pop_back();
        Document again;
        again.Load("<BODY>" + html + "</BODY>");
        ASSERT_EQ(again.Body()->InnerHtml(), html) << "step " << step << "\nbefore: " << before;
        // The index of an element in `all` has to equal its place in the tree's order, whatever
        // was inserted or removed before it.
        for (int i = 0; i < d.AllLength(); ++i)
            ASSERT_EQ(d.All(i)->SourceIndex(), i) << "step " << step;
        std::u32string incremental = d.Model().Chars();
        TextModel fresh(d);
        ASSERT_TRUE(fresh.Chars() == incremental) << "step " << step;
        ASSERT_EQ(d.Body()->InnerText(), fresh.TextBetween(0, fresh.Length()))
            << "step " << step << " " << html;
        // The layout, updated piecewise, against one made from scratch.
        std::vector<Rect> boxes;
        // The boxes are read while the first surface, which has followed every edit so far, is
        // still set. The second surface starts with no layout and has to make all of it.
        for (int i = 0; i < d.AllLength(); ++i)
            boxes.push_back({d.All(i)->OffsetLeft(), d.All(i)->OffsetTop(), d.All(i)->OffsetWidth(),
                             d.All(i)->OffsetHeight()});
        HeadlessSurface full;
        d.SetSurface(&full);
        for (int i = 0; i < d.AllLength(); ++i)
            ASSERT_EQ(boxes[i], (Rect{d.All(i)->OffsetLeft(), d.All(i)->OffsetTop(),
                                      d.All(i)->OffsetWidth(), d.All(i)->OffsetHeight()}))
                << "step " << step << " element " << i;
        // full ends with this step, so the document gets the lasting surface back before that.
        d.SetSurface(&surface);
        // Reading a height needs a layout on the surface just put back, so one is there before the
        // next step edits the page.
        d.Body()->ScrollHeight();
    }
}

// What a model answers: the text, read whole and character by character
// from the end, every node's bounds, the tree point of every index, and the
// runs with the bytes each covers.
using Places = std::vector<std::array<int, 2>>;
auto ModelAnswers(const TextModel& m, const std::vector<Node*>& nodes) {
    Places places;
    for (Node* n : nodes) places.push_back({m.First(n), m.End(n)});
    std::u32string backwards;
    // Asks for one character at a time, from the last to the first. The result is the reversed
    // text, which is fine as it is only compared with another made the same way.
    for (int i = m.Length(); i-- > 0;) backwards += m.Chars()[static_cast<size_t>(i)];
    std::vector<std::tuple<Node*, size_t, Node*, size_t>> points;
    // Includes the index equal to the length, as the end of the text is a position as well.
    for (int i = 0; i <= m.Length(); ++i) {
        // Where two nodes meet, one index can stand for the end of the first or the start of the
        // next, so both directions are asked.
        const DomPoint f = m.PointAt(i, true), b = m.PointAt(i, false);
        points.emplace_back(f.node, f.offset, b.node, b.offset);
    }
    std::vector<std::tuple<Node*, int, int, int, int, int, bool>> runs;
    for (int k = 0; k < m.RunCount(); ++k) {
        const TextRun r = m.Run(k);
        // Bytes are asked only for runs of text; the other kinds get 0, so their entries still
        // compare equal.
        const int bytesEnd = r.kind == TextRun::Text ? m.ByteOfChar(r, r.count) : 0;
        runs.emplace_back(r.node, r.start, r.count, r.byteStart, bytesEnd, r.kind, r.pre);
    }
    // The text is copied, so the answers stay as they were when the model changes or goes away.
    return std::make_tuple(std::u32string(m.Chars()), backwards, places, points, runs);
}

// Every node of the body, the body first.
std::vector<Node*> BodyNodes(Document& d) {
    std::vector<Node*> nodes{d.Body()};
    // The list grows while it is walked, which gives the nodes level by level. It goes by index
    // because push_back may move the storage and would make an iterator invalid.
    for (size_t k = 0; k < nodes.size(); ++k)
        if (Element* el = nodes[k]->AsElement())
            for (Node* c : el->ChildNodes()) nodes.push_back(c);
    return nodes;
}

// The document's own model answers as one built from scratch. The fresh
// model writes its places into the nodes too (and the document's own is built
// again after it): the document's answers are taken first.
void ExpectModelAsAFullBuild(Document& d, const std::string& when) {
    // One list serves both models, so entry k of the places belongs to the same node in each.
    const std::vector<Node*> nodes = BodyNodes(d);
    const auto piecewise = ModelAnswers(d.Model(), nodes);
    TextModel fresh(d);
    const auto full = ModelAnswers(fresh, nodes);
    ASSERT_TRUE(std::get<0>(full) == std::get<0>(piecewise)) << when;
    ASSERT_TRUE(std::get<1>(full) == std::get<1>(piecewise)) << when;
    ASSERT_EQ(std::get<2>(full), std::get<2>(piecewise)) << when;
    ASSERT_TRUE(std::get<3>(full) == std::get<3>(piecewise)) << when;
    ASSERT_TRUE(std::get<4>(full) == std::get<4>(piecewise)) << when;
}

// A body of many children, where the model keeps its builder's state only
// for some of them: edits anywhere in it (new children, removed ones, text
// changed inside one, undone) leave the text and every node's place as a
// build from scratch gives them.
TEST(Range, PiecewiseModelOfALongBodyMatchesAFullBuild) {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 150; ++i) {
        const std::string n = std::to_string(i);
        const std::string kids[] = {"<DIV align=justify>Para " + n + " text.</DIV>\r\n",
                                    "loose  text " + n + " ", "<B>bold</B><BR>",
                                    "<SPAN id=title><DIV align=center>Title</DIV></SPAN>\r\n",
                                    "<IMG src=x.gif>  "};
        // The five kinds follow each other in turn: a block, loose text with blanks, formatting
        // with a line break, a title and a picture. Thus blanks, text and blocks meet at the
        // borders of the children in many ways.
        html += kids[i % 5];
    }
    Document d;
    d.Load(html + "</BODY></HTML>");
    unsigned seed = 777;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const char* snippets[] = {"<DIV>block</DIV><DIV>two</DIV>", "plain ", "<BR>", "", "<B>b</B>  "};
    for (int step = 0; step < 160; ++step) {
        const int len = d.Model().Length();
        // A range may cover up to 199 characters and so reach over several children at once.
        const int s = next(len + 1), e = std::min(len, s + next(200));
        TextRange r(&d, s, e);
        const auto& kids = d.Body()->ChildNodes();
        switch (next(6)) {
            case 0:
                r.SetText("txt ");
                break;
            case 1:
                r.PasteHtml(snippets[next(5)]);
                break;
            case 2:
                d.Undo();
                break;
            case 3:
                // A child that is a text node is no element, and an empty body has no child at
                // all; the step then edits nothing.
                if (Element* k = kids.empty() ? nullptr : kids[next(kids.size())]->AsElement())
                    k->SetOuterHtml(snippets[next(5)]);
                break;
            case 4:
                d.Body()->InsertAdjacentHtml(next(2) ? "afterBegin" : "beforeEnd",
                                             snippets[next(5)]);
                break;
            case 5:
                d.Redo();
                break;
        }
        // A second model writes its places into the nodes too (and the
        // document's own is built again after it): the piecewise answers are
        // taken first, and only every few steps, so that updates pile up.
        if (step % 4 != 3) continue;
        // A failed assertion inside the helper ends only the helper, so this wrapper is what stops
        // the test at the first wrong step.
        ASSERT_NO_FATAL_FAILURE(ExpectModelAsAFullBuild(d, "step " + std::to_string(step)));
    }
}

// Replacing every match one after another, as replace all does, in long
// paragraphs: matches inside one text, at a text's edge beside formatting,
// across formatting, beside blanks, in text laid out as written, in text
// lying loose in the body, with letters of one to four bytes, and
// replacements that grow, shrink, bring blanks or take the match away. After
// every few replacements the model answers as a build from scratch does; the
// text is the old one with every match replaced; the undo takes all back and
// the redo brings it again.
TEST(Range, ReplacementsOneAfterAnotherInLongParagraphsKeepTheModelSound) {
    struct Case {
        const char* name;
        std::string body;
        const char* find;
        const char* replacement;
    };
    auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const std::string mixed = "a\xD0\xB6\xE6\xBC\xA2\xF0\x9F\x98\x80 z\xD0\xB6 ";
    const Case cases[] = {
        {"many matches of many-byte letters in one text",
         "<DIV>" + repeat(mixed + "\xD0\xB6\xD1\x83\xD0\xBA" + mixed, 60) + "</DIV>",
         "\xD0\xB6\xD1\x83\xD0\xBA", "\xF0\x9F\x98\x80x"},
        {"shrinking letters", "<DIV>" + repeat("\xF0\x9F\x98\x80\xE6\xBC\xA2 b ", 150) + "</DIV>",
         "\xF0\x9F\x98\x80\xE6\xBC\xA2", "a"},
        {"at the edges of bold and italic",
         "<DIV>" + repeat("say word<B>word bold word</B>word <I>word</I>, ", 40) + "</DIV>", "word",
         "w"},
        {"across formatting", "<DIV>" + repeat("a wo<B>rd</B> b w<I>or</I>d ", 40) + "</DIV>",
         "word", "WORD"},
        {"beside stretches of blanks", "<DIV>" + repeat("  word   word\t\r\nword  ", 50) + "</DIV>",
         "word", "longer"},
        {"laid out as written", "<PRE>" + repeat("word  word\nx word\n", 50) + "</PRE>", "word",
         "wo"},
        {"loose in the body before other children",
         repeat("text word <B>b</B> word\r\n<DIV>word</DIV> word ", 30), "word", "w2"},
        {"a blank waiting at a child's end",
         repeat("<SPAN>word </SPAN><SPAN>x</SPAN><SPAN>wo<B>rd</B></SPAN>", 40) + "<DIV>x</DIV>",
         "word", "z"},
        {"replacements that bring blanks", "<DIV>" + repeat("one word two ", 80) + "</DIV>", "word",
         "a  b"},
        {"replacements that take the match away", "<DIV>" + repeat("one word two ", 80) + "</DIV>",
         "word", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.Load("<HTML><BODY>" + c.body + "<DIV>last</DIV></BODY></HTML>", 65001);
        const std::string htmlBefore = d.Body()->InnerHtml();
        const std::string textBefore = d.Body()->InnerText();
        TextRange at = CreateTextRange(&d);
        at.Collapse(true);
        int replaced = 0;
        // Everything up to EndStep becomes a single undo step, which the one Undo and the one Redo
        // below depend on.
        d.BeginStep();
        for (TextRange match = at; match.FindTextUtf8(c.find); match = at) {
            match.SetTextUtf8(c.replacement);
            // The next search begins behind the new text, so a replacement is never searched
            // itself. With "word" replaced by "WORD", a search that ignores case would otherwise
            // find the same place again and again.
            at = TextRange(&d, match.End(), match.End());
            if (++replaced % 3 == 0) {
                ASSERT_NO_FATAL_FAILURE(
                    ExpectModelAsAFullBuild(d, "replacement " + std::to_string(replaced)));
            }
        }
        d.EndStep();
        // Makes sure that the search really went through the text; with no match all the
        // comparisons below would hold without testing anything.
        ASSERT_GT(replaced, 30);
        // (A model read twice with no change between reads the places the
        // fresh one wrote.)
        if (replaced % 3 != 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectModelAsAFullBuild(d, "at the end"));
        }
        std::string expected = textBefore;
        // Works on the plain text and steps over each replacement in the same way. With an empty
        // one p stays, which is right, as the match there is gone.
        for (size_t p = 0; (p = expected.find(c.find, p)) != std::string::npos;
             p += std::strlen(c.replacement))
            expected.replace(p, std::strlen(c.find), c.replacement);
        // (Blanks that come or meet collapse.)
        const std::string replacement = c.replacement;
        // Plain replacing would leave two blanks where the model has one: "one word two" without
        // the word is "one  two" here but "one two" in the document. Such cases are left to the
        // comparison of the models.
        if (!replacement.empty() && replacement.find(' ') == std::string::npos) {
            EXPECT_EQ(d.Body()->InnerText(), expected);
        }
        const std::string htmlAfter = d.Body()->InnerHtml();
        d.Undo();
        EXPECT_EQ(d.Body()->InnerHtml(), htmlBefore);
        // Undo and redo change many places under the model at once, so it is compared again after
        // each of them.
        ASSERT_NO_FATAL_FAILURE(ExpectModelAsAFullBuild(d, "after the undo"));
        d.Redo();
        EXPECT_EQ(d.Body()->InnerHtml(), htmlAfter);
        ASSERT_NO_FATAL_FAILURE(ExpectModelAsAFullBuild(d, "after the redo"));
    }
}
