#pragma once
// The editing state of the source view that the editing routines share (the
// main window keeps it up to date after clicks), and the window the routines
// report through.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/html/Browser.h"
#include "platform/html/TextRange.h"

namespace kyr {

class EditorWindow;

// An editor command that a key runs, with the key's argument.
using EditorCommand = std::function<void(html::Document& doc, const std::string& argument)>;

// Where reading came to rest in the view: its scroll positions in pixels
// (asking the view for the whole book's height at every rest would have it
// lay out a long book while the rest of it still comes in), the current one
// at Index (from 1; 0 before the first).
struct ReadingPositionHistory {
    std::vector<int> Entries;
    int Index = 0;
    // A move through the history is scrolling the view: it records nothing.
    bool MovePending = false;
};

struct EditorState {
    // The editor's commands by name; the window and the editing commands
    // register theirs at start.
    std::map<std::string, EditorCommand> Commands;
    // The editor's browser and its window, registered by the main window; the
    // loader's and the pages' hooks work on them.
    html::Browser* View = nullptr;
    EditorWindow* Window = nullptr;
    // Browser undo steps that one undo of the last command takes back.
    int16_t UndoCount = 0;
    // The run of typing under way: the undo depth before its first step and
    // after its last; open while no click, caret key or command came after it.
    size_t TypingFrom = 0, TypingTo = 0;
    bool TypingOpen = false;
    // The selection taken shortly after a mouse-down in the view.
    html::TextRange MouseDownRange;
    // The anchor of a following shift+click; none when not remembered.
    std::optional<html::TextRange> ShiftClickAnchor;
    bool WholeNodesSelected = false;
    // Scroll position and caret offsets recorded after the last click.
    int ClickScrollLeft = 0, ClickScrollTop = 0;
    int CaretOffsetLeft = 0, CaretOffsetTop = 0;
    // The painted tag around the caret and what it says.
    std::string CaretTagText, CaretLinkTarget, CaretTagId, CaretTagName;
    ReadingPositionHistory Positions;
};

// The five context items of the editor's pop-up menu.
struct PopupItems {
    bool GoToLink = false, CheckId = false, ShowImage = false, RemoveImageResource = false,
         AddImageResource = false;
    bool operator==(const PopupItems&) const = default;
};

// What the editing routines need of the main window: its two status bars and
// the pop-up menu.
class EditorWindow {
  public:
    virtual ~EditorWindow() = default;
    // Panel 1, 2 or 3 of the status bar `Status`.
    virtual void SetStatusPanel(int panel, const std::string& text) = 0;
    // The first panel of the message bar `StatusMsg`.
    virtual void SetMessage(const std::string& text) = 0;
    // The main window's caption.
    virtual void SetCaption(const std::string& text) = 0;
    // Shows `MnRightClick` at the mouse with the context items enabled as given.
    virtual void PopUpEditorMenu(const PopupItems& items) = 0;
};

}  // namespace kyr
