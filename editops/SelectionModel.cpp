// Complete book elements at the edges of a range and under a click.
#include "editops/SelectionModel.h"

#include <cmath>
#include <string_view>

#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHelpers.h"
#include "editops/Symbols.h"
#include "platform/html/Dom.h"

namespace editops {
namespace {

// Maps ranges and points to the source indices of complete elements. FindSelectionEdgeElement is
// the centre: it turns a range's edge into a screen point, takes the element under that point and
// climbs to the element that counts as whole, or looks for a BR when the point lies on bare body.
// Bounds, neighbours and the span test are built on that search. Since it works on what is in
// view, it may scroll the window and does not scroll back. An index below 1 means no element.
constexpr int BookElementWalkBudget = 1000;
constexpr int ProbeCount = 30;
// Thirty probes at steps of 4 reach from the starting height to 116 pixels beyond it.
constexpr int LineBreakProbeStep = 4;
constexpr int SourceSteps = 30;

bool InList(const core::TextList& list, const std::string& value) {
    int32_t at = 0;
    return core::FindValueInArray(value, list, at);
}
bool IsTopContainer(const html::Element& e) {
    return IsTopContainerTag(e.TagName());
}
bool IsBlock(const html::Element& e) {
    return InList(core::Globals().StructureTags, e.TagName());
}
// The edge search returns such an element as it is, without climbing to the one around it.
bool IsSelfContained(const html::Element& e) {
    return InList(core::Globals().LineBreakTags, e.TagName());
}

// How the upward walk runs.
struct WalkOptions {
    bool ParagraphLevel = false;
    bool EdgeSearch = false;  // the edge search's inner-DIV rules
    // Accepts the inner DIV even when it starts level with its span.
    bool ForceParagraph = false;
};

// The top-level element of the walk and the paragraphs met on the way.
struct WalkState {
    html::Element* Top = nullptr;
    html::Element* Paragraph = nullptr;       // the DIV the walk started in
    html::Element* BlockParagraph = nullptr;  // the first block ancestor, a DIV
};

html::Element* InnerParagraph(const WalkState& w, const WalkOptions& o) {
    html::Element* top = w.Top;
    if (!o.ParagraphLevel || !top->Is("SPAN")) return top;
    html::Element* d = w.Paragraph;
    const std::string id = top->Id();
    if (o.EdgeSearch && (id == "NoteBlock" || id == "BCONTENTS") && w.BlockParagraph)
        d = w.BlockParagraph;
    // A DIV that starts level with the span stands for the span itself. With the span's top at
    // 300, a DIV at 300 gives the span and one at 340 gives the DIV, unless ForceParagraph is set.
    if (d && IsStructureSpanId(id) && (top->OffsetTop() < d->OffsetTop() || o.ForceParagraph))
        return d;
    return top;
}

// The complete element that holds `e`, null when the walk fails.
html::Element* WalkToBookElement(html::Element* e, const WalkOptions& o) {
    WalkState w;
    // Both loops draw on this one budget, so an overlong chain of parents ends in null rather than
    // in a partial result.
    int budget = BookElementWalkBudget;
    html::Element* p = nullptr;
    for (;; e = p) {
        if (budget-- <= 0) return nullptr;
        p = e->ParentElement();
        if (!p) return nullptr;
        if (o.ParagraphLevel && !w.Paragraph && e->Is("DIV")) w.Paragraph = e;
        // An element directly below a top container is already complete. Otherwise the loop stops
        // at the first block parent, and the second loop climbs on from there.
        if (IsTopContainer(*p)) return e;
        if (IsBlock(*p)) break;
    }
    if (o.EdgeSearch && o.ParagraphLevel && p->Is("DIV")) w.BlockParagraph = p;
    for (;;) {
        // At paragraph level a text author span is an answer of its own, even when a larger
        // element surrounds it.
        if (o.ParagraphLevel && p->Is("SPAN") && p->Id() == "txtaut") return p;
        if (budget-- <= 0) return nullptr;
        html::Element* q = p->ParentElement();
        if (!q || IsTopContainer(*q)) break;
        p = q;
    }
    w.Top = p;
    return InnerParagraph(w, o);
}

int32_t IndexOf(const html::Element* e) {
    return e ? e->SourceIndex() : -1;
}

// Index 0 counts as no element, the same as the -1 of a failed search.
html::Element* ElementAt(html::Document& doc, int32_t index) {
    return index >= 1 ? doc.All(index) : nullptr;
}

// The screen point of a range's edge.
struct EdgePoint {
    int32_t X = 0, Y = 0;
    bool Found = false;
};

EdgePoint PointOfEdge(const html::TextRange& work, bool last, bool empty) {
    EdgePoint pt;
    html::TextRange end = work.Duplicate();
    // Collapses to the start for the first edge and to the end for the last one.
    end.Collapse(!last);
    std::vector<html::Rect> rects = end.GetClientRects();
    if (!last) {
        if (rects.empty()) {
            // A caret at an inline element's start has no box of its own: the
            // first character's box stands for it.
            html::TextRange firstChar = end.Duplicate();
            firstChar.MoveEnd("character", 1);
            rects = firstChar.GetClientRects();
        }
        if (rects.empty()) return pt;
        const html::Rect& r = rects.front();
        // The middle of the box is used so that the point falls within the line: a box from 100 to
        // 121 gives 100 + lround(10.5) = 111.
        pt = {r.Left, r.Top + static_cast<int32_t>(std::lround((r.Bottom() - r.Top) / 2.0)), true};
        return pt;
    }
    html::TextRange lastChar = end.Duplicate();
    lastChar.MoveStart("character", -1);
    std::vector<html::Rect> inner = lastChar.GetClientRects();
    // The last edge is normally read from the character before it. For an empty range at the start
    // of a line that character sits on the line above, say at 120 with the caret at 140, and the
    // caret's own box is used to stay on the right line.
    const bool caretAtLineStart =
        empty && !rects.empty() && !inner.empty() && rects.front().Top > inner.front().Top;
    const std::vector<html::Rect>& use = caretAtLineStart || inner.empty() ? rects : inner;
    if (use.empty()) return pt;
    return {use.front().Left, use.front().Top, true};
}

// The element under the range's edge, after one scroll when the point lies
// outside the view.
html::Element* ElementAtEdge(html::Document& doc, const html::TextRange& work, bool last,
                             EdgePoint& pt) {
    const bool empty = work.BoundingWidth() <= 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Computed again on the second pass, because the scroll shifts the client rectangles. An
        // edge without a box causes no scroll.
        pt = PointOfEdge(work, last, empty);
        if (pt.Found)
            if (html::Element* e = doc.ElementFromPoint(pt.X, pt.Y)) return e;
        if (attempt == 0 && pt.Found)
            doc.GetWindow().ScrollBy(0, pt.Y - doc.Body()->ClientHeight());
    }
    return nullptr;
}

html::Element* FromStartElement(html::Element* e, const EdgeSearch& s) {
    // At paragraph level a given start element is the answer itself; at element level the walk
    // climbs to its complete element.
    if (!e || s.ParagraphLevel) return e;
    return WalkToBookElement(e, {false, true, s.ForceParagraph});
}

// The edge on bare body: an empty line there, or the rule clicked last.
html::Element* EdgeOnBareBody(html::Document& doc, const html::TextRange& work, const EdgeSearch& s,
                              const EdgePoint& pt) {
    // The first edge probes downwards and the last edge upwards, so the search goes into the range
    // from either end.
    const int32_t n = FindLineBreakAtPoint(doc, pt.X, pt.Y, !s.Last, false, false);
    if (n >= 1) return FromStartElement(doc.All(n), s);
    if (!s.Last) return nullptr;
    const ClickSelectionState& c = ClickSelection();
    html::Element* clicked = doc.ElementFromPoint(c.ClickPointX, c.ClickPointY);
    // A rule is accepted when the range's HTML contains it and the stored click point still lies
    // on it, so this answer depends on the last click as well as on the range.
    if (work.HtmlText().find("<HR>") != std::string::npos && clicked && clicked->Is("HR"))
        return clicked;
    return nullptr;
}

// A probe run at one x from the starting y: the BR, or the first element
// other than the body (`other`), or neither.
int32_t ProbeForLineBreak(html::Document& doc, int32_t x, int32_t y, int step,
                          html::Element*& other) {
    for (int i = 0; i < ProbeCount; ++i) {
        html::Element* e = doc.ElementFromPoint(x, y + i * step);
        // Bare body and points with nothing under them are passed over; any other element that is
        // not a BR ends the probe and is handed back through other.
        if (!e || e->Is("BODY")) continue;
        if (e->Is("BR")) return e->SourceIndex();
        other = e;
        return -1;
    }
    return -1;
}

// The BR that holds document height docY, looked for in source order from
// the element found.
int32_t LineBreakInSourceOrder(html::Document& doc, int32_t index, int direction, int32_t docY) {
    for (int i = 0; i < SourceSteps; ++i) {
        index += direction;
        if (index < 1 || index >= doc.AllLength()) return -1;
        html::Element* e = doc.All(index);
        if (!e->Is("BR")) continue;
        // OffsetTop is compared with a document height, so docY must include the scroll position.
        // A box from 500 to 520 holds both 500 and 520.
        const int top = e->OffsetTop();
        if (top <= docY && docY <= top + e->OffsetHeight()) return index;
    }
    return -1;
}

std::string NodeNameLower(const html::Element& e) {
    return core::LowerAscii(e.TagName());
}

}  // namespace

