#include "platform/winapi/CodePages.h"

#include <iconv.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace winapi {
namespace {

struct SingleByteCodePage {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
};

// Builds the table of a single-byte code page once, through iconv.
const SingleByteCodePage* LoadCodePage(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<SingleByteCodePage>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(codePage);
    if (it != cache.end()) return it->second.get();

    std::string name = CodePageIconvName(codePage);
    if (name.empty() || codePage == 65001 || codePage == 1200) {
        cache[codePage] = nullptr;
        return nullptr;
    }
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == (iconv_t)-1) {
        cache[codePage] = nullptr;
        return nullptr;
    }
    auto page = std::make_unique<SingleByteCodePage>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8];
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = out;
        size_t outLeft = sizeof(out);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        char32_t cp = 0xFFFD;
        if (r != (size_t)-1 && outLeft == 4) {
            unsigned char* u = reinterpret_cast<unsigned char*>(out);
            cp = u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<char32_t>(u[3]) << 24);
        }
        page->toUnicode[b] = cp;
        if (cp != 0xFFFD && !page->fromUnicode.count(cp)) page->fromUnicode[cp] = static_cast<unsigned char>(b);
    }
    iconv_close(cd);
    const SingleByteCodePage* result = page.get();
    cache[codePage] = std::move(page);
    return result;
}

}  // namespace

std::string CodePageIconvName(int codePage) {
    switch (codePage) {
        case 1250: return "CP1250";
        case 1251: return "CP1251";
        case 1252: return "CP1252";
        case 1253: return "CP1253";
        case 1254: return "CP1254";
        case 1257: return "CP1257";
        case 866: return "CP866";
        case 437: return "CP437";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        case 28591: return "ISO-8859-1";
        case 28592: return "ISO-8859-2";
        case 28595: return "ISO-8859-5";
        case 10007: return "MAC-CYRILLIC";
        case 10000: return "MACINTOSH";
        case 65001: return "UTF-8";
        case 1200: return "UTF-16LE";
        default: return "";
    }
}

const char32_t* SingleByteTable(int codePage) {
    const SingleByteCodePage* page = LoadCodePage(codePage);
    return page ? page->toUnicode.data() : nullptr;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFFFFFF;
    }
    if (pos + len > text.size()) {
        ++pos;
        return 0xFFFFFFFF;
    }
    for (int i = 1; i < len; ++i) {
        const unsigned char cc = static_cast<unsigned char>(text[pos + i]);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFFFFFF;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFFFFFF;
    }
    pos += len;
    return cp;
}

std::string SingleByteToUtf8(std::string_view bytes, int codePage) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const char32_t* table = SingleByteTable(codePage);
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80 || !table) {
            // Without a table the bytes are taken as Latin-1.
            AppendUtf8(out, b);
        } else {
            AppendUtf8(out, table[b]);
        }
    }
    return out;
}

std::string Utf8ToSingleByte(std::string_view utf8, int codePage, char defaultChar, bool* usedDefault) {
    const SingleByteCodePage* page = LoadCodePage(codePage);
    std::string out;
    out.reserve(utf8.size());
    bool defaulted = false;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == 0xFFFFFFFF) {
            out += defaultChar;
            defaulted = true;
            continue;
        }
        if (page) {
            auto it = page->fromUnicode.find(cp);
            if (it != page->fromUnicode.end()) {
                out += static_cast<char>(it->second);
                continue;
            }
        } else if (cp < 256) {
            out += static_cast<char>(cp);
            continue;
        }
        out += defaultChar;
        defaulted = true;
    }
    if (usedDefault) *usedDefault = defaulted;
    return out;
}

}  // namespace winapi
