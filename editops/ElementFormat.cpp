// Element type application.
#include "editops/ElementFormat.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/ElementClipboard.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace editops {
namespace {

// One row for each type word known here. Rows can share a builder: left, center and right all run
// FormatAsAlignment and differ in Alignment, which is empty in the other rows.
struct ElementType {
    const char* Word;
    const char* Builder;
    // False keeps the caller's keepStyles from the builder, which then gets false whatever was
    // asked.
    bool PassesKeepStyles;
    const char* PanelWord;
    const char* Alignment;
};
const ElementType ElementTypes[] = {
    {"book author", "FormatAsBookAuthor", false, "book author", ""},
    {"book title", "FormatAsBookTitle", false, "book title", ""},
    {"title", "FormatAsTitle", false, "title", ""},
    {"subtitle", "FormatAsSubtitle", false, "subtitle", ""},
    {"paragraph", "FormatAsParagraph", false, "paragraph", ""},
    {"ManyParagraphs", "FormatAsManyParagraphs", false, "ManyParagraphs", ""},
    {"paragraphKeepStyles", "FormatAsParagraphKeepStyles", false, "paragraph", ""},
    {"epigraph", "FormatAsEpigraph", true, "epigraph", ""},
    {"epigraph + txtaut", "FormatAsEpigraphWithTextAuthor", true, "epigraph + txtaut", ""},
    {"verse", "FormatAsVerse", true, "verse", ""},
    {"txtaut", "FormatAsTextAuthor", true, "text author", ""},
    {"annotation", "FormatAsAnnotation", true, "annotation", ""},
    {"cite", "FormatAsCite", true, "cite", ""},
    {"left", "FormatAsAlignment", false, "division", "left"},
    {"center", "FormatAsAlignment", false, "centred", "center"},
    {"right", "FormatAsAlignment", false, "right", "right"},
};

const ElementType* FindElementType(const std::string& word) {
    for (const ElementType& t : ElementTypes)
        if (word == t.Word) return &t;
    // ApplyElementTypeToSelection takes null as nothing to do and leaves the document as it is.
    // The match is exact, case included.
    return nullptr;
}

// The types that stand apart from their neighbours by empty paragraphs.
bool WantsEmptyParagraphs(const std::string& word) {
    for (const char* w :
         {"title", "subtitle", "epigraph", "epigraph + txtaut", "verse", "annotation"})
        if (word == w) return true;
    return false;
}

const std::string& EditorEmptyParagraph() {
    return bookdoc::EditorDisplay().EmptyParagraphMarkup;
}

void RunBuilder(const ElementType& type, std::string& html, bool keepStyles) {
    MarkupBuilderCall call{type.Builder, type.PassesKeepStyles && keepStyles, type.Alignment};
    CorrectorWork()->RunMarkupBuilder(call, html);
}

// At most one flag acts, tried in the order Before, After, Around, so Before wins over the other
// two.
void AddRequestedEmptyParagraphs(std::string& html, const EmptyParagraphFlags& flags) {
    if (flags.Before)
        html = EditorEmptyParagraph() + html;
    else if (flags.After)
        html += EditorEmptyParagraph();
    else if (flags.Around)
        html = EditorEmptyParagraph() + html + EditorEmptyParagraph();
}

// An empty paragraph goes beside a structure span other than the book's
// author or title, and beside a DIV with text (no-break spaces count as text).
bool NeighbourWantsGap(html::Element* e) {
    if (!e) return false;
    if (e->Is("SPAN")) {
        const std::string id = e->GetAttribute("id");
        return id != "BookAuthor" && id != "BookTitle";
    }
    if (e->Is("DIV")) {
        const std::string text = e->OuterText();
        return text.find_first_not_of(' ') != std::string::npos;
    }
    return false;
}

// The element just before or after the selection, -1 when none. A step of
// one character that only crosses the boundary between two blocks still
// finds the selection's own element: one more step passes it.
int32_t NeighbourOfSelection(html::Document& doc, bool after) {
    const html::TextRange sel = html::GetSelection(&doc).CreateRange();
    const int32_t own = FindSelectionEdgeElement(doc, {.Last = after, .Range = &sel});
    if (!after && own <= 0) return -1;
    html::TextRange probe = sel.Duplicate();
    probe.Collapse(!after);
    int32_t found = -1;
    // Say the selection's own element is 12. The first step back may still answer 12 at the block
    // boundary, the second then 11, and that is the neighbour. If both answer 12, the result is
    // -1.
    for (int step = 0; step < 2; ++step) {
        if (probe.Move("character", after ? 1 : -1) == 0) return -1;
        found = FindSelectionEdgeElement(doc, {.Range = &probe});
        if (found != own) break;
    }
    return found == own ? -1 : found;
}

// The text of the first or last element outside a partial selection,
// formatted again as that element's type; "" when there is none.
std::string OutsidePart(html::Document& doc, html::Element* element,
                        const html::TextRange& selection, bool before) {
    html::TextRange part(&doc, 0, 0);
    part.MoveToElementText(element);
    // With "lo wo" selected in "Hello world", the part before ends where the selection starts and
    // gives "Hel"; the part after starts where it ends and gives "rld".
    part.SetEndPoint(before ? "EndToStart" : "StartToEnd", selection);
    if (part.Text().empty()) return "";
    std::string html = part.HtmlText();
    ProtectNbspMarkers(html, true, true);
    // The element's own markup tells the corrector its type, so this has to happen while the old
    // element still stands.
    CorrectorWork()->ReformatElementByType(html, element->OuterHtml());
    return html;
}

// A partial selection: the new markup, with the parts outside it before and
// after, goes after the last element; the old elements go; the new element
// is found again through a marker and selected. Three undo steps.
bool ReplacePartialSelection(html::Document& doc, std::string html, const ElementsHtml& got,
                             const html::TextRange& selection) {
    html::Element* first = doc.All(got.First);
    html::Element* last = doc.All(got.Last);
    // Checked before the first change here, so a refusal leaves the old elements and the undo
    // count alone.
    if (got.First <= 0 || got.Last <= 0 || !first || !last) {
        core::Sounds()->Beep();
        return false;
    }
    SetUndoSteps(0);
    core::Session().BookSaved = false;
    // The marker goes on before the outside parts are added, so it stands directly ahead of the
    // new element and not ahead of the text split off in front.
    html = "<SPAN id=EmptySpan></SPAN>" + html;
    if (std::string b = OutsidePart(doc, first, selection, true); !b.empty())
        html = b + "\r\n" + html;
    if (std::string a = OutsidePart(doc, last, selection, false); !a.empty()) html += "\r\n" + a;
    ProtectNbspMarkers(html, true, false);
    // Inserting behind the last old element leaves the source index got.First valid for the
    // removal that follows.
    last->InsertAdjacentHtml("afterEnd", html);
    SetUndoSteps(1);
    int32_t steps = 2;
    // One element goes in one step, two with the insertion; RemoveElementRun takes two, three with
    // it. Removing the marker adds one more, so the command ends at 3 or 4.
    if (got.First == got.Last) {
        first->SetOuterHtml("");
    } else {
        html::TextRange lastText(&doc, 0, 0);
        // The run is removed to the end of the last element, not of the selection: the text behind
        // the selection is already copied into the new markup.
        lastText.MoveToElementText(last);
        RemoveElementRun(doc, got.First, lastText);
        steps = 3;
    }
    SetUndoSteps(steps);
    html::Element* marker = doc.GetElementsByName("EmptySpan").Item(0);
    if (!marker) return true;
    // Read before the marker goes: with the marker at 40 and the new element at 41, removing the
    // marker moves the element to 40.
    const int32_t index = marker->SourceIndex();
    marker->SetOuterHtml("");
    SetUndoSteps(steps + 1);
    ClickSelection().ClickElementIndex = index;
    html::TextRange a(&doc, 0, 0);
    if (html::Element* e = doc.All(index); e && a.MoveToElementText(e)) a.Select();
    return true;
}

}  // namespace

