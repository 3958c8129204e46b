/*
 * Reads and appends 16-bit and 32-bit numbers byte by byte, lowest byte first, whatever the byte
 * order of the machine.
 */
#pragma once
// Little-endian numbers inside byte strings, for the binary book formats.
#include <cstdint>
#include <string>
#include <string_view>

namespace bookdoc {

// The caller must make sure that at + 4 lies within the bytes; indexing a string_view checks
// nothing.
inline uint32_t ReadLe32(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) {
        // Without the unsigned step, a byte like 0xFF would widen to 0xFFFFFFFF and spoil the
        // higher bytes.
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

inline uint16_t ReadLe16(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return static_cast<uint16_t>(b(0) | (b(1) << 8));
}

inline void AppendLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void AppendLe16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

}  // namespace bookdoc
