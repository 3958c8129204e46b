/*
 * Text helpers for tags and book text: reading an attribute out of a tag, keeping words apart at
 * line ends, changing letter case in UTF-8, and a few small conversions. Attribute reading works
 * with 1-based positions in which 0 means absent, while the loops over whole texts use ordinary
 * 0-based indexes. GetTagAttributeValue normalises the blanks, picks one of three notations by the
 * characters around the name, and cleans the value it cut out.
 */
#include "kyr/KyrStrings.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace kyr {
namespace {

// 1-based position of `sought` at or after `from`, 0 when absent.
size_t FindFrom(const std::string& text, const std::string& sought, size_t from,
                bool caseSensitive = true) {
    if (from < 1 || from > text.size()) return 0;
    return core::FindText(text, sought, from, caseSensitive ? 0 : 1);
}

// Characters from..before (1-based, before excluded); "" when out of range.
std::string Between(const std::string& t, size_t from, size_t before) {
    // The end may be one past the last character, hence before - 1. Between("abcd", 2, 4) gives
    // "bc", and equal positions give "".
    if (from < 1 || before < from || before - 1 > t.size()) return "";
    return t.substr(from - 1, before - from);
}

std::string CleanAttributeValue(std::string value, const std::string& name, bool caseSensitive) {
    std::erase(value, '"');
    std::erase(value, '%');
    if (core::FindText(value, "file:///", 1, 1) != 0) {
        value = core::ReplaceText(value, "file:///", "", 1);
        std::replace(value.begin(), value.end(), '/', '\\');
    }
    // Matches any name that contains href, with or without a prefix. Only the part after the last
    // "#" is kept, so "book.fb2#n1" gives "n1".
    if (core::FindText(name, "href", 1, caseSensitive ? 0 : 1) != 0) {
        const size_t hash = value.rfind('#');
        if (hash != std::string::npos) value.erase(0, hash + 1);
        std::erase(value, '#');
    }
    const std::string lower = core::LowerAnsi(name);
    if (lower == "height" || lower == "width")
        value = core::TrimBlanks(core::ReplaceText(value, "px", "", 1));
    return value;
}

// The value's end in the style form "name: value;".
size_t StyleValueEnd(const std::string& t, size_t e) {
    // The possible ends are tried in this order, each only when the one before it does not occur
    // from e onwards.
    size_t q = FindFrom(t, ";", e);
    if (q == 0) q = FindFrom(t, "'", e);
    if (q == 0 && t.find('"') != std::string::npos) q = FindFrom(t, "\"", e);
    if (q == 0) q = FindFrom(t, ">", e);
    return q;
}

}  // namespace

const std::string& CollapseRepeatedString(std::string& text, const std::string& unit,
                                          const std::string& separator, bool caseSensitive) {
    // With neither a unit nor a separator there is nothing to collapse, and the text goes back as
    // it came.
    if (unit.empty() && separator.empty()) return text;
    return textlib::CollapseRepeatedSymbol(text, unit, separator, caseSensitive);
}

bool IsBlankText(const std::string& text, bool alsoNbspEntity) {
    return textlib::IsEmptyText(text, alsoNbspEntity, true);
}

std::string GetTagAttributeValue(const std::string& tag, const std::string& name,
                                 bool caseSensitive) {
    if (name.empty()) return "";
    // Line ends and runs of blanks become single blanks, so the tests below need to expect only
    // one blank.
    std::string t = core::ReplaceText(core::ReplaceText(tag, "%20", " "), "\r\n", " ");
    CollapseRepeatedString(t, " ", "", false);
    const size_t p = FindFrom(t, name, 1, caseSensitive);
    if (p <= 1) return "";  // absent, or with nothing before it
    const size_t e = p + name.size();
    // Gives '\0' outside the text, so the characters around the name can be tested without range
    // checks.
    auto at = [&](size_t i) -> char { return i >= 1 && i <= t.size() ? t[i - 1] : '\0'; };
    const char b = at(p - 1), c1 = at(e), c2 = at(e + 1);
    std::string value;
    // The notations are name: value, name="value" and name=value. In <img width="120px"> the name
    // starts at 6 and e is 11; the value runs from 13 up to the quote at 18, and cleaning turns
    // "120px" into "120".
    if (c1 == ':' && c2 == ' ') {
        const size_t q = StyleValueEnd(t, e);
        if (q < e + 2) return "";
        value = Between(t, e + 2, q);
    } else if (c1 == '=' && c2 == '"') {
        const size_t q = FindFrom(t, "\"", e + 2);
        if (q == 0) return "";
        value = Between(t, e + 2, q);
    } else if (b == ' ' && c1 == '=') {
        size_t q = FindFrom(t, " ", e + 1);
        if (q == 0) q = FindFrom(t, ">", e + 1);
        if (q == 0) return "";
        value = Between(t, e + 1, q);
    } else {
        return "";
    }
    return CleanAttributeValue(std::move(value), name, caseSensitive);
}

