#include "textlib/Transliteration.h"

#include "textlib/Language.h"

namespace textlib {
namespace {

// Index: Windows-1251 code minus 192 (А .. Я, then а .. я).
constexpr const char* Latin[64] = {
    "A", "B", "V", "G", "D", "E", "Sz", "Z",  "I",  "Y",  "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "H", "Z",  "Ch", "Sh", "Sh", " ", "I", "'", "E", "Iu", "Ia",
    "a", "b", "v", "g", "d", "e", "sz", "z",  "i",  "y",  "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "h", "z",  "ch", "sh", "sh", " ", "i", "'", "e", "iu", "ia",
};

}  // namespace

std::string TransliterateCyrillic(const std::string& text) {
    if (GetCurrentCodePage(false) != 1251) return text;
    return TransliterateCp1251Letters(text);
}

std::string TransliterateCp1251Letters(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == 168)
            out += 'E';
        else if (b == 184)
            out += 'e';
        else if (b >= 192)
            out += Latin[b - 192];
        else
            out += c;
    }
    return out;
}

}  // namespace textlib
