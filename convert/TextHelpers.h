#pragma once
// Small text helpers the converters of this folder share.
#include <string>

#include "bookdoc/Html0Dialect.h"
#include "textlib/TextPrimitives.h"

namespace convert {

// The book's line end, as a string for joining.
inline const std::string CrLf = bookdoc::CrLf;

// Every run of `symbol` made one.
inline void Squeeze(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

}  // namespace convert
