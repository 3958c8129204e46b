#pragma once
// What the pagination window measured of the page view and where the page now
// at the top of the view ends: read by the page end finder, the range copy
// and the capture. Pixels unless said otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace html {
class Document;
class Element;
}  // namespace html

namespace bookimage {

struct PaginationState {
    // The page document the window laid out; null while none is loaded.
    html::Document* BookImgFileDoc = nullptr;
    // The page size: the dialog's at load, then the body's client size.
    float PageViewWidth = 0, PageViewHeight = 0;
    // The page view's outer size: the page plus the view's borders (2 px a
    // side) and the scroll-bar allowance.
    float PageWindowWidth = 0, PageWindowHeight = 0;
    float SetupPageHeight = 0;
    double RotationAngle = 0;
    // Fast background capture: the view holds two page heights.
    bool PageViewDoubled = false;

    int32_t PageScrollTop = 0;
    int16_t PageTextHeight = 0;  // never more than the usable height
    int32_t PageBottom = 0;
    int32_t PageScrollStep = 0;
    int32_t PageClientLeft = 0, PageClientTop = 0;
    int32_t PageCodePage = 0;

    // The page-break cursor: marks in document order, moving forward only.
    std::vector<html::Element*> PageBreakMarks;
    int32_t PageBreakCount = 0;
    int32_t PageBreakIndex = 0;
    bool UsePageBreaks = false;
    bool SkipPageBreakOnce = false;
    // The first mark that has no contents entry yet.
    int32_t PageTocIndex = 0;

    // The white cover over the view below the page's end, in window pixels.
    int32_t CoverTop = 0, CoverHeight = 0;
    bool CoverVisible = false;

    int16_t EstimatedPageCount = 0;
    // The last paragraph start tag met by the range copy in this capture run.
    std::string LastPageDivTag;
    // The document that background capture draws.
    html::Document* PageViewDocument = nullptr;

    // Set by whoever shows or records the effects: the window repaints its
    // cover, the capture adds the contents entry of a mark that lies on the
    // page being laid out (given the mark's source index).
    std::function<void()> CoverChanged;
    std::function<void(int32_t)> AddTocLabel;
};

}  // namespace bookimage
