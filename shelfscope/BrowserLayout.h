#pragma once
// Where the browser window's controls go, in pixels: the top row (toolbar,
// address box, "go", the drop target and the downloader button), the two
// views side by side below it with the separator between them, and the
// status bar; and the splitter the user drags between the views.
namespace shelfscope {

struct LayoutRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// The fixed sizes of the top row; the window passes its controls' own sizes
// where they are larger.
struct TopRowSizes {
    double toolbarWidth = 334.4, toolbarHeight = 20;
    double buttonWidth = 30;
    double mouthWidth = 42, mouthHeight = 26;
    double addressHeight = 22;
    double separatorWidth = 40.0 / 15;
};

inline constexpr double SmallestWindowWidth = 390;
inline constexpr double SmallestAddressWidth = 100;

struct LayoutInput {
    double outerWidth = 0;
    double innerWidth = 0, innerHeight = 0;
    double statusHeight = 0;
    bool searchVisible = false;
};

struct BrowserLayout {
    // The window's outer width after the two minimums (may be unchanged).
    double outerWidth = 0;
    LayoutRect address, go, mouth, downBut;
    LayoutRect browser, search, separator, status;
    double clientWidth = 0, paneHeight = 0;
    double usedSearchWidth = 0;
};

// The layout pass; may raise the search pane width to a third of the window
// while the pane is shown.
BrowserLayout LayOutBrowser(const LayoutInput& in, const TopRowSizes& sizes,
                            double& searchPaneWidth);
// Only the views, from the last pass's client width and pane height, with
// the search pane width as it is.
void LayOutViews(BrowserLayout& layout, const TopRowSizes& sizes, bool searchVisible,
                 double searchPaneWidth);

// The drag of the separator: press, moves (X relative to the separator) and
// release, which gives the new search pane width.
class PaneSplitter {
  public:
    void Press(const BrowserLayout& layout);
    // True when the drag bar moved.
    bool Move(double x, const BrowserLayout& layout);
    // Moves the views of the layout; the new search pane width.
    double Release(BrowserLayout& layout, double separatorWidth);
    bool Dragging() const { return dragging_; }
    double BarLeft() const { return barLeft_ + offset_; }

  private:
    bool dragging_ = false;
    double barLeft_ = 0, mainLeft_ = 0, mainWidth_ = 0, offset_ = 0;
};

}  // namespace shelfscope
