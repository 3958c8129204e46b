#pragma once
// The measuring side of the TTF Font Viewer: which character a code stands
// for in the viewer's code pages, how the viewer steps through the codes and
// how fast it scans, how wide a drawn character is on the surface it was
// drawn on, and the width table and listing that the viewer saves.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace hyphen {

// Unicode code points of the codes 0-255 in the code pages "1250", "1251"
// and "1252"; a code the page leaves unassigned stands for itself.
using CodePageMap = std::array<char32_t, 256>;
const CodePageMap* CodePageMapOf(const std::string& codePage);

// The character drawn for a code (UTF-8): ASCII below 128, the code page's
// character for 128-255 ("" for an unknown code page), the code point itself
// above 255.
std::string CodeToCharacter(const std::string& codePage, int32_t code);

// The code after a step: `advance` goes one up; otherwise, unless the
// position is kept, "back" (exactly) goes one down, stopping at 0, and any
// other direction one up.
int32_t StepCode(int32_t code, const std::string& direction, bool keepPosition, bool advance);

// The number a text starts with (blanks, sign and decimal point allowed), 0
// when it starts with none.
double LeadingNumber(const std::string& text);
// The auto scan's interval: the text's number, at least 100 ms.
int32_t ScanDelayMs(const std::string& text);
// The size the size box shows: the size as a whole number, halves to even.
int32_t SizeBoxValue(double size);

struct PixelColor {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const PixelColor&) const = default;
};
// The measuring draw: white text on this background.
inline constexpr PixelColor MeasureBackground{245, 255, 255};
inline constexpr PixelColor MeasureText{255, 255, 255};
inline constexpr int32_t WidestMeasure = 200, ScanRow = 2;
// The drawn width: pixels 1, 2, ... of the scan row up to the first one in
// the background colour as the surface holds it; 200 when none is.
int32_t ScanDrawnWidth(const std::function<PixelColor(int32_t x, int32_t y)>& pixelAt,
                       PixelColor background = MeasureBackground);

// The width table of the codes 0-256: 0 for 0-31 and 256, each value's low
// eight bits.
inline constexpr int32_t WidthTableSize = 257;
using RenderedWidthTable = std::array<int32_t, WidthTableSize>;
std::string WidthTableBytes(const RenderedWidthTable& widths);
// One line per code 30-255: code, two blanks, the code's byte, two blanks,
// width, CR LF (ANSI text).
std::string WidthListing(const RenderedWidthTable& widths);

inline constexpr const char* WidthTableFileName = "Tab_125.swt";
inline constexpr const char* WidthListingFileName = "Tab_125.txt";
// Writes both files into the folder; false with a message naming the file
// that could not be written.
bool SaveWidthTableFiles(const std::string& folder, const RenderedWidthTable& widths,
                         std::string& error);

}  // namespace hyphen
