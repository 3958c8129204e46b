/*
 * Carries out table commands on the live document: inserting an empty or pasted table, turning
 * selected paragraphs into a table, and removing all tables or turning them into text. The
 * commands find their place through the selection's edge elements, get their markup as a string
 * from the TableText conversions or the clipboard, and insert it beside an element or in a table's
 * place. The undo step count is set just before the document changes, once it is known that there
 * is something to write.
 */
#include "editops/Tables.h"

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "editops/EditopsHelpers.h"
#include "editops/EditopsMessages.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "editops/TableText.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/HtmlTags.h"

namespace editops {

namespace {

// The tables that no other table holds, in document order.
std::vector<html::Element*> OutermostTables(html::Document& doc) {
    std::vector<html::Element*> tables;
    for (html::Element* table : doc.GetElementsByTagName("TABLE")) {
        // In document order a nested table follows the table around it before any later outer one,
        // so testing against the last table kept is enough.
        if (tables.empty() || !tables.back()->Contains(table)) tables.push_back(table);
    }
    return tables;
}

void ShowBusy(bool busy) {
    core::IMainWindow* window = core::MainWindow();
    if (!window) return;
    window->SetBusyPointer(busy);
    window->SetPageNumBoxVisible(!busy);
    // Leaving the busy state also clears the progress message that ShowProgress left in the panel.
    if (!busy) window->SetStatusPanelText("msg", "");
}

void ShowProgress(size_t done, size_t total) {
    // Whole-number percentage: 1 of 3 shows 33. The total must not be 0, which holds because the
    // call sits inside the loop over the tables.
    if (core::IMainWindow* window = core::MainWindow())
        window->SetStatusPanelText("msg",
                                   Msg(MsgId::RemovingTables, std::to_string(100 * done / total)));
}

// The replacement markup of each table, walked from the last to the first as
// the progress shows it.
std::vector<std::string> ReplacementMarkup(const std::vector<html::Element*>& tables, bool toText) {
    std::vector<std::string> markup(tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        ShowProgress(i + 1, tables.size());
        // The entry stays empty, which makes the table vanish when it is written; the loop still
        // runs for the progress display.
        if (!toText) continue;
        // Slots are filled from the back but keep the order of `tables`: with three tables the
        // first pass fills slot 2, so markup[k] always belongs to tables[k].
        std::string& text = markup[tables.size() - 1 - i];
        text = tables[tables.size() - 1 - i]->OuterHtml();
        TableToParagraphs(text);
    }
    return markup;
}

html::Element* FirstTableIn(const std::vector<html::Node*>& nodes) {
    std::vector<html::Node*> stack(nodes.rbegin(), nodes.rend());
    while (!stack.empty()) {
        html::Node* n = stack.back();
        stack.pop_back();
        html::Element* e = n->AsElement();
        if (!e) continue;
        if (e->Is("TABLE")) return e;
        // Children are pushed in reverse so that the first child is on top of the stack; nodes are
        // thus visited in document order and the first hit is the first table.
        stack.insert(stack.end(), e->ChildNodes().rbegin(), e->ChildNodes().rend());
    }
    return nullptr;
}

// The first table of the clipboard's HTML, read as the engine reads markup
// (the whole of it, nested tables included), made harmless; "" when none.
std::string ClipboardTableMarkup(html::Document& doc) {
    winapi::IClipboard& clip = winapi::Clipboard();
    if (!clip.Open()) return "";
    const std::optional<std::string> pasted = clip.GetHtml();
    // The clipboard is closed straight after reading, before any of the early returns below.
    clip.Close();
    if (!pasted || !doc.Body()) return "";
    // The body serves as the context for parsing, hence the check for it above.
    const html::Element* table = FirstTableIn(doc.ParseFragment(*pasted, doc.Body()));
    if (!table) return "";
    std::string markup = table->OuterHtml();
    textlib::RemoveActiveContent(markup);
    return markup;
}

}  // namespace

bool PasteTable(html::Document& doc) {
    html::Element* element = doc.All(FindSelectionEdgeElement(doc, {}));
    if (!element || element->SourceIndex() < 1) return false;
    html::TextRange caret = html::GetSelection(&doc).CreateRange();
    caret.Collapse(true);
    caret.Select();
    const std::string table = ClipboardTableMarkup(doc);
    if (table.empty()) return false;
    // Taken only once a table has been found, so that a paste without one uses up no undo step.
    TakeUndoSteps(1);
    return element->InsertAdjacentHtml("afterEnd", table);
}

bool InsertNewTable(html::Document& doc, int32_t columns, int32_t rows) {
    const int32_t first = FindSelectionEdgeElement(doc, {});
    html::Element* element = first > 0 ? doc.All(first) : nullptr;
    if (!element) return false;
    TakeUndoSteps(1);
    return element->InsertAdjacentHtml("afterEnd", NewTableMarkup(columns, rows));
}

bool ConvertSelectedElementsToTable(html::Document& doc) {
    html::Element* first = doc.All(FindSelectionEdgeElement(doc, {}));
    html::Element* last = doc.All(FindSelectionEdgeElement(doc, {.Last = true}));
    if (!first || !last || first->SourceIndex() < 1 || last->SourceIndex() < 1) return false;
    html::TextRange range(&doc, 0, 0), lastRange(&doc, 0, 0);
    range.MoveToElementText(first);
    lastRange.MoveToElementText(last);
    // The range runs from the start of the first element to the end of the last, so both are
    // converted with their whole text.
    range.SetEndPoint("EndToEnd", lastRange);
    const bookdoc::EditorDisplayState& display = bookdoc::EditorDisplay();
    const std::string table = ParagraphsToTableMarkup(
        range.HtmlText(), display.NbspMarkersShown ? display.CurrentNbspText : "");
    if (table.empty()) return false;
    // Read now because the first element may go with the selection; afterwards whatever element
    // holds this index is selected.
    const int32_t firstIndex = first->SourceIndex();
    // Two changes follow, the insertion and the clearing of the selection. The table goes after
    // the last element first, while that element still exists.
    bookdoc::UndoSteps()->SetUndoStepCount(2);
    last->InsertAdjacentHtml("afterEnd", table);
    html::GetSelection(&doc).Clear();
    if (html::Element* now = doc.All(firstIndex)) {
        range.MoveToElementText(now);
        range.Select();
    }
    return true;
}

int32_t RemoveAllTables(html::Document& doc, bool toText) {
    const std::vector<html::Element*> tables = OutermostTables(doc);
    if (tables.empty()) return 0;
    ShowBusy(true);
    const auto count = static_cast<int32_t>(tables.size());
    // One undo step for each outermost table; the same number is returned to the caller.
    bookdoc::UndoSteps()->SetUndoStepCount(count);
    // All replacement markup is made before the first table is replaced, so every table is read
    // while it is still in the document.
    html::SetOuterHtmlEach(doc, tables, ReplacementMarkup(tables, toText));
    ShowBusy(false);
    SetSymbolPanelText("");
    core::Session().BookSaved = false;
    return count;
}

}  // namespace editops
