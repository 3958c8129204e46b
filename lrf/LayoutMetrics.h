#pragma once
// The layout figures of an LRS book, computed once per book from the export
// settings: width table in use, font sizes, baselineskip, line width, width
// factors and lines per page.
#include <cstdint>
#include <string>

#include "lrf/InlineTags.h"

namespace lrf {

void PrepareLrsLayout();
// The width table of a Kavo Reader book font (program path).
std::string ReaderWidthTableFile(const std::string& fontName);
int32_t MapToLrsFontSize(float pointSize);
float GetLineHeightForTextSize();
int16_t ComputeLinesPerPage();
void SetLineFillFactors();
// The line width of the breakers: the page width in use less both margins.
void SetLrsTextWidth();
// Turns the picture-colour setting into the colour count of the picture
// makers; an unknown text is stored as "grey".
void SetPictureColourCount();

}  // namespace lrf
