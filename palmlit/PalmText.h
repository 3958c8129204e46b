#pragma once
// The whole-text replacements of the Palm writers: every occurrence, left to
// right, without overlap.
#include <string>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

namespace palmlit {

inline void PalmReplace(std::string& t, const std::string& find, const std::string& with) {
    if (t.find(find) != std::string::npos) t = core::ReplaceText(t, find, with);
}
inline void PalmReplaceAnyCase(std::string& t, const std::string& find, const std::string& with) {
    t = core::ReplaceText(t, find, with, 1);
}
// Regular expressions compare without regard to letter case unless asked.
inline void PalmRegReplace(std::string& t, const std::string& pattern, const std::string& with,
                           bool caseSensitive = false) {
    core::RegExpReplaceInPlace(t, pattern, with, caseSensitive);
}
inline void PalmCollapseBlanks(std::string& t) {
    textlib::CollapseRepeatedSymbol(t, " ", "", true);
}

}  // namespace palmlit
