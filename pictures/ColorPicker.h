#pragma once
// The colour picker's logic: which targets it offers, and what a picked colour
// does to the book, the citation document or the reading progress bar. The
// window in pictures/forms only draws the grid and forwards clicks here.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PassedIn.h"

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

// The reading progress bar belongs to the reading view. Without it the
// progress targets do nothing: the bar counts as shown.
class IReadingProgressBar {
  public:
    virtual ~IReadingProgressBar() = default;
    virtual bool ProgressBarShown() {
        core::ReportNotPassedIn("IReadingProgressBar.ProgressBarShown", "readview");
        return true;
    }
    // Clears the hidden flag, ticks the preferences' box and shows the bar.
    virtual void ShowProgressBar() {
        core::NotPassedIn("IReadingProgressBar.ShowProgressBar", "readview");
    }
    // Stores the left or right colour setting and paints the bar with it.
    virtual void SetProgressColor(bool /*left*/, int32_t /*rgb*/) {
        core::NotPassedIn("IReadingProgressBar.SetProgressColor", "readview");
    }
};
core::PassedIn<IReadingProgressBar>& ReadingProgressBar();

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
