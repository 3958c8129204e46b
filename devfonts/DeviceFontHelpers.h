#pragma once
// Small helpers the device font readers and windows of this folder share.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileOperations.h"

namespace devfonts {

// No device font file or database is anywhere near this.
inline constexpr uint64_t MaxFontFileBytes = uint64_t{64} << 20;

// The whole font file, or as much of it as was read.
inline std::string ReadFontFile(const std::string& path) {
    std::string bytes;
    core::ReadWholeFileWithin(path, MaxFontFileBytes, bytes);
    return bytes;
}

// The big-endian 32-bit number at `at` of a device database.
inline uint32_t Be32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Pixels and scroll steps round to the nearest whole number, halves to even.
inline int Round(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace devfonts
