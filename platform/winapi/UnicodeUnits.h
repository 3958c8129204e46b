#pragma once
// The one place that knows how a code point becomes UTF-8 bytes and UTF-16
// surrogate pairs, and back. Inline: the book converters run every character
// through it. AppendUtf8 and DecodeUtf8 (CodePages.h) build on the same forms.
#include <cstddef>

namespace winapi {

inline constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code point of a high and a low surrogate.
inline constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Calls unit(u) with the one UTF-16 unit of the code point, or with its two
// surrogates in order for one past U+FFFF.
template <class Unit>
void PutUtf16(char32_t cp, Unit unit) {
    if (cp < 0x10000) {
        unit(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    unit(static_cast<char16_t>(0xD800 | (cp >> 10)));
    unit(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
}

// Writes the UTF-8 form of a code point at `out` (room for four bytes); the
// number of bytes written.
inline size_t WriteUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace winapi
