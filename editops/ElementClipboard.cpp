// Delete, cut and copy of whole elements and of text.
#include "editops/ElementClipboard.h"

#include <optional>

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
#include "platform/winapi/CodePages.h"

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

// The code point of the book's character at a model position, 0 past the end.
char32_t CharAt(html::Document& doc, int pos) {
    if (pos < 0) return 0;
    const std::string utf8 = doc.ToUtf8(html::TextRange(&doc, pos, pos + 1).Text());
    size_t at = 0;
    return utf8.empty() ? 0 : winapi::DecodeUtf8(utf8, at);
}

bool IsBlankOrIndent(char32_t c) {
    constexpr char32_t NoBreakSpace = 0xA0;
    return c == U' ' || c == NoBreakSpace;
}

// The range is (a part of) the line end between two paragraphs, as BackSpace
// at the start of the second or Delete at the end of the first takes it:
// deleting it joins them. The answer is where the line end begins.
std::optional<int> ParagraphJoin(html::Document& doc, const html::TextRange& range) {
    const std::string text = range.Text();
    if (text.empty() || text.find_first_not_of("\r\n") != std::string::npos) return std::nullopt;
    const int start = range.Start();
    return CharAt(doc, start) == U'\n' && CharAt(doc, start - 1) == U'\r' ? start - 1 : start;
}

// Two paragraphs just joined at `pos`: the indent that opened the second (its
// no-break spaces and blanks) goes, and one blank stands between the two
// texts, none where the first ended in one or the second had no text.
void TidyJoin(html::Document& doc, int pos) {
    int end = pos;
    while (IsBlankOrIndent(CharAt(doc, end))) ++end;
    const char32_t next = CharAt(doc, end);
    const bool blank = pos > 0 && !IsBlankOrIndent(CharAt(doc, pos - 1)) && next != 0 &&
                       next != U'\r' && next != U'\n';
    html::TextRange indent(&doc, pos, end);
    if (end > pos || blank) indent.SetText(blank ? " " : "");
    // The caret stays at the join, after the first paragraph's text.
    html::TextRange(&doc, pos, pos).Select();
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
        // A join of two paragraphs and the tidying of its seam are one step.
        const std::optional<int> join = ParagraphJoin(doc, range);
        if (join) doc.BeginStep();
        DeleteRangeText(doc, range, true, true);
        if (join) {
            TidyJoin(doc, *join);
            doc.EndStep();
        }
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