// The names are compared exactly, in lower case; any other string, the empty one included, gives
// 1251.
int32_t EncodingNameToCodePage(const std::string& name) {
    if (name == "windows-1251") return 1251;
    if (name == "windows-1252") return 1252;
    if (name == "windows-1250") return 1250;
    if (name == "utf-8") return 65001;
    if (name == "unicode") return 1200;
    return 1251;
}

int32_t GetRandomNumber(int32_t n) {
    // Never seeded: the same numbers after every start, as nothing relies on them.
    static std::mt19937 generator;
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    // Rounds to the nearest integer, so for a positive n both 0 and n can come up, each about half
    // as often as a number between them.
    return static_cast<int32_t>(std::nearbyint(fraction(generator) * n));
}

void KeepWordsApartAtLineEnds(std::string& text) {
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    auto isText = [](char c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '<' && c != '>';
    };
    std::string out;
    out.reserve(text.size() + text.size() / 64);
    for (size_t i = 0; i < text.size();) {
        if (!isBreak(text[i])) {
            // The text between line ends goes over in one piece.
            const size_t next = core::FindEitherByte(text, '\r', '\n', i);
            out.append(text, i, next - i);
            i = next;
            continue;
        }
        size_t j = i;
        while (j < text.size() && isBreak(text[j])) ++j;
        // A blank goes in only between two text characters: "one\r\ntwo" becomes "one \r\ntwo".
        // Beside a tag bracket, an existing blank or either end of the text nothing is added, and
        // the line ends themselves stay.
        if (!out.empty() && j < text.size() && isText(out.back()) && isText(text[j])) out += ' ';
        out.append(text, i, j - i);
        i = j;
    }
    text = std::move(out);
}

namespace {

// Two-byte letters: Cyrillic U+0400-U+045F and Latin-1 U+00C0-U+00FE.
// toLower maps capitals to small letters, otherwise the other way round.
void MapTwoByteLetter(unsigned char& lead, unsigned char& trail, bool toLower) {
    // The code point is unpacked, shifted and packed again because the lead byte may change too:
    // D0 A0 (U+0420) becomes D1 80 (U+0440).
    const int code = ((lead & 0x1F) << 6) | (trail & 0x3F);
    int mapped = code;
    if (toLower) {
        // U+00D7 and U+00F7 are the multiplication and division signs, not a letter pair, so both
        // directions leave them out. U+00FF is left alone because its capital lies outside
        // Latin-1.
        if (code >= 0x0410 && code <= 0x042F)
            mapped = code + 0x20;
        else if (code >= 0x0400 && code <= 0x040F)
            mapped = code + 0x50;
        else if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
            mapped = code + 0x20;
    } else {
        if (code >= 0x0430 && code <= 0x044F)
            mapped = code - 0x20;
        else if (code >= 0x0450 && code <= 0x045F)
            mapped = code - 0x50;
        else if (code >= 0xE0 && code <= 0xFE && code != 0xF7)
            mapped = code - 0x20;
    }
    lead = static_cast<unsigned char>(0xC0 | (mapped >> 6));
    trail = static_cast<unsigned char>(0x80 | (mapped & 0x3F));
}

// Only the lead bytes C3, D0 and D1 can hold the mapped letters; other sequences pass through
// unchanged. The byte length never changes, so positions in the result also fit the original text.
std::string MapUtf8Letters(std::string s, bool toLower) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (toLower && c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c + 32);
            if (!toLower && c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 32);
        } else if ((c == 0xC3 || c == 0xD0 || c == 0xD1) && i + 1 < s.size()) {
            auto trail = static_cast<unsigned char>(s[i + 1]);
            MapTwoByteLetter(c, trail, toLower);
            s[i] = static_cast<char>(c);
            s[i + 1] = static_cast<char>(trail);
            // Steps over the trail byte, which was handled together with its lead.
            ++i;
        }
    }
    return s;
}

}  // namespace

std::string LowerUtf8Letters(std::string text) {
    return MapUtf8Letters(std::move(text), true);
}

std::string UpperUtf8Letters(std::string text) {
    return MapUtf8Letters(std::move(text), false);
}

}  // namespace kyr
