#include "platform/winapi/MarkupEscape.h"

namespace winapi {

namespace {

const char* QuoteReference(char c, MarkupQuotes quotes) {
    if (c == '"') return quotes == MarkupQuotes::None ? nullptr : "&quot;";
    if (c != '\'' || quotes == MarkupQuotes::None || quotes == MarkupQuotes::Double) return nullptr;
    return quotes == MarkupQuotes::BothNumeric ? "&#39;" : "&apos;";
}

const char* MarkupReference(char c, MarkupQuotes quotes) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return QuoteReference(c, quotes);
    }
}

}  // namespace

void AppendEscapedMarkup(std::string& out, std::string_view text, MarkupQuotes quotes) {
    out.reserve(out.size() + text.size());
    for (const char c : text) {
        const char* reference = MarkupReference(c, quotes);
        if (reference != nullptr)
            out += reference;
        else
            out += c;
    }
}

std::string EscapeMarkup(std::string_view text, MarkupQuotes quotes) {
    std::string out;
    AppendEscapedMarkup(out, text, quotes);
    return out;
}

}  // namespace winapi
