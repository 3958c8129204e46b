#pragma once
// Plain find, replace and replace all over the live book: the search state
// that the plain and the regular-expression searches share, and the commands
// of the find/replace window. The window's controls are reached through
// FindWindowState, which the window implements and tests fake.
#include <cstdint>
#include <string>
#include <utility>

#include "core/ServiceSlot.h"
#include "platform/html/LiveRange.h"
#include "platform/html/TextRange.h"

namespace cleaner {

// A copy of the range collapsed to its start (or end).
inline html::TextRange CollapsedRange(html::TextRange r, bool toStart) {
    r.Collapse(toStart);
    return r;
}

struct FindOptions {
    bool Up = false;
    bool Selection = false;
    bool WholeWord = false;
    bool MatchCase = false;
    bool RegExp = false;
    bool AutoFindNext = true;
    bool MarkReplaced = false;
    bool ReplaceAsHtml = false;
};

// What the engine reads and sets of the find/replace window.
class FindWindowState {
  public:
    virtual ~FindWindowState() = default;
    virtual std::string FindBoxText() = 0;  // UTF-8, raw as typed
    virtual std::string ReplaceBoxText() = 0;
    virtual FindOptions Options() = 0;
    virtual void SetSelectionOption(bool checked) = 0;
    virtual void SetFindEnabled(bool on) = 0;
    virtual void SetReplaceEnabled(bool on) = 0;
    virtual bool ReplaceEnabled() = 0;
    virtual void SetUpdateEnabled(bool on) = 0;
    virtual void SetReplaceAllCaption(const std::string& caption) = 0;
    virtual void ShowReport(const std::string& text, bool refresh) = 0;
    virtual void AddToHistory(bool replaceList, const std::string& rawText) = 0;
    virtual void FocusFindBox() = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual void Beep() = 0;
    // Serves only the stop button and repainting while replace all runs.
    virtual void ServeStopAndPaint() = 0;
    virtual void MoveAwayFromSelection() = 0;
    // Shows the book's selection, as the model holds it, in the book's view.
    virtual void ShowBookSelection() {}
    // The keyboard to the book's view (after a replace all, whose undo the
    // book's Ctrl+Z takes back).
    virtual void GiveKeysToBook() {}
    // The document searched: the book, unless the window searches a
    // document of its own.
    virtual html::Document* SearchedDocument();
    // A window on the book keeps the undo count and the changed mark, scrolls
    // found text into view and restarts the regular-expression search.
    virtual bool SearchesTheBook() const { return true; }
};

// The shared search state; one per program. The ranges move with the book's
// text, so a replacement shifts what lies after it.
struct FindSearchState {
    html::LiveRange CurrentRange;
    html::LiveRange SearchRange;
    int32_t FoundCount = 0;
    int32_t ReplacedCount = 0;
    bool FindWindowOpen = false;
    bool NewSearchFlag = false;
    bool MatchSelected = false;
    bool StopRequested = false;
    FindWindowState* Window = nullptr;
};

FindSearchState& FindState();
void ResetFindState();

// While it lives the engine runs on another search state: that of a window
// with a document of its own, which leaves the book's search as it was.
class FindStateScope {
  public:
    explicit FindStateScope(FindSearchState& state);
    ~FindStateScope();
    FindStateScope(const FindStateScope&) = delete;
    FindStateScope& operator=(const FindStateScope&) = delete;

  private:
    FindSearchState* previous_;
};

struct FindHooks {
    // The editing operations: scrolls a found range into the book view.
    core::ServiceSlot<void(const html::TextRange* range, html::Document* doc)>
        ScrollFoundRangeIntoView{"FindHooks.ScrollFoundRangeIntoView", "editops"};
};
FindHooks& FindHooksSlots();

// The book view the find/replace window works on. The main program's book is
// the default; a program with a book view of its own puts it in place while
// its view lives.
class FindBookView {
  public:
    virtual ~FindBookView() = default;
    virtual html::Document* Document();
    // An edit of that many undo steps: the undo count and the changed mark.
    virtual void MarkChanged(int32_t undoSteps);
    // A found range just selected goes into the view.
    virtual void ShowFound(const html::TextRange& found);
    // The history files (find, replace) of the plain or regular-expression
    // mode, and the folder the history dialogs open in.
    virtual std::pair<std::string, std::string> HistoryFiles(bool regExp);
    virtual std::string HistoryFolder();
};
FindBookView& BookView();
// nullptr puts the main program's book back.
void SetBookView(FindBookView* view);

// Widest selection (pixels) that still counts as a caret or a match.
inline constexpr int MaxPointSelectionWidth = 500;
// The width by which a book selection counts as a point or as a search
// scope: its bounding width. A selection of more characters than a few lines
// hold is wider than a point in any view: its rectangles (the view measures
// every line of them, seconds for a whole book) are not asked for.
inline constexpr int WideSelectionCharacters = 1000;
int SelectionWidthForFind(const html::TextRange& selection);
inline constexpr int ReportEvery = 100;
inline constexpr const char* MarkColour = "#ffb848";

void ResetSearchRange(bool keepScope);
void EnableFindButton();
void PrepareNewSearch();
void ShowFindReport(const std::string& text, bool clearCounts, bool refresh);
void SetReplaceAllIdle(bool idle);

void FindTextPlain();
void ReplaceTextPlain();
void ReplaceAllPlain();

// Steps the plain and the regular-expression engines share.
html::Document* FindBook();
std::string FindTotals();  // "Found: n Replaced: m"
void MarkBookChanged(int32_t undoSteps);
void SelectFoundRange(const html::TextRange& range);
// Puts the UTF-8 text in place of the range; the range is left at the new text.
void PutFoundText(html::TextRange& range, const std::string& text);
void FinishFailedFind();

std::string RunFindCommand();
std::string RunReplaceCommand();
std::string RunReplaceAllCommand();
bool HandleFindReplaceKeys(uint16_t keyCode, bool flag1, bool flag2, bool flag3);

}  // namespace cleaner