bool IsTopContainerTag(const std::string& tag) {
    return InList(core::Globals().PageFrameTags, tag);
}

bool IsStructureSpanId(const std::string& id) {
    // An empty id is turned down before the lookup, so an element without an id never counts as a
    // structure span.
    return !id.empty() && InList(core::Globals().BookSpanIds, id);
}

ClickSelectionState& ClickSelection() {
    // One state serves the whole program, whatever the document, so code that uses the stored
    // range must check which document it belongs to.
    static ClickSelectionState state;
    return state;
}

void ResetClickSelection() {
    ClickSelection() = ClickSelectionState();
}

int32_t FindSelectionEdgeElement(html::Document& doc, const EdgeSearch& s) {
    if (!doc.Body()) return -1;
    // A start index takes precedence over the range and needs no screen point. This way neither
    // scrolls nor honours SelectIt.
    if (s.StartIndex > 0) return IndexOf(FromStartElement(ElementAt(doc, s.StartIndex), s));
    // Working on a copy lets SelectIt move the range without changing the caller's.
    html::TextRange work = s.Range ? s.Range->Duplicate() : SelectionRange(doc);
    EdgePoint pt;
    html::Element* e = ElementAtEdge(doc, work, s.Last, pt);
    if (!e) return -1;
    if (IsTopContainer(*e))
        e = EdgeOnBareBody(doc, work, s, pt);
    else if (!IsSelfContained(*e))
        e = WalkToBookElement(e, {s.ParagraphLevel, true, s.ForceParagraph});
    if (!e) return -1;
    if (s.SelectIt && work.MoveToElementText(e)) work.Select();
    return IndexOf(e);
}

