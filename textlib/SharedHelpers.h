#pragma once
// Helpers that several files of the text library share; not part of its
// interface (each file takes the ones it needs with a using-declaration).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace textlib::shared {

// How much of a text the charset and language guesses read, and the shortest
// text they guess on at all.
constexpr size_t SampleLength = 10000;
constexpr size_t ShortestText = 10;

// The number that the text's leading decimal digits make; 0 without any.
inline int32_t LeadingDigits(const std::string& text) {
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "&#<code>;" written behind the text.
inline void AppendReference(std::string& out, uint32_t code) {
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

// Every run of blanks squeezed into one, the ends trimmed.
inline std::string SqueezedAndTrimmed(std::string text) {
    CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

}  // namespace textlib::shared
