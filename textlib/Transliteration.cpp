/*
 * Spells text in Latin letters by table lookup, along two routes. Whole strings of Windows-1251
 * bytes go through TransliterateCp1251Letters, which TransliterateCyrillic calls only when the
 * current code page is 1251. Single Unicode characters go through NearestLatinLetters, which tries
 * the accented Latin blocks, then typographic signs, then Cyrillic, and hands a Cyrillic letter to
 * the same byte routine so that both routes spell it alike.
 */
#include "textlib/Transliteration.h"

#include <string_view>
#include <utility>

#include "platform/winapi/CodePages.h"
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

// The letter without its marks of each code point of the Latin blocks from
// U+00C0 to U+024F and from U+1E00 to U+1EFF; "." has none, "*" is spelled
// with two letters (TwoLetters).
constexpr std::string_view LatinBlock =
    "AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY**aaaaaa*ceeeeiiiidnooooo.ouuuuy*y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOo**RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "................................Oo.............Uu..............."
    ".............AaIiOoUuUuUuUuUu.AaAa....GgKkOoOo..j...Gg..NnAa...."
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy............"
    "................";
constexpr char32_t LatinBlockStart = 0xC0;
constexpr std::string_view LatinAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy....*.AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy......";
constexpr char32_t LatinAdditionalStart = 0x1E00;

// Each "*" in the two block strings needs its row here; without one FromBlock gives "".
constexpr std::pair<char32_t, const char*> TwoLetters[] = {
    {0xC6, "AE"},  {0xDE, "Th"},  {0xDF, "ss"},  {0xE6, "ae"},  {0xFE, "th"},
    {0x132, "IJ"}, {0x133, "ij"}, {0x152, "OE"}, {0x153, "oe"}, {0x1E9E, "SS"}};

// The caller must have checked that codePoint lies within the block, since the index is not tested
// here. Example: U+00E9 less 0xC0 is 41, where LatinBlock holds "e".
std::string FromBlock(std::string_view block, char32_t start, char32_t codePoint) {
    const char c = block[codePoint - start];
    if (c == '.') return "";
    if (c != '*') return std::string(1, c);
    for (const auto& [letter, spelled] : TwoLetters)
        if (letter == codePoint) return spelled;
    return "";
}

// The typographic signs that a plain text writes with ASCII.
const char* PlainSign(char32_t codePoint) {
    if (codePoint == 0xA0 || (codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x202F)
        return " ";
    if ((codePoint >= 0x2010 && codePoint <= 0x2015) || codePoint == 0x2212) return "-";
    if ((codePoint >= 0x2018 && codePoint <= 0x201B) || codePoint == 0x2032) return "'";
    if ((codePoint >= 0x201C && codePoint <= 0x201F) || codePoint == 0x2033 || codePoint == 0xAB ||
        codePoint == 0xBB)
        return "\"";
    if (codePoint == 0x2026) return "...";
    if (codePoint == 0x2116) return "No";  // the numero sign of a Cyrillic book
    // Null means "not a sign", which lets the caller go on to the Cyrillic test.
    return nullptr;
}

}  // namespace

std::string NearestLatinLetters(char32_t codePoint) {
    if (codePoint >= LatinBlockStart && codePoint < LatinBlockStart + LatinBlock.size())
        return FromBlock(LatinBlock, LatinBlockStart, codePoint);
    if (codePoint >= LatinAdditionalStart &&
        codePoint < LatinAdditionalStart + LatinAdditional.size())
        return FromBlock(LatinAdditional, LatinAdditionalStart, codePoint);
    if (const char* sign = PlainSign(codePoint)) return sign;
    const int cyrillic =
        codePoint >= 0x400 && codePoint < 0x460 ? winapi::CodePointToByte(1251, codePoint) : -1;
    // The -1 given to characters outside the Cyrillic range also ends here, so only bytes that the
    // transliteration replaces go on. Example: Ж is byte 198, entry 6 of Latin, "Sz".
    if (cyrillic != 168 && cyrillic != 184 && cyrillic < 192) return "";
    const std::string latin =
        TransliterateCp1251Letters(std::string(1, static_cast<char>(cyrillic)));
    // The hard sign, a blank in a name, is a mark inside a word of a text.
    return latin == " " ? "'" : latin;
}

std::string TransliterateCyrillic(const std::string& text) {
    if (GetCurrentCodePage(false) != 1251) return text;
    return TransliterateCp1251Letters(text);
}

std::string TransliterateCp1251Letters(const std::string& text) {
    std::string out;
    // Room for some letters becoming two; a longer result still fits, at the cost of another
    // allocation.
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        // Where char is signed, letters from 192 up would be negative and miss the comparisons
        // below.
        const unsigned char b = static_cast<unsigned char>(c);
        // 168 and 184 stand outside the unbroken run 192 to 255 that Latin covers with indexes 0
        // to 63, so they are spelled by hand.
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
