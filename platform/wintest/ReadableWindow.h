#pragma once
// Checks that a person can read a window as it stands on the screen: no two
// visible controls overlap, every control lies inside the window, the window
// with its title bar inside the screen, every label's, button's and box's
// text fits its control, a list's columns fit their names, a list's entries
// show their names whole, a status bar its fields' texts, a tool bar shows
// all its tools and no text is smaller than the smallest readable size.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

namespace wintest {

// The smallest screen the program is made for.
inline constexpr int ScreenWidth = 1280;
inline constexpr int ScreenHeight = 1024;
// The smallest readable text: the em height in pixels.
inline constexpr double SmallestTextPx = 9.0;
// What a desktop adds round a window that the virtual screen of the tests
// does not draw: a title bar and borders below and to the right of the
// window's place.
inline constexpr int FrameExtraWidth = 8;
inline constexpr int FrameExtraHeight = 27;

// The screen a window is checked on: the smallest screen the program is made
// for, or the test's display where that is smaller (a 1366 x 768 laptop).
// A window with its frame is no larger than it.
wxSize ScreenUnderTest();
// Where on the display a window with its frame must stand: that screen; on
// a desktop, the whole display less its panels.
wxRect ScreenAreaUnderTest();
// The window with the title bar and borders a desktop draws round it: as
// the window manager drew them where one runs, else as a desktop adds them.
wxRect FramedRect(wxTopLevelWindow* window);

// What makes the window hard to read, one line a fault; empty when nothing does.
std::vector<std::string> ReadabilityFaults(wxTopLevelWindow* window);

// The faults as a test's result, for EXPECT_TRUE(wintest::Readable(window)).
::testing::AssertionResult Readable(wxTopLevelWindow* window);

// A column of a list that a page draws (a web view), as a window's test reads
// it from the page: its rows' boxes on the screen and the width each row's
// text needs.
struct ListColumn {
    std::string Name;
    std::vector<wxRect> Rows;
    std::vector<int> TextWidths;
};

// What makes columns read side by side as one list hard to read: a row of
// one beside another row of the other (out of step), a row standing aside
// from its column's first row (out of line), a row's text cut.
std::vector<std::string> ColumnFaults(const std::vector<ListColumn>& columns);
// The window's faults and its page-drawn columns' as one test result.
::testing::AssertionResult Readable(wxTopLevelWindow* window,
                                    const std::vector<ListColumn>& columns);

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
// shown with a size that has stopped changing (or the bound has passed). A
// window with a page in it takes seconds on a machine busy with other tests.
bool SettleWindow(wxTopLevelWindow* window, int boundMs = 15000);

// What the screen shows in `area`, as the X server holds it now.
wxImage ScreenArea(const wxRect& area);

// Keeps what the screen shows in `area` as a PNG picture, for a person to look at.
bool SaveWindowPicture(const wxRect& area, const std::string& path);

// How many pixels of `area` the screen shows near black, as text in black
// is drawn: 0 where nothing is written (or the writing is covered).
int InkShown(const wxRect& area);

}  // namespace wintest
