#pragma once
// The book view's pointer and key events: the handlers of the book
// document's mouse, selection, drag and key events, the state that ties one
// event to the next, the one-shot timers they arm (behind a clock, so that
// tests drive the time), the change filter of the keys and the keyboard
// shortcuts of the whole program. The view forwards its events to the
// model's document in order; what the handlers would cancel, the view cancels
// from the state that CancelState() gives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/ViewCancel.h"

namespace mainwin {

class BookWindowServices;

struct BookPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const BookPoint&) const = default;
};

struct BookEventState {
    // A double click less than 500 ms ago: the next left mouse-up is a triple click.
    bool TripleClickPending = false;
    // The selection as it stood when the double click came.
    std::optional<html::TextRange> DoubleClickRange;
    // Where the left button went down (also the Alt+click point) and came up,
    // where the right one went down, and where any button came up. The
    // event's x and y. The right button's release point is the menus'
    // (MainWin().MenuPointX and MenuPointY).
    BookPoint LeftDownPoint, LeftUpPoint, RightDownPoint, LastUpPoint;
    // Filled by the format commands before they arm the reselect timer.
    std::optional<html::TextRange> RangeToReselect;
    // A page key moved the view; the scroll bar's change handler clears it.
    bool KeyScrollPending = false;

    // The window's own: the left button is down in the book, the program's
    // drag selection runs from its anchor, whole elements are dragged with
    // the view's drag pointer (where it stands, view coordinates).
    bool LeftButtonDown = false, OwnSelectionActive = false;
    std::optional<html::TextRange> SelectionAnchor;
    bool ElementDragActive = false;
    BookPoint DragPointer;
};
BookEventState& BookEvents();
void ResetBookEvents();

// Either of the settings "keep original format" and "re-format completely"
// is on: the program's own element-aware editing replaces the engine's.
bool ElementAwareEditing();
// The book is read, not edited: no key, typing or drag of the user changes it.
bool InReaderMode();

// The one-shot timers of the handlers (each run disarms its own first).
enum class BookTimer { Sel, TripleClick, SelAfterFormat, ChangeScrollHeight };
inline constexpr int SelTimerMs = 100, TripleClickMs = 500, SelAfterFormatMs = 50,
                     ChangeScrollHeightMs = 200;

class BookClock {
  public:
    virtual ~BookClock() = default;
    virtual void Arm(BookTimer timer, int ms) = 0;
    virtual void Disarm(BookTimer timer) = 0;
};

// The book view's events end in the routines of the folders above the main
// window: four sinks, each implemented once and passed in at start-up (the
// wiring test checks them). A sink not passed in is served by its Unbound
// class: a person's action that reaches it leaves one error-log line (the
// "shown" questions answer false without one); a test derives its fake from
// that class and overrides what it watches.

// The editing operations the mouse and the keys end in, with the Book
// Cleaner's find window (the program's start-up wiring implements it).
class IBookEditing {
  public:
    virtual ~IBookEditing() = default;
    virtual bool EditInlinePictureOnDblClick(html::Document& doc, const std::string& nodeName,
                                             html::Element* element) = 0;
    virtual bool SelectTableElementOnDblClick(html::Document& doc, const std::string& nodeName,
                                              const std::string& selectionType) = 0;
    // Places the column-resize handle over a table border; true while over a table.
    virtual bool TrackTableUnderMouse(html::Document& doc, const std::string& nodeName, int32_t x,
                                      int32_t y) = 0;
    virtual void MoveDraggedElements(html::Document& doc, int32_t x, int32_t y) = 0;
    virtual void SendSelectionToFragmentEditor(html::Document& doc) = 0;
    // The click selection: the point of the last press, forgetting it (the
    // plain-click and made flags, with `range` its range too), and whether a
    // Shift click extends it.
    virtual void SetClickPoint(int32_t x, int32_t y) = 0;
    virtual void ForgetClickSelection(bool range) = 0;
    virtual bool ClickSelectionExtends() = 0;
    virtual void SelectElementAtClick(html::Document& doc, bool shift) = 0;
    virtual bool IsMousePointInTable(html::Document& doc, int32_t x, int32_t y) = 0;
    // The symbol panel: its kind of text, and the code of the character at the caret.
    virtual void SetSymbolPanelText(const std::string& text) = 0;
    virtual void ShowCharCodeAtCaret(html::Document& doc, const std::string& form, bool copy,
                                     bool panelOnly) = 0;
    // Book Cleaner: the find window's keys (true when taken) and its find button.
    virtual bool HandleFindReplaceKeys(int keyCode, bool shift, bool ctrl, bool alt) = 0;
    virtual void EnableFindButton() = 0;
};