ElementBounds GetSelectionElementBounds(html::Document& doc, const html::TextRange* range,
                                        bool paragraphLevel) {
    ElementBounds out;
    const html::TextRange w = range ? range->Duplicate() : SelectionRange(doc);
    EdgeSearch s{.ParagraphLevel = paragraphLevel, .Range = &w};
    // A failed search becomes 0, which the check on first and last below turns into an empty
    // result.
    const int32_t first = std::max(FindSelectionEdgeElement(doc, s), 0);
    s.Last = true;
    int32_t last = std::max(FindSelectionEdgeElement(doc, s), 0);
    if (paragraphLevel && last != first) {
        s.ParagraphLevel = false;
        const int32_t lastOuter = FindSelectionEdgeElement(doc, s);
        // The selection starts at a span and ends in one of its later paragraphs. With first 60,
        // last 64 and 60 again as the element-level last, the bounds shrink to the one span.
        if (lastOuter > 0 && lastOuter == first) {
            last = first;
            out.SingleStructureSpan = true;
        }
    }
    if (last < first || first < 1) return out;
    out.First = first;
    out.Last = last;
    html::TextRange x(&doc, 0, 0), lastText(&doc, 0, 0);
    if (!x.MoveToElementText(doc.All(first))) return out;
    if (last != first) {
        if (!lastText.MoveToElementText(doc.All(last))) return out;
        x.SetEndPoint("EndToEnd", lastText);
    }
    // Compares the range with the exact extent from first to last. One element covered from its
    // start but not to its end gives 11; a run entered late but covered to its end gives 22; a
    // range strictly inside a run gives 20. A range that reaches beyond the extent keeps the
    // default code, though First and Last are set.
    const int s0 = w.CompareEndPoints("StartToStart", x);
    const int e0 = w.CompareEndPoints("EndToEnd", x);
    const int base = first == last ? 1 : 2;
    if (s0 == 0 && e0 == 0)
        out.Coverage = base;
    else if (s0 == 1 && e0 == -1)
        out.Coverage = base * 10;
    else if (s0 == 0 && e0 == -1)
        out.Coverage = base * 10 + 1;
    else if (s0 == 1 && e0 == 0)
        out.Coverage = base * 10 + 2;
    return out;
}

