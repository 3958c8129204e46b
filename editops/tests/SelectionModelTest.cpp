/*
 * Checks how clicks and ranges are mapped to whole book elements. The click tests send client
 * points to the fixture and read the outcome from the status panel, the selected text and the
 * shared ClickSelection() state, which also carries the anchor from a plain click to a later shift
 * click. The range tests call the model's functions directly and compare source indexes, with -1
 * for "no such element". The points depend on the fixture's line heights, so a change of its
 * layout moves the expected results.
 */
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "editops/SelectionModel.h"

using namespace editops;
using editops::fakes::BookFixture;

namespace {

// Line tops of the fixture: epigraph 0, 20, 40; title 60; paragraphs 80, 100,
// 120; the empty line 140; table 160; rule 180; contents 190, entry 210-250.
struct ClickCase {
    // `what` is printed on failure; `word` is the text the status panel must show after a click at
    // the client point x, y.
    const char* what;
    int x, y;
    const char* word;
};

}  // namespace

TEST(ClickSelection, SelectsTheCompleteElementUnderTheClick) {
    const ClickCase cases[] = {
        {"first paragraph of the epigraph", 20, 10, "epigraph"},
        {"third paragraph of the epigraph", 20, 50, "paragraph"},
        {"bold word in the third paragraph", 80, 50, "epigraph"},
        {"title", 20, 70, "title"},
        {"plain paragraph", 20, 105, "paragraph"},
        {"empty line", 300, 145, "line break"},
        {"table cell", 20, 165, "table"},
        {"contents entry below its first line", 40, 235, "div: left"},
    };
    for (const ClickCase& c : cases) {
        BookFixture f;
        // The point picks the line by its top: y 50 lies between 40 and 60, the third epigraph
        // line, and y 235 lies inside the contents entry, below its first line.
        f.Click(c.x, c.y);
        EXPECT_EQ(f.Panel(), c.word) << c.what;
        EXPECT_TRUE(ClickSelection().ClickSelectionMade) << c.what;
        EXPECT_TRUE(ClickSelection().PlainClickSelection) << c.what;
    }
}

TEST(ClickSelection, ParagraphClickSelectsItsTextAndRemembersIt) {
    BookFixture f;
    f.Click(20, 105);
    EXPECT_EQ(f.Selected(), "Para two text.");
    EXPECT_EQ(ClickSelection().ClickElementIndex, f.Index(f.Par(2)));
    EXPECT_TRUE(ClickSelection().ClickSelectionValid);
    EXPECT_FALSE(ClickSelection().AnchorInStructureSpan);
    // y 25 is the second line of the epigraph. The remembered anchor span is the epigraph as a
    // whole, not the paragraph that was hit.
    f.Click(20, 25);
    EXPECT_TRUE(ClickSelection().AnchorInStructureSpan);
    EXPECT_EQ(ClickSelection().AnchorSpanIndex, f.Index(f.Epigraph()));
}

TEST(ClickSelection, BareBodyFindsNothing) {
    BookFixture f(0);
    // Content ends at 250; 30 probes of 4 pixels each way from 560 meet only body.
    EXPECT_EQ(FindLineBreakAtPoint(f.doc, 300, 560, true, true, true), -1);
    // The empty line is the element right after the third paragraph in source order, hence the
    // index plus one.
    EXPECT_EQ(FindLineBreakAtPoint(f.doc, 300, 145, true, true, false), f.Index(f.Par(3)) + 1);
    // A known old text is put in first, so an empty panel afterwards proves that the click cleared
    // it.
    f.window.panels["SymNum"] = "old";
    f.Click(300, 560);
    EXPECT_EQ(f.Panel(), "");
    EXPECT_FALSE(ClickSelection().ClickSelectionMade);
    EXPECT_FALSE(ClickSelection().ClickSelectionValid);
    EXPECT_EQ(html::GetSelection(&f.doc).Type(), "None");
}

TEST(ClickSelection, ShiftExtendsFromTheAnchorAndKeepsTheScroll) {
    struct {
        const char* what;
        int anchorY, shiftY;
        const char* word;
        const char* text;
    } const cases[] = {
        {"above the anchor", 105, 85, "mixture", "Para one text.\r\nPara two text."},
        {"below the anchor", 105, 125, "mixture", "Para two text.\r\nPara three text."},
        {"on the anchor", 105, 110, "paragraph", "Para two text."},
    };
    for (const auto& c : cases) {
        BookFixture f;
        f.doc.GetWindow().ScrollTo(0, 40);
        f.Click(20, c.anchorY - 40);
        // The last argument holds Shift. It must follow the plain click, which sets the anchor
        // that the selection extends from.
        f.Click(20, c.shiftY - 40, true);
        EXPECT_EQ(f.Panel(), c.word) << c.what;
        // The text comes in book order with a line end between paragraphs, whether the second
        // click was above or below the anchor.
        EXPECT_EQ(f.Selected(), c.text) << c.what;
        EXPECT_EQ(f.doc.Body()->ScrollTop(), 40) << c.what;
        // A shift click ends the plain click state even when it lands on the anchor itself and the
        // selection looks the same as before.
        EXPECT_FALSE(ClickSelection().PlainClickSelection) << c.what;
        EXPECT_EQ(ClickSelection().ClickScrollTop, 40) << c.what;
    }
}

