#pragma once
// The <Style> section of the Kavo Reader book: one book style, five page
// styles, sixteen block styles and fourteen text styles, every one always
// written; the options and text styles decide only their values.
#include <cstdint>
#include <string>
#include <vector>

#include "reader2/DocumentHead.h"

namespace reader2 {

// Settles the page geometry (from the book, only searched, and the boxes)
// and returns the section as UTF-16LE without a mark. `fontRegistrations`:
// the RegistFont lines of the embedded fonts, each with its line break.
std::string MakeLrsStyleSection(const std::string& book, ReaderBookBoxes& boxes,
                                const std::string& fontRegistrations);

// The builders put the values in as they stand, in the attribute order of
// their element.
std::string MakePageStyleElement(const std::vector<std::string>& values);   // 16 values
std::string MakeBlockStyleElement(const std::vector<std::string>& values);  // 13 values
std::string MakeTextStyleElement(const std::vector<std::string>& values);   // 29 values

std::string MapTextAlign(const std::string& align);
std::string MapFontWeight(const std::string& style);
std::string GetLayoutDirection(const std::string& orientation);
std::string PortraitBlockExtent(const std::string& orientation, int16_t extent,
                                const std::string& size, const std::string& shift);
std::string LandscapeBlockExtent(const std::string& orientation, int16_t extent,
                                 const std::string& size, const std::string& shift);
std::string GetColumnGap(const std::string& shift);
int16_t PixelsToLrsUnits(int16_t n);

}  // namespace reader2
