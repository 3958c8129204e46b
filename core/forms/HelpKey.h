#pragma once
// F1 in a window that has a help page opens that page, as the window's help
// button does, wherever in the window the keyboard focus stands. Shift+F1
// acts as F1; with Ctrl or Alt the key stays the window's.
#include <wx/button.h>
#include <wx/toplevel.h>

#include <functional>

namespace core {

// F1 runs `showHelp`.
void ShowHelpOnF1(wxTopLevelWindow& window, std::function<void()> showHelp);
// F1 presses the help button, while it is shown and enabled.
void ShowHelpOnF1(wxTopLevelWindow& window, wxButton& helpButton);

}  // namespace core
