#pragma once
// The Hiebook window's options between its boxes and the settings, and the
// output path made from the book title. The boxes are plain data here, so
// the rules run without a window.
#include <string>

#include "devwriters/HiebookBook.h"

namespace devwriters {

// The option boxes of the window as they stand.
struct HiebookBoxes {
    std::string ParInd, ParSpace, LineSpace, LeftMargin, RightMargin;
    bool NoEmpty = false, RemovePic = false, Unicode = true;
};

// The settings into the boxes; the clamped values are stored back.
HiebookBoxes ShowHiebookOptions();
// The boxes into the settings. An empty spacing or margin box gets "0"; a
// box that holds no whole number keeps the setting as it stood (the indent
// and the spacings from their presets).
void ReadHiebookOptions(HiebookBoxes& boxes);
// The options of a run, from the settings.
HiebookOptions HiebookOptionsFromSettings();

// The text as a whole number: blanks and inner blanks ignored, "," read as
// ".", rounded. False when the text is not a number.
bool ReadWholeNumber(const std::string& text, int& value);

// The output path for the title in the title box (an empty box gets
// "untitled"): the Hiebook output folder and the cleaned title, transliterated
// with `latin`, with ".kml".
std::string MakeKmlFileName(std::string& titleBox, bool latin);

}  // namespace devwriters
