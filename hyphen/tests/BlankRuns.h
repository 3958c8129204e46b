#pragma once
// Runs of blanks and of no-break spaces, as the fitters widen lines with them.
#include <cstddef>
#include <string>

namespace hyphentest {

inline std::string Blanks(int count) {
    return std::string(static_cast<size_t>(count), ' ');
}

inline std::string Nbsp(int count) {
    return std::string(static_cast<size_t>(count), '\xA0');
}

}  // namespace hyphentest
