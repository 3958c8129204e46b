// The keys on the book: the find window's keys, auto-scrolling, the
// program's own space and angle quotes, page-by-page reading, the reader's
// keys (none of which changes the book), the element-aware editing keys, the
// change filter and, last, the shortcuts.
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "mainwin/BookCommands.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"

namespace mainwin {
namespace {

enum Key : int {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeySpace = 32,
    KeyPageUp = 33,  // to KeyDown: the keys that move the caret
    KeyPageDown = 34,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46,
    KeyF3 = 114,
    KeyF4 = 115,
    KeyComma = 188,
    KeyPeriod = 190,
};

// The element-aware editing keys below the Delete, Enter and Tab rows: with
// Ctrl held (first), then with Shift and without Ctrl.
enum class EditingKey { None, CopyAsText, Undo, Redo, Cut, Copy, Paste };

EditingKey EditingKeyOf(const KeyPress& k) {
    if (k.Ctrl) {
        switch (k.KeyCode) {
            case 84:
                return EditingKey::CopyAsText;
            case 90:
                return EditingKey::Undo;
            case 89:
                return EditingKey::Redo;
            case 88:
                return EditingKey::Cut;
            case 67:
            case KeyInsert:
                return EditingKey::Copy;
            case 86:
                return EditingKey::Paste;
            default:
                break;
        }
    }
    if (k.Shift && !k.Ctrl) {
        if (k.KeyCode == KeyInsert) return EditingKey::Paste;
        if (k.KeyCode == KeyDelete) return EditingKey::Cut;
    }
    return EditingKey::None;
}

void RunEditingKeyCommand(EditingKey key) {
    using C = IBookEditCommands;
    switch (key) {
        case EditingKey::CopyAsText:
            return RunEditCommand("CopySelectionAsText", [](C& c) { c.CopySelectionAsText(); });
        case EditingKey::Undo:
            return RunEditCommand("UndoRedo", [](C& c) { c.UndoRedo("undo"); });
        case EditingKey::Redo:
            return RunEditCommand("UndoRedo", [](C& c) { c.UndoRedo("redo"); });
        case EditingKey::Cut:
            return RunEditCommand("CutCopySelection",
                                  [](C& c) { c.CutCopySelection(true, false); });
        case EditingKey::Copy:
            return RunEditCommand("CutCopySelection",
                                  [](C& c) { c.CutCopySelection(false, false); });
        case EditingKey::Paste:
            return RunEditCommand("PasteFromClipboard", [](C& c) { c.PasteFromClipboard(false); });
        case EditingKey::None:
            return;
    }
}

bool IsPageKey(int keyCode) {
    return keyCode == 33 || keyCode == 34 || keyCode == 35 || keyCode == 36 || keyCode == 38 ||
           keyCode == 40;
}

bool PageByPage() {
    return core::Settings().ScrollType == "BR";
}

bool IsAngleKey(const KeyPress& k) {
    return (k.KeyCode == KeyComma || k.KeyCode == KeyPeriod) && k.Shift && !k.Ctrl && !k.Alt;
}

// The US layout gives "<" for Shift+comma (and ">" for Shift+period).
bool UsLayout(const KeyPress& k) {
    return k.Key == "<" || k.Key == ">";
}

bool DeleteKey(const KeyPress& k) {
    return !k.Shift && !k.Ctrl && (k.KeyCode == KeyDelete || k.KeyCode == KeyBackspace);
}

bool ClaimsEditingKey(const KeyPress& k, bool& claims) {
    if (DeleteKey(k)) {
        claims = EditCommands().IsPassedIn();
    } else if (k.KeyCode == KeyEnter) {
        claims = BoundBookCorrector() != nullptr;
    } else if (k.KeyCode == KeyTab) {
        claims = BoundBookCorrector() != nullptr;
    } else if (const EditingKey e = EditingKeyOf(k); e != EditingKey::None) {
        // Undo and redo are cancelled whether or not the commands are there.
        claims = e == EditingKey::Undo || e == EditingKey::Redo || EditCommands().IsPassedIn();
    } else {
        return false;
    }
    return true;
}

// Steps 7 to 10 of the key-down handler; false when the key goes on to the
// filter and the shortcuts.
bool RunEditingKey(const KeyPress& k) {
    if (DeleteKey(k)) {
        const bool backward = k.KeyCode == KeyBackspace;
        RunEditCommand("DeleteSelectedContent", [backward](IBookEditCommands& c) {
            c.DeleteSelectedContent(true, backward);
        });
    } else if (k.KeyCode == KeyEnter) {
        BookCorrector().HandleEnterKey();
    } else if (k.KeyCode == KeyTab) {
        BookCorrector().InsertTabIndent();
    } else if (const EditingKey e = EditingKeyOf(k); e != EditingKey::None) {
        RunEditingKeyCommand(e);
    } else {
        return false;
    }
    return true;
}

KeyPress KeyOf(const html::Event& e) {
    return {e.KeyCode, e.CtrlKey, e.AltKey, e.ShiftKey, e.Key};
}

// Steps 2 to 6: the keys taken before the editing keys; true when taken.
bool RunReadingKey(const KeyPress& k) {
    if (BookEditing().HandleFindReplaceKeys(k.KeyCode, k.Shift, k.Ctrl, k.Alt)) return true;
    if (k.KeyCode == KeySpace) {
        // Space stops auto-scrolling and is not cancelled; else the reader turns
        // the page and the editor types it.
        if (ContextMenuHooks().AutoScrollRunning()) {
            BookReading().StartStopAutoScroll();
        } else if (InReaderMode()) {
            BookEvents().KeyScrollPending = true;
            BookReading().ScrollPageKey(KeyPageDown);
        } else {
            BookCorrector().InsertSpaceOnKey(k.Ctrl);
        }
        return true;
    }
    if (IsAngleKey(k) && UsLayout(k) && !InReaderMode() &&
        BookCorrector().HandleAngleBracketKey(k.KeyCode, k.Ctrl, k.Alt, k.Shift))
        return true;
    if (PageByPage() && IsPageKey(k.KeyCode)) {
        BookEvents().KeyScrollPending = true;
        BookReading().ScrollPageKey(k.KeyCode);
        return true;
    }
    return false;
}

// In reader mode no key changes the book: the reader copies (the copying
// keys of element-aware editing) and opens windows, and types nothing.
void RunReaderKey(const KeyPress& k) {
    const EditingKey e = EditingKeyOf(k);
    if (e == EditingKey::Copy || e == EditingKey::CopyAsText) {
        if (ElementAwareEditing()) RunEditingKeyCommand(e);
        return;
    }
    DispatchReaderShortcutKey(k.KeyCode, k.Ctrl);
}

}  // namespace

bool ClaimsKey(const KeyPress& k) {
    const int c = k.KeyCode;
    if ((c == KeyF3 || c == KeyF4) && !k.Ctrl && !k.Alt && !k.Shift &&
        bookdoc::LiveDocumentWindows()->FindWindowOpen())
        return true;
    if (c == KeySpace)
        return !ContextMenuHooks().AutoScrollRunning() &&
               (InReaderMode() || BoundBookCorrector() != nullptr);
    if (IsAngleKey(k) && UsLayout(k) && BoundBookCorrector() != nullptr) return true;
    if (PageByPage() && IsPageKey(c)) return true;
    bool claims = false;
    if (ElementAwareEditing() && ClaimsEditingKey(k, claims)) return claims;
    return ShortcutClaimsKey(k);
}

void HandleBookKeyDown(html::Document& doc, html::Event& e) {
    const KeyPress k = KeyOf(e);
    BookEvents().TripleClickPending = false;
    if (k.KeyCode >= KeyPageUp && k.KeyCode <= KeyDown) EndTypingRun();
    if (ClaimsKey(k)) e.ReturnValue = false;
    if (RunReadingKey(k)) return;
    if (InReaderMode()) return RunReaderKey(k);
    if (ElementAwareEditing() && RunEditingKey(k)) return;
    ChangeKeyFilter(k.KeyCode, k.Ctrl, k.Alt, k.Shift);
    DispatchShortcutKey(doc, k.KeyCode, k.Ctrl, k.Alt);
}

void ChangeKeyFilter(int keyCode, bool ctrl, bool alt, bool shift) {
    (void)alt;  // Alt alone counts as no modifier
    bool& saved = core::Session().BookSaved;
    if (!saved) return;
    bool counts = false;
    if (shift) {
        // Shift+Insert pastes.
        counts = keyCode == KeyInsert;
    } else if (ctrl) {
        counts = keyCode == 86;  // Ctrl+V
    } else {
        const int c = keyCode;
        // Modifiers, locks, Windows and application keys, Esc, the navigation
        // keys, Insert and the function keys change nothing.
        const bool still = (c >= 17 && c <= 20) || (c >= 91 && c <= 93) || c == 27 ||
                           (c >= 33 && c <= 40) || c == 144 || c == 145 || c == KeyInsert ||
                           (c >= 112 && c <= 123);
        counts = !still;
    }
    if (counts) saved = false;
}

webview::ViewCancelState BookEventHandlers::CancelState() const {
    const BookEventState& s = BookEvents();
    webview::ViewCancelState c;
    c.DragStart = ElementAwareEditing() && !InReaderMode();
    c.ReadOnly = InReaderMode();
    c.OwnSelectionMove = s.OwnSelectionActive && !core::Settings().MouseSelectionMode &&
                         !s.ElementDragActive && !BookWindows().ElementPropertiesShown();
    c.ShiftUp = BookEditing().ClickSelectionExtends();
    c.ElementDrag = s.ElementDragActive;
    for (int code = 1; code < 256; ++code)
        for (int mods = 0; mods < 8; ++mods) {
            const KeyPress k{code, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0, ""};
            if (ClaimsKey(k)) c.Keys.push_back({code, k.Ctrl, k.Alt, k.Shift, false});
        }
    if (BoundBookCorrector() != nullptr)
        for (int code : {KeyComma, KeyPeriod}) c.Keys.push_back({code, false, false, true, true});
    return c;
}

}  // namespace mainwin
