#pragma once
// The rules of a style sheet as the word processor writes them: a selector
// line, then a line of a tab and "{" with the declarations. Positions are
// 0-based.
#include <cstddef>
#include <string>
#include <vector>

namespace textlib {

// The selector line of the rule whose declarations hold position `at`;
// false when the rule has not that layout.
bool StyleRuleSelectorLine(const std::string& css, size_t at, std::string& line);
// The first class name of a selector line, up to its first ","; "" when it
// has none or starts with the dot.
std::string FirstSelectorClass(const std::string& line);
// True when the name equals one of the list in any letter case.
bool IsNameInListFolded(const std::string& name, const std::vector<std::string>& list);

}  // namespace textlib
