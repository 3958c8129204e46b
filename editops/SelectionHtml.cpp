// Extraction of the selection as whole elements and replacement in place.
#include "editops/SelectionHtml.h"

#include "bookdoc/LiveDocument.h"
#include "bookdoc/TagTreeCheck.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace editops {
namespace {

// Reads the selection as the markup of whole elements and puts new markup in its place. Both
// directions start from GetSelectionElementBounds, whose coverage code tells whether the selection
// fits one element, a run of elements or neither; the last case falls back to the selection's own
// HTML or to a text replacement. Reading may move the selection and the view, so callers that want
// them kept save and restore them. Replacing reports its undo steps through TakeUndoSteps, and
// that count must match the edits made.
int32_t Edge(html::Document& doc, bool last, bool paragraphLevel) {
    return FindSelectionEdgeElement(doc, {.Last = last, .ParagraphLevel = paragraphLevel});
}

// The bounds at the selection's edges: the paragraph-level first element (or
// the top-level element around it) and the element-level last one.
struct EdgeBounds {
    int32_t First = -1, Last = -1;
    bool Widened = false;
};
// With the selection starting in DIV 62 of span 60, the paragraph-level search can give 62 and the
// element-level one 60. First then becomes 60 and Widened is set, so markup is never taken from
// the middle of a span while its last element is counted as a whole one.
EdgeBounds BoundsAtEdges(html::Document& doc) {
    EdgeBounds b{Edge(doc, false, true), Edge(doc, true, false), false};
    const int32_t outer = Edge(doc, false, false);
    if (outer >= 1 && outer != b.First) {
        b.First = outer;
        b.Widened = true;
    }
    return b;
}

// Applied to both the run and the second element's markup, so that differing line ends do not
// defeat the text search between them.
void RemoveLineEnds(std::string& text) {
    core::ReplaceAll(text, "\r\n ", " ");
    core::ReplaceAll(text, "\r\n", "");
}

// The markup of a run: the range's HTML from the second element on, after the
// first element's own markup.
std::string RunHtml(html::Document& doc, int32_t first, int32_t last, bool selectIt) {
    html::TextRange r(&doc, 0, 0), lastText(&doc, 0, 0);
    r.MoveToElementText(doc.All(first));
    lastText.MoveToElementText(doc.All(last));
    r.SetEndPoint("EndToEnd", lastText);
    std::string h = r.HtmlText();
    if (selectIt) r.Select();
    html::TextRange after(&doc, 0, 0);
    after.MoveToElementText(doc.All(first));
    after.Collapse(false);
    // One character past the end of the first element puts the caret in the second, whose markup
    // marks where the first one's part of the run ends.
    after.Move("character", 1);
    const int32_t s = FindSelectionEdgeElement(doc, {.Range = &after});
    if (s < 1) return h;
    std::string next = doc.All(s)->OuterHtml();
    RemoveLineEnds(h);
    RemoveLineEnds(next);
    const size_t p = h.find(next);
    // If the second element is found at offset 40, the first 40 characters give way to the first
    // element's outer HTML. When it is not found, the run's HTML is kept without its line ends.
    if (p != std::string::npos) h = doc.All(first)->OuterHtml() + h.substr(p);
    return h;
}

std::string OneElementHtml(html::Document& doc, int32_t first, bool selectIt) {
    if (selectIt) {
        html::TextRange r(&doc, 0, 0);
        if (r.MoveToElementText(doc.All(first))) r.Select();
    }
    return doc.All(first)->OuterHtml();
}

// A run of whole elements: all but the first deleted, the first replaced.
bool ReplaceRun(html::Document& doc, const std::string& html, const html::TextRange& r,
                int32_t first, html::TextRange& r2) {
    // Failure is reported before anything is selected or deleted, so the caller can still treat
    // the untouched selection as text.
    const int32_t n = GetNextBookElement(doc, first, false);
    if (n < 1) return false;
    r2.MoveToElementText(doc.All(n));
    r2.SetEndPoint("EndToEnd", r);
    r2.Select();
    html::GetSelection(&doc).Clear();
    r2 = html::TextRange(&doc, 0, 0);
    r2.MoveToElementText(doc.All(first));
    // The deletion touched later elements, so the index of the first still holds. Deletion and
    // replacement are the two undo steps recorded below.
    doc.All(first)->SetOuterHtml(html);
    TakeUndoSteps(2);
    return true;
}

// A text selection: its formatting removed, its text deleted, the markup
// pasted where it stood. Removing the formatting of plain text changes
// nothing and leaves no undo step, so the count is what the three commands
// recorded: an Undo of three would take back an earlier edit too.
void ReplaceText(html::Document& doc, const std::string& html, html::TextRange& r) {
    const size_t before = doc.UndoDepth();
    r.ExecCommand("RemoveFormat");
    html::GetSelection(&doc).Clear();
    // The range is read again after the deletion, and the collapsed caret receives the markup. If
    // the depth goes from 12 to 14 two steps are recorded, and from 12 to 15 three.
    html::TextRange caret = SelectionRange(doc);
    caret.Collapse(false);
    caret.PasteHtml(html);
    TakeUndoSteps(static_cast<int32_t>(doc.UndoDepth() - before));
}

}  // namespace

