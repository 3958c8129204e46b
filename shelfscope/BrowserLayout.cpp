/*
 * Computes the rectangles of the browser window's controls and tracks a drag of the bar between
 * its views. LayOutBrowser settles the window and address widths first, since the client width
 * that LayOutViews divides derives from them. PaneSplitter starts from the rectangles of a
 * finished layout, collects an offset and writes the changed rectangles back on Release.
 */
#include "shelfscope/BrowserLayout.h"

#include <algorithm>
#include <cmath>

namespace shelfscope {
namespace {

constexpr double AddressTop = 3, MouthTop = 1, RowGap = 1, AddressMargin = 10;
constexpr double SplitterEdge = 20;

double FixedRowWidth(const TopRowSizes& s) {
    return s.toolbarWidth + 2 * s.buttonWidth + s.mouthWidth + AddressMargin;
}

void PlaceTopRow(BrowserLayout& l, const TopRowSizes& s, double addressWidth) {
    l.address = {RowGap + s.toolbarWidth, AddressTop, addressWidth, s.addressHeight};
    l.go = {l.address.left + addressWidth, AddressTop, s.buttonWidth, s.addressHeight};
    l.mouth = {l.go.left + s.buttonWidth + RowGap, MouthTop, s.mouthWidth, s.mouthHeight};
    l.downBut = {l.mouth.left + s.mouthWidth + RowGap, AddressTop, s.buttonWidth, s.addressHeight};
}

}  // namespace

BrowserLayout LayOutBrowser(const LayoutInput& in, const TopRowSizes& s, double& searchPaneWidth) {
    BrowserLayout l;
    l.outerWidth = std::max(in.outerWidth, SmallestWindowWidth);
    double frame = in.outerWidth - in.innerWidth;
    double address =
        l.outerWidth - (RowGap + s.toolbarWidth) - 2 * s.buttonWidth - s.mouthWidth - AddressMargin;
    // With the default sizes, an outer width of 500 leaves 52.6 for the address box; the box is
    // raised to 100 and the window to 546.4.
    if (address < SmallestAddressWidth) {
        address = SmallestAddressWidth;
        l.outerWidth = address + FixedRowWidth(s);
    }
    PlaceTopRow(l, s, address);
    double innerWidth = l.outerWidth - frame;
    l.paneHeight = std::fabs(in.innerHeight - in.statusHeight - s.toolbarHeight);
    l.clientWidth = std::fabs(innerWidth);
    // The width only grows here: a 900-pixel window lifts a pane of 250 to 300 but leaves one of
    // 400 alone.
    if (in.searchVisible && l.outerWidth / 3 > searchPaneWidth) searchPaneWidth = l.outerWidth / 3;
    LayOutViews(l, s, in.searchVisible, searchPaneWidth);
    l.status = {0, in.innerHeight - in.statusHeight, l.clientWidth, in.statusHeight};
    return l;
}

void LayOutViews(BrowserLayout& l, const TopRowSizes& s, bool searchVisible,
                 double searchPaneWidth) {
    // While the pane is hidden, it and the separator take no room, so the main view starts at 0
    // and fills the client width.
    l.usedSearchWidth = searchVisible ? searchPaneWidth : 0;
    double usedSeparator = searchVisible ? s.separatorWidth : 0;
    double mainWidth = l.clientWidth - l.usedSearchWidth - usedSeparator;
    l.browser = {l.usedSearchWidth + usedSeparator, s.toolbarHeight, mainWidth, l.paneHeight};
    l.search = {0, s.toolbarHeight, l.usedSearchWidth, l.paneHeight};
    l.separator = {l.usedSearchWidth, s.toolbarHeight, s.separatorWidth, l.paneHeight};
}

void PaneSplitter::Press(const BrowserLayout& layout) {
    dragging_ = true;
    barLeft_ = layout.separator.left;
    mainLeft_ = layout.browser.left;
    mainWidth_ = layout.browser.width;
    offset_ = 0;
}

bool PaneSplitter::Move(double x, const BrowserLayout& layout) {
    if (!dragging_) return false;
    double candidate = barLeft_ + x;
    // A refused position leaves the last accepted offset for Release to use. x counts from where
    // the bar stood at Press, so it replaces the offset and is not added to it.
    if (candidate <= 0 || candidate >= layout.clientWidth - SplitterEdge) return false;
    offset_ = x;
    return true;
}

double PaneSplitter::Release(BrowserLayout& layout, double separatorWidth) {
    if (!dragging_) return layout.search.width;
    dragging_ = false;
    layout.browser.left = mainLeft_ + offset_;
    // The width loses what the left edge gains, which keeps the right edge of the main view fixed.
    layout.browser.width = mainWidth_ - offset_;
    layout.search.width = layout.browser.left - separatorWidth;
    layout.usedSearchWidth = layout.search.width;
    layout.separator.left = barLeft_ + offset_;
    return layout.search.width;
}

}  // namespace shelfscope
