#pragma once
// The colour grid drawn on a device context: every cell a filled 12 x 12
// square with a black outline, and the mark of the selected cell as a sunken
// frame two pixels wide around it. The windows that show the grid paint it
// from their state in their paint handlers.
#include <wx/dc.h>

#include <string>
#include <vector>

#include "pictures/PaletteGrid.h"

namespace pictures {

// Entries 1 to 204 (index 0 is entry 1); an empty entry is drawn black.
void DrawPaletteGrid(wxDC& dc, const std::vector<std::string>& colors, GridOrigin origin);
void DrawPaletteMark(wxDC& dc, int32_t cell, GridOrigin origin);

}  // namespace pictures
