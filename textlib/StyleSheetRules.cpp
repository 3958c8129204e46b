/*
 * Finds a rule's selector line by searching backwards from a position, takes the first class name
 * from such a line, and looks a name up in a list by the ANSI lower-case table.
 */
#include "textlib/StyleSheetRules.h"

#include "core/StringHelpers.h"

namespace textlib {

bool StyleRuleSelectorLine(const std::string& css, size_t at, std::string& line) {
    const size_t brace = css.rfind("\t{", at);
    if (brace == std::string::npos) return false;
    // With the brace at 0, brace - 1 would wrap round and search the whole text.
    const size_t e = brace == 0 ? std::string::npos : css.rfind("\r\n", brace - 1);
    if (e == std::string::npos) return false;
    const size_t s = e < 2 ? std::string::npos : css.rfind("\r\n", e - 2);
    const size_t from = s == std::string::npos ? 0 : s + 2;
    line = css.substr(from, e - from);
    return true;
}

std::string FirstSelectorClass(const std::string& line) {
    const size_t dot = line.find('.');
    if (dot == std::string::npos || dot == 0) return "";
    const size_t comma = line.find(',', dot);
    // In "p.Note, li.Note" the dot is at 1 and the comma at 6, so 4 characters are taken.
    return core::TrimBlanks(
        line.substr(dot + 1, comma == std::string::npos ? std::string::npos : comma - dot - 1));
}

bool IsNameInListFolded(const std::string& name, const std::vector<std::string>& list) {
    for (const std::string& entry : list)
        if (core::EqualsFolded(name, entry, core::AnsiLowerTable())) return true;
    return false;
}

}  // namespace textlib