int32_t FindLineBreakAtPoint(html::Document& doc, int32_t x, int32_t y, bool first, bool bodyOnly,
                             bool tryReverse) {
    if (!doc.Body()) return -1;
    if (bodyOnly) {
        html::Element* at = doc.ElementFromPoint(x, y);
        if (!at || !at->Is("BODY")) return -1;
    }
    int step = first ? LineBreakProbeStep : -LineBreakProbeStep;
    // Probing downwards meets an element below the point, so the BR wanted lies before it in the
    // source; probing upwards turns this round. Step and direction must therefore change sign
    // together.
    int direction = first ? -1 : 1;
    for (int pass = 0; pass < (tryReverse ? 2 : 1); ++pass, step = -step, direction = -direction) {
        html::Element* other = nullptr;
        const int32_t br = ProbeForLineBreak(doc, x, y, step, other);
        if (br >= 1) return br;
        // Meeting another element settles the search, even if a reverse pass was allowed. That
        // pass runs when the probes found nothing but body or empty points.
        if (other)
            return LineBreakInSourceOrder(doc, other->SourceIndex(), direction,
                                          doc.Body()->ScrollTop() + y);
    }
    return -1;
}

// Tries the point once without scrolling and returns the element hit, not the complete one around
// it. On a top container it gives the BR found there, or null.
html::Element* ElementAtRangeEdge(html::Document& doc, const html::TextRange& range, bool last) {
    const EdgePoint pt = PointOfEdge(range, last, range.BoundingWidth() <= 0);
    if (!pt.Found) return nullptr;
    html::Element* e = doc.ElementFromPoint(pt.X, pt.Y);
    if (!e || !IsTopContainer(*e)) return e;
    return ElementAt(doc, FindLineBreakAtPoint(doc, pt.X, pt.Y, !last, false, false));
}

int32_t GetNextBookElement(html::Document& doc, int32_t index, bool paragraphLevel) {
    html::Element* e = ElementAt(doc, index);
    html::TextRange r(&doc, 0, 0);
    if (!e || !r.MoveToElementText(e)) return -1;
    int32_t n = -1;
    // When the range on a span ends in one of its own paragraphs, the next element is looked for
    // inside the span. The forced search from the span's start can then give its first paragraph,
    // which lies level with it.
    if (paragraphLevel && GetSelectionElementBounds(doc, &r, true).SingleStructureSpan) {
        n = FindSelectionEdgeElement(doc,
                                     {.ParagraphLevel = true, .Range = &r, .ForceParagraph = true});
    } else {
        r.Collapse(false);
        // Nothing follows the end of the book.
        if (r.Move("character", 1) == 0) return -1;
        n = FindSelectionEdgeElement(doc, {.Range = &r});
    }
    html::Element* next = ElementAt(doc, n);
    return next && !IsTopContainer(*next) ? n : -1;
}

