#pragma once
// The book-size presets: nine named sizes of the book area, and the main
// window's outer size that gives each, from the screen measures.
#include <array>
#include <string>

namespace readview {

inline constexpr int BookSizeCount = 9;

struct BookSizeTables {
    std::array<std::string, BookSizeCount> Names;
    std::array<int, BookSizeCount> Widths{}, Heights{};
    std::array<double, BookSizeCount> WindowWidths{}, WindowHeights{};
};
BookSizeTables& BookSizes();

struct ScreenFrame {
    double ScreenWidth = 0, ScreenHeight = 0;
    double EdgeWidth = 0, EdgeHeight = 0, FrameWidth = 0, FrameHeight = 0, CaptionHeight = 0;
};
// The screen measures the program keeps from its start.
ScreenFrame ProgramScreenFrame();
void InitBookSizeTables(const ScreenFrame& f);
void InitBookSizeTables();

// What a preset does to the main window: nothing (an unknown name), maximise,
// or a normal window of that outer size at the screen's top left corner.
struct BookSizeChange {
    enum Kind { None, Maximise, Resize } What = None;
    int Width = 0, Height = 0;
};
BookSizeChange BookSizeFor(const std::string& name);
// The preset a window of that outer size shows: "full screen" when maximised,
// else the row of that size, else "user".
std::string BookSizeNameOf(bool maximised, int outerWidth, int outerHeight);

}  // namespace readview