TEST(SelectionModel, Coverage) {
    BookFixture f;
    struct {
        const char* what;
        int p, a, q, b;  // paragraph p, offset a .. paragraph q, offset b (-1: its end)
        // The constant tells how the range meets the element edges. With no suffix both ends lie
        // on edges, FromStart means only the start does, ToEnd only the end, and Inside neither.
        // "One" and "Run" separate a single element from several.
        int coverage;
        int first, last;
    } const cases[] = {
        {"middle of one to middle of the third", 1, 3, 3, 4, CoverRunInside, 1, 3},
        {"exactly one paragraph", 2, 0, 2, -1, CoverOne, 2, 2},
        {"start of one to middle of the next", 1, 0, 2, 4, CoverRunFromStart, 1, 2},
        {"inside one", 2, 2, 2, 5, CoverOneInside, 2, 2},
        {"middle to the end of the next", 1, 2, 2, -1, CoverRunToEnd, 1, 2},
        {"exactly two", 1, 0, 2, -1, CoverRun, 1, 2},
    };
    for (const auto& c : cases) {
        // The range is passed in and never selected, so the result has to come from the pointer
        // and not from the document's selection.
        const html::TextRange r = f.Span(f.Par(c.p), c.a, f.Par(c.q), c.b);
        const ElementBounds b = GetSelectionElementBounds(f.doc, &r, false);
        EXPECT_EQ(b.Coverage, c.coverage) << c.what;
        EXPECT_EQ(b.First, f.Index(f.Par(c.first))) << c.what;
        EXPECT_EQ(b.Last, f.Index(f.Par(c.last))) << c.what;
    }
    // A range ending exactly at a paragraph's end names that paragraph.
    const html::TextRange toEnd = f.Span(f.Par(1), 2, f.Par(1), -1);
    EXPECT_EQ(FindSelectionEdgeElement(f.doc, {.Last = true, .Range = &toEnd}), f.Index(f.Par(1)));
    // A caret at the very start of a line names the element of that line.
    const html::TextRange caret = f.Span(f.Par(2), 0, f.Par(2), 0);
    EXPECT_EQ(FindSelectionEdgeElement(f.doc, {.Last = true, .Range = &caret}), f.Index(f.Par(2)));
}

TEST(SelectionModel, StepsAndEnclosingElements) {
    BookFixture f(0);
    // The last child of the body, from which no further step is possible; the epigraph is the
    // opposite end, with nothing before it.
    const int last =
        f.doc.Body()->Children().Item(f.doc.Body()->Children().Length() - 1)->SourceIndex();
    EXPECT_EQ(GetNextBookElement(f.doc, f.Index(f.Par(1)), false), f.Index(f.Par(2)));
    EXPECT_EQ(GetPreviousBookElement(f.doc, f.Index(f.Par(2))), f.Index(f.Par(1)));
    EXPECT_EQ(GetNextBookElement(f.doc, last, false), -1);
    EXPECT_EQ(GetPreviousBookElement(f.doc, f.Index(f.Epigraph())), -1);
    // At paragraph level the epigraph is entered at its first paragraph.
    EXPECT_EQ(GetNextBookElement(f.doc, f.Index(f.Epigraph()), true), f.Index(f.EpigraphPar(0)));
    // The body itself and index 0, the first element of the document, lie in no book element, so
    // both give -1.
    EXPECT_EQ(GetEnclosingBookElementIndex(f.doc, f.Index(f.doc.Body()), false), -1);
    EXPECT_EQ(GetEnclosingBookElementIndex(f.doc, 0, false), -1);
    // From a bold word inside the epigraph the search climbs past the paragraph to the epigraph.
    // With the paragraph flag set, as in the last check, an epigraph paragraph is its own answer.
    html::Element* bold = f.EpigraphPar(2)->Children().Item(0);
    EXPECT_EQ(GetEnclosingBookElementIndex(f.doc, f.Index(bold), false), f.Index(f.Epigraph()));
    EXPECT_EQ(GetEnclosingBookElementIndex(f.doc, f.Index(f.EpigraphPar(2)), true),
              f.Index(f.EpigraphPar(2)));
}

TEST(SelectionModel, ATagBefore) {
    // Positions count from 1 and the end is included: "x" is 1, the 13 characters of the tag are 2
    // to 14, and "y" is 15. The tag must open before the given position, so position 3 finds it
    // and position 2, its own bracket, does not. Of two tags the nearer one wins, and a lower-case
    // "a" is not matched.
    const std::string text = "x<A href=#abc>y";  // the tag is characters 2 to 14
    struct {
        std::string html;
        int position;
        const char* tag;
        int start, end;
    } const cases[] = {
        {text, 15, "<A href=#abc>", 2, 14},
        {text, 3, "<A href=#abc>", 2, 14},
        {text, 2, "", 0, 0},
        {"x<a href=#abc>y", 15, "", 0, 0},
        {"<A x>a<A y>b", 12, "<A y>", 7, 11},
        {"<A unclosed", 11, "", 1, 0},
    };
    for (const auto& c : cases) {
        // Starting values that no case expects, so both outputs must be written even when no tag
        // is found. An unclosed tag differs from no tag at all: it gives start 1 and end 0 instead
        // of two zeros.
        int32_t start = -5, end = -5;
        EXPECT_EQ(GetATagBefore(c.html, c.position, start, end), c.tag) << c.html << c.position;
        EXPECT_EQ(start, c.start) << c.html;
        EXPECT_EQ(end, c.end) << c.html;
    }
}
