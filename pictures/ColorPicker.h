#pragma once
// The colour picker's logic: which targets it offers, and what a picked colour
// does to the book, the citation document or the reading progress bar. The
// window in pictures/forms only draws the grid and forwards clicks here.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace html {
class Document;
}

namespace pictures {

inline constexpr const char* TargetForeground = "foreground";
inline constexpr const char* TargetBackground = "background";
inline constexpr const char* TargetProgressLeft = "progress (left)";
inline constexpr const char* TargetProgressRight = "progress (right)";

// Set by the openers before they show the picker; cleared when it closes.
struct ColorPickerFlags {
    bool CitesColorMode = false;
    bool ProgressColorMode = false;
    // The citation document the citations window hands over with its mode.
    html::Document* CitesDocument = nullptr;
};
ColorPickerFlags& PickerFlags();

// The reading progress bar belongs to the reading view.
struct ColorPickerServices {
    core::ServiceSlot<bool()> ProgressBarShown{"ColorPickerServices.ProgressBarShown", "readview"};
    // Clears the hidden flag, ticks the preferences' box and shows the bar.
    core::ServiceSlot<void()> ShowProgressBar{"ColorPickerServices.ShowProgressBar", "readview"};
    // Stores the left or right colour setting and paints the bar with it.
    core::ServiceSlot<void(bool left, int32_t rgb)> SetProgressColor{
        "ColorPickerServices.SetProgressColor", "readview"};
};
ColorPickerServices& PickerServices();

std::vector<std::string> PickerTargetNames(bool editorMode, bool citesMode);
// The list text at opening.
std::string FirstPickerTarget(const std::vector<std::string>& names, bool progressMode);

struct ApplyColorRequest {
    html::Document* Book = nullptr;
    html::Document* Cites = nullptr;  // the citation document, in cites mode
    std::string Color;                // the table entry, handed on unchanged
    std::string Target;               // the list text, compared exactly
};
void ApplySelectedColor(const ApplyColorRequest& request);

// Clears the openers' flags when the picker closes.
void ClosePicker();

}  // namespace pictures
