#include "platform/winapi/StringKit.h"

#include <algorithm>
#include <array>

#include "platform/winapi/CodePages.h"

namespace winapi {

char LowerAsciiChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAsciiChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAsciiChar(c);
    return out;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAsciiChar(c);
    return out;
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    return EqualsFolded(a, b, AsciiLowerTable());
}

bool EqualsFolded(std::string_view a, std::string_view b, const unsigned char* fold) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [fold](char x, char y) {
               return fold[static_cast<unsigned char>(x)] == fold[static_cast<unsigned char>(y)];
           });
}

const unsigned char* AsciiLowerTable() {
    static const auto table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<unsigned char>(LowerAsciiChar(static_cast<char>(b)));
        return t;
    }();
    return table.data();
}

std::string MapBytes(std::string_view text, const unsigned char* table) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

std::string LowerInCodePage(std::string_view text, int codePage) {
    return MapBytes(text, LowerCaseTable(codePage));
}

std::string UpperInCodePage(std::string_view text, int codePage) {
    return MapBytes(text, UpperCaseTable(codePage));
}

size_t FindFolded(std::string_view text, std::string_view sought, size_t from,
                  const unsigned char* fold) {
    if (from > text.size()) return std::string_view::npos;
    if (!fold) return text.find(sought, from);
    auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                          sought.begin(), sought.end(), [fold](char a, char b) {
                              return fold[static_cast<unsigned char>(a)] ==
                                     fold[static_cast<unsigned char>(b)];
                          });
    if (it == text.end() && !sought.empty()) return std::string_view::npos;
    return static_cast<size_t>(it - text.begin());
}

std::string ReplaceAllCopy(std::string_view text, std::string_view find,
                           std::string_view replacement, const unsigned char* fold,
                           size_t maxCount) {
    if (find.empty() || text.size() < find.size() || maxCount == 0) return std::string(text);
    // A folded search runs over folded copies, so that each look-up is a
    // plain substring search.
    std::string foldedText, foldedFind;
    std::string_view hay = text, needle = find;
    if (fold) {
        foldedText = MapBytes(text, fold);
        foldedFind = MapBytes(find, fold);
        hay = foldedText;
        needle = foldedFind;
    }
    size_t hit = hay.find(needle);
    if (hit == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t done = 0, count = 0;
    while (hit != std::string_view::npos && count < maxCount) {
        out.append(text.substr(done, hit - done));
        out.append(replacement);
        done = hit + find.size();
        ++count;
        hit = hay.find(needle, done);
    }
    out.append(text.substr(done));
    return out;
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement,
                const unsigned char* fold) {
    if (find.empty() || FindFolded(text, find, 0, fold) == std::string::npos) return;
    text = ReplaceAllCopy(text, find, replacement, fold);
}

std::string DecodePercentEscapes(std::string_view text) {
    auto hexDigit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace winapi
