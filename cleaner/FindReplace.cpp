/*
 * Runs the plain find, replace and replace all on a document through text ranges, and holds the
 * state, reports and commands that the regular-expression engine uses as well. The commands choose
 * the engine by the RegExp option. A find first lets PrepareNewSearch rebuild the scope if
 * NewSearchFlag is set, then moves CurrentRange to the match; a replace works on that range and
 * leaves it where the next find goes on. The state is reached through St(), which a FindStateScope
 * can redirect, and the window through Win(), which needs a Window that is not null.
 */
#include "cleaner/FindReplace.h"

#include <algorithm>

#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerMessages.h"
#include "cleaner/EscapeCodes.h"
#include "cleaner/FindReplaceRegExp.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"

namespace cleaner {

namespace {

// The layer's find searches only |count| characters past a caret, so a search
// to the end (or start) of the book passes the widest count.
constexpr int FindCountDown = 1000000000, FindCountUp = -1000000000;
constexpr uint16_t KeyF3 = 114, KeyF4 = 115;

// Null means that no FindStateScope is alive; St() then falls back to the shared FindState().
FindSearchState*& ActiveState() {
    static FindSearchState* active = nullptr;
    return active;
}

FindSearchState& St() {
    return ActiveState() ? *ActiveState() : FindState();
}
FindWindowState& Win() {
    return *St().Window;
}

html::TextRange BookSelection(html::Document* doc) {
    return html::GetSelection(doc).CreateRange();
}

int FindFlags(const FindOptions& o) {
    return (o.WholeWord ? html::TextRange::FindWholeWord : 0) +
           (o.MatchCase ? html::TextRange::FindMatchCase : 0);
}

html::Document* SearchedDoc() {
    return St().Window ? Win().SearchedDocument() : FindBook();
}

bool Ready() {
    return St().Window != nullptr && SearchedDoc() != nullptr;
}

}  // namespace

html::Document* FindBook() {
    return BookView().Document();
}

html::Document* FindBookView::Document() {
    return bookdoc::LiveDocHooks().FileDoc();
}

void FindBookView::MarkChanged(int32_t undoSteps) {
    // The count is set to the given steps, not raised by them.
    core::Session().UndoStepCount = undoSteps;
    core::Session().BookSaved = false;
}

void FindBookView::ShowFound(const html::TextRange& found) {
    FindHooksSlots().ScrollFoundRangeIntoView(&found, found.Doc());
}

std::pair<std::string, std::string> FindBookView::HistoryFiles(bool regExp) {
    const core::GlobalDefinitions& g = core::Globals();
    if (regExp) return {g.RegExpFindHistoryFile, g.RegExpReplaceHistoryFile};
    return {g.FindHistoryFile, g.ReplaceHistoryFile};
}

std::string FindBookView::HistoryFolder() {
    return core::Globals().FindReplaceHistoryFolder;
}

namespace {
FindBookView*& BookViewSlot() {
    static FindBookView* view = nullptr;
    return view;
}
}  // namespace

FindBookView& BookView() {
    static FindBookView mainBook;
    return BookViewSlot() ? *BookViewSlot() : mainBook;
}

void SetBookView(FindBookView* view) {
    BookViewSlot() = view;
}

html::Document* FindWindowState::SearchedDocument() {
    return FindBook();
}

// Keeps the state that was active before, so nested scopes unwind in reverse order. Only the
// address of the new state is held: it must outlive the scope.
FindStateScope::FindStateScope(FindSearchState& state) : previous_(ActiveState()) {
    ActiveState() = &state;
}
FindStateScope::~FindStateScope() {
    ActiveState() = previous_;
}

std::string FindTotals() {
    return Msg(MsgId::FoundReplaced, std::to_string(St().FoundCount),
               std::to_string(St().ReplacedCount));
}

// The live ranges of the search state move with the edit.
void PutFoundText(html::TextRange& range, const std::string& text) {
    // The start is taken before the edit and put back after it, so the range spans the new text
    // and callers can select it, mark it or step past it.
    const html::LiveRange start = CollapsedRange(range, true);
    range.SetTextUtf8(text);
    range.SetEndPoint("StartToStart", start);
}

int SelectionWidthForFind(const html::TextRange& selection) {
    // 1001 characters give 501 without any measuring, one more than the widest point selection, so
    // the callers' comparisons treat the text as a scope.
    if (selection.End() - selection.Start() > WideSelectionCharacters)
        return MaxPointSelectionWidth + 1;
    return selection.BoundingWidth();
}

void MarkBookChanged(int32_t undoSteps) {
    if (St().Window && !Win().SearchesTheBook()) return;
    BookView().MarkChanged(undoSteps);
}

void SelectFoundRange(const html::TextRange& r) {
    r.Select();
    if (Win().SearchesTheBook()) BookView().ShowFound(r);
    Win().MoveAwayFromSelection();
}

FindSearchState& FindState() {
    static FindSearchState state;
    return state;
}
// Clears the shared state, even while a FindStateScope has another one active. The window pointer
// survives, but FindWindowOpen goes back to false.
void ResetFindState() {
    FindWindowState* w = FindState().Window;
    FindState() = FindSearchState{};
    FindState().Window = w;
}

FindHooks& FindHooksSlots() {
    static FindHooks hooks;
    return hooks;
}

namespace {
[[maybe_unused]] const bool FindHooksSlotsListed = core::ListSlotsAtStart(&FindHooksSlots);
}  // namespace

// With clearCounts the given text is ignored: the counts go to zero and the report is emptied.
void ShowFindReport(const std::string& text, bool clearCounts, bool refresh) {
    if (clearCounts) {
        St().FoundCount = St().ReplacedCount = 0;
        Win().ShowReport("", refresh);
        return;
    }
    Win().ShowReport(text, refresh);
}

// "Replace" goes off in both directions: a run leaves no found match behind, and the next
// successful find turns the button on again.
void SetReplaceAllIdle(bool idle) {
    Win().SetFindEnabled(idle);
    Win().SetReplaceEnabled(false);
    Win().SetUpdateEnabled(idle);
    Win().SetReplaceAllCaption(idle ? "replace all" : "stop");
}

void ResetSearchRange(bool keepScope) {
    if (!Ready()) return;
    if (Win().SearchesTheBook()) ResetRegExpSearch();
    St().MatchSelected = St().NewSearchFlag = false;
    ShowFindReport("", true, false);
    St().StopRequested = false;
    Win().SetFindEnabled(true);
    Win().SetReplaceEnabled(false);
    const FindOptions o = Win().Options();
    html::Document* doc = SearchedDoc();
    html::TextRange sel = BookSelection(doc);
    // A caret or a small selection within a kept scope moves only the starting point. Without this
    // exit the scope would shrink to that selection.
    if (keepScope && o.Selection && SelectionWidthForFind(sel) <= MaxPointSelectionWidth) {
        St().CurrentRange = CollapsedRange(sel, !o.Up);
        return;
    }
    // The selection becomes the scope. Without the Selection option it is stretched in the search
    // direction: with 100 to 120 selected in a book of 5000 characters, a search down covers 100
    // to 5000 and a search up 0 to 120.
    St().SearchRange = sel;
    if (!o.Selection) {
        html::TextRange whole = html::CreateTextRange(doc);
        St().SearchRange.SetEndPoint(o.Up ? "StartToStart" : "EndToEnd", whole);
    }
    St().CurrentRange = CollapsedRange(St().SearchRange, !o.Up);
}

void EnableFindButton() {
    // Cleared before the test, so the flag ends up set only while the window is open.
    St().NewSearchFlag = false;
    if (!St().FindWindowOpen || St().Window == nullptr) return;
    Win().SetFindEnabled(true);
    St().NewSearchFlag = true;
}

void PrepareNewSearch() {
    if (St().NewSearchFlag) {
        ResetRegExpSearch();
        const FindOptions o = Win().Options();
        html::Document* doc = SearchedDoc();
        html::TextRange sel = BookSelection(doc);
        // A point selection moves only the near edge of a chosen scope: with a scope of 100 to 900
        // and the caret at 300, a search down covers 300 to 900 and a search up 100 to 300.
        // Without the Selection option the scope is built anew, from the caret to the book's end
        // or start.
        if (SelectionWidthForFind(sel) < MaxPointSelectionWidth + 1) {
            if (o.Selection) {
                St().SearchRange.SetEndPoint(o.Up ? "EndToEnd" : "StartToStart", sel);
            } else {
                St().SearchRange = CollapsedRange(sel, !o.Up);
                St().SearchRange.SetEndPoint(o.Up ? "StartToStart" : "EndToEnd",
                                             html::CreateTextRange(doc));
            }
        } else {
            // A wide selection is taken as the scope itself. The option must be set first, because
            // ResetSearchRange reads the options again and would otherwise stretch the scope to
            // the book's edge.
            Win().SetSelectionOption(true);
            ResetSearchRange(false);
        }
        St().CurrentRange = CollapsedRange(St().SearchRange, !o.Up);
    }
    St().NewSearchFlag = false;
}

void FinishFailedFind() {
    Win().Beep();
    St().MatchSelected = false;
    Win().SetReplaceEnabled(false);
    // The totals are reported before they are cleared, so the user sees them and the next search
    // counts from zero.
    ShowFindReport(Msg(MsgId::SearchFinished, FindTotals()), false, true);
    St().FoundCount = St().ReplacedCount = 0;
}

namespace {

// Only the far edge is tested, as the search starts within the scope. With a scope of 100 to 900,
// a match at 895 to 903 is refused on the way down.
bool InsideScope(const FindOptions& o, const html::TextRange& cur) {
    const html::TextRange& scope = St().SearchRange;
    if (o.Up) return cur.CompareEndPoints("StartToStart", scope) >= 0;
    return cur.CompareEndPoints("EndToEnd", scope) <= 0;
}

}  // namespace

void FindTextPlain() {
    if (!Ready()) return;
    std::string text = Win().FindBoxText();
    if (text.empty()) return FinishFailedFind();
    // The history gets the text as typed, so this comes before the decoding.
    Win().AddToHistory(false, text);
    DecodeUniCodes(text);
    PrepareNewSearch();
    const FindOptions o = Win().Options();
    // Replace being enabled means that CurrentRange is still the last match. Collapsing it to the
    // side the search runs to keeps that match from being found again: after 40 to 45, a search
    // down goes on from 45 and a search up from 40.
    if (Win().ReplaceEnabled()) St().CurrentRange.Collapse(o.Up);
    // The search works on a copy, so a failure or a match outside the scope leaves CurrentRange in
    // place.
    html::TextRange probe = St().CurrentRange;
    if (!probe.FindTextUtf8(text, o.Up ? FindCountUp : FindCountDown, FindFlags(o)) ||
        !InsideScope(o, probe))
        return FinishFailedFind();
    St().CurrentRange = probe;
    ++St().FoundCount;
    ShowFindReport(FindTotals(), false, true);
    SelectFoundRange(St().CurrentRange);
    St().MatchSelected = true;
    Win().SetReplaceEnabled(true);
}

void ReplaceTextPlain() {
    if (!Ready()) return;
    html::Document* doc = SearchedDoc();
    html::TextRange sel = BookSelection(doc);
    // If the user has selected something else since the find, that selection is what gets
    // replaced.
    if (!sel.IsEqual(St().CurrentRange)) {
        St().CurrentRange = sel;
        sel.Select();
    }
    std::string repl = Win().ReplaceBoxText();
    Win().AddToHistory(true, repl);
    DecodeUniCodes(repl);
    const FindOptions o = Win().Options();
    // A replace may come before any search of this document. The scope is needed below, where
    // CurrentRange is stretched to its edge.
    if (St().SearchRange.Doc() != doc) St().SearchRange = html::CreateTextRange(doc);
    PutFoundText(St().CurrentRange, repl);
    if (!o.AutoFindNext) SelectFoundRange(St().CurrentRange);
    // The next find starts past the new text, so replacing "a" with "aa" does not find its own
    // result.
    St().CurrentRange.Collapse(o.Up);
    St().CurrentRange.SetEndPoint(o.Up ? "StartToStart" : "EndToEnd", St().SearchRange);
    // Must be off before the next find: FindTextPlain would take the stretched range for a match,
    // collapse it to the scope's far edge and skip the rest.
    Win().SetReplaceEnabled(false);
    ++St().ReplacedCount;
    ShowFindReport(FindTotals(), false, true);
    St().MatchSelected = false;
    MarkBookChanged(1);
}

namespace {

struct ReplaceAllRun {
    std::string Find, Replacement;
    FindOptions Options;
    int32_t Steps = 0;
    html::TextRange Last;
    bool Any = false;
};

// One match: found, inside the scope and not stopped.
bool NextMatch(ReplaceAllRun& run, html::TextRange& match) {
    // Replace all searches downwards, whatever the Up option says. The stop button is served
    // between finding and replacing, so a stop leaves the match just found untouched.
    match = St().CurrentRange;
    if (!match.FindTextUtf8(run.Find, FindCountDown, FindFlags(run.Options))) return false;
    Win().ServeStopAndPaint();
    if (St().StopRequested) return false;
    return !(run.Options.Selection && match.CompareEndPoints("EndToEnd", St().SearchRange) > 0);
}

void ReplaceOne(ReplaceAllRun& run, html::TextRange& match) {
    ++St().FoundCount;
    ++St().ReplacedCount;
    ++run.Steps;
    // The running count is painted at the run's next turn for the stop
    // button; a forced paint at every report cost more than the replacing.
    if (St().FoundCount % ReportEvery == 0) ShowFindReport(FindTotals(), false, false);
    PutFoundText(match, run.Replacement);
    run.Last = match;
    run.Any = true;
    if (run.Options.MarkReplaced) {
        ++run.Steps;
        // An empty replacement has nothing to colour, so the character before it is marked: a
        // match emptied at 50 marks 49 to 50, while new text at 50 to 54 is marked as it stands.
        // The outer max keeps the start from falling below 0.
        html::TextRange mark(match.Doc(),
                             std::max(0, match.End() - std::max(1, match.End() - match.Start())),
                             match.End());
        mark.ExecCommand("BackColor", false, MarkColour);
    }
    // The search goes on behind the new text; a replacement that contains the find text would
    // otherwise be matched without end.
    St().CurrentRange = CollapsedRange(match, false);
    St().CurrentRange.SetEndPoint("EndToEnd", St().SearchRange);
}

void FinishReplaceAll(ReplaceAllRun& run) {
    Win().Beep();
    if (run.Any) {
        // The replacements (and their marks) are one step of the book's undo.
        MarkBookChanged(1);
        SelectFoundRange(run.Last);
    }
    ShowFindReport(FindTotals(), false, true);
    St().FoundCount = St().ReplacedCount = 0;
}

}  // namespace

void ReplaceAllPlain() {
    if (!Ready()) return;
    ReplaceAllRun run;
    run.Find = Win().FindBoxText();
    if (!run.Find.empty()) {
        // A click in the book since the last search starts this one there:
        // replace all runs from the caret to the end of the scope.
        PrepareNewSearch();
        SetReplaceAllIdle(false);
        run.Replacement = Win().ReplaceBoxText();
        Win().AddToHistory(false, run.Find);
        Win().AddToHistory(true, run.Replacement);
        DecodeUniCodes(run.Find);
        DecodeUniCodes(run.Replacement);
        run.Options = Win().Options();
        // The find has already counted a match that is still selected; taking it off keeps the run
        // from counting it twice.
        if (St().MatchSelected) --St().FoundCount;
        ShowFindReport(Msg(MsgId::ReplacingWait), false, true);
        Win().SetWaitCursor(true);
        html::TextRange match;
        html::Document* doc = SearchedDoc();
        // The book's selection (a whole book, perhaps) is held by the scope
        // meanwhile: selected in the view, every block the run re-sends
        // would be re-selected there and reported back. A caret stands at
        // the run's start; the last replacement is selected at the end.
        const html::TextRange selectedBefore = BookSelection(doc);
        CollapsedRange(St().CurrentRange, true).Select();
        Win().ShowBookSelection();
        doc->BeginStep();
        while (NextMatch(run, match)) ReplaceOne(run, match);
        doc->EndStep();
        // Nothing was replaced, so the user's selection comes back in place of the caret set for
        // the run.
        if (!run.Any) {
            selectedBefore.Select();
            Win().ShowBookSelection();
        }
    }
    // Reached with an empty find box as well: the beep and the report come, but the book is not
    // marked as changed.
    FinishReplaceAll(run);
    // A further search (another replace all) covers the scope again from its start.
    St().CurrentRange = CollapsedRange(St().SearchRange, true);
    St().MatchSelected = false;
    // A stop left set would end the next run at its first match.
    St().StopRequested = false;
    SetReplaceAllIdle(true);
    Win().SetWaitCursor(false);
    // The book's undo takes the run back: its keys go to the book at once.
    if (run.Any) Win().GiveKeysToBook();
}

std::string RunFindCommand() {
    if (St().Window == nullptr) return "";
    Win().FocusFindBox();
    if (Win().Options().RegExp)
        FindTextRegExp();
    else
        FindTextPlain();
    Win().FocusFindBox();
    return "";
}

std::string RunReplaceCommand() {
    if (St().Window == nullptr) return "";
    Win().FocusFindBox();
    if (Win().Options().RegExp)
        ReplaceTextRegExp();
    else
        ReplaceTextPlain();
    // The options are read again here. The find goes on from where the replacement left
    // CurrentRange, or reports the end of the search.
    if (Win().Options().AutoFindNext) RunFindCommand();
    return "";
}

std::string RunReplaceAllCommand() {
    if (St().Window == nullptr) return "";
    Win().SetWaitCursor(true);
    Win().FocusFindBox();
    if (Win().Options().RegExp)
        ReplaceAllRegExp();
    else
        ReplaceAllPlain();
    // The engines return early when there is no document to work on, so the wait cursor set above
    // is taken back here.
    Win().SetWaitCursor(false);
    return "";
}

bool HandleFindReplaceKeys(uint16_t keyCode, bool flag1, bool flag2, bool flag3) {
    // With the window closed or a flag set, the key stays with the caller. Otherwise F3 and F4
    // return true even when nothing was found.
    if (!St().FindWindowOpen || St().Window == nullptr || flag1 || flag2 || flag3) return false;
    if (keyCode == KeyF3) {
        RunFindCommand();
        return true;
    }
    if (keyCode == KeyF4) {
        RunReplaceCommand();
        return true;
    }
    return false;
}

}  // namespace cleaner
