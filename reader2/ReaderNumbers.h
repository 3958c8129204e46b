#pragma once
// Numbers as the Kavo Reader export reads them from its option and style
// texts, and its screen measures.
#include <cstdint>
#include <string>

namespace reader2 {

inline constexpr int16_t ScreenWidth = 584;
inline constexpr int16_t ScreenHeight = 754;

// The leading number of a text, "." or "," as the decimal separator; 0 when
// the text does not start with one.
double ReaderNumber(const std::string& text);
// To the nearest integer, a half to the even neighbour, within 16 bits.
int16_t Nearest(double value);
// A font size in points as screen pixels.
int16_t PointsToPixels(float points);

}  // namespace reader2
