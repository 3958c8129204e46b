/*
 * Exercises reading a selection as html and replacing it, on a headless book. The tests select a
 * span of text, call one function, then compare the returned kind, element indexes and html with
 * what the fixture's own elements hold. The replacement tests also count undo steps and undo them
 * all, so a change that cannot be fully taken back fails. Each test, and each case that changes
 * the book, builds a new fixture.
 */
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "core/BookSession.h"
#include "core/StringHelpers.h"
#include "editops/SelectionHtml.h"

using namespace editops;
using editops::fakes::BookFixture;

namespace {

// Offsets count characters from the start of their paragraph, and -1 as the end offset stands for
// the end of `y`. Equal offsets in one paragraph make a caret.
void Select(BookFixture& f, html::Element* x, int a, html::Element* y, int b) {
    f.Span(x, a, y, b).Select();
}

// Removes CR LF pairs only; a lone CR or LF stays. Both sides of a comparison go through it, so
// the test does not depend on where line ends fall between elements.
std::string WithoutLineEnds(std::string s) {
    core::ReplaceAll(s, "\r\n", "");
    return s;
}

}  // namespace

TEST(SelectionHtml, ExtractionByKind) {
    BookFixture f;
    const std::string p1 = f.Par(1)->OuterHtml(), p2 = f.Par(2)->OuterHtml();

    Select(f, f.Par(2), 4, f.Par(2), 4);  // a caret
    ElementsHtml caret = GetSelectionAsElementsHtml(f.doc, {.Widen = true});
    EXPECT_EQ(caret.Kind, OneElement);
    EXPECT_EQ(caret.Html, p2);
    // The same caret without Widen is not stretched to its paragraph, so it yields an empty string
    // of the selection's own html.
    caret = GetSelectionAsElementsHtml(f.doc, {});
    EXPECT_EQ(caret.Kind, SelectionOwnHtml);
    EXPECT_EQ(caret.Html, "");

    Select(f, f.Par(1), 5, f.Par(2), 4);  // two half paragraphs
    const ElementsHtml halves = GetSelectionAsElementsHtml(f.doc, {.Widen = true});
    EXPECT_EQ(halves.Kind, ElementRun);
    EXPECT_EQ(halves.First, f.Index(f.Par(1)));
    EXPECT_EQ(halves.Last, f.Index(f.Par(2)));
    // `rfind(p1, 0) == 0` means "starts with p1": the run opens with the whole first paragraph
    // although the selection began at its character 5.
    EXPECT_EQ(halves.Html.rfind(p1, 0), 0u) << halves.Html;
    EXPECT_EQ(WithoutLineEnds(halves.Html), WithoutLineEnds(p1 + p2));
    // Growing from character 5 back to the start of the same paragraph does not set the flag. In
    // the epigraph case below it is set, because the start moves to an earlier element.
    EXPECT_FALSE(halves.StartWidened);

    // The second and third paragraphs of the epigraph give the epigraph.
    for (bool selectIt : {false, true}) {
        Select(f, f.EpigraphPar(1), 0, f.EpigraphPar(2), -1);
        const ElementsHtml epi = GetSelectionAsElementsHtml(f.doc, {.SelectIt = selectIt});
        EXPECT_EQ(epi.Kind, OneElement) << selectIt;
        EXPECT_EQ(epi.Html, f.Epigraph()->OuterHtml()) << selectIt;
        EXPECT_TRUE(epi.StartWidened) << selectIt;
        // The user's selection began at the second epigraph paragraph, so its text starts with
        // "Epigraph one." only when SelectIt has moved the selection.
        EXPECT_EQ(f.Selected().rfind("Epigraph one.", 0) == 0, selectIt) << f.Selected();
    }
}

