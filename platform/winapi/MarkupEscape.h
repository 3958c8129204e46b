#pragma once
// The one escaper of text for HTML and XML, and the names of the Latin-1
// entities. Writers that escape the same set of characters call it; one that
// must also escape quotes names the variant.
#include <string>
#include <string_view>

namespace winapi {

// Which quote marks the markup escaper turns into references besides "&", "<"
// and ">": none (element text), the double quote (attribute values), or both
// quotes, the apostrophe as "&#39;" (HTML) or as "&apos;" (XML).
enum class MarkupQuotes { None, Double, BothNumeric, BothNamed };

// "&", "<", ">" (and the chosen quotes) as character references; every other
// byte stays as it is.
std::string EscapeMarkup(std::string_view text, MarkupQuotes quotes = MarkupQuotes::None);
void AppendEscapedMarkup(std::string& out, std::string_view text,
                         MarkupQuotes quotes = MarkupQuotes::None);

// The HTML entity name of a Latin-1 character from U+00A0 to U+00FF ("nbsp",
// "eacute"); nullptr for any other character.
const char* Latin1EntityName(char32_t codePoint);

}  // namespace winapi