// The book corrector's keys and double click, and whether its floating
// toolbar is loaded. Space, Enter, Tab and Shift+comma or period are the
// program's only while a corrector is passed in.
class IBookCorrector {
  public:
    virtual ~IBookCorrector() = default;
    virtual bool HandleEditorDoubleClick(const std::string& nodeName,
                                         const std::string& selectionType, bool ctrl) = 0;
    virtual bool CorrectorToolbarShown() = 0;
    virtual void InsertSpaceOnKey(bool ctrl) = 0;
    virtual bool HandleAngleBracketKey(int keyCode, bool ctrl, bool alt, bool shift) = 0;
    virtual void HandleEnterKey() = 0;
    virtual void InsertTabIndent() = 0;
    virtual void BreakElementBeforeAndAfter() = 0;
};

// The reading view's part (readview implements it).
class IBookReading {
  public:
    virtual ~IBookReading() = default;
    virtual void CloseNotePopup() = 0;
    virtual void ShowNotePopupOnHover(html::Document& doc, html::Element* at, int32_t x,
                                      int32_t y) = 0;
    virtual bool FollowClickedLink(html::Document& doc, int32_t x, int32_t y) = 0;
    // (Whether it runs is the context menus' AutoScrollRunning.)
    virtual void StartStopAutoScroll() = 0;
    // The page command of a page key (33, 34, 35, 36, 38, 40) in page-by-page reading.
    virtual void ScrollPageKey(int keyCode) = 0;
    virtual void ChangeScrollHeight() = 0;
};

// The windows the events show: the element properties window (it answers
// whether it is open) and the main window's context menus (the program's
// window start-up implements it).
class IBookWindows {
  public:
    virtual ~IBookWindows() = default;
    virtual bool ElementPropertiesShown() = 0;
    virtual void ShowPointInElementProperties(int32_t x, int32_t y) = 0;
    virtual void GetElementProperties(int32_t x, int32_t y, bool fromBook) = 0;
    virtual void ShowReaderContextMenu() = 0;
    virtual void ShowEditorContextMenu() = 0;
    virtual void ShowTableContextMenu() = 0;
};

class UnboundBookEditing : public IBookEditing {
  public:
    bool EditInlinePictureOnDblClick(html::Document&, const std::string&, html::Element*) override;
    bool SelectTableElementOnDblClick(html::Document&, const std::string&,
                                      const std::string&) override;
    bool TrackTableUnderMouse(html::Document&, const std::string&, int32_t, int32_t) override;
    void MoveDraggedElements(html::Document&, int32_t, int32_t) override;
    void SendSelectionToFragmentEditor(html::Document&) override;
    void SetClickPoint(int32_t, int32_t) override;
    void ForgetClickSelection(bool) override;
    bool ClickSelectionExtends() override;
    void SelectElementAtClick(html::Document&, bool) override;
    bool IsMousePointInTable(html::Document&, int32_t, int32_t) override;
    void SetSymbolPanelText(const std::string&) override;
    void ShowCharCodeAtCaret(html::Document&, const std::string&, bool, bool) override;
    bool HandleFindReplaceKeys(int, bool, bool, bool) override;
    void EnableFindButton() override;
};

class UnboundBookCorrector : public IBookCorrector {
  public:
    bool HandleEditorDoubleClick(const std::string&, const std::string&, bool) override;
    bool CorrectorToolbarShown() override { return false; }
    void InsertSpaceOnKey(bool) override;
    bool HandleAngleBracketKey(int, bool, bool, bool) override;
    void HandleEnterKey() override;
    void InsertTabIndent() override;
    void BreakElementBeforeAndAfter() override;
};

class UnboundBookReading : public IBookReading {
  public:
    void CloseNotePopup() override;
    void ShowNotePopupOnHover(html::Document&, html::Element*, int32_t, int32_t) override;
    bool FollowClickedLink(html::Document&, int32_t, int32_t) override;
    void StartStopAutoScroll() override;
    void ScrollPageKey(int) override;
    void ChangeScrollHeight() override;
};

