#pragma once
// The dash styles of the VuviderBook output: the window's list text taken
// into the settings, and the pass that rewrites the finished text's dashes.
#include <array>
#include <string>
#include <string_view>

namespace fb2 {

// The list's words, in the order the list shows them.
inline constexpr std::array<std::string_view, 3> DashStyleNames = {"short", "middle", "long"};

// The style a list text names (blanks trimmed, letter case ignored); "short"
// for anything else.
std::string NormalDashStyle(std::string_view listText);

// What the window's list text gives at the start of an export.
struct DashStyleReading {
    std::string Style = {};
    // The list should show "short" from now on.
    bool ResetList = false;
};
// Stores the list text's style in the settings; with `resetList` a text
// that names no style asks for the list to show "short".
DashStyleReading ReadFb2DashesLength(std::string_view listText, bool resetList);

// The dash pass on the finished text. A style that names none of the three
// is set to "short" in the caller's variable. With `utf8` the text holds
// UTF-8 bytes and the pass writes UTF-8 dashes.
void Fb2ChangeDashes(std::string& text, std::string& style, bool utf8);

}  // namespace fb2
