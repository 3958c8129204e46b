/*
 * Runs the rule table over the loaded book and writes the result back into the document.
 * CleanUp_LoadedBook sends the work to the whole body or to the selection; both take the HTML as
 * one string, pass it through ApplyRows and put it back, setting the undo step count to the number
 * of document changes made. The busy pointer and the status line are set on the way and restored
 * by FinishRun, also when nothing was cleaned. The scope functions keep the book boxes and the
 * stage boxes from being ticked together.
 */
#include "cleaner/CleanerRun.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerMessages.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace cleaner {

namespace {

// Rule texts meet the book's HTML in the document's code page, a character
// it lacks as a numeric reference.
class DocumentEncoding : public RuleTextEncoding {
  public:
    // Holds a reference only, so the object must not outlive the document; the callers here use it
    // as a temporary for one call.
    explicit DocumentEncoding(const html::Document& doc) : doc_(doc) {}
    std::string Encode(const std::string& utf8) const override { return doc_.FromUtf8(utf8); }

  private:
    const html::Document& doc_;
};

// The selection the run read, for putting the text back.
struct SelectedElements {
    // First and Last are source indexes in the document. Kind 1 means a single element, another
    // value several.
    int32_t First = 0, Last = 0;
    int16_t Kind = 0;
};

void SetStatus(const std::string& text) {
    core::ShowStatusBusy(text);
}

void SetBusy(bool busy) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetBusyPointer(busy);
}

// The busy pointer goes off first, so that the message box is not shown under it.
void ShowRunMessage(const std::string& english, const std::string& russian) {
    SetBusy(false);
    core::MsgInfo(core::Msg(english, russian));
}

html::Element* FirstBody(const html::Document& doc) {
    const html::ElementCollection bodies = doc.GetElementsByTagName("BODY");
    return bodies.Empty() ? nullptr : bodies.Item(0);
}

void ApplyRows(std::string& text, const ICleanUpRows& rows, const RuleTextEncoding& encoding) {
    // Line breaks go before the first rule runs, so a rule's text is compared with HTML that no CR
    // LF pair interrupts.
    core::ReplaceAll(text, "\r\n", "");
    for (int32_t i = 0; i < rows.RowCount(); ++i) {
        // Rows count from 0 here but from 1 in the status line. Each row works on the text the
        // rows before it left, so their order matters.
        SetStatus(Msg(MsgId::UserCleanUpRow, std::to_string(i + 1)));
        ApplyCleanUpRow(text, rows.Row(i), encoding, true);
    }
    SetStatus(Msg(MsgId::InsertingFragment));
}

void PutBackOneElement(html::Document& doc, const std::string& text, int32_t first) {
    core::Session().UndoStepCount = 1;
    html::Selection selection = html::GetSelection(&doc);
    html::TextRange range = selection.CreateRange();
    if (html::Element* e = doc.All(first)) e->SetOuterHtml(text);
    // Setting the outer HTML replaces the element, so it is fetched again by its index, which the
    // new element takes over. One without width on screen is not selected.
    if (html::Element* now = doc.All(first)) {
        range.MoveToElementText(now);
        if (range.BoundingWidth() > 0) range.Select();
    }
}

// Deletes the selected elements after the first, then replaces the first:
// two document steps. False when no element follows the first.
bool PutBackSeveralElements(html::Document& doc, const std::string& text, int32_t first) {
    const int32_t next = CleanerBookElements()->GetNextBookElement(doc, first, false);
    html::Element* nextElement = next < 1 ? nullptr : doc.All(next);
    if (!nextElement) return false;
    html::Selection selection = html::GetSelection(&doc);
    const html::TextRange selected = selection.CreateRange();
    html::TextRange rest = selected.Duplicate();
    // The range starts at the second element and takes its end from the selection. With elements
    // at 12 and 15 selected, Clear removes from 15 on, and 12 keeps its index because the deletion
    // lies after it; 12 is then replaced by the cleaned text of both.
    rest.MoveToElementText(nextElement);
    rest.SetEndPoint("EndToEnd", selected);
    rest.Select();
    selection.Clear();
    if (html::Element* e = doc.All(first)) e->SetOuterHtml(text);
    selection.Empty();
    // Counted when the two changes are made, so that a failure above leaves
    // the count of the edit before; the count marks the two steps as one
    // command for the editor's undo.
    bookdoc::UndoSteps()->SetUndoStepCount(2);
    return true;
}

