#pragma once
// Sizes of windows laid out by sizers: the size a window is built with is a
// starting point that grows to what its controls need, within the screen.
#include <wx/toplevel.h>

namespace core {

// Grows the window to the best size of its controls (never below it, never
// beyond the screen's work area) and keeps it on the screen.
void FitWindowToControls(wxTopLevelWindow* window);

// Moves the window onto the screen's work area, shrinking it when it is larger.
void KeepOnScreen(wxTopLevelWindow* window);

}  // namespace core
