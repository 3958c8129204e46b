#pragma once
// The tools window's rules: the start-up, the reader table and a change of
// reader, the zoom limits, the page scroll and the exit.
#include <string>
#include <vector>

namespace leafsprout {

struct ReaderModel {
    const char* Name;
    int Width, Height;
};
const std::vector<ReaderModel>& ReaderModels();

// The tools window's toolbar, in order: each button's key, tooltip and the
// menu whose commands it shares (it is enabled with that menu).
struct ToolButton {
    const char* Key;
    const char* Tooltip;
    const char* Menu;
};
const std::vector<ToolButton>& ToolbarButtons();
const std::vector<std::string>& BoxOptions();
const std::vector<std::string>& ColourChoices();

// Definitions, settings (brightness and contrast back to 0), the view's
// geometry and the tools window without a document. The window fills its
// controls from the settings between the two halves.
void StartLeafsproutLogic();
void FinishLeafsproutStart();

// The reader list's model: its screen size into the reader fields; a changed
// size clears every box and fits the box to the reader, an unchanged one
// shows the page's box.
void ApplyReader(bool atStartup);

inline constexpr int LeastZoom = 40, MostZoom = 400;
// Renders the page at a zoom (keeping the zoom); false outside 40 to 400.
bool ZoomTo(double zoom);
bool ZoomBy(int step);
// Enter in the zoom field: a zoom outside the limits puts the current one back.
void ZoomFromText();
// The page scroll bar moved.
void ScrollPageView();
// Return in the page number field: that page is shown; a number that names
// no page of the open PDF puts the shown page's number back.
void PageFromText();

// Settings written, viewer ended, document released.
void ExitLeafsproutLogic();

}  // namespace leafsprout
