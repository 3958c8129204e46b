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
    size_t q = FindFrom(t, ";", e);
    if (q == 0) q = FindFrom(t, "'", e);
    if (q == 0 && t.find('"') != std::string::npos) q = FindFrom(t, "\"", e);
    if (q == 0) q = FindFrom(t, ">", e);
    return q;
}

}  // namespace

const std::string& CollapseRepeatedString(std::string& text, const std::string& unit,
                                          const std::string& separator, bool caseSensitive) {
    if (unit.empty() && separator.empty()) return text;
    return textlib::CollapseRepeatedSymbol(text, unit, separator, caseSensitive);
}

bool IsBlankText(const std::string& text, bool alsoNbspEntity) {
    return textlib::IsEmptyText(text, alsoNbspEntity, true);
}

std::string GetTagAttributeValue(const std::string& tag, const std::string& name,
                                 bool caseSensitive) {
    if (name.empty()) return "";
    std::string t = core::ReplaceText(core::ReplaceText(tag, "%20", " "), "\r\n", " ");
    CollapseRepeatedString(t, " ", "", false);
    const size_t p = FindFrom(t, name, 1, caseSensitive);
    if (p <= 1) return "";  // absent, or with nothing before it
    const size_t e = p + name.size();
    auto at = [&](size_t i) -> char { return i >= 1 && i <= t.size() ? t[i - 1] : '\0'; };
    const char b = at(p - 1), c1 = at(e), c2 = at(e + 1);
    std::string value;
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
    return static_cast<int32_t>(std::nearbyint(fraction(generator) * n));
}

void KeepWordsApartAtLineEnds(std::string& text) {
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    auto isText = [](char c) {
        return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '<' && c != '>';
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!isBreak(text[i])) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && isBreak(text[j])) ++j;
        if (!out.empty() && j < text.size() && isText(out.back()) && isText(text[j])) out += ' ';
        out.append(text, i, j - i);
        i = j;
    }
    text = std::move(out);
}

}  // namespace kyr
