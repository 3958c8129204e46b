/*
 * Cleans a short text in place, dropping quotation marks by their single-byte codes and tidying
 * the blanks.
 */
#include "convert/QuoteMarks.h"

#include <algorithm>
#include <string_view>

#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace convert {

void RemoveQuoteMarks(std::string& text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    // Windows-1251 codes: 34, 171, 187, 132, 145 to 148, 139, 155.
    constexpr std::string_view Marks = "\"\xAB\xBB\x84\x91\x92\x93\x94\x8B\x9B";
    std::erase_if(text, [&](char c) { return Marks.find(c) != std::string_view::npos; });
    // Comes after the removal, since a mark between two blanks leaves them side by side.
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
}

}  // namespace convert
