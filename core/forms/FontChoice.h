#pragma once
// A font asked for in the toolkit's font dialog: its face, size in points
// and weight, as the windows that keep a font of their own store them.
#include <wx/window.h>

#include <string>

namespace core {

struct FontChoice {
    std::string Name;  // UTF-8
    float Size = 9;
    bool Bold = false;
};

// Shows the font dialog with the title, `font` chosen at first; false, and
// `font` as it was, when the user cancels.
bool AskFont(wxWindow* owner, const std::string& title, FontChoice& font);

}  // namespace core
