#pragma once
// The editor and the reader mode: the switch, the book screen of each, and
// the reader's decorations hidden while a window stands over the book.
#include <string>

#include "core/BookOpening.h"

namespace readview {

struct ReaderModeState {
    // The editor's scroll type, kept while the reader runs on its own scroll.
    std::string SavedEditorScrollType;
};
ReaderModeState& ReaderModeValues();

// "FcReader" switches to the reader, any other text to the editor.
void SwitchReaderMode(const std::string& mode);
void ArrangeBookScreen(bool keepPosition, bool unused, bool skipStyle);
// "show": a window is about to stand over the book, the reader's decorations
// go; any other text brings them back. Nothing in the editor.
void ShowHideReaderOverlays(const std::string& mode);
// The same for a step of the opening: nothing while the last book reopens.
void ShowHideReaderOverlays(const std::string& mode, const core::BookOpening& opening);

}  // namespace readview
