#pragma once
// Text and number helpers of the compiler library. Names and values of the
// book source are held as UTF-8; the LRF file carries UTF-16LE.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lrsconv/lrfcommon/LrfBytes.h"

namespace zentel {

// Number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view utf8);
// Appends the UTF-16LE bytes of a UTF-8 text.
void AppendUtf16Le(std::string& out, std::string_view utf8);
std::string Utf16LeBytes(std::string_view utf8);
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);
// The first `units` UTF-16 code units of a UTF-8 text.
std::string Utf16Prefix(std::string_view utf8, size_t units);

// Integer with automatic base: "0x" hexadecimal, a leading 0 octal, else
// decimal; leading white space and a sign are accepted and reading stops at
// the first character that does not belong to the number; no number gives 0.
int64_t ParseNumber(std::string_view text);
uint32_t ParseUnsigned(std::string_view text);
int16_t ParseSigned16(std::string_view text);
uint16_t ParseUnsigned16(std::string_view text);

// printf-style "%x" and "%02x" helpers for messages.
std::string Hex(uint32_t value, int width = 0);

// The code of a keyword value by its table; false (value untouched) for an
// unknown text.
struct KeywordValue {
    const char* text;
    uint16_t value;
};
inline bool Keyword(std::string_view text, std::initializer_list<KeywordValue> table,
                    uint16_t& value) {
    for (const KeywordValue& k : table)
        if (text == k.text) {
            value = k.value;
            return true;
        }
    return false;
}

// The little-endian writers of every LRF writer.
using lrfcommon::PutU16;
using lrfcommon::PutU32;
using lrfcommon::PutU8;

inline void SetU16(std::string& out, size_t pos, uint16_t v) {
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>(v >> 8);
}
inline void SetU32(std::string& out, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline uint16_t GetU16(std::string_view in, size_t pos) {
    return static_cast<uint16_t>(static_cast<uint8_t>(in[pos]) |
                                 (static_cast<uint8_t>(in[pos + 1]) << 8));
}
inline uint32_t GetU32(std::string_view in, size_t pos) {
    return static_cast<uint32_t>(GetU16(in, pos)) |
           (static_cast<uint32_t>(GetU16(in, pos + 2)) << 16);
}

}  // namespace zentel
