// UTF-16LE held as bytes and UTF-8: the compilers convert whole book sources
// through here, so both directions are written out by hand rather than through
// iconv.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"
#include "platform/winapi/UnicodeUnits.h"

namespace winapi {

namespace {

uint32_t Unit16(std::string_view bytes, size_t unit) {
    return static_cast<uint8_t>(bytes[unit * 2]) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[unit * 2 + 1])) << 8);
}

// Calls put(code point) for each character of UTF-16LE bytes; a lone
// surrogate is U+FFFD.
template <typename Put>
void EachUtf16(std::string_view utf16, Put put) {
    size_t units = utf16.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = Unit16(utf16, i);
        if (IsHighSurrogate(u) && i + 1 < units) {
            uint32_t low = Unit16(utf16, i + 1);
            if (IsLowSurrogate(low)) {
                put(CombineSurrogates(u, low));
                ++i;
                continue;
            }
        }
        put(IsSurrogate(u) ? 0xFFFD : u);
    }
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view utf16) {
    // The whole source goes through here: one pass measures, the second
    // writes into a text of exactly that size.
    size_t size = 0;
    EachUtf16(utf16, [&](uint32_t cp) {
        size += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    });
    std::string out;
    out.reserve(size);
    AdviseLargePages(out.data(), out.capacity());
    out.resize(size);
    size_t at = 0;
    EachUtf16(utf16, [&](uint32_t cp) { at += WriteUtf8(&out[at], cp); });
    return out;
}

void AppendUtf8AsUtf16Le(std::string& out, std::string_view utf8) {
    // At most two bytes out for each byte in: written in place, then cut to
    // the length used.
    const size_t base = out.size();
    out.resize(base + utf8.size() * 2);
    char* put = out.data() + base;
    auto unit = [&put](uint32_t u) {
        *put++ = static_cast<char>(u & 0xFF);
        *put++ = static_cast<char>(u >> 8);
    };
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t c = static_cast<uint8_t>(utf8[i]);
        if (c < 0x80) {  // the common case, without the general path
            unit(c);
            ++i;
            continue;
        }
        if (c >= 0xC2 && c < 0xE0 && i + 1 < utf8.size() &&
            (static_cast<uint8_t>(utf8[i + 1]) & 0xC0) == 0x80) {  // two bytes: Cyrillic
            unit(((c & 0x1Fu) << 6) | (static_cast<uint8_t>(utf8[i + 1]) & 0x3Fu));
            i += 2;
            continue;
        }
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c >= 0xC2 && c < 0xF5) {
            size_t need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t value = c & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
            bool ok = i + need <= utf8.size();
            for (size_t k = 1; ok && k < need; ++k) {
                uint8_t cc = static_cast<uint8_t>(utf8[i + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                value = (value << 6) | (cc & 0x3F);
            }
            const uint32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
            if (ok && value >= least && value <= 0x10FFFF && !IsSurrogate(value)) {
                cp = value;
                len = need;
            }
        }
        PutUtf16(cp, unit);
        i += len;
    }
    out.resize(static_cast<size_t>(put - out.data()));
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    AppendUtf8AsUtf16Le(out, utf8);
    return out;
}

}  // namespace winapi
