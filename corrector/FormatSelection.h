#pragma once
// The "format as" command and the corrector's undo, which takes back every
// engine step of a multi-step command at once.
#include <cstddef>
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace corrector {

// An element type key ("title", "epigraph + txtaut" ...) and its flags.
struct FormatAsRequest {
    std::string ElementType;
    bool BreakBefore = false, BreakAfter = false, BreakAround = false, KeepStyles = false;
    // The last mouse-button release in the book view (client pixels): with
    // nothing selected, the element there is formatted.
    int ReleaseX = 0, ReleaseY = 0;
};

// True when the selection was formatted (the book changed).
bool FormatSelectionAs(html::Document& doc, const FormatAsRequest& request);

// "undo" undoes, any other text redoes, as many engine steps as the last
// counted command made; a beep when the engine has nothing to take back.
// True when something was undone or redone.
bool UndoRedo(html::Document& doc, const std::string& command);

// The engine's undo depth at which the last counted command ended; an edit
// made since (typing) is undone alone.
struct UndoMark {
    bool Set = false;
    size_t Depth = 0;
};
UndoMark& CountedUndoMark();

// Fills the book document's step-count slot with a writer of the count that
// also marks the depth.
void RegisterUndoCounting();

// Records the engine steps of a counted command on the document, so that one
// undo takes every one of them back.
void SetUndoStepCount(const html::Document& doc, int32_t count);

}  // namespace corrector
