#pragma once
// Small text helpers the converters of this folder share.
#include <string>

#include "core/LineEnd.h"
#include "textlib/TextPrimitives.h"

namespace convert {

using core::CrLf;

// Every run of `symbol` made one.
inline void Squeeze(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

}  // namespace convert
