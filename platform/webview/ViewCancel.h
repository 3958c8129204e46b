#pragma once
// What the book view cancels by itself. The page cannot wait for the
// program's answer to an event, so the program tells it beforehand which
// events its handlers would cancel in the current state, and tells it again
// when that changes. Plain data: the handlers that compute it need no view.
#include <vector>

namespace webview {

// A key with its modifiers that the program handles itself.
struct KeyClaim {
    int KeyCode = 0;
    bool Ctrl = false, Alt = false, Shift = false;
    // Only when the key gives "<" or ">" (the US keyboard layout).
    bool UsLayoutOnly = false;
    bool operator==(const KeyClaim&) const = default;
};

struct ViewCancelState {
    // The engine's drag of a selection: the program drags whole elements.
    bool DragStart = false;
    // Moves with the left button down: the program's own drag selection
    // (not over pictures, rules, line breaks and table parts).
    bool OwnSelectionMove = false;
    // Shift+left mouse-up: it extends the selection of whole elements.
    bool ShiftUp = false;
    // A drag of whole elements is under way: the pointer shows it.
    bool ElementDrag = false;
    // The page is no editor (the reader's): nothing the user types, pastes,
    // drops or takes back changes it, and its links and form fields do
    // nothing by themselves.
    bool ReadOnly = false;
    std::vector<KeyClaim> Keys;
    bool operator==(const ViewCancelState&) const = default;
};

}  // namespace webview
