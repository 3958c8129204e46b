#pragma once
// HTML colour texts RRGGBB (with or without "#") as components or as a system
// colour value (red in the low byte).
#include <cstdint>
#include <string>

namespace core {

// Outputs blue, green, red; the text is cut to its last six characters (also
// in the caller's variable). A pair that is not hexadecimal leaves its output.
void HtmlColorToBytes(std::string& color, uint8_t& blue, uint8_t& green, uint8_t& red);
void HtmlColorToIntegers(const std::string& color, int16_t& blue, int16_t& green, int16_t& red);
// red + 256 * green + 65536 * blue; the text is cut as by HtmlColorToBytes.
int32_t HtmlColorToRgb(std::string& color);
inline int32_t HtmlColorToRgbValue(std::string color) {
    return HtmlColorToRgb(color);
}

}  // namespace core
