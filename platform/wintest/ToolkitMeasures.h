#pragma once
// What the toolkit itself needs to show a control, asked of its widgets: the
// checks compare these with what the control was given.
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <optional>

namespace wintest {

// The least size that shows the control whole.
wxSize ToolkitMinimum(wxWindow* w);
// The size the control asks for when room is free.
wxSize ToolkitNatural(wxWindow* w);
// The least height that shows the control whole at `width` (a label that
// wraps its text needs more lines when narrower).
int ToolkitHeightForWidth(wxWindow* w, int width);
// The width of the room a box gives its one line of text (an entry's text
// area, a choice's shown item); none for a control without such a line.
std::optional<int> TextRoomWidth(wxWindow* w);

}  // namespace wintest
