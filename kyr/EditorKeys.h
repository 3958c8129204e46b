#pragma once
// The source view's markup repainting and the editor's key table.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Dom.h"

namespace kyr {

// Paints the nodes under the selection again (returnOnly false), or paints
// the given unpainted view markup and hands it back (returnOnly true).
void RepaintSelectedNodes(html::Document& doc, bool returnOnly, std::string& html);
// The painting of unpainted view markup (escaped tags, no spans).
void PaintViewMarkup(std::string& m);
// The whole nodes under the selection (selected when they are several) and
// their markup; where a bare caret stood. False when no node lies there.
struct SelectedNodes {
    int32_t First = -1, Last = -1;
    bool BareCaret = false;
    int X = 0, Y = 0;
};
bool TakeSelectedNodes(html::Document& doc, SelectedNodes& place, std::string& m);
// The nodes first to last (selected when they are several) give way to the
// markup: two undo steps.
void ReplaceSelectedNodes(html::Document& doc, int32_t first, int32_t last, const std::string& m);
// Every painting span, FONT and B removed; DIVs stay.
void StripViewPainting(std::string& m);

// What a key does in the editor: the command it runs (empty when the key is
// left to the engine) with its argument, and whether the engine's own
// handling is cancelled.
struct EditorKeyBinding {
    std::string Command, Argument;
    bool Cancels = false;
};
EditorKeyBinding LookUpEditorKey(int keyCode, bool ctrl, bool alt, bool shift);

// The editor's commands by name (Kyr().Editor.Commands); a registered
// "RepaintSelectedNodes" stands in for the built-in one.
std::map<std::string, EditorCommand>& EditorCommands();
// Whether the key runs a command and cancels the engine's handling, told to
// the view before the key reaches the page.
bool EditorKeyCancels(int keyCode, bool ctrl, bool alt, bool shift);
// Runs the key's command; a key without a registered command is left to the
// engine. True when the event was cancelled.
bool HandleEditorShortcutKey(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift);

}  // namespace kyr
