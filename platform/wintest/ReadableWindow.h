#pragma once
// Checks that a person can read a window as it stands on the screen: no two
// visible controls overlap, every control lies inside the window, the window
// inside the screen, every label's text fits its control and no text is
// smaller than the smallest readable size.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

namespace wintest {

// The smallest screen the program is made for.
inline constexpr int ScreenWidth = 1280;
inline constexpr int ScreenHeight = 1024;
// The smallest readable text: the em height in pixels.
inline constexpr double SmallestTextPx = 9.0;

// What makes the window hard to read, one line a fault; empty when nothing does.
std::vector<std::string> ReadabilityFaults(wxTopLevelWindow* window);

// The faults as a test's result, for EXPECT_TRUE(wintest::Readable(window)).
::testing::AssertionResult Readable(wxTopLevelWindow* window);

// Catches the toolkit's warnings (those it writes to stderr) from its start
// to its end, such as a size given to a control that is smaller than nothing.
class ToolkitWarnings {
  public:
    ToolkitWarnings();
    ~ToolkitWarnings();
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;
    const std::vector<std::string>& Seen() const { return seen_; }

    static void Catch(const char* domain, int level, const char* message, void* self);

  private:
    std::vector<std::string> seen_;
};

// Lets the window come up and take its size: pumps the events until it is
// shown with a size that has stopped changing (or the bound has passed).
bool SettleWindow(wxTopLevelWindow* window, int boundMs = 5000);

// Keeps what the screen shows in `area` as a PNG picture, for a person to look at.
bool SaveWindowPicture(const wxRect& area, const std::string& path);

}  // namespace wintest
