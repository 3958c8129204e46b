#include "textlib/TextPrimitives.h"

#include <algorithm>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"

namespace textlib {
namespace {

// Every run of the one-byte symbol becomes a single symbol: the same result
// as repeating the pair-to-one replacement, in one pass.
std::string CollapseSingle(const std::string& text, char symbol, bool exact) {
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    const unsigned char key =
        exact ? static_cast<unsigned char>(symbol) : lower[static_cast<unsigned char>(symbol)];
    auto isSymbol = [&](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (exact ? u : lower[u]) == key;
    };
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!isSymbol(text[i])) {
            out += text[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && isSymbol(text[j])) ++j;
        if (j - i == 1)
            out += text[i];  // a lone symbol keeps its own letter case
        else
            out += symbol;
        i = j;
    }
    return out;
}

}  // namespace

std::string CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                   const std::string& separator, bool exact) {
    if (symbol.empty() && separator.empty()) return text;
    if (symbol.size() == 1 && separator.empty()) {
        text = CollapseSingle(text, symbol[0], exact);
        return text;
    }
    const std::string sought = separator.empty() ? symbol + symbol : symbol + separator + symbol;
    size_t length = text.size();
    for (;;) {
        text = core::ReplaceText(text, sought, symbol, exact ? 0 : 1);
        if (text.size() == length) break;
        length = text.size();
    }
    return text;
}

bool IsEmptyText(const std::string& text, bool removeNbspEntity, bool removeLineEnds) {
    if (text.empty()) return true;
    std::string rest;
    for (char c : text) {
        if (c == '\t' || c == ' ' || c == '\r' || c == '\n' || c == '\xA0') continue;
        // Anything that cannot belong to "&nbsp;" settles it at once.
        if (!removeNbspEntity || std::string_view("&nbsp;").find(c) == std::string_view::npos)
            return false;
        rest += c;
    }
    if (rest.empty()) return true;
    return core::ReplaceText(rest, "&nbsp;", "").empty();
}

std::string ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    const size_t max = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
    if (text.size() <= max) return trim ? core::TrimBlanks(text) : text;
    std::string part = text.substr(0, max);
    const size_t blank = part.rfind(' ');
    if (blank != std::string::npos && blank + 1 < part.size()) part.resize(blank + 1);
    if (trim) part = core::TrimBlanks(part);
    if (ellipsis) part += "...";
    return part;
}

}  // namespace textlib
