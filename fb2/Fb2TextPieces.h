#pragma once
// Small pieces of text work that several steps of the book's conversion share.
#include <algorithm>
#include <string>

#include "core/LineEnd.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {

using core::CrLf;

inline constexpr char SpanEnd[] = "</SPAN>";

// Every run of `symbol` becomes one.
inline void Squeeze(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

// An id with its bars made underscores, as the book file's ids are written.
inline std::string Underscored(std::string name) {
    std::replace(name.begin(), name.end(), '|', '_');
    return name;
}

}  // namespace fb2
