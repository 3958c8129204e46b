/*
 * Turns text into markup one byte at a time: MarkupReference answers with a reference, or with
 * null for a byte that is copied as it is, and leaves the quote marks to QuoteReference. Bytes of
 * UTF-8 sequences pass unchanged, since none of them equals an ASCII character. The Latin-1 names
 * are a separate lookup that the escaping does not use.
 */
#include "platform/winapi/MarkupEscape.h"

namespace winapi {

namespace {

const char* QuoteReference(char c, MarkupQuotes quotes) {
    if (c == '"') return quotes == MarkupQuotes::None ? nullptr : "&quot;";
    // An apostrophe gets past this line only for BothNumeric and BothNamed; with Double it stays
    // as it is.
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

// The names of the codes 160 to 255.
const char* const Latin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

}  // namespace

const char* Latin1EntityName(char32_t codePoint) {
    // The range check keeps the index within 0 to 95: code 233 gives index 73, "eacute".
    return codePoint >= 160 && codePoint <= 255 ? Latin1Names[codePoint - 160] : nullptr;
}

// The text must not be a view into out, whose buffer may move as it grows. An ampersand that
// already begins a reference is escaped again, so text should pass here once.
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
