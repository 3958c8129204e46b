/*
 * Splits an HTML colour text into red, green and blue, or joins them into one system colour
 * number. The text is first cut to its last six characters and padded on the left with zeros, so
 * HexPair can read red at 0, green at 2 and blue at 4.
 */
#include "core/ColorOperation.h"

namespace core {
namespace {

// Needs two characters from `at` on. `value` is written only when both are hexadecimal digits.
bool HexPair(const std::string& t, size_t at, int& value) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int hi = digit(t[at]), lo = digit(t[at + 1]);
    if (hi < 0 || lo < 0) return false;
    value = hi * 16 + lo;
    return true;
}

std::string LastSix(const std::string& color) {
    return color.size() > 6 ? color.substr(color.size() - 6) : color;
}

std::string Padded(const std::string& t) {
    // Takes at most six characters, as a longer text would wrap the unsigned subtraction; callers
    // pass it through LastSix first. "F0" becomes "0000F0".
    return std::string(6 - t.size(), '0') + t;
}

}  // namespace

void HtmlColorToBytes(std::string& color, uint8_t& blue, uint8_t& green, uint8_t& red) {
    color = LastSix(color);
    std::string t = Padded(color);
    int v;
    if (HexPair(t, 4, v)) blue = static_cast<uint8_t>(v);
    if (HexPair(t, 2, v)) green = static_cast<uint8_t>(v);
    if (HexPair(t, 0, v)) red = static_cast<uint8_t>(v);
}

void HtmlColorToIntegers(const std::string& color, int16_t& blue, int16_t& green, int16_t& red) {
    std::string t = Padded(LastSix(color));
    int v;
    if (HexPair(t, 4, v)) blue = static_cast<int16_t>(v);
    if (HexPair(t, 2, v)) green = static_cast<int16_t>(v);
    if (HexPair(t, 0, v)) red = static_cast<int16_t>(v);
}

int32_t HtmlColorToRgb(std::string& color) {
    uint8_t b = 0, g = 0, r = 0;
    HtmlColorToBytes(color, b, g, r);
    // "FF8000" gives 255 + 256 * 128 + 0 = 33023.
    return r + 256 * g + 65536 * b;
}

}  // namespace core
