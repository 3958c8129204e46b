/*
 * Reads numbers with either decimal separator and rounds measures into 16 bits.
 */
#include "reader2/ReaderNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StringHelpers.h"

namespace reader2 {

double ReaderNumber(const std::string& text) {
    std::string number = text;
    std::replace(number.begin(), number.end(), ',', '.');
    return core::LeadingNumber(number);
}

int16_t Nearest(double value) {
    const double rounded = std::nearbyint(value);
    constexpr double low = std::numeric_limits<int16_t>::min();
    constexpr double high = std::numeric_limits<int16_t>::max();
    // Clamping before the cast keeps it defined: 40000 gives 32767, and NaN gives 0.
    return static_cast<int16_t>(std::isnan(rounded) ? 0 : std::clamp(rounded, low, high));
}

int16_t PointsToPixels(float points) {
    // 12 points give 28.2 and so 28 pixels.
    return Nearest(points * 2.35);
}

}  // namespace reader2
