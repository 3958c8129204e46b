/*
 * Turns screen geometry into source indexes: a line of the selection or a clicked point is probed
 * with ElementFromPoint, and the element hit is followed through source order to a structure
 * element. Edge lookups widen a working range until a probe leaves the background, while point
 * lookups move the probe downward. The index lookups give -1 when their step limits run out. Which
 * tags count as structure or inline comes from the lists in core::Globals.
 */
#include "corrector/ElementGeometry.h"

#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorHelpers.h"
#include "platform/html/TextRange.h"

namespace corrector {

namespace {

bool InList(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& entry : list)
        if (entry == name) return true;
    return false;
}

bool IsBackground(const html::Element* e) {
    return !e || e->Is("BODY");
}

html::Element* ProbeRect(html::Document& doc, const html::Rect& r) {
    return doc.ElementFromPoint(r.Left + 1, r.Top + 1);
}

// Direct is true just for a hit on the edge line itself; it decides whether the caller walks to a
// structure element or looks for an empty line's BR.
struct EdgeHit {
    html::Element* Element = nullptr;
    bool Direct = false;
};

// The edge line's rectangle first, then the others toward the other edge.
EdgeHit ProbeLines(html::Document& doc, const std::vector<html::Rect>& rects, bool last) {
    const int n = static_cast<int>(rects.size());
    for (int step = 0; step < n; ++step) {
        const int k = last ? n - 1 - step : step;
        html::Element* e = ProbeRect(doc, rects[k]);
        if (!IsBackground(e)) return {e, step == 0};
    }
    return {};
}

// An edge line over the page background: the empty line's BR (or a rule)
// next to the element found on another line.
int32_t FromIndirectHit(html::Document& doc, int32_t start, bool last) {
    const int32_t count = doc.AllLength();
    for (int i = 0; i < 30; ++i) {
        // The hit lies on the inner side of the edge line, so the walk goes outward: forward in
        // source order for the last line, backward for the first.
        const int32_t index = last ? start + i : start - i;
        if (index < 0 || index >= count) return -1;
        const std::string tag = TagAt(doc, index);
        if (tag == "BR" || tag == "HR") return index;
    }
    return -1;
}

int32_t AtEdgeElement(html::Document& doc, int32_t index, bool passedPicture, bool last,
                      bool spanMode, std::string& centredNote) {
    html::Element* e = doc.All(index);
    const std::string tag = e->TagName();
    // Past this test stands a DIV with no picture passed on the way; any other structure tag is
    // taken as it is.
    if (tag == "SPAN" || tag == "TABLE" || passedPicture || tag != "DIV") return index;
    const std::string align = e->GetAttribute("align");
    int32_t spanIndex = index;
    if (spanMode) {
        if (last || (align != "justify" && align != "center")) return index;
        // The result can be ignored: when no span is found, spanIndex still holds the DIV's own
        // index.
        FindSpanAcrossInlineTags(doc, e, 20, spanIndex, true);
        return spanIndex;
    }
    if (align != "center") return index;
    if (FindSpanAcrossInlineTags(doc, e, 20, spanIndex, true)) return spanIndex;
    centredNote = "centred";
    return index;
}

int32_t FromDirectHit(html::Document& doc, int32_t start, bool last, bool spanMode,
                      std::string& centredNote) {
    bool passedPicture = false;
    for (int i = 0; i < 30; ++i) {
        const int32_t index = start - i;
        if (index < 0) return -1;
        const std::string tag = TagAt(doc, index);
        // A picture is stepped over, even at the hit itself, but the block reached after it is
        // returned without the alignment and span checks.
        if (tag == "IMG") {
            passedPicture = true;
            continue;
        }
        if (IsStructureTag(tag))
            return AtEdgeElement(doc, index, passedPicture, last, spanMode, centredNote);
    }
    return -1;
}

// The whole block that ends right before the element at `found`: the
// outermost element holding the element before it but not `found` itself.
int32_t BlockBefore(html::Document& doc, int32_t found) {
    html::Element* target = doc.All(found);
    html::Element* e = doc.All(found - 1);
    if (!target || !e) return -1;
    // The element before `found` is then its parent, so no finished block lies between them and
    // the parent is the answer.
    if (e->Contains(target)) return found - 1;
    while (html::Element* parent = e->ParentElement()) {
        if (parent->Contains(target)) break;
        e = parent;
    }
    return e->SourceIndex();
}

// CentredDiv keeps a DIV whose alignment is centre or missing while the walk looks on for a span
// around it; Direction is the caller's string, so a turn is seen there.
struct BlockWalk {
    int32_t CentredDiv = -1;
    std::string* Direction = nullptr;
};

enum : int32_t { WalkBackground = -2, WalkNothing = -1 };

// One attempt's walk from the hit element; WalkBackground when it hit the page.
int32_t WalkToBlock(html::Document& doc, int32_t index, BlockWalk& walk) {
    for (int seen = 0; seen < 30; ++seen) {
        html::Element* e = doc.All(index);
        const std::string tag = e ? e->TagName() : std::string();
        if (tag == "BODY") return WalkBackground;
        if (IsStructureTag(tag)) {
            // A second DIV came before any other structure element, so the remembered DIV is the
            // block; a SPAN met instead is returned itself.
            if (tag == "DIV" && walk.CentredDiv >= 0) return walk.CentredDiv;
            const std::string align = tag == "DIV" ? e->GetAttribute("align") : "x";
            if (align != "center" && !align.empty()) return index;
            walk.CentredDiv = index;
        }
        index += *walk.Direction == "left" ? -1 : 1;
        // At the document's start the walk turns and goes forward from there; seen = -1 becomes 0
        // at the loop's step, which gives it 30 new steps.
        if (*walk.Direction == "left" && index <= 0) {
            *walk.Direction = "right";
            seen = -1;
        }
    }
    return WalkNothing;
}

// The block of the picture at `picture`: the first structure element before
// it; -1 when a picture or a table comes first, or the walk would reach the
// document's start.
int32_t PictureBlock(html::Document& doc, int32_t picture) {
    for (int32_t seen = 0, i = picture - 1; seen < 30 && i > 0; ++seen, --i) {
        const std::string tag = TagAt(doc, i);
        if (tag == "IMG" || tag == "TABLE") return -1;
        if (IsStructureTag(tag)) return i;
    }
    return -1;
}

bool HoldsOnly(const html::Element& block, const html::Element& picture) {
    return block.OffsetTop() == picture.OffsetTop() &&
           block.OffsetHeight() == picture.OffsetHeight() &&
           core::TrimBlanks(block.OuterText()).empty();
}

}  // namespace