class UnboundBookWindows : public IBookWindows {
  public:
    bool ElementPropertiesShown() override { return false; }
    void ShowPointInElementProperties(int32_t, int32_t) override;
    void GetElementProperties(int32_t, int32_t, bool) override;
    void ShowReaderContextMenu() override;
    void ShowEditorContextMenu() override;
    void ShowTableContextMenu() override;
};

// Passes a sink in (nullptr takes it out again); the Bound... functions give
// the one passed in, the others the one the handlers call.
void UseBookEditing(IBookEditing* sink);
void UseBookCorrector(IBookCorrector* sink);
void UseBookReading(IBookReading* sink);
void UseBookWindows(IBookWindows* sink);
IBookEditing* BoundBookEditing();
IBookCorrector* BoundBookCorrector();
IBookReading* BoundBookReading();
IBookWindows* BoundBookWindows();
IBookEditing& BookEditing();
IBookCorrector& BookCorrector();
IBookReading& BookReading();
IBookWindows& BookWindows();

// Runs a command of the command table by its name; a command that is not
// there yet leaves one error-log line.
bool RunEventCommand(const std::string& name, const std::vector<std::string>& args = {});

// The handlers of one book document at a time.
class BookEventHandlers {
  public:
    // window: what opens a teaching book in its other language (may be null).
    BookEventHandlers(BookClock& clock, BookWindowServices* window);
    ~BookEventHandlers();
    BookEventHandlers(const BookEventHandlers&) = delete;
    BookEventHandlers& operator=(const BookEventHandlers&) = delete;

    // Subscribes to the document's events (and leaves the one before, which
    // must still exist).
    void Attach(html::Document& doc);
    void Detach();
    html::Document* Doc() const { return doc_; }

    void OnMouseDown(html::Event& e);
    void OnMouseMove(html::Event& e);
    void OnMouseUp(html::Event& e);
    void OnSelectStart(html::Event& e);
    void OnDblClick(html::Event& e);
    void OnContextMenu(html::Event& e);
    void OnDragStart(html::Event& e);
    void OnKeyDown(html::Event& e);
    void OnTimer(BookTimer timer);
    // Arms a timer as its owner asks (the format commands' reselect).
    void Arm(BookTimer timer);

    // What the view cancels by itself in the current state.
    webview::ViewCancelState CancelState() const;

  private:
    void LeftMouseDown(html::Event& e);
    void LeftMouseUp(html::Event& e);
    bool TripleClickUp(html::Event& e);
    void ShowContextMenu();
    void ExtendOwnSelection(html::Event& e, const std::string& nodeName);
    void MoveDragPointer(const html::Event& e);
    void EndElementDrag(const html::Event& e);
    bool OverScrollBar(const html::Event& e) const;

    BookClock& clock_;
    BookWindowServices* window_;
    html::Document* doc_ = nullptr;
    std::vector<int> subscriptions_;
};

// The key-down handler's decision whether the program takes a key in the
// current state (the engine's default action is then cancelled).
struct KeyPress {
    int KeyCode = 0;
    bool Ctrl = false, Alt = false, Shift = false;
    std::string Key;  // the character the key gives, if any
};
bool ClaimsKey(const KeyPress& k);
// The key-down handler of the book document.
void HandleBookKeyDown(html::Document& doc, html::Event& e);
// Clears BookSaved for a key that changes the text.
void ChangeKeyFilter(int keyCode, bool ctrl, bool alt, bool shift);
// The keyboard shortcuts of the program: Escape, the function keys, the Ctrl
// and the Alt commands.
void DispatchShortcutKey(html::Document& doc, int keyCode, bool ctrl, bool alt);
// The shortcuts that change no book, which the reader keeps: the function
// keys (the windows, the companions, the scroll type) and Ctrl+D.
void DispatchReaderShortcutKey(int keyCode, bool ctrl);
// The program takes the key in the shortcut dispatcher.
bool ShortcutClaimsKey(const KeyPress& k);

// The hidden paste browser: it shows only its own empty page, and only
// while that page exists.
bool PastePageAccepts(const std::string& url);

}  // namespace mainwin
