#include "corrector/ElementMoves.h"

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "corrector/CorrectorHelpers.h"
#include "corrector/CorrectorState.h"
#include "corrector/ElementGeometry.h"
#include "editops/SelectionModel.h"
#include "platform/html/TextRange.h"

namespace corrector {

namespace {

const char* const MarkerId = "MovedElSt";

std::string AlignAt(html::Document& doc, int32_t index) {
    html::Element* e = doc.All(index);
    return e ? e->GetAttribute("align") : std::string();
}

int OffsetTopAt(html::Document& doc, int32_t index) {
    html::Element* e = doc.All(index);
    return e ? e->OffsetTop() : -1;
}

// A picture on a height of its own; one at the height of the element before
// it stands inside a line of text.
bool IsLonePicture(html::Document& doc, int32_t index) {
    return OffsetTopAt(doc, index) != OffsetTopAt(doc, index - 1);
}

void ShowOnlyCompleteElements() {
    core::MsgInfo(core::Msg("Only the complete Foliocrafter elements\r\n"
                            "selected by the double click can be moved\r\n",
                            "Перемещать можно только полные элементы,\r\n"
                            "выбранные двойным кликом\r\n"),
                  "", "left");
}

// The one complete element of the selection, -1 (after a beep) when there
// is none.
int32_t MovedElement(html::Document& doc) {
    if (html::GetSelection(&doc).Type() == "None") {
        core::Sounds()->Beep();
        return -1;
    }
    const editops::ElementBounds bounds = editops::GetSelectionElementBounds(doc, nullptr, true);
    if (bounds.Coverage == editops::CoverOne) return bounds.First;
    ShowOnlyCompleteElements();
    return -1;
}

// The marker in front of the moved element goes; the element's index then.
int32_t RemoveMarker(html::Document& doc) {
    const html::ElementCollection found = doc.GetElementsByName(MarkerId);
    html::Element* marker = found.Length() > 0 ? found.Item(0) : nullptr;
    if (!marker) return -1;
    const int32_t index = marker->SourceIndex();
    marker->SetOuterHtml("");
    return index;
}

void FinishMove(html::Document& doc, int steps) {
    const int32_t index = RemoveMarker(doc);
    CountUndoSteps(index >= 0 ? steps + 1 : steps);
    Corrector().SelectedElementIndex = index;
    SelectElementText(doc, index);
    core::Session().BookSaved = false;
}

std::string MovedMarkup(html::Document& doc, int32_t first) {
    return std::string("<SPAN id=") + MarkerId + "></SPAN>" + doc.All(first)->OuterHtml();
}

struct PreviousWalk {
    int32_t CentredDiv = -1;
};

// The answer for one structure element of the backward walk; -2 to pass it.
int32_t PreviousUnitAt(html::Document& doc, int32_t i, PreviousWalk& walk) {
    const std::string tag = TagAt(doc, i);
    if (!IsStructureTag(tag)) return -2;
    if (tag == "IMG") return IsLonePicture(doc, i) ? i : -2;
    if (tag != "DIV") return i;
    if (walk.CentredDiv >= 0) return walk.CentredDiv;
    const std::string align = AlignAt(doc, i);
    if (align == "center" || align.empty()) {
        walk.CentredDiv = i;
        return -2;
    }
    if (align != "justify") return i;
    int32_t unused = -1;
    const int32_t span = FindEnclosingBlockSpan(doc, i, 40, unused, true);
    return span > 0 ? span : i;
}

// The first DIV among the elements after the span.
int32_t FirstDivAfter(html::Document& doc, int32_t span, int16_t maxSteps) {
    for (int32_t k = span + 1; k <= span + maxSteps; ++k)
        if (TagAt(doc, k) == "DIV") return k;
    return -1;
}

// One element of the span search: the span's index, -1 to stop, -2 to pass.
int32_t BlockSpanStep(html::Document& doc, int32_t at) {
    const std::string tag = TagAt(doc, at);
    if (tag == "SPAN") {
        const std::string id = doc.All(at)->Id();
        if (id == "txtaut") return -2;
        return id == "title" || id == "subtitle" ? -1 : at;
    }
    if (tag == "DIV") return AlignAt(doc, at) == "justify" ? -2 : -1;
    static const char* const Stops[] = {"H2", "BODY", "BR", "HR", "IMG", "TABLE"};
    for (const char* stop : Stops)
        if (tag == stop) return -1;
    return -2;
}

html::Element* ProbeLine(html::Document& doc, const html::Rect& r) {
    return doc.ElementFromPoint(r.Left + 1, r.Top + 1);
}

// From the element on the selection's last line toward the book's end.
int32_t WalkToEndElement(html::Document& doc, int32_t index) {
    const int32_t count = doc.AllLength();
    for (int seen = 0; seen < 30; ++seen, ++index) {
        if (index >= count) return -2;
        const std::string tag = TagAt(doc, index);
        if (!IsStructureTag(tag)) continue;
        if (tag != "IMG" || IsLonePicture(doc, index)) return index;
    }
    return -1;
}

// The selection's range, carried over a line end that directly follows it
// onto the first character of the next line: a whole element selected by the
// double click then ends at the very start of the next block, whose line the
// probe finds.
html::TextRange SelectionEndRange(html::Document& doc) {
    html::TextRange work = html::GetSelection(&doc).CreateRange();
    html::TextRange after = work.Duplicate();
    after.Collapse(false);
    after.MoveEnd("character", 2);
    if (work.Text().empty() || after.Text() != "\r\n") return work;
    work.MoveEnd("character", 3);
    return work;
}

}  // namespace

void MoveElementUp(html::Document& doc) {
    const int32_t first = MovedElement(doc);
    if (first < 0) return;
    const int32_t target = FindPreviousElementIndex(doc, first);
    if (target <= 0) return core::Sounds()->Beep();
    const std::string moved = MovedMarkup(doc, first);
    // The target lies before the moved element, so its index still holds.
    doc.All(first)->SetOuterHtml("");
    doc.All(target)->InsertAdjacentHtml("beforeBegin", moved);
    FinishMove(doc, 2);
}

void MoveElementDown(html::Document& doc) {
    const int32_t first = MovedElement(doc);
    if (first < 0) return;
    const int32_t target = FindElementAtSelectionEnd(doc);
    if (target <= 0 || target >= doc.AllLength()) return core::Sounds()->Beep();
    // A target inside the moved element would take the copy away with it.
    if (doc.All(first)->Contains(doc.All(target))) return core::Sounds()->Beep();
    const std::string moved = MovedMarkup(doc, first);
    // The target lies after the moved element, so `first` still names it.
    doc.All(target)->InsertAdjacentHtml("afterEnd", moved);
    doc.All(first)->SetOuterHtml("");
    FinishMove(doc, 2);
}

int32_t FindPreviousElementIndex(html::Document& doc, int32_t index) {
    PreviousWalk walk;
    int32_t i = index - 1;
    for (int seen = 0; seen < 30; ++seen) {
        if (i < 1) return -1;
        const int32_t found = PreviousUnitAt(doc, i, walk);
        if (found != -2) return found;
        --i;
    }
    return -1;
}

int32_t FindElementAtSelectionEnd(html::Document& doc) {
    if (doc.AllLength() < 0) return -1;
    html::TextRange work = SelectionEndRange(doc);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::vector<html::Rect> rects = work.GetClientRects();
        for (int k = static_cast<int>(rects.size()) - 1; k >= 0; --k) {
            html::Element* hit = ProbeLine(doc, rects[k]);
            if (!hit || hit->Is("BODY")) continue;
            // The last line walks on; an earlier line's element is the answer.
            return k + 1 == static_cast<int>(rects.size())
                       ? WalkToEndElement(doc, hit->SourceIndex())
                       : hit->SourceIndex();
        }
        work.MoveStart("character", -1);
    }
    return -1;
}

int32_t FindEnclosingBlockSpan(html::Document& doc, int32_t index, int16_t maxSteps,
                               int32_t& firstDivIndex, bool skipFirstDiv) {
    for (int32_t j = 0; j <= maxSteps; ++j) {
        const int32_t found = BlockSpanStep(doc, index - j);
        if (found == -2) continue;
        if (found >= 0 && !skipFirstDiv) {
            const int32_t div = FirstDivAfter(doc, found, maxSteps);
            if (div >= 0) firstDivIndex = div;
        }
        return found;
    }
    return -1;
}

}  // namespace corrector
