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

#include "core/ServiceSlot.h"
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

// Routines of the subsystems above and beside the main window that the
// handlers call. Each folder binds its own at start-up; the flags have
// stand-ins for a program without the window that owns them.
struct BookEventServices {
    // Editing operations.
    core::ServiceSlot<bool(html::Document&, const std::string& nodeName, html::Element*)>
        EditInlinePictureOnDblClick{"BookEventServices.EditInlinePictureOnDblClick", "editops"};
    core::ServiceSlot<bool(html::Document&, const std::string& nodeName,
                           const std::string& selectionType)>
        SelectTableElementOnDblClick{"BookEventServices.SelectTableElementOnDblClick", "editops"};
    // Places the column-resize handle over a table border; true while over a table.
    core::ServiceSlot<bool(html::Document&, const std::string& nodeName, int32_t x, int32_t y)>
        TrackTableUnderMouse{"BookEventServices.TrackTableUnderMouse", "editops"};
    core::ServiceSlot<void(html::Document&, int32_t x, int32_t y)> MoveDraggedElements{
        "BookEventServices.MoveDraggedElements", "editops"};
    core::ServiceSlot<void(html::Document&)> SendSelectionToFragmentEditor{
        "BookEventServices.SendSelectionToFragmentEditor", "editops"};
    // The click selection: the point of the last press, forgetting it (the
    // plain-click and made flags, with `range` its range too), and whether a
    // Shift click extends it.
    core::ServiceSlot<void(int32_t x, int32_t y)> SetClickPoint{"BookEventServices.SetClickPoint",
                                                                "editops"};
    core::ServiceSlot<void(bool range)> ForgetClickSelection{
        "BookEventServices.ForgetClickSelection", "editops"};
    core::ServiceSlot<bool()> ClickSelectionExtends{"BookEventServices.ClickSelectionExtends",
                                                    "editops"};
    core::ServiceSlot<void(html::Document&, bool shift)> SelectElementAtClick{
        "BookEventServices.SelectElementAtClick", "editops"};
    core::ServiceSlot<bool(html::Document&, int32_t x, int32_t y)> IsMousePointInTable{
        "BookEventServices.IsMousePointInTable", "editops"};
    // The symbol panel: its kind of text, and the code of the character at the caret.
    core::ServiceSlot<void(const std::string& text)> SetSymbolPanelText{
        "BookEventServices.SetSymbolPanelText", "editops"};
    core::ServiceSlot<void(html::Document&, const std::string& form, bool copy, bool panelOnly)>
        ShowCharCodeAtCaret{"BookEventServices.ShowCharCodeAtCaret", "editops"};
    // Book Cleaner: the find window's keys (true when taken) and its find button.
    core::ServiceSlot<bool(int keyCode, bool shift, bool ctrl, bool alt)> HandleFindReplaceKeys{
        "BookEventServices.HandleFindReplaceKeys", "cleaner"};
    core::ServiceSlot<void()> EnableFindButton{"BookEventServices.EnableFindButton", "cleaner"};
    // Book corrector.
    core::ServiceSlot<bool(const std::string& nodeName, const std::string& selectionType,
                           bool ctrl)>
        HandleEditorDoubleClick{"BookEventServices.HandleEditorDoubleClick", "corrector"};
    core::ServiceSlot<bool()> CorrectorToolbarShown{"BookEventServices.CorrectorToolbarShown",
                                                    "corrector", core::NothingToDo};
    core::ServiceSlot<void(bool ctrl)> InsertSpaceOnKey{"BookEventServices.InsertSpaceOnKey",
                                                        "corrector"};
    core::ServiceSlot<bool(int keyCode, bool ctrl, bool alt, bool shift)> HandleAngleBracketKey{
        "BookEventServices.HandleAngleBracketKey", "corrector"};
    core::ServiceSlot<void()> HandleEnterKey{"BookEventServices.HandleEnterKey", "corrector"};
    core::ServiceSlot<void()> InsertTabIndent{"BookEventServices.InsertTabIndent", "corrector"};
    core::ServiceSlot<void()> BreakElementBeforeAndAfter{
        "BookEventServices.BreakElementBeforeAndAfter", "corrector"};
    // Reading view.
    core::ServiceSlot<void()> CloseNotePopup{"BookEventServices.CloseNotePopup", "readview"};
    core::ServiceSlot<void(html::Document&, html::Element*, int32_t x, int32_t y)>
        ShowNotePopupOnHover{"BookEventServices.ShowNotePopupOnHover", "readview"};
    core::ServiceSlot<bool(html::Document&, int32_t x, int32_t y)> FollowClickedLink{
        "BookEventServices.FollowClickedLink", "readview"};
    // (Whether it runs is the context menus' AutoScrollRunning.)
    core::ServiceSlot<void()> StartStopAutoScroll{"BookEventServices.StartStopAutoScroll",
                                                  "readview"};
    // The page command of a page key (33, 34, 35, 36, 38, 40) in page-by-page reading.
    core::ServiceSlot<void(int keyCode)> ScrollPageKey{"BookEventServices.ScrollPageKey",
                                                       "readview"};
    core::ServiceSlot<void()> ChangeScrollHeight{"BookEventServices.ChangeScrollHeight",
                                                 "readview"};
    // Element properties window.
    core::ServiceSlot<bool()> ElementPropertiesShown{"BookEventServices.ElementPropertiesShown",
                                                     "navhelp", core::NothingToDo};
    core::ServiceSlot<void(int32_t x, int32_t y)> ShowPointInElementProperties{
        "BookEventServices.ShowPointInElementProperties", "navhelp"};
    core::ServiceSlot<void(int32_t x, int32_t y, bool fromBook)> GetElementProperties{
        "BookEventServices.GetElementProperties", "navhelp"};
    // The context menus of the main window (a test may watch them here).
    core::ServiceSlot<void()> ShowReaderContextMenu{"BookEventServices.ShowReaderContextMenu",
                                                    "mainwin"};
    core::ServiceSlot<void()> ShowEditorContextMenu{"BookEventServices.ShowEditorContextMenu",
                                                    "mainwin"};
    core::ServiceSlot<void()> ShowTableContextMenu{"BookEventServices.ShowTableContextMenu",
                                                   "mainwin"};
};
BookEventServices& BookEventHooks();

// Runs a command of the command table for a key or a pointer event; a
// command that is not there yet leaves one error-log line.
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
// The program takes the key in the shortcut dispatcher.
bool ShortcutClaimsKey(const KeyPress& k);

// The hidden paste browser: it shows only its own empty page, and only
// while that page exists.
bool PastePageAccepts(const std::string& url);

}  // namespace mainwin
