#pragma once
// The find window moved up or down the screen, off the text it has just
// found in Kyr's main view, after each find step.
#include <wx/toplevel.h>

#include "platform/html/TextRange.h"

namespace kyr {

// view is the main window's source view; statusHeight the height of its
// status bar in pixels. True when the find window moved.
bool PlaceFindWindowAwayFromRange(wxTopLevelWindow& findWindow, wxTopLevelWindow& mainWindow,
                                  wxWindow& view, int statusHeight, const html::TextRange& found);

}  // namespace kyr