bool IsStructureTag(const std::string& tagName) {
    return InList(core::Globals().StructureTags, tagName);
}

bool IsInlineTag(const std::string& tagName) {
    return InList(core::Globals().InlineTags, tagName);
}

bool FindSpanAcrossInlineTags(html::Document& doc, html::Element*& element, int16_t maxSteps,
                              int32_t& index, bool backward) {
    for (int i = 1; i <= maxSteps; ++i) {
        const int32_t at = backward ? index - i : index + i;
        html::Element* e = doc.All(at);
        const std::string tag = e ? e->TagName() : std::string();
        if (IsInlineTag(tag)) continue;
        if (tag != "SPAN") return false;
        index = at;
        element = e;
        return true;
    }
    return false;
}

int32_t GetSelectionEdgeElementIndex(html::Document& doc, bool last, bool spanMode,
                                     std::string& centredNote) {
    html::TextRange work = html::GetSelection(&doc).CreateRange();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const EdgeHit hit = ProbeLines(doc, work.GetClientRects(), last);
        if (hit.Element) {
            const int32_t index = hit.Element->SourceIndex();
            return hit.Direct ? FromDirectHit(doc, index, last, spanMode, centredNote)
                              : FromIndirectHit(doc, index, last);
        }
        // No line hit an element, so the working range grows by one character, backward for the
        // last line and forward for the first. The user's selection stays, since this range is not
        // selected.
        if (last)
            work.MoveStart("character", -1);
        else
            work.MoveEnd("character", 1);
    }
    return -1;
}

int32_t SelectionEdgeElement(html::Document& doc, bool last) {
    std::string note;
    return GetSelectionEdgeElementIndex(doc, last, false, note);
}

int32_t FindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y, std::string& direction) {
    BlockWalk walk;
    walk.Direction = &direction;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const int32_t probeY = y + 2 * attempt;
        html::Element* hit = doc.ElementFromPoint(x, probeY);
        const int32_t found = hit ? WalkToBlock(doc, hit->SourceIndex(), walk) : WalkBackground;
        if (found == WalkBackground) continue;
        if (found == WalkNothing) return -1;
        // A hit below the clicked point means the click fell on background above that block, so
        // the block ending before it is meant: with y = 100 and a hit at 106, BlockBefore decides.
        return probeY > y ? BlockBefore(doc, found) : found;
    }
    return -1;
}

bool SelectLonePictureBlock(html::Element& picture, html::TextRange& range) {
    html::Document& doc = picture.Doc();
    html::Element* block = doc.All(PictureBlock(doc, picture.SourceIndex()));
    // The order matters: HoldsOnly dereferences block, and the caller's range must not move before
    // the picture is known to stand alone.
    if (!block || !HoldsOnly(*block, picture) || !range.MoveToElementText(block)) return false;
    range.Select();
    return true;
}

bool SelectLonePictureBlock(html::Document& doc, int32_t x, int32_t y, html::TextRange& range) {
    html::Element* picture = doc.ElementFromPoint(x, y);
    return picture && picture->Is("IMG") && SelectLonePictureBlock(*picture, range);
}

void SelectElementText(html::Document& doc, int32_t index) {
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (r.MoveToElementText(doc.All(index))) r.Select();
}

}  // namespace corrector