ElementsHtml GetSelectionAsElementsHtml(html::Document& doc, const ElementsHtmlRequest& request) {
    ElementsHtml out;
    html::TextRange r = SelectionRange(doc);
    const ElementBounds bounds = GetSelectionElementBounds(doc, &r, true);
    // Coverage codes 1 and 2 equal OneElement and ElementRun; partial codes such as 11 match
    // neither and lead to widening or to the selection's own HTML.
    out.Kind = bounds.Coverage;
    out.First = bounds.First;
    out.Last = bounds.Last;
    bool selectElements = false, widened = false;
    if (request.Widen && out.Kind != OneElement && out.Kind != ElementRun) {
        const EdgeBounds b = BoundsAtEdges(doc);
        if (b.First >= 1 && b.Last >= 1) {
            out.First = b.First;
            out.Last = b.Last;
            out.StartWidened |= b.Widened;
            selectElements = request.SelectIt;
            out.Kind = out.First != out.Last ? ElementRun : OneElement;
            widened = true;
        } else if (request.ElementsOnly) {
            // Html is still empty here and Kind keeps the coverage code, which is how the caller
            // sees that widening was refused.
            return out;
        }
    }
    if (out.Kind != OneElement && out.Kind != ElementRun) {
        out.Kind = SelectionOwnHtml;
        out.Html = r.HtmlText();
        return out;
    }
    // These bounds came from a paragraph-level search and may be DIVs inside a span. They are
    // taken again at the edges unless widening has just done so.
    if (out.First != out.Last && !widened) {
        const EdgeBounds b = BoundsAtEdges(doc);
        out.First = b.First;
        out.Last = b.Last;
        if (b.Widened) {
            out.StartWidened = true;
            selectElements = request.SelectIt;
        }
    }
    if (out.First < 1 || out.Last < 1) {
        out.Kind = SelectionOwnHtml;
        out.Html = r.HtmlText();
        return out;
    }
    // Kind is worked out again because the new bounds can meet: a run of DIVs 62 to 64 inside span
    // 60 becomes 60 to 60, a single element.
    out.Kind = out.First != out.Last ? ElementRun : OneElement;
    out.Html = out.Kind == ElementRun ? RunHtml(doc, out.First, out.Last, selectElements)
                                      : OneElementHtml(doc, out.First, selectElements);
    return out;
}

ReplaceResult ReplaceSelectedElements(html::Document& doc, const std::string& html,
                                      bool wholeElementsOnly, bool reselect) {
    ReplaceResult out;
    html::TextRange r = SelectionRange(doc);
    const ElementBounds bounds = GetSelectionElementBounds(doc, nullptr, false);
    out.First = bounds.First;
    out.Last = bounds.Last;
    html::TextRange r2 = r.Duplicate();
    bool done = false;
    if (bounds.Coverage == CoverOne) {
        doc.All(out.First)->SetOuterHtml(html);
        TakeUndoSteps(1);
        // The index now belongs to whatever the new markup put there, possibly nothing, hence the
        // null test before the range is moved for reselection.
        if (html::Element* e = doc.All(out.First)) r2.MoveToElementText(e);
        done = true;
    } else if (bounds.Coverage == CoverRun) {
        done = ReplaceRun(doc, html, r, out.First, r2);
    }
    if (!done) {
        // Replaced stays false and the document is unchanged, while First and Last still report
        // the bounds found.
        if (wholeElementsOnly) return out;
        r2 = r.Duplicate();
        ReplaceText(doc, html, r);
    }
    out.Replaced = true;
    if (reselect && r2.BoundingWidth() > 0) r2.Select();
    return out;
}

void ReselectWithoutScrolling(html::Document& doc) {
    if (!doc.Body()) return;
    html::TextRange r = SelectionRange(doc);
    if (r.BoundingWidth() <= 0) return;
    const int left = doc.Body()->ScrollLeft(), top = doc.Body()->ScrollTop();
    r.Select();
    doc.GetWindow().ScrollTo(left, top);
}

ElementsHtml GetSelectedHtmlWithoutBasefont(html::Document& doc, bool reselect,
                                            bool wholeElements) {
    const int scrollTop = doc.Body() ? doc.Body()->ScrollTop() : 0;
    html::TextRange r = SelectionRange(doc);
    const html::TextRange kept = r.Duplicate();
    ElementsHtml out;
    bool reselectDone = false;
    if (!wholeElements) {
        const ElementBounds b = GetSelectionElementBounds(doc, nullptr, false);
        out.First = b.First;
        out.Last = b.Last;
        out.Html = b.Coverage == CoverOne && b.First == b.Last ? doc.All(b.First)->OuterHtml()
                                                               : r.HtmlText();
    } else {
        out = GetSelectionAsElementsHtml(doc, {.SelectIt = true, .Widen = true});
        // A widened start leaves the larger selection standing and restores the scroll position
        // alone; in the other cases the kept range is selected again if the selection has changed.
        if (reselect && out.StartWidened) {
            doc.GetWindow().ScrollTo(0, scrollTop);
            reselectDone = true;
        }
    }
    if (reselect && !reselectDone && !SelectionRange(doc).IsEqual(kept)) {
        kept.Select();
        doc.GetWindow().ScrollTo(0, scrollTop);
    }
    if (out.Html.find("<BASEFONT") != std::string::npos) {
        out.Html = core::RegExpReplace(out.Html, "<BASEFONT[^>]*>", "", false);
        core::ReplaceAll(out.Html, "</BASEFONT>", "");
    }
    return out;
}

void SendSelectionToFragmentEditor(html::Document& doc) {
    html::Selection selection = html::GetSelection(&doc);
    if (selection.Type() == "None") return bookdoc::FragmentEditor()->FollowBookSelection(nullptr);
    const html::TextRange range = selection.CreateRange();
    // The pointer is to a local range and is valid for the duration of this call.
    bookdoc::FragmentEditor()->FollowBookSelection(&range);
}

}  // namespace editops
