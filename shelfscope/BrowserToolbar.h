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

namespace shelfscope {

// The engine's five text zoom steps; the toolbar keeps to 1 and above.
inline constexpr int SmallestToolZoom = 1, LargestZoom = 4;

// What the toolbar's commands do to one view.
class ToolView {
  public:
    virtual ~ToolView() = default;
    virtual bool GoBack() = 0;
    virtual bool GoForward() = 0;
    virtual bool Reload() = 0;
    virtual bool StopLoading() = 0;
    virtual void OpenFind() = 0;
    virtual int Zoom() = 0;
    virtual void SetZoom(int level) = 0;
    virtual std::string LocationName() = 0;
    virtual std::string LocationUrl() = 0;
};

// What the toolbar's commands do to the window and the list windows.
class ToolbarHost {
  public:
    virtual ~ToolbarHost() = default;
    virtual ToolView& View(bool main) = 0;
    virtual bool MainActive() = 0;
    virtual void Beep() = 0;
    virtual void ShowRecentMenu() = 0;
    virtual void ClearRequested(bool main) = 0;
    virtual void SetMessage(const std::string& text) = 0;
    virtual std::string MainStatusText() = 0;
    virtual bool ToolPressed(const std::string& key) = 0;
    virtual void SetToolPressed(const std::string& key, bool pressed) = 0;
    // Shows or hides the search pane with its separator and lays out.
    virtual void ShowSearchPane(bool show) = 0;
    virtual void ShowSearchEngines() = 0;
    virtual void ShowLibraries() = 0;
    virtual bool AddToLibraries(const std::string& title, const std::string& url) = 0;
    // Shows the search engines window when the link was added.
    virtual bool AddToSearchEngines(const std::string& title, const std::string& url) = 0;
    virtual void ShowBrowserHelp() = 0;
    virtual void ShowMessageBox(const std::string& text) = 0;
};

// The command of a toolbar key (exact case); a check button's key comes
// after the click has toggled it.
void RunToolCommand(const std::string& key, ToolbarHost& host);

}  // namespace shelfscope
