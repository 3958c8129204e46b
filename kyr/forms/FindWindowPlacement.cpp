/*
 * Gathers the screen rectangles of the find window, the found text and the main window in pixels,
 * lets the placement rule choose a new top, and moves the find window vertically to it.
 */
#include "kyr/forms/FindWindowPlacement.h"

#include <wx/display.h>

#include "kyr/FindPlacement.h"
#include "kyr/KyrState.h"

namespace kyr {

namespace {

PixelRect ScreenRectOf(const wxTopLevelWindow& w) {
    const wxRect r = w.GetScreenRect();
    return {r.x, r.y, r.width, r.height};
}

int ScreenHeightAt(const wxWindow& w) {
    const int index = wxDisplay::GetFromWindow(&w);
    // A window that lies on no display is measured against the first one.
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry().height;
}

}  // namespace

bool PlaceFindWindowAwayFromRange(wxTopLevelWindow& findWindow, wxTopLevelWindow& mainWindow,
                                  wxWindow& view, int statusHeight, const html::TextRange& found) {
    html::TextRange range = found;
    if (!range.Doc()) return false;
    const KyrState& k = Kyr();
    FindPlacementRequest r;
    r.FindWindow = ScreenRectOf(findWindow);
    r.CaptionAllowance = static_cast<int>(k.CaptionHeight + k.EdgeHeight);
    const wxPoint viewAt = view.GetScreenPosition();
    const html::Rect box = range.GetBoundingClientRect();
    // The view's screen position holds the caption once; the rule counts it twice.
    r.Found = {viewAt.x + box.Left, viewAt.y + box.Top + r.CaptionAllowance, box.Width, box.Height};
    const PixelRect main = ScreenRectOf(mainWindow);
    // Two bar heights come off the bottom: a window at 100, 800 high, with bars of 20 ends at 860.
    r.VisibleBottom = main.Top + main.Height - 2 * statusHeight;
    r.VisibleRight = main.Left + main.Width;
    r.ScreenHeight = ScreenHeightAt(mainWindow);
    const std::optional<int> top = kyr::PlaceFindWindowAwayFromRange(r);
    // No answer or an unchanged top leaves the window alone and reports false.
    if (!top || *top == r.FindWindow.Top) return false;
    findWindow.Move(r.FindWindow.Left, *top);
    return true;
}

}  // namespace kyr
