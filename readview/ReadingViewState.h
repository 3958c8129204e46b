#pragma once
// The reading view's shared scroll and page figures: one instance, read and
// written by the page scroll, the line moves, the covers and the reader
// controls. Pixel values are the book view's CSS pixels. The scroll type and
// the editor-or-reader switch are the settings' (core::Settings().ScrollType,
// EditorModeFlag) and are not kept here.
#include <cstdint>
#include <vector>

namespace readview {

struct ReadingViewState {
    double PageHeight = 0;  // the view's client height
    bool HorizontalScrollBarShown = false;
    int16_t HorizontalScrollBarHeight = 0;
    double DocumentHeight = 0;  // body scrollHeight as last read
    double ScrollBarScale = 1.0;
    double ScrollPosition = 0, PreviousScrollPosition = 0;
    double RelativeScrollPosition = 0, PreviousRelativePosition = 0;
    int16_t PageCount = 1, CurrentPage = 1;
    int16_t PageMargin = 0;        // the band each cover hides
    int16_t BodyBottomMargin = 0;  // half a page: the last lines can reach the top
    int32_t LineTop = 0, LineBottom = 0;
    int32_t TopCoverHeight = 0, BottomCoverHeight = 0;
    int32_t ReaderScrollBarWidth = 0;
    bool AutoScrollRunning = false;
    bool ScrollFromProgressBar = false;
    // The reader's page turn, in whole lines of the book's text, and the
    // layout it was measured for (page height, margin, book height and
    // width): one page count for one layout.
    double PageStep = 0;
    double PageStepLayout[4] = {};
    // The page a page turn brought, counted turn by turn (a count from the
    // mean turn falls behind or runs ahead over a long book), and the view's
    // top and page height then (an edit, a bookmark, leaves the count);
    // TurnedTop -1: none.
    int TurnedTop = -1;
    double TurnedPageHeight = 0;
    int16_t TurnedPage = 0;
    // The reader's pages as its turns reach them from the book's start: the
    // view's top on each, for the layout they were found for (as PageStep's).
    // Empty while the view cannot tell them: the turns count then.
    std::vector<int> PageTops;
    double PageTopsLayout[4] = {};
};

ReadingViewState& ReadingView();
void ResetReadingView();

// The view scrolls in whole pixels of the screen at its zoom: a line meant
// for a place of the view lands up to this many of its pixels away.
inline constexpr int AlignSlack = 2;
bool AtPlace(int lineTop, int place);

// Whole pixels and integers: to the nearest, halves to even.
int RoundEven(double v);
// a \ b: both rounded, then divided toward zero; false when b rounds to 0.
bool IntDivide(double a, double b, int& out);

}  // namespace readview