void ProtectNbspMarkers(std::string&, bool, bool) {}

// Runs while the old selection still stands, because the neighbours are sought from it. Sides
// named in `given` are left alone, as AddRequestedEmptyParagraphs has already worked on the
// markup: with Before set on a verse, only the following neighbour is looked at.
void AddEmptyParagraphsAroundElement(html::Document& doc, const std::string& typeWord,
                                     std::string& markup, const EmptyParagraphFlags& given) {
    if (given.Around || !WantsEmptyParagraphs(typeWord)) return;
    std::string before, after;
    if (!given.Before && NeighbourWantsGap(doc.All(NeighbourOfSelection(doc, false))))
        before = EditorEmptyParagraph();
    if (!given.After && NeighbourWantsGap(doc.All(NeighbourOfSelection(doc, true))))
        after = EditorEmptyParagraph();
    markup = before + markup + after;
}

void ApplyElementTypeToSelection(html::Document& doc, const std::string& typeWord,
                                 const EmptyParagraphFlags& flags, bool keepStyles) {
    SetSymbolPanelText("");
    const ElementType* type = FindElementType(typeWord);
    if (html::GetSelection(&doc).Type() == "Text" && type) {
        // Taken before GetSelectionAsElementsHtml runs, so that OutsidePart measures against the
        // selection as the user made it.
        const html::TextRange selection = html::GetSelection(&doc).CreateRange();
        ElementsHtml got = GetSelectionAsElementsHtml(doc, {true, false, false});
        ProtectNbspMarkers(got.Html, true, true);
        RunBuilder(*type, got.Html, keepStyles);
        AddRequestedEmptyParagraphs(got.Html, flags);
        bool done = true;
        if (got.Kind == OneElement || got.Kind == ElementRun) {
            SetSymbolPanelText(type->PanelWord);
            AddEmptyParagraphsAroundElement(doc, typeWord, got.Html, flags);
            ReplaceSelectedElements(doc, got.Html, false, true);
        } else {
            done = ReplacePartialSelection(doc, got.Html, got, selection);
            if (done && doc.Body()) ClickSelection().ClickScrollTop = doc.Body()->ScrollTop();
        }
        // After a refused partial replacement the panel stays empty, as cleared at the start.
        if (done) SetSymbolPanelText(type->PanelWord);
    }
    ClickSelection().PlainClickSelection = false;
}

}  // namespace editops
