// Delete, cut and copy of whole elements and of text.
#include "editops/ElementClipboard.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/PictureSources.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "editops/TableRows.h"
#include "platform/html/Dom.h"

namespace editops {
namespace {

constexpr int MaxIndentSpaces = 4;

// One whole element goes in one step; a run in two.
void RemoveWholeElements(html::Document& doc, int32_t first, int kind) {
    if (!doc.All(first)) return;
    SetUndoSteps(kind == OneElement ? 1 : 2);
    if (kind == ElementRun)
        RemoveElementRun(doc, first, html::GetSelection(&doc).CreateRange());
    else
        doc.All(first)->SetOuterHtml("");
}

bool IsWholeElements(int kind) {
    return kind == OneElement || kind == ElementRun;
}

// Where the first element's text begins. Once the elements are gone the
// caret goes there, as the engine's range collapses there: a range kept from
// before the removal would lie over the text that moved up after them.
html::TextRange PlaceOfElement(html::Document& doc, int32_t first) {
    html::TextRange place(&doc, 0, 0);
    if (const html::Element* e = doc.All(first)) place.MoveToElementText(e);
    place.Collapse(true);
    return place;
}

// The character beside the range is a single blank.
bool BlankBeside(const html::TextRange& range, bool before) {
    html::TextRange probe = range.Duplicate();
    probe.Collapse(before);
    const int moved = before ? probe.MoveStart("character", -1) : probe.MoveEnd("character", 1);
    return moved == (before ? -1 : 1) && probe.HtmlText() == " ";
}

}  // namespace

void CancelCurrentEvent(html::Document& doc) {
    if (html::Event* e = doc.GetWindow().CurrentEventObject()) e->ReturnValue = false;
}

void RemoveElementRun(html::Document& doc, int32_t first, const html::TextRange& toEnd) {
    html::Element* e = doc.All(first);
    if (!e) return;
    if (html::Element* next = doc.All(GetNextBookElement(doc, first, false))) {
        html::TextRange rest(&doc, 0, 0);
        rest.MoveToElementText(next);
        rest.SetEndPoint("EndToEnd", toEnd);
        html::Element* end = toEnd.ParentElement();
        doc.BeginStep();
        rest.Select();
        html::GetSelection(&doc).Clear();
        // A block whose whole text went stays behind empty: it goes too.
        for (html::Element* left : {next, end})
            if (left && left != doc.Body() && left->IsAttached() && left->InnerText().empty())
                left->SetOuterHtml("");
        doc.EndStep();
    }
    if ((e = doc.All(first))) e->SetOuterHtml("");
}

bool DeleteRangeText(html::Document&, html::TextRange& range, bool countUndo, bool reselect) {
    const bool blankBefore = BlankBeside(range, true);
    const bool blankAfter = blankBefore && BlankBeside(range, false);
    if (countUndo) SetUndoSteps(1);
    range.ExecCommand("Delete");
    if (blankBefore && blankAfter) {
        html::TextRange left = range.Duplicate();
        left.Collapse(true);
        if (left.MoveStart("character", -1) == -1 && left.HtmlText() == "&nbsp;") {
            left.SetText(" ");
            if (countUndo) SetUndoSteps(2);
            if (reselect) {
                left.Collapse(false);
                left.Select();
            }
            return true;
        }
    }
    if (reselect) {
        range.Collapse(true);
        range.Select();
    }
    return false;
}

void PlaceCaretAfterIndent(const html::TextRange& range, int kind) {
    if (!IsWholeElements(kind)) {
        range.Select();
        return;
    }
    html::TextRange probe = range.Duplicate();
    probe.Collapse(true);
    if (probe.MoveEnd("character", 1) != 1 || probe.HtmlText() != "&nbsp;") {
        range.Select();
        return;
    }
    bool stopped = false;
    for (int i = 0; i < MaxIndentSpaces && !stopped; ++i) {
        if (probe.MoveEnd("character", 1) != 1) {
            probe.Collapse(false);
            stopped = true;
            break;
        }
        probe.MoveStart("character", 1);
        if (probe.HtmlText() != "&nbsp;") {
            probe.Collapse(true);
            stopped = true;
        }
    }
    if (!stopped) probe.Collapse(true);
    probe.Select();
}

void DeleteSelectedContent(html::Document& doc, bool cancelEvent, bool backward) {
    html::TextRange range = html::GetSelection(&doc).CreateRange();
    const ElementBounds bounds = GetSelectionElementBounds(doc, nullptr, false);
    if (IsWholeElements(bounds.Coverage)) {
        const html::TextRange place = PlaceOfElement(doc, bounds.First);
        RemoveWholeElements(doc, bounds.First, bounds.Coverage);
        if (cancelEvent) CancelCurrentEvent(doc);
        PlaceCaretAfterIndent(place, bounds.Coverage);
    } else {
        CancelCurrentEvent(doc);
        if (range.BoundingWidth() <= 0 && range.IsCollapsed()) {
            const int moved =
                backward ? range.MoveStart("character", -1) : range.MoveEnd("character", 1);
            if (moved != (backward ? -1 : 1)) return;
        }
        DeleteRangeText(doc, range, true, true);
    }
    core::Session().BookSaved = false;
    CorrectorWork()->RefreshElementBrowser();
    SetSymbolPanelText("");
}

void CutCopySelection(html::Document& doc, bool cut, bool forDrag) {
    const core::SettingsState& s = core::Settings();
    if (!s.KeepBookFormat && !s.ReformatHTML) {
        html::ExecCommand(&doc, cut ? "Cut" : "Copy");
        return;
    }
    CancelCurrentEvent(doc);
    html::TextRange rangeA = html::GetSelection(&doc).CreateRange();
    ElementsHtml got = GetSelectionAsElementsHtml(doc, {true, false, false});
    const html::TextRange rangeB = html::GetSelection(&doc).CreateRange();
    std::string tableHtml;
    if (CopySelectedTableRows(doc, {&rangeB, got.Html, cut, forDrag}, tableHtml)) return;
    if (!forDrag) MakePictureSourcesAbsolute(got.Html);
    core::SetFcClipboardData("FC", got.Html, !forDrag, true, 0);
    if (!cut) return;
    if (IsWholeElements(got.Kind)) {
        const html::TextRange place = PlaceOfElement(doc, got.First);
        RemoveWholeElements(doc, got.First, got.Kind);
        PlaceCaretAfterIndent(place, got.Kind);
    } else {
        DeleteRangeText(doc, rangeA, true, true);
    }
    if (s.CorrectorToolbarOpen) CorrectorWork()->SetCorrectorMirrorText("");
    core::Session().BookSaved = false;
}

}  // namespace editops
