// The click selection: one complete element under the click, or with Shift
// the run from the anchor of the last click to the clicked element.
#include "core/MiscFunctions.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "platform/html/Dom.h"

namespace editops {
namespace {

// Turns the stored click point into one selected whole element, and with Shift into a run reaching
// back to the previous click. SelectElementAtClick finds the element, checks that its box holds
// the click height, selects it and stores the outcome; when no usable element is found the
// selection is emptied instead. The state behind ClickSelection carries the anchor from one click
// to the next. The element searches may scroll the window, so the scroll position is read before
// them.
bool IsStructureSpan(const html::Element& e) {
    const std::string id = e.Id();
    return e.Is("SPAN") && id != "txtaut" && IsStructureSpanId(id);
}

html::TextRange RangeOnElement(html::Document& doc, const html::Element* e) {
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (e) r.MoveToElementText(e);
    return r;
}

struct ClickRequest {
    bool Shift = false;
    int32_t ScrollAtEntry = 0;
    int32_t LineBreak = -1;
};

// The element under the click point (step by step as a plain click, a Shift
// click on text and a Shift click on an empty line find it).
int32_t ClickedElement(html::Document& doc, const ClickRequest& c) {
    ClickSelectionState& st = ClickSelection();
    if (c.Shift && c.LineBreak >= 1)
        return FindSelectionEdgeElement(doc, {.StartIndex = c.LineBreak});
    html::TextRange r = RangeOnElement(doc, doc.ElementFromPoint(st.ClickPointX, st.ClickPointY));
    if (!c.Shift) {
        // GetStructureSpanAtRangeStart writes the index on success alone, so without this reset
        // the span of an earlier click would survive.
        st.AnchorInStructureSpan = false;
        st.AnchorSpanIndex = -1;
        return FindSelectionEdgeElement(
            doc, {.ParagraphLevel = true, .Range = &r, .StartIndex = c.LineBreak});
    }
    int32_t k = FindSelectionEdgeElement(doc, {.ParagraphLevel = true, .Range = &r});
    if (k < 1 || !st.AnchorInStructureSpan) return k;
    html::TextRange onK = RangeOnElement(doc, doc.All(k));
    int32_t span = -1;
    // Between two spans the run is made of whole spans. With the anchor in span 40 and a click on
    // DIV 62 of span 60, k moves from 62 to 60; a click on a DIV in span 40 keeps that DIV.
    if (GetStructureSpanAtRangeStart(doc, &onK, span) && span != st.AnchorSpanIndex && k != span)
        k = FindSelectionEdgeElement(doc, {.Range = &r});
    return k;
}

bool Holds(const html::Element& e, int32_t docY) {
    const int top = e.OffsetTop();
    return top <= docY && docY <= top + e.OffsetHeight();
}

// The element whose box holds the click height: k, or its neighbour on that
// side; -1 when neither.
int32_t CheckClickHeight(html::Document& doc, int32_t k, int32_t docY) {
    // docY counts from the top of the document: a click at 120 with 800 scrolled is 920, which a
    // box from 860 to 960 holds. A click in a gap tries the one neighbour on that side.
    const html::Element* e = doc.All(k);
    if (Holds(*e, docY)) return k;
    const int32_t n =
        docY < e->OffsetTop() ? GetPreviousBookElement(doc, k) : GetNextBookElement(doc, k, false);
    if (n > 0 && Holds(*doc.All(n), docY)) return n;
    core::Sounds()->Beep();
    return -1;
}

// Extends the new range to the anchor of the last click; the anchor's element.
int32_t ExtendToAnchor(html::Document& doc, html::TextRange& r, const html::Element& clicked,
                       std::string& word) {
    ClickSelectionState& st = ClickSelection();
    html::TextRange anchor = st.ClickSelectionRange.Duplicate();
    // The click state is shared by all documents, so an anchor from another one is refused and the
    // clicked element stays selected alone.
    if (anchor.Doc() != &doc) return -1;
    const int32_t a = FindSelectionEdgeElement(
        doc, {.ParagraphLevel = !IsStructureSpan(clicked), .Range = &anchor});
    if (a > 0) anchor.MoveToElementText(doc.All(a));
    if (r.CompareEndPoints("StartToStart", anchor) != 0) {
        // A click below the anchor pulls the start of the range up to the anchor's start; a click
        // above it pushes the end down to the anchor's end.
        if (r.CompareEndPoints("StartToStart", anchor) > 0)
            r.SetEndPoint("StartToStart", anchor);
        else
            r.SetEndPoint("EndToEnd", anchor);
        word = "mixture";
    }
    return a;
}

// The old range stays stored, but with ClickSelectionValid false the next Shift click selects its
// element without extending.
void FailClickSelection(html::Document& doc) {
    ClickSelectionState& st = ClickSelection();
    st.PlainClickSelection = false;
    core::Sounds()->Beep();
    html::GetSelection(&doc).Empty();
    st.ClickSelectionValid = false;
    st.ClickSelectionMade = false;
    SetSymbolPanelText("");
}

void FinishClickSelection(html::Document& doc, const ClickRequest& c, int32_t index,
                          const std::string& word) {
    ClickSelectionState& st = ClickSelection();
    if (c.Shift) doc.GetWindow().ScrollTo(0, c.ScrollAtEntry);
    st.ClickElementIndex = index;
    st.PlainClickSelection = !c.Shift;
    st.ClickScrollTop = doc.Body()->ScrollTop();
    st.ClickSelectionMade = true;
    SetSymbolPanelText(word);
}

}  // namespace

void SelectElementAtClick(html::Document& doc, bool shift) {
    if (!doc.Body()) return;
    ClickSelectionState& st = ClickSelection();
    ClickRequest c{shift, doc.Body()->ScrollTop(), -1};
    c.LineBreak = FindLineBreakAtPoint(doc, st.ClickPointX, st.ClickPointY, true, true, true);
    int32_t k = ClickedElement(doc, c);
    if (k >= 1) k = CheckClickHeight(doc, k, st.ClickPointY + c.ScrollAtEntry);
    html::Element* e = k >= 1 ? doc.All(k) : nullptr;
    if (!e || IsTopContainerTag(e->TagName())) return FailClickSelection(doc);
    std::string word = ElementTypeWord(*e);
    html::TextRange r = RangeOnElement(doc, e);
    if (!shift)
        st.AnchorInStructureSpan = GetStructureSpanAtRangeStart(doc, &r, st.AnchorSpanIndex);
    if (shift && st.ClickSelectionValid) k = ExtendToAnchor(doc, r, *e, word);
    r.Select();
    // The whole run is stored, so a further Shift click takes the first element of that run as its
    // anchor.
    st.ClickSelectionRange = html::GetSelection(&doc).CreateRange();
    st.ClickSelectionValid = true;
    FinishClickSelection(doc, c, k, word);
}

}  // namespace editops