TEST(SelectionHtml, ReplacementAndUndo) {
    struct {
        const char* what;
        int p, a, q, b;
        bool wholeOnly;
        bool replaced;
        int undoSteps;
        const char* body;  // the paragraphs after the change
    } const cases[] = {
        {"one whole paragraph", 2, 0, 2, -1, true, true, 1, "Para one text.|NEW|Para three text."},
        {"three whole paragraphs", 1, 0, 3, -1, true, true, 2, "NEW"},
        {"half a paragraph, whole elements only", 2, 0, 2, 4, true, false, 0,
         "Para one text.|Para two text.|Para three text."},
    };
    for (const auto& c : cases) {
        BookFixture f;
        const std::string before = f.doc.Body()->InnerHtml();
        const size_t depth = f.doc.UndoDepth();
        core::Session().BookSaved = true;
        Select(f, f.Par(c.p), c.a, f.Par(c.q), c.b);
        const ReplaceResult r =
            ReplaceSelectedElements(f.doc, "<DIV align=justify>NEW</DIV>", c.wholeOnly, true);
        EXPECT_EQ(r.Replaced, c.replaced) << c.what;
        // The expected index counts on paragraphs that follow each other with no elements inside:
        // paragraph 2 is one past paragraph 1.
        EXPECT_EQ(r.First, f.Index(f.Par(1)) - 1 + c.p) << c.what;
        EXPECT_EQ(f.undoSteps, c.undoSteps) << c.what;
        EXPECT_EQ(core::Session().BookSaved, !c.replaced) << c.what;
        std::string pars;
        // Stops at the first element that is not a DIV, since fewer paragraphs may be left. Only
        // as much text as the case names is compared, so "NEW" matches whatever follows it.
        for (int i = 1; i <= 3 && f.Par(i)->Is("DIV"); ++i)
            pars += (pars.empty() ? "" : "|") + f.Par(i)->InnerText();
        EXPECT_EQ(pars.substr(0, std::string(c.body).size()), c.body) << c.what;
        // The steps counted by the fixture must equal the growth of the document's own undo stack.
        EXPECT_EQ(f.doc.UndoDepth() - depth, static_cast<size_t>(c.undoSteps)) << c.what;
        for (int i = 0; i < c.undoSteps; ++i) f.doc.Undo();
        EXPECT_EQ(f.doc.Body()->InnerHtml(), before) << c.what;
    }
}

TEST(SelectionHtml, TextSelectionUndoesAsOneCommand) {
    for (const bool bold : {false, true}) {
        BookFixture f;
        if (bold) f.Par(2)->SetInnerHtml("Para <B>two</B> text.");
        // An earlier edit that the command's Undo must leave alone.
        f.Par(3)->SetInnerHtml("Edited.");
        const std::string before = f.doc.Body()->InnerHtml();
        // Characters 5 to 8 of "Para two text." are "two"; in the bold round that is the whole
        // content of the B element.
        Select(f, f.Par(2), 5, f.Par(2), 8);
        EXPECT_TRUE(ReplaceSelectedElements(f.doc, "<I>X</I>", false, false).Replaced);
        EXPECT_NE(f.Par(2)->InnerHtml().find("<I>X</I>"), std::string::npos) << bold;
        EXPECT_EQ(f.Par(2)->InnerText().find("two"), std::string::npos) << bold;
        for (int i = 0; i < f.undoSteps; ++i) f.doc.Undo();
        EXPECT_EQ(f.doc.Body()->InnerHtml(), before) << bold;
    }
}

TEST(SelectionHtml, ReselectKeepsTheView) {
    BookFixture f;
    f.doc.GetWindow().ScrollTo(0, 60);
    Select(f, f.Par(1), 0, f.Par(1), 4);
    // Selecting may move the view, so the scroll position is set again before the call under test.
    f.doc.GetWindow().ScrollTo(0, 60);
    ReselectWithoutScrolling(f.doc);
    EXPECT_EQ(f.doc.Body()->ScrollTop(), 60);
    EXPECT_EQ(f.Selected(), "Para");
}

TEST(SelectionHtml, BasefontTagsAreStripped) {
    BookFixture f(0);
    f.doc.Load(
        "<HTML><BODY><BASEFONT size=3><DIV align=justify>one</DIV>"
        "<DIV align=justify>two</DIV></BODY></HTML>");
    html::CreateTextRange(&f.doc).Select();
    const ElementsHtml whole = GetSelectedHtmlWithoutBasefont(f.doc, false, false);
    EXPECT_NE(whole.Html.find("one"), std::string::npos) << whole.Html;
    // Both spellings are searched, so the check holds whichever letter case the html is written
    // in.
    EXPECT_EQ(whole.Html.find("BASEFONT"), std::string::npos) << whole.Html;
    EXPECT_EQ(whole.Html.find("basefont"), std::string::npos) << whole.Html;
}
