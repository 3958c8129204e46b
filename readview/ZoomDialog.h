#pragma once
// The zoom window's work: the level in its box, the arrows' steps, "apply"
// for the current mode and "default" for the mode's whole look.
#include <string>

namespace readview {

inline constexpr int LowestZoom = 1, HighestZoom = 4;

// The box's level: its leading number, halves to even; 0 for no number.
int ZoomLevelOf(const std::string& boxText);
// The current mode's level, as the box shows it when the window comes up.
int ModeZoomLevel();
// An arrow's step; false (a beep) when it would leave 1 to 4.
bool StepZoom(std::string& boxText, bool up);
// Applies the box's level (clamped, and the box corrected) to the current mode.
void ApplyZoom(std::string& boxText);
// The editor's zoom and the current mode's whole look back to their defaults;
// the box shows the level now applied.
void DefaultZoom(std::string& boxText);

}  // namespace readview
