#pragma once
// The browser's toolbar: its buttons in order and the commands of their keys.
#include <array>
#include <string>

namespace shelfscope {

enum class ToolStyle { Button, Separator, Check };

struct ToolButton {
    const char* key;
    const char* tooltip;
    ToolStyle style;
};

inline constexpr std::array<ToolButton, 17> BrowserToolButtons = {{
    {"Back", "go back", ToolStyle::Button},
    {"history", "see history", ToolStyle::Button},
    {"Forward", "go forward", ToolStyle::Button},
    {"", "", ToolStyle::Separator},
    {"Refresh", "refresh", ToolStyle::Button},
    {"Stop", "stop", ToolStyle::Button},
    {"Find", "find text", ToolStyle::Button},
    {"Smaller", "decrease font", ToolStyle::Button},
    {"Bigger", "increase font", ToolStyle::Button},
    {"", "", ToolStyle::Separator},
    {"Search", "show search engines list", ToolStyle::Check},
    {"Show search window", "show search window", ToolStyle::Check},
    {"", "", ToolStyle::Separator},
    {"Libraries", "show net libraries list", ToolStyle::Button},
    {"Add", "add to library list", ToolStyle::Button},
    {"", "", ToolStyle::Separator},
    {"Help", "show help", ToolStyle::Button},
}};

// The position (from 0) of the button with the key; -1 for none.
inline int ToolPosition(const std::string& key) {
    for (size_t i = 0; i < BrowserToolButtons.size(); ++i)
        if (key == BrowserToolButtons[i].key) return static_cast<int>(i);
    return -1;
}

}  // namespace shelfscope
