// "Format as" on the book selection, and the corrector's undo and redo.
#include "corrector/FormatSelection.h"

#include <algorithm>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "editops/ElementFormat.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

void SelectElementAtRelease(html::Document& doc, const FormatAsRequest& request) {
    // The click call takes no coordinates, so the release point has to be in the shared click
    // state before it runs.
    editops::ClickSelection().ClickPointX = request.ReleaseX;
    editops::ClickSelection().ClickPointY = request.ReleaseY;
    editops::SelectElementAtClick(doc, false);
}

// Compares step numbers and not depths alone: after an undo and a new edit the depth can be the
// same while the step there is another one.
bool Holds(const html::Document& doc, const UndoMark::Span& s) {
    return doc.StepId(s.To) == s.LastStep;
}

// The last `steps` engine steps up to the present depth are one command. A
// count that made no step of its own takes nothing over, and one larger than
// the steps the command made stops at the end of the command before; the
// same command counted before all of its steps were made widens its span.
void MarkCommandSteps(const html::Document& doc, int32_t steps) {
    std::vector<UndoMark::Span>& spans = CountedUndoMark().Spans;
    // Stale spans go first, or one ending at the present depth would pass for this command in the
    // check below and nothing would be recorded.
    std::erase_if(spans, [&](const UndoMark::Span& s) { return !Holds(doc, s); });
    const size_t to = doc.UndoDepth();
    if (to == 0) return;
    for (const UndoMark::Span& s : spans)
        if (s.To == to) return;
    // At least one step is taken, and no more than the document has. With depth 5 and 3 steps,
    // `from` is 2.
    size_t from = to - std::min(to, static_cast<size_t>(std::max(steps, 1)));
    const size_t counted = from;
    // In that example an earlier span 0 to 3 moves `from` up to 3, so the new span is 3 to 5. A
    // span 2 to 4 starts at the counted depth itself, so it is the same command: `from` stays 2
    // and the span 2 to 5 replaces it.
    for (const UndoMark::Span& s : spans)
        if (s.To > from && s.To < to && s.From != counted) from = s.To;
    // The commands that a redo would bring back stay.
    std::erase_if(spans, [&](const UndoMark::Span& s) { return s.To > from && s.From < to; });
    spans.push_back({from, to, doc.StepId(to)});
}

// The steps that an undo (a redo) at the present depth takes back (brings back).
size_t StepsOfCommand(const html::Document& doc, bool undo) {
    const size_t depth = doc.UndoDepth();
    // A span 3 to 5 gives 2 for an undo at depth 5 and for a redo at depth 3; an undo at depth 4
    // matches no end and takes one step.
    for (const UndoMark::Span& s : CountedUndoMark().Spans)
        if ((undo ? s.To : s.From) == depth && Holds(doc, s)) return s.To - s.From;
    return 1;
}

bool Undo(html::Document& doc) {
    const std::string text = html::QueryCommandText(&doc, "Undo");
    if (text == "Can't Undo" || text == "Undo Property Change") {
        core::Sounds()->Beep();
        return false;
    }
    // Read before the loop, because every engine undo changes the depth the span is looked up by.
    const size_t steps = StepsOfCommand(doc, true);
    for (size_t i = 0; i < steps; ++i) doc.Undo();
    core::BookSession& f = core::Session();
    f.RedoStepCount = static_cast<int32_t>(steps);
    f.UndoStepCount = 1;
    return true;
}

bool Redo(html::Document& doc) {
    if (html::QueryCommandText(&doc, "Redo") == "Can't Redo") {
        core::Sounds()->Beep();
        return false;
    }
    const size_t steps = StepsOfCommand(doc, false);
    for (size_t i = 0; i < steps; ++i) doc.Redo();
    core::BookSession& f = core::Session();
    f.UndoStepCount = static_cast<int32_t>(steps);
    f.RedoStepCount = 1;
    return true;
}

}  // namespace

// One mark serves the whole program; its spans are tied to a document only through the step
// numbers that Holds compares.
UndoMark& CountedUndoMark() {
    static UndoMark mark;
    return mark;
}

bool FormatSelectionAs(html::Document& doc, const FormatAsRequest& request) {
    html::Selection sel = html::GetSelection(&doc);
    if (sel.Type() == "None" && sel.CreateRange().BoundingWidth() == 0)
        SelectElementAtRelease(doc, request);
    // The selection is asked for again, since the step above may just have made one. A picture or
    // a bare caret ends here with the book unchanged.
    if (html::GetSelection(&doc).Type() != "Text") return false;
    editops::EmptyParagraphFlags flags;
    flags.Before = request.BreakBefore;
    flags.After = request.BreakAfter;
    flags.Around = request.BreakAround;
    editops::ApplyElementTypeToSelection(doc, request.ElementType, flags, request.KeepStyles);
    core::Session().BookSaved = false;
    bookdoc::MakerServices()->RefreshBookMakerWindows(true);
    return true;
}

bool UndoRedo(html::Document& doc, const std::string& command) {
    // Closed even when nothing can be undone, so the next typed step starts a new run.
    CountedUndoMark().TypingOpen = false;
    const bool done = command == "undo" ? Undo(doc) : Redo(doc);
    if (!done) return false;
    core::Session().BookSaved = false;
    return true;
}

void UndoCounting::SetUndoStepCount(int32_t count) {
    CountedUndoMark().TypingOpen = false;
    core::Session().UndoStepCount = count;
    // Without a book document only the session's count is written.
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr))
        MarkCommandSteps(*doc, count);
}

void UndoCounting::CountTypedStep() {
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // document.
    if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc.CallOr(nullptr))
        corrector::CountTypedStep(*doc);
}

void UndoCounting::EndTypingRun() {
    CountedUndoMark().TypingOpen = false;
}

void RegisterUndoCounting() {
    // Static, because the hook is given the object's address and uses it after this function
    // returns.
    static UndoCounting counting;
    bookdoc::UndoSteps().Use(&counting);
}

void SetUndoStepCount(const html::Document& doc, int32_t count) {
    CountedUndoMark().TypingOpen = false;
    core::Session().UndoStepCount = count;
    MarkCommandSteps(doc, count);
}

void CountTypedStep(html::Document& doc) {
    const size_t depth = doc.UndoDepth();
    if (depth == 0) return;
    UndoMark& mark = CountedUndoMark();
    // The run goes on only if its own span ends one step below the present depth. Typing from
    // depth 4 records 4 to 5; the next step, at depth 6, finds that span and widens it to 4 to 6.
    const auto lastTyped = [&](const UndoMark::Span& s) {
        return s.From == mark.TypingFrom && s.To + 1 == depth && Holds(doc, s);
    };
    if (!mark.TypingOpen || std::none_of(mark.Spans.begin(), mark.Spans.end(), lastTyped))
        mark.TypingFrom = depth - 1;
    const auto steps = static_cast<int32_t>(depth - mark.TypingFrom);
    SetUndoStepCount(doc, steps);
    // Has to follow SetUndoStepCount, which closes the run.
    mark.TypingOpen = true;
    core::Session().BookSaved = false;
}

}  // namespace corrector