// Shows the page number box again, which CleanWholeBook hides in editor mode.
void FinishRun() {
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
    if (core::Settings().EditorModeFlag) {
        core::ShowStatusDone("", false, false);
        if (core::IMainWindow* w = core::MainWindow()) w->SetPageNumBoxVisible(true);
    }
    SetBusy(false);
}

void MarkChanged() {
    core::Session().BookSaved = false;
    CleanerBookElements()->RefreshElementBrowser();
}

void CleanWholeBook(html::Document& doc, const ICleanUpRows& rows) {
    if (core::Settings().EditorModeFlag)
        if (core::IMainWindow* w = core::MainWindow()) w->SetPageNumBoxVisible(false);
    SetStatus(Msg(MsgId::GettingBookHtml));
    html::Element* body = FirstBody(doc);
    // Leaving here changes nothing in the book, and the caller still runs FinishRun.
    if (!body || body->SourceIndex() < 1) return;
    std::string text = body->InnerHtml();
    ApplyRows(text, rows, DocumentEncoding(doc));
    core::Session().UndoStepCount = 1;
    body->SetInnerHtml(text);
    MarkChanged();
}

void CleanSelection(html::Document& doc, const ICleanUpRows& rows) {
    if (html::GetSelection(&doc).Type() == "None") {
        ShowRunMessage("nothing selected - nothing cleaned", "ничего не выбрано - нечего чистить");
        return;
    }
    SelectedElements sel;
    std::string text =
        CleanerBookElements()->GetSelectionAsElementsHtml(doc, sel.First, sel.Last, sel.Kind);
    bool done = false;
    if (!text.empty()) {
        ApplyRows(text, rows, DocumentEncoding(doc));
        // Several elements need their own way back, since setting the outer HTML replaces just
        // one.
        if (sel.Kind == 1) {
            PutBackOneElement(doc, text, sel.First);
            done = true;
        } else {
            done = PutBackSeveralElements(doc, text, sel.First);
        }
    }
    if (done) {
        MarkChanged();
        return;
    }
    // Reached when the selection gave no HTML or no element followed the first; in both cases the
    // document was not changed.
    ShowRunMessage("cannot proceed with chosen fragment",
                   "преобразование выбранного фрагмента невозможно");
}

}  // namespace

// Acts only when a book box is ticked: ticking "whole" clears both stage boxes, while unticking it
// leaves them alone.
void LoadedBookScopeReleased(CleanerScope& scope) {
    if (scope.CleanAllB || scope.CleanSelB)
        scope.CleanBeforeFormatB = scope.CleanAfterFormatB = false;
}

void StageScopeReleased(CleanerScope& scope) {
    if (scope.CleanBeforeFormatB || scope.CleanAfterFormatB)
        scope.CleanAllB = scope.CleanSelB = false;
}

bool ApplyButtonEnabled(const CleanerScope& scope) {
    return scope.CleanAllB || scope.CleanSelB;
}

std::string ICleanerBookElements::GetSelectionAsElementsHtml(html::Document&, int32_t&, int32_t&,
                                                             int16_t&) {
    return core::NotPassedIn<std::string>("ICleanerBookElements.GetSelectionAsElementsHtml",
                                          "editops");
}

int32_t ICleanerBookElements::GetNextBookElement(html::Document&, int32_t, bool) {
    return core::NotPassedIn<int32_t>("ICleanerBookElements.GetNextBookElement", "editops");
}

// A static inside a function, so the holder exists on first use, even when the listing below asks
// for it during static initialisation.
core::PassedIn<ICleanerBookElements>& CleanerBookElements() {
    static core::PassedIn<ICleanerBookElements> holder{"ICleanerBookElements",
                                                       "apps/Foliocrafter/bindings"};
    return holder;
}

namespace {
[[maybe_unused]] const bool CleanerBookElementsListed =
    core::ListSlotsAtStart(&CleanerBookElements);
}  // namespace

// A stage choice returns before the busy pointer is set. With no box ticked the run takes the
// selection, and a null document cleans nothing but still reaches FinishRun.
void CleanUp_LoadedBook(html::Document* doc, const ICleanUpRows& rows, const CleanerScope& scope) {
    if (scope.CleanBeforeFormatB || scope.CleanAfterFormatB) return;
    SetBusy(true);
    if (doc) {
        if (scope.CleanAllB)
            CleanWholeBook(*doc, rows);
        else
            CleanSelection(*doc, rows);
    }
    FinishRun();
}

}  // namespace cleaner
