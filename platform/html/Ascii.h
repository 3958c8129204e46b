#pragma once
// Letter case of tag, attribute and command names (ASCII only), from the
// suite's string toolkit.
#include <string_view>

#include "platform/winapi/StringKit.h"

namespace html {

using winapi::LowerAscii;
using winapi::LowerAsciiChar;
using winapi::UpperAscii;

inline bool EqualNoCase(std::string_view a, std::string_view b) {
    return winapi::EqualsNoCaseAscii(a, b);
}

}  // namespace html
