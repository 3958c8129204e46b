#pragma once
// A book-size preset put onto the main window, and the preset the window's
// size shows in the reader preferences.
#include <string>

namespace readview {

// The main window as the presets size it; outer sizes in pixels.
class SizedWindow {
  public:
    virtual ~SizedWindow() = default;
    virtual bool IsMaximised() = 0;
    virtual void Maximise() = 0;
    // Back from maximised to the normal state.
    virtual void Restore() = 0;
    virtual void Place(int left, int top, int outerWidth, int outerHeight) = 0;
    virtual int OuterWidth() = 0;
    virtual int OuterHeight() = 0;
};

// "full screen" maximises the window; another preset gives a normal window
// of the preset's outer size at the screen's top left corner. The tables
// are filled anew first, so the screen measures of now count. A name not in
// the table, capitals included, changes nothing.
void ApplyBookSize(SizedWindow& window, const std::string& name);

// The preset the preferences show for the window: "full screen" when it is
// maximised, the preset of its outer size, else "user".
std::string BookSizeShown(SizedWindow& window);

}  // namespace readview
