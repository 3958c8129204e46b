// The pointer on the book: mouse down, move and up, selection start, double
// and triple click, the context menu, the drag of whole elements and the
// one-shot timers that tie them together.
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "mainwin/BookCommands.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuFunctions.h"

namespace mainwin {
namespace {

constexpr int LeftButton = 1, RightButton = 2;
// The drag pointer this near an edge of the view scrolls the book this far.
constexpr int DragScrollEdge = 10, DragScrollStep = 10;

const char* const EventTypes[] = {"mousedown", "mousemove",   "mouseup",   "selectstart",
                                  "dblclick",  "contextmenu", "dragstart", "keydown"};

BookPoint PointOf(const html::Event& e) {
    return {e.X, e.Y};
}

std::string NodeNameOf(const html::Element* e) {
    return e ? e->NodeName() : "";
}

// The own drag selection leaves the selection alone over pictures, rules,
// line breaks and table parts.
bool KeepsSelection(const std::string& nodeName) {
    return nodeName == "IMG" || nodeName == "HR" || nodeName == "BR" ||
           (!nodeName.empty() && nodeName[0] == 'T');
}

html::TextRange SelectionRange(html::Document& doc) {
    return html::GetSelection(&doc).CreateRange();
}

// The word at a point of the page, without the blank after it, selected.
void SelectWordAt(html::Document& doc, int x, int y) {
    html::TextRange r = SelectionRange(doc);
    if (!r.MoveToPoint(x, y)) return;
    r.Expand("word");
    while (!r.IsCollapsed() && r.Text().back() == ' ') r.MoveEnd("character", -1);
    r.Select();
}

// A release or a double click ends the press, and the own selection with
// it. The selection timer that a selection start of this press armed goes
// too: the view's events can come in a burst, so that the next press is down
// before that timer runs, and it would take that press (one on the selection,
// to drag it, starts no selection) for a drag selection from its anchor.
void EndLeftPress(BookEventState& s, BookClock& clock) {
    s.OwnSelectionActive = s.LeftButtonDown = false;
    clock.Disarm(BookTimer::Sel);
}

}  // namespace

BookEventState& BookEvents() {
    static BookEventState state;
    return state;
}

void ResetBookEvents() {
    BookEvents() = {};
}

bool ElementAwareEditing() {
    const core::SettingsState& s = core::Settings();
    return s.KeepBookFormat || s.ReformatHTML;
}

bool InReaderMode() {
    return !core::Settings().EditorModeFlag;
}

bool RunEventCommand(const std::string& name, const std::vector<std::string>& args) {
    if (RunCommand({name, args})) return true;
    core::WriteErrorLog("command not available: " + name);
    return false;
}

bool PastePageAccepts(const std::string& url) {
    const std::string page = PastePagePath();
    if (!core::FileExists(page)) return false;
    return url.find(core::FileOperation(core::FaFileName, page)) != std::string::npos;
}

BookEventHandlers::BookEventHandlers(BookClock& clock, BookWindowServices* window)
    : clock_(clock), window_(window) {}

BookEventHandlers::~BookEventHandlers() {
    Detach();
}

void BookEventHandlers::Attach(html::Document& doc) {
    // What the clicks on another document left (a pending triple click and
    // its range) refers to that document.
    if (doc_ != &doc) ResetBookEvents();
    Detach();
    doc_ = &doc;
    // Ranges and a pending triple click of the book before belong to it: a
    // click on this book would select through a document that is gone.
    BookEventState& s = BookEvents();
    clock_.Disarm(BookTimer::TripleClick);
    s.TripleClickPending = false;
    s.DoubleClickRange.reset();
    s.RangeToReselect.reset();
    s.SelectionAnchor.reset();
    s.OwnSelectionActive = false;
    using Handler = void (BookEventHandlers::*)(html::Event&);
    static const Handler Handlers[] = {
        &BookEventHandlers::OnMouseDown, &BookEventHandlers::OnMouseMove,
        &BookEventHandlers::OnMouseUp,   &BookEventHandlers::OnSelectStart,
        &BookEventHandlers::OnDblClick,  &BookEventHandlers::OnContextMenu,
        &BookEventHandlers::OnDragStart, &BookEventHandlers::OnKeyDown};
    for (size_t i = 0; i < std::size(EventTypes); ++i)
        subscriptions_.push_back(doc.On(EventTypes[i], [this, h = Handlers[i]](html::Event& e) {
            const core::PersonAction action;
            (this->*h)(e);
        }));
}

void BookEventHandlers::Detach() {
    if (doc_)
        for (int id : subscriptions_) doc_->Off(id);
    subscriptions_.clear();
    doc_ = nullptr;
}

bool BookEventHandlers::OverScrollBar(const html::Event& e) const {
    const html::Element* body = doc_ ? doc_->Body() : nullptr;
    return !body || e.ClientX > body->ClientWidth() || e.ClientY > body->ClientHeight();
}

// ---- mouse down, move and up

void BookEventHandlers::OnMouseDown(html::Event& e) {
    if (OverScrollBar(e)) return;
    BookEventState& s = BookEvents();
    // The click selection starts from the point of every press.
    BookEditing().SetClickPoint(e.ClientX, e.ClientY);
    BookReading().CloseNotePopup();
    if (ContextMenuHooks().AutoScrollRunning()) BookReading().StartStopAutoScroll();
    if (e.Button == LeftButton) return LeftMouseDown(e);
    if (e.Button == RightButton) s.RightDownPoint = PointOf(e);
    // The document may have changed its height.
    clock_.Arm(BookTimer::ChangeScrollHeight, ChangeScrollHeightMs);
}

void BookEventHandlers::LeftMouseDown(html::Event& e) {
    BookEventState& s = BookEvents();
    s.LeftButtonDown = true;
    EndTypingRun();
    if (e.AltKey) {
        // The caret stays: the point is the element properties' one.
        s.LeftDownPoint = PointOf(e);
        e.ReturnValue = false;
        return;
    }
    if (!e.ShiftKey) BookEditing().ForgetClickSelection(true);
    if (BookCorrector().CorrectorToolbarShown())
        core::FloatingCorrectorToolbar()->ClearToolFloatElementName();
    if (window_ && SwitchTeachingBookLanguage(e, *window_)) return;
    s.LeftDownPoint = PointOf(e);
}

void BookEventHandlers::OnMouseMove(html::Event& e) {
    if (OverScrollBar(e)) return;
    const BookEventState& s = BookEvents();
    if (BookWindows().ElementPropertiesShown())
        return BookWindows().ShowPointInElementProperties(e.X, e.Y);
    if (s.ElementDragActive) return MoveDragPointer(e);
    const std::string nodeName = NodeNameOf(e.SrcElement);
    if (!core::Settings().MouseSelectionMode && e.Button == LeftButton && s.OwnSelectionActive)
        return ExtendOwnSelection(e, nodeName);
    if (!BookEditing().TrackTableUnderMouse(*doc_, nodeName, e.X, e.Y))
        BookReading().ShowNotePopupOnHover(*doc_, e.SrcElement, e.X, e.Y);
}

void BookEventHandlers::OnMouseUp(html::Event& e) {
    BookEventState& s = BookEvents();
    EndLeftPress(s, clock_);
    // The view's own mouse-up ends a drag of whole elements.
    if (s.ElementDragActive) return EndElementDrag(e);
    if (OverScrollBar(e)) return;
    s.LastUpPoint = PointOf(e);
    if (e.Button == RightButton) {
        MainWin().MenuPointX = e.X;
        MainWin().MenuPointY = e.Y;
        s.TripleClickPending = false;
        return ShowContextMenu();
    }
    if (e.Button != LeftButton) return;
    if (e.AltKey) {
        e.ReturnValue = false;
        BookWindows().GetElementProperties(s.LeftDownPoint.X, s.LeftDownPoint.Y, true);
        return;
    }
    LeftMouseUp(e);
}

void BookEventHandlers::LeftMouseUp(html::Event& e) {
    BookEventState& s = BookEvents();
    BookEditing().SendSelectionToFragmentEditor(*doc_);
    BookEditing().EnableFindButton();
    s.LeftUpPoint = PointOf(e);
    const bool singleClickLinks = core::Settings().LinkGo == "single click";
    if (singleClickLinks && !core::Settings().EditorModeFlag &&
        BookReading().FollowClickedLink(*doc_, e.X, e.Y))
        return BookEditing().SendSelectionToFragmentEditor(*doc_);
    if (s.TripleClickPending && !e.ShiftKey && TripleClickUp(e)) return;
    if (e.ShiftKey && BookEditing().ClickSelectionExtends()) {
        // A Shift click extends the selection of whole elements to a run.
        e.ReturnValue = false;
        BookEditing().SelectElementAtClick(*doc_, true);
        return BookEditing().SendSelectionToFragmentEditor(*doc_);
    }
    BookEditing().ShowCharCodeAtCaret(*doc_, "utf-16", false, true);
}

// A click within the triple-click window: a link is followed, else the
// word of the double click comes back.
bool BookEventHandlers::TripleClickUp(html::Event& e) {
    BookEventState& s = BookEvents();
    const bool singleClickLinks = core::Settings().LinkGo == "single click";
    if ((!singleClickLinks || core::Settings().EditorModeFlag) &&
        BookReading().FollowClickedLink(*doc_, e.X, e.Y)) {
        BookEditing().SendSelectionToFragmentEditor(*doc_);
        return true;
    }
    clock_.Disarm(BookTimer::TripleClick);
    if (s.DoubleClickRange) s.DoubleClickRange->Select();
    s.DoubleClickRange.reset();
    s.TripleClickPending = false;
    BookEditing().ForgetClickSelection(false);
    BookEditing().SetSymbolPanelText("word");
    BookEditing().SendSelectionToFragmentEditor(*doc_);
    return true;
}

void BookEventHandlers::ShowContextMenu() {
    const MainWinState& m = MainWin();
    if (!core::Settings().EditorModeFlag)
        BookWindows().ShowReaderContextMenu();
    else if (BookEditing().IsMousePointInTable(*doc_, m.MenuPointX, m.MenuPointY))
        BookWindows().ShowTableContextMenu();
    else
        BookWindows().ShowEditorContextMenu();
}

void BookEventHandlers::OnContextMenu(html::Event& e) {
    // The engine's own menu is never shown.
    e.ReturnValue = false;
}

// ---- the program's own drag selection

void BookEventHandlers::OnSelectStart(html::Event& e) {
    e.ReturnValue = true;
    BookEventState& s = BookEvents();
    if (!core::Settings().MouseSelectionMode && s.LeftButtonDown) {
        if (!s.OwnSelectionActive) clock_.Arm(BookTimer::Sel, SelTimerMs);
    } else {
        s.OwnSelectionActive = false;
    }
}

void BookEventHandlers::ExtendOwnSelection(html::Event& e, const std::string& nodeName) {
    BookEventState& s = BookEvents();
    if (KeepsSelection(nodeName) || !s.SelectionAnchor) return;
    e.ReturnValue = false;
    // From the anchor exactly to the pointer, on whichever side it lies.
    html::TextRange r = SelectionRange(*doc_);
    r.MoveToPoint(e.X, e.Y);
    if (r.CompareEndPoints("StartToStart", *s.SelectionAnchor) == 1)
        r.SetEndPoint("StartToStart", *s.SelectionAnchor);
    else
        r.SetEndPoint("EndToEnd", *s.SelectionAnchor);
    r.Select();
}

// ---- double and triple click

void BookEventHandlers::OnDblClick(html::Event& e) {
    BookEventState& s = BookEvents();
    EndLeftPress(s, clock_);
    e.ReturnValue = false;
    if (OverScrollBar(e)) return;
    // The reader selects the word it points at, as a reader's bookmark takes it.
    if (!core::Settings().EditorModeFlag) return SelectWordAt(*doc_, e.X, e.Y);
    s.DoubleClickRange = SelectionRange(*doc_);
    const std::string type = html::GetSelection(doc_).Type();
    const std::string nodeName = NodeNameOf(e.SrcElement);
    if (BookEditing().EditInlinePictureOnDblClick(*doc_, nodeName, e.SrcElement) ||
        BookEditing().SelectTableElementOnDblClick(*doc_, nodeName, type) ||
        BookCorrector().HandleEditorDoubleClick(nodeName, type, e.CtrlKey))
        return;
    BookEditing().SelectElementAtClick(*doc_, false);
    // The release before this event handed the word or the caret over; the
    // selected element is what the fragment editor follows.
    BookEditing().SendSelectionToFragmentEditor(*doc_);
    s.TripleClickPending = true;
    clock_.Arm(BookTimer::TripleClick, TripleClickMs);
}

// ---- drag of whole elements

void BookEventHandlers::OnDragStart(html::Event& e) {
    // The reader's page takes no drop: a drag there carries a copy away.
    if (!ElementAwareEditing() || InReaderMode()) {
        e.ReturnValue = true;
        return;
    }
    e.ReturnValue = false;
    RunEditCommand("CutCopySelection",
                   [](IBookEditCommands& c) { c.CutCopySelection(false, true); });
    BookEventState& s = BookEvents();
    s.DragPointer = PointOf(e);
    s.ElementDragActive = true;
}

void BookEventHandlers::MoveDragPointer(const html::Event& e) {
    BookEventState& s = BookEvents();
    s.DragPointer = PointOf(e);
    html::Element* body = doc_->Body();
    if (!body) return;
    // Near the top or the bottom of the view the book scrolls, once per move.
    if (s.DragPointer.Y < DragScrollEdge) body->SetScrollTop(body->ScrollTop() - DragScrollStep);
    if (body->ClientHeight() - s.DragPointer.Y < DragScrollEdge)
        body->SetScrollTop(body->ScrollTop() + DragScrollStep);
}

void BookEventHandlers::EndElementDrag(const html::Event& e) {
    BookEventState& s = BookEvents();
    s.ElementDragActive = false;
    s.DragPointer = PointOf(e);
    BookEditing().MoveDraggedElements(*doc_, s.DragPointer.X, s.DragPointer.Y);
}

// ---- keys and timers

void BookEventHandlers::OnKeyDown(html::Event& e) {
    HandleBookKeyDown(*doc_, e);
}

void BookEventHandlers::Arm(BookTimer timer) {
    static const int Ms[] = {SelTimerMs, TripleClickMs, SelAfterFormatMs, ChangeScrollHeightMs};
    clock_.Arm(timer, Ms[static_cast<int>(timer)]);
}

void BookEventHandlers::OnTimer(BookTimer timer) {
    clock_.Disarm(timer);
    BookEventState& s = BookEvents();
    switch (timer) {
        case BookTimer::Sel:
            s.OwnSelectionActive = s.LeftButtonDown && doc_;
            if (s.OwnSelectionActive)
                s.SelectionAnchor = SelectionRange(*doc_);
            else
                s.SelectionAnchor.reset();
            break;
        case BookTimer::TripleClick:
            s.TripleClickPending = false;
            s.DoubleClickRange.reset();
            break;
        case BookTimer::SelAfterFormat:
            if (s.RangeToReselect && doc_ && html::GetSelection(doc_).Type() == "None")
                s.RangeToReselect->Select();
            s.RangeToReselect.reset();
            break;
        case BookTimer::ChangeScrollHeight:
            BookReading().ChangeScrollHeight();
            break;
    }
}

}  // namespace mainwin