int32_t GetPreviousBookElement(html::Document& doc, int32_t index) {
    html::Element* e = ElementAt(doc, index);
    html::TextRange r(&doc, 0, 0);
    if (!e || !r.MoveToElementText(e)) return -1;
    r.Collapse(true);
    // Nothing comes before the start of the book. The caret one character
    // back stands on the element's own line when that character is the line
    // end between the two: one more step reaches the element before.
    if (r.Move("character", -1) == 0) return -1;
    int32_t n = FindSelectionEdgeElement(doc, {.Range = &r});
    // The range has already moved back once, so this step puts the caret two characters before the
    // element's start.
    if (n == index && r.Move("character", -1) != 0)
        n = FindSelectionEdgeElement(doc, {.Range = &r});
    html::Element* prev = ElementAt(doc, n);
    return prev && !IsTopContainer(*prev) ? n : -1;
}

bool GetStructureSpanAtRangeStart(html::Document& doc, const html::TextRange* range,
                                  int32_t& spanIndex) {
    const html::TextRange r = range ? range->Duplicate() : SelectionRange(doc);
    const int32_t a = FindSelectionEdgeElement(doc, {.Range = &r});
    const int32_t b = FindSelectionEdgeElement(doc, {.ParagraphLevel = true, .Range = &r});
    // The element-level result must carry a structure id. On failure spanIndex is left untouched,
    // so callers set their own starting value.
    if (a < 1 || b < 1 || !IsStructureSpanId(doc.All(a)->GetAttribute("id"))) return false;
    spanIndex = a;
    return true;
}

int32_t GetEnclosingBookElementIndex(html::Document& doc, int32_t index, bool paragraphLevel) {
    html::Element* e = ElementAt(doc, index);
    if (!e || IsTopContainer(*e)) return -1;
    // The edge-search rules are off here, so a NoteBlock or BCONTENTS span gets no special choice
    // of paragraph.
    return IndexOf(WalkToBookElement(e, {paragraphLevel, false, false}));
}

std::string GetATagBefore(const std::string& html, int32_t position, int32_t& tagStart,
                          int32_t& tagEnd) {
    tagStart = tagEnd = 0;
    // Also keeps a negative position from becoming a huge size in the cast below.
    if (position < 2) return "";
    const size_t within = std::min(static_cast<size_t>(position), html.size());
    const size_t at = std::string_view(html).substr(0, within).rfind("<A");
    if (at == std::string::npos) return "";
    // Positions handed back count from 1, with 0 for not found. A tag from offset 1 to offset 10
    // gives start 2 and end 11, and 10 characters are returned. The closing bracket may lie after
    // position; without one, tagStart stays set and tagEnd is 0.
    tagStart = static_cast<int32_t>(at) + 1;
    const size_t gt = html.find('>', at);
    if (gt == std::string::npos) return "";
    tagEnd = static_cast<int32_t>(gt) + 1;
    return html.substr(at, gt - at + 1);
}

std::string ElementTypeWord(const html::Element& e) {
    const std::string& tag = e.TagName();
    if (tag == "DIV") {
        const std::string align = e.GetAttribute("align");
        if (align == "justify") return "paragraph";
        if (align == "center") return "div: centred";
        if (align == "right") return "div: right";
        if (align == "left") return "div: left";
        // Reached when align is none of the four values; the content must match this exact text to
        // count as empty.
        return e.InnerHtml() == "&nbsp; &nbsp; " ? "empty paragraph" : "div";
    }
    // Other spans are named by their id, so one without an id yields an empty word.
    if (tag == "SPAN") return e.Id() == "txtaut" ? "text author" : e.Id();
    if (tag == "P") return "<p>";
    if (tag == "TABLE") return "table";
    if (tag == "HR") return "page break";
    if (tag == "BR") return "line break";
    if (tag == "IMG") return "picture";
    if (tag == "H2") {
        const std::string id = e.Id();
        return id == "BookAuthor" ? "book author" : id == "BookTitle" ? "book title" : "header";
    }
    return NodeNameLower(e);
}

}  // namespace editops
