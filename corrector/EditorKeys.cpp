// Enter, Tab, "copy as text", the paste's clipboard and the double click on
// the book view.
#include "corrector/EditorKeys.h"

#include <algorithm>
#include <optional>

#include "bookdoc/CoverFrame.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "corrector/CorrectorHelpers.h"
#include "corrector/EditCount.h"
#include "corrector/ElementGeometry.h"
#include "corrector/ElementMarkup.h"
#include "corrector/ElementMoves.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/TextPrimitives.h"

namespace corrector {
namespace {

const std::string Indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string EmptyParagraph = "<DIV align=justify>" + Indent + "</DIV>";
const std::string CrLf = "\r\n";
constexpr int SpanSearchSteps = 40;
constexpr int IndentLength = 4;

// The span whose content starts with the element at `index`, across inline
// elements only; -1 when none.
int32_t SpanOpenedBy(html::Document& doc, int32_t index) {
    html::Element* span = nullptr;
    return FindSpanAcrossInlineTags(doc, span, 20, index, true) ? index : -1;
}

// The book element that holds a caret: the nearest structure element around
// it; a centred DIV that opens a span stands for the span, one that does not
// gives the note "centred".
struct EdgeElement {
    int32_t Index = -1;
    bool Centred = false;
};
EdgeElement ElementAtCaret(html::Document& doc, const html::TextRange& caret) {
    html::Element* e = caret.ParentElement();
    while (e && !IsStructureTag(e->TagName())) e = e->ParentElement();
    if (!e || e->Is("BODY")) return {};
    EdgeElement edge{e->SourceIndex(), false};
    if (e->Is("DIV") && e->GetAttribute("align") == "center") {
        const int32_t span = SpanOpenedBy(doc, edge.Index);
        if (span > 0)
            edge.Index = span;
        else
            edge.Centred = true;
    }
    return edge;
}

// The structure span (epigraph, verse, cite ...) that holds the justified
// paragraph at `index`; -1 for none, and for titles and subtitles.
int32_t EnclosingBlockSpan(html::Document& doc, int32_t index) {
    int32_t unusedFirstDiv = -1;
    return FindEnclosingBlockSpan(doc, index, SpanSearchSteps, unusedFirstDiv, true);
}

bool BlankText(const html::TextRange& r) {
    return core::TrimBlanks(r.Text()).empty();
}

// The caret behind the indent of the new paragraph.
void CaretBehindIndent(html::Element* paragraph) {
    if (!paragraph) return;
    html::TextRange r(&paragraph->Doc(), 0, 0);
    r.MoveToElementText(paragraph);
    r.Collapse(true);
    r.Move("character", IndentLength);
    r.Select();
}

// The element the new paragraph goes beside: the span when the element
// opens (or ends) it.
html::Element* BlockOrItsSpan(html::Document& doc, int32_t first, bool opens) {
    html::Element* element = doc.All(first);
    const int32_t span = EnclosingBlockSpan(doc, first);
    if (span <= 0) return element;
    html::TextRange own(&doc, 0, 0), whole(&doc, 0, 0);
    own.MoveToElementText(element);
    whole.MoveToElementText(doc.All(span));
    const bool edge = opens ? own.CompareEndPoints("StartToStart", whole) == 0
                            : own.CompareEndPoints("EndToEnd", whole) == 0;
    return edge ? doc.All(span) : element;
}

void NewParagraphBefore(html::Document& doc, int32_t first) {
    html::Element* at = BlockOrItsSpan(doc, first, true);
    html::Element* parent = at->ParentElement();
    const int pos = at->IndexInParent();
    if (!at->InsertAdjacentHtml("beforeBegin", EmptyParagraph)) return;
    CaretBehindIndent(parent ? parent->ChildNodes()[pos]->AsElement() : nullptr);
    CountEdit(doc, 1);
}

void NewParagraphAfter(html::Document& doc, int32_t first) {
    html::Element* at = BlockOrItsSpan(doc, first, false);
    html::Element* parent = at->ParentElement();
    const int pos = at->IndexInParent();
    if (!at->InsertAdjacentHtml("afterEnd", EmptyParagraph)) return;
    CaretBehindIndent(parent ? parent->ChildNodes()[pos + 1]->AsElement() : nullptr);
    CountEdit(doc, 1);
}

// The element cut in two at the caret: the head keeps the element's own
// markup, the tail follows with the opening and closing markup of the
// element's type. A head of a centred type that lost its centred block gets
// one (a plain centred DIV needs none).
void SplitElement(html::Document& doc, const EdgeElement& edge, html::TextRange& tail) {
    html::Element* element = doc.All(edge.Index);
    std::string open, close;
    GetElementMarkup(element->OuterHtml(), open, close);
    const std::string tailHtml = tail.HtmlText();
    int steps = tail.SetText("") ? 1 : 0;
    const std::string head = element->InnerHtml();
    if (open.find("<H2") == std::string::npos && open.find("align=center") != std::string::npos &&
        head.find("align=center") == std::string::npos && !edge.Centred)
        steps += element->SetInnerHtml(
                     core::ReplaceText("<DIV align=center>" + head + "</DIV>", CrLf, ""))
                     ? 1
                     : 0;
    // The marker keeps the engine from joining the tail to the head.
    if (element->InsertAdjacentHtml("afterEnd",
                                    "<SPAN id=NewElem></SPAN>" + open + tailHtml + close))
        ++steps;
    if (html::Element* marker = doc.GetElementById("NewElem"))
        steps += marker->SetOuterHtml("") ? 1 : 0;
    CountEdit(doc, steps);
}

html::Element* AncestorOf(html::Element* e, std::initializer_list<const char*> tags) {
    for (; e; e = e->ParentElement())
        for (const char* t : tags)
            if (e->Is(t)) return e;
    return nullptr;
}

// The lone block of a double-clicked picture: when the picture stands alone
// in it, the block's text is selected (and kept for the picture window).
void SelectAndSaveLonePictureBlock(html::Element* picture, std::optional<html::TextRange>& saved) {
    html::TextRange r(&picture->Doc(), 0, 0);
    if (SelectLonePictureBlock(*picture, r)) saved = r;
}

}  // namespace

EditorKeysServices& EditorKeysHooks() {
    static EditorKeysServices services;
    return services;
}

namespace {
[[maybe_unused]] const bool EditorKeysHooksListed = core::ListSlotsAtStart(&EditorKeysHooks);
}  // namespace

bool HandleTableCellEnter(html::Document& doc) {
    html::Selection sel = html::GetSelection(&doc);
    html::Element* at = sel.ControlItem();
    const html::TextRange caret = sel.CreateRange();
    if (!at) at = caret.ParentElement();
    html::Element* table = AncestorOf(at, {"TD", "TH", "CAPTION", "TABLE"});
    if (!table) return false;
    CancelCurrentKey(doc);
    if (!table->Is("TD") || sel.ControlItem()) return true;
    html::TextRange head(&doc, 0, 0), tail(&doc, 0, 0);
    head.MoveToElementText(table);
    head.SetEndPoint("EndToStart", caret);
    tail.MoveToElementText(table);
    tail.SetEndPoint("StartToStart", caret);
    if (table->SetInnerHtml(head.HtmlText() + "<BR id=KeepBr>" + tail.HtmlText()))
        CountEdit(doc, 1);
    return true;
}

bool HandleEnterKey(html::Document& doc) {
    const core::SettingsState& settings = core::Settings();
    if (!settings.KeepBookFormat && !settings.ReformatHTML) return false;
    if (HandleTableCellEnter(doc)) return true;
    // A selection acts as a caret at its end: its text stays in the first half.
    html::TextRange caret = html::GetSelection(&doc).CreateRange();
    caret.Collapse(false);
    const EdgeElement edge = ElementAtCaret(doc, caret);
    if (edge.Index < 0) {
        core::Session().BookSaved = false;
        editops::CorrectorWork()->RefreshElementBrowser();
        return false;
    }
    CancelCurrentKey(doc);
    html::TextRange before(&doc, 0, 0), after(&doc, 0, 0);
    before.MoveToElementText(doc.All(edge.Index));
    before.SetEndPoint("EndToStart", caret);
    after.MoveToElementText(doc.All(edge.Index));
    after.SetEndPoint("StartToStart", caret);
    if (BlankText(after)) {
        NewParagraphAfter(doc, edge.Index);
    } else if (BlankText(before)) {
        NewParagraphBefore(doc, edge.Index);
    } else {
        SplitElement(doc, edge, after);
    }
    core::Session().BookSaved = false;
    editops::CorrectorWork()->RefreshElementBrowser();
    return true;
}

void InsertTabIndent(html::Document& doc) {
    CancelCurrentKey(doc);
    if (!doc.Sel.Active || html::GetSelection(&doc).ControlItem()) return;
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    if (!r.PasteHtml(Indent)) return;
    r.Select();
    CountEdit(doc, 1);
}

std::string PlainTextForCopy(std::string t) {
    if (t.find(CrLf) == std::string::npos) return core::TrimBlanks(t);
    textlib::CollapseRepeatedSymbol(t, " ", "", true);
    t = core::ReplaceText(t, " " + CrLf, CrLf);
    t = core::ReplaceText(t, CrLf + " ", CrLf);
    textlib::CollapseRepeatedSymbol(t, CrLf, "", true);
    t = core::ReplaceText(t, CrLf, CrLf + "    ");
    return "    " + core::TrimBlanks(t);
}

void CopySelectionAsText(html::Document& doc) {
    CancelCurrentKey(doc);
    const std::string text = PlainTextForCopy(html::GetSelection(&doc).CreateRange().Text(true));
    winapi::IClipboard& clip = doc.GetWindow().ClipboardData();
    if (!clip.Open()) return;
    clip.Empty();
    clip.SetText(doc.KeptTextToUtf8(text));
    clip.Close();
}

std::string GetClipboardForPaste(std::string& kind) {
    return editops::ICorrectorWork::DefaultGetClipboardForPaste(kind);
}

bool HandleEditorDoubleClick(html::Document& doc, const std::string& tagName,
                             const std::string& selectionType, bool ctrl) {
    if (tagName != "IMG" && selectionType != "Control") return false;
    html::Selection sel = html::GetSelection(&doc);
    html::Element* item = sel.ControlItem();
    if (!item)
        if (html::Event* e = doc.CurrentEvent(); e && e->SrcElement && e->SrcElement->Is("IMG"))
            item = e->SrcElement;
    std::optional<html::TextRange> saved;
    if (item) {
        saved = html::CreateTextRange(&doc);
        saved->MoveToElementText(item);
        saved->Select();
    }
    if (!item || !item->Is("IMG")) {
        EditorKeysHooks().KeepPictureSelection(std::nullopt);
        editops::SelectElementAtClick(doc, false);
        return true;
    }
    if (ctrl) {
        EditorKeysHooks().KeepPictureSelection(saved);
        bookdoc::SetSelectedPictureAsCover();
        return true;
    }
    SelectAndSaveLonePictureBlock(item, saved);
    EditorKeysHooks().KeepPictureSelection(saved);
    editops::PictureDialogWork()->PictureEditDblClick();
    return true;
}

}  // namespace corrector
