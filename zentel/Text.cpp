/*
 * Converts UTF-8 text to UTF-16 code units or bytes, and reads and prints integers. The unit
 * counter, the byte writer and the prefix cutter step through the text with winapi::DecodeUtf8 and
 * share one width rule: two units from U+10000 upward, one for the rest and for a failed decode.
 * That keeps a counted length equal to what is written. The narrow parsers take the low bits of
 * ParseNumber's result. No state is held between calls.
 */
#include "zentel/Text.h"

#include <cctype>

#include "platform/winapi/CodePages.h"

namespace zentel {

size_t Utf16Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = winapi::DecodeUtf8(utf8, pos);
        // 0xFFFFFFFF marks a failed decode; it counts as one unit because AppendUtf16Le writes
        // U+FFFD in its place.
        n += (cp != 0xFFFFFFFF && cp >= 0x10000) ? 2 : 1;
    }
    return n;
}

namespace {

void PutUnit(std::string& out, uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

// Straight into the bytes, without a UTF-16 text between: every text of the
// book passes here.
void AppendUtf16Le(std::string& out, std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {
            PutUnit(out, c);
            ++pos;
            continue;
        }
        char32_t cp = winapi::DecodeUtf8(utf8, pos);
        if (cp == 0xFFFFFFFF) cp = 0xFFFD;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: 0x3D goes into the high unit and 0x200
            // into the low one, giving D83D DE00.
            PutUnit(out, 0xD800 | ((cp - 0x10000) >> 10));
            PutUnit(out, 0xDC00 | ((cp - 0x10000) & 0x3FF));
        } else {
            PutUnit(out, cp);
        }
    }
}

std::string Utf16LeBytes(std::string_view utf8) {
    std::string out;
    AppendUtf16Le(out, utf8);
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    return winapi::MultiByteToWideChar(winapi::Utf8CodePage, utf8);
}

std::string ToUtf8(std::u16string_view text) {
    return winapi::WideCharToMultiByte(winapi::Utf8CodePage, text);
}

std::string Utf16Prefix(std::string_view utf8, size_t units) {
    size_t n = 0, pos = 0;
    while (pos < utf8.size()) {
        size_t start = pos;
        char32_t cp = winapi::DecodeUtf8(utf8, pos);
        size_t w = (cp != 0xFFFFFFFF && cp >= 0x10000) ? 2 : 1;
        // A pair is not split: "a" followed by U+1F600 with units 2 gives "a", since 1 + 2 exceeds
        // 2.
        if (n + w > units) return std::string(utf8.substr(0, start));
        n += w;
    }
    return std::string(utf8);
}

int64_t ParseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        if (i + 2 < text.size() + 0 && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            base = 16;
            i += 2;
        } else {
            // "08" gives 0, because 8 is no octal digit and ends the loop.
            base = 8;
        }
    }
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int d;
        char c = text[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= base) break;
        // From 2^40 on, further digits are read but dropped, so neither the product nor the
        // negation below can overflow.
        if (value < (uint64_t(1) << 40)) value = value * base + d;
    }
    int64_t v = static_cast<int64_t>(value);
    return negative ? -v : v;
}

uint32_t ParseUnsigned(std::string_view text) {
    return static_cast<uint32_t>(ParseNumber(text));
}
int16_t ParseSigned16(std::string_view text) {
    return static_cast<int16_t>(static_cast<uint16_t>(ParseNumber(text) & 0xFFFF));
}
uint16_t ParseUnsigned16(std::string_view text) {
    // "-1" gives 65535 and "65536" gives 0.
    return static_cast<uint16_t>(ParseNumber(text) & 0xFFFF);
}

std::string Hex(uint32_t value, int width) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    // Runs at least once, so 0 gives "0". The width pads but does not cut.
    do {
        s.insert(s.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace zentel
