#pragma once
// Moves a tool window straight up or down off the text it has just selected
// in the book. The placement is a pure function of rectangles and metrics in
// twips; the adapter reads them from the windows and the book.
#include <cstdint>
#include <optional>

namespace cleaner {

// Screen positions in twips, y pointing down.
struct TwipsBox {
    double Top = 0, Left = 0, Height = 0, Width = 0;
    double Bottom() const { return Top + Height; }
    double Right() const { return Left + Width; }
};

struct PlacementMetrics {
    TwipsBox Dialog;
    TwipsBox Main;
    double ViewTop = 0, ViewLeft = 0;  // the book view: main top/left plus its offset
    double CaptionAllowance = 0;       // caption plus edge height
    double MenuAllowance = 0;          // counted only while the menu bar is shown
    bool MenuBarShown = true;
    double StatusBarHeight = 0;
    double ScreenHeight = 0;
    double TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    // Of the range and the body, in pixels.
    int32_t RangeOffsetTop = 0, RangeHeight = 0, RangeLeft = 0, RangeWidth = 0;
    int32_t BodyClientTop = 0, BodyClientLeft = 0;
};

// The selection's box on the screen, cut at the status bar and the main
// window's right edge.
TwipsBox SelectionScreenBox(const PlacementMetrics& m);
// The dialog's new top, or none when it stays where it is.
std::optional<double> DialogTopAwayFromSelection(const PlacementMetrics& m);

}  // namespace cleaner
