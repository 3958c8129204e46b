#include "corrector/ElementBreaks.h"

#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorHelpers.h"
#include "corrector/CorrectorMessages.h"
#include "corrector/CorrectorState.h"
#include "corrector/ElementGeometry.h"
#include "corrector/ElementMarkup.h"
#include "editops/SelectionModel.h"
#include "platform/html/TextRange.h"

namespace corrector {

namespace {

// One character at the break point selected: at the caret when the view has
// one (it may have moved by the keys since the last click), else at the last
// mouse-down point; with text selected at its start ("before") or end.
html::TextRange SelectBreakPoint(html::Document& doc, const std::string& where) {
    html::Selection sel = html::GetSelection(&doc);
    html::TextRange r = sel.CreateRange();
    if (sel.Type() == "Text") {
        r.Collapse(where == "before");
    } else if (!doc.Sel.Active || sel.ControlItem()) {
        const editops::ClickSelectionState& click = editops::ClickSelection();
        r.MoveToPoint(click.ClickPointX, click.ClickPointY);
    }
    r.MoveEnd("character", 1);
    if (sel.Type() != "Text") r.ScrollIntoView();
    r.Select();
    return r;
}

// No book element at the point: both templates go in there and nothing of
// the book is replaced.
void PasteTemplatesAt(html::TextRange cut, const std::string& markup) {
    cut.Collapse(true);
    cut.PasteHtml(markup + markup);
    CountUndoSteps(1);
    cut.Select();
}

void InsertInFront(html::Document& doc, const std::string& markup) {
    const int32_t first = SelectionEdgeElement(doc, false);
    if (first < 0) return;
    doc.All(first)->InsertAdjacentHtml("beforeBegin", markup);
    CountUndoSteps(1);
    Corrector().SelectedElementIndex = first;
    SelectElementText(doc, first);
}

struct SplitParts {
    int32_t Index = -1;
    std::string HeadHtml = {}, TailHtml = {}, Open = {}, Close = {};
};

// The element's text before and from the cut; false when either is empty.
bool ReadSplitParts(html::Document& doc, const html::TextRange& cut, SplitParts& parts) {
    html::Element* e = doc.All(parts.Index);
    GetElementMarkup(e->OuterHtml(), parts.Open, parts.Close);
    html::TextRange head = cut, tail = cut;
    head.MoveToElementText(e);
    head.SetEndPoint("EndToStart", cut);
    if (head.Text().empty()) return false;
    tail.MoveToElementText(e);
    tail.SetEndPoint("StartToStart", cut);
    if (tail.Text().empty()) return false;
    parts.HeadHtml = head.HtmlText();
    parts.TailHtml = tail.HtmlText();
    return true;
}

void Split(html::Document& doc, const SplitParts& parts, const html::TextRange& final) {
    html::Element* e = doc.All(parts.Index);
    // A structure span's head keeps the span's own markup, as its tail does.
    if (parts.HeadHtml.find("<SPAN ") != std::string::npos)
        e->SetOuterHtml(parts.HeadHtml);
    else if (e->Is("SPAN"))
        e->SetOuterHtml(parts.Open + parts.HeadHtml + parts.Close);
    else
        e->SetInnerHtml(parts.HeadHtml);
    doc.All(parts.Index)
        ->InsertAdjacentHtml(
            "afterEnd", "<SPAN id=NewElem></SPAN>" + parts.Open + parts.TailHtml + parts.Close);
    html::Element* marker = doc.GetElementById("NewElem");
    const int32_t index = marker ? marker->SourceIndex() : -1;
    if (marker) marker->SetOuterHtml("");
    // The head, the tail and the marker's removal.
    CountUndoSteps(marker ? 3 : 2);
    Corrector().SelectedElementIndex = index;
    html::Element* made = doc.All(index);
    if (!made || !made->Is("BR")) return;
    html::TextRange r = final;
    if (r.MoveToElementText(made)) r.Select();
}

void ShowNoTextSelectedInfo() {
    core::MsgInfo(core::Msg("Error. No text selected in the main Foliocrafter window",
                            "Ошибка. Не выбран текст в главном окне Foliocrafter"));
}

}  // namespace

void BreakElement(html::Document& doc, const std::string& where, bool useEmptyLine) {
    const std::string markup =
        useEmptyLine ? core::Globals().SpacerParagraph : EmptyParagraphTemplate();
    const html::TextRange cut = SelectBreakPoint(doc, where);
    SplitParts parts;
    parts.Index = SelectionEdgeElement(doc, false);
    if (parts.Index < 0) {
        PasteTemplatesAt(cut, markup);
    } else if (SelectionEdgeElement(doc, true) == parts.Index) {
        if (ReadSplitParts(doc, cut, parts))
            Split(doc, parts, cut);
        else
            InsertInFront(doc, markup);
    }
    core::Session().BookSaved = false;
}

void BreakElementBeforeAndAfter(html::Document& doc) {
    if (html::GetSelection(&doc).Type() == "None") return ShowNoTextSelectedInfo();
    const int32_t index = SelectionEdgeElement(doc, false);
    if (index >= 0) {
        html::Element* e = doc.All(index);
        e->InsertAdjacentHtml("afterEnd", EmptyParagraphTemplate());
        e->InsertAdjacentHtml("beforeBegin", EmptyParagraphTemplate());
        CountUndoSteps(2);
        Corrector().SelectedElementIndex = index + 1;
        SelectElementText(doc, index + 1);
    }
    core::Session().BookSaved = false;
}

void InsertPageBreak(html::Document& doc) {
    const int32_t index = SelectionEdgeElement(doc, true);
    if (index < 0) return;
    doc.All(index)->InsertAdjacentHtml("afterEnd", "<HR>");
    CountUndoSteps(1);
    Corrector().SelectedElementIndex = index + 1;
    core::Session().BookSaved = false;
    // The reading view's page covers fit the changed page; without it nothing to fit.
    core::PassedIn<core::IReadingViewAfterLoad>& view = core::ReadingViewAfterLoad();
    if (core::Settings().ScrollType == "BR" && view.IsPassedIn()) view->UpdatePageCovers();
    html::GetSelection(&doc).Empty();
}

void RemoveAllPageBreaks(html::Document& doc) {
    const html::ElementCollection rules = doc.GetElementsByTagName("HR");
    std::vector<html::Element*> breaks(rules.begin(), rules.end());
    const int count = static_cast<int>(breaks.size());
    if (count > 0) {
        // Each break is one engine step, so one Ctrl+Z takes all of them back.
        for (int i = 0; i < count; ++i)
            core::ShowStatusBusy(
                Msg(MsgId::RemovingPageBreaks) + std::to_string((i + 1) * 100 / count) + "%", true,
                true);
        html::SetOuterHtmlEach(doc, breaks,
                               std::vector<std::string>(breaks.size(), EmptyParagraphTemplate()));
        CountUndoSteps(count);
        core::ShowStatusDone("", true, true);
    }
    core::Session().BookSaved = false;
}

}  // namespace corrector
