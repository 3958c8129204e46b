#pragma once
// MobiPocket line fitting: the books keep their markup, so tags stay inside
// the fitted lines and even inside split words; italic text is fitted a little
// narrower, and the export window's margins stand in every line as no-break
// spaces.

#include <string>

#include "hyphen/DeviceFitting.h"

namespace hyphen {

// One MobiPocket pass: the width in force follows the italic tags across
// paragraphs.
struct MobiFitting {
    DeviceFitOptions Options = {};
    const WidthTable* Widths = nullptr;
    int NormalWidth = 0;  // upright text
    int LineWidth = 0;    // in force: NormalWidth, or 2 less while italic is open
    int Margin = 0;
    std::string MarginText = {};
};
MobiFitting StartMobiFitting(const DeviceFitOptions& options);

// The width in force after the last italic tag of the text.
void SetMobiItalicWidth(MobiFitting& fitting, const std::string& text);
std::string FitMobiParagraph(MobiFitting& fitting, const std::string& paragraph);

// Nothing is done unless the selected font file exists. A pass that fails
// leaves the book as it was and returns false.
bool HyphenateForMobi(std::string& html, const DeviceFitOptions& options);

}  // namespace hyphen
