#pragma once
// Laying the page HTML out at the device's page size: the page view's size,
// the measures taken once the page has loaded, where each page ends (at a
// page-break mark or under its last whole line) and the step to the next
// page. Works on the page document in BookImage().Pages through its layout
// surface, so the headless surface runs it in tests.
#include <cstdint>
#include <string>

#include "bookimage/BookImageParameters.h"
#include "core/PassedIn.h"

namespace html {
class Document;
}

namespace bookimage {

// What the pagination window hands over once the first page's end is known.
class IPageHandOver {
  public:
    virtual ~IPageHandOver() = default;
    // A book is made: the whole capture run, page after page (the batch flag
    // says whether the multi-book batch runs).
    virtual void CaptureBookImagePages(bool /*batch*/) {
        core::NotPassedIn("IPageHandOver.CaptureBookImagePages", "bookimage");
    }
    // A preview: the page preview window, which takes the page's picture.
    virtual void ShowPreviewWindow() {
        core::NotPassedIn("IPageHandOver.ShowPreviewWindow", "bookimage");
    }
};
core::PassedIn<IPageHandOver>& PageHandOver();

// Window load: the page-break cursor reset, the page size from the dialog's
// boxes (turned for 90 and 270 degrees), the view's outer size and whether
// fast background capture doubles it.
void SetUpPageView(const BookImgControls& dialog);
// Load complete: the body's border and client size (one page height when the
// view is doubled).
void MeasurePageView(html::Document& doc);
// The page-break marks, only while a book is made with page breaks honoured.
void CollectPageBreakMarks(html::Document& doc);
// The preview's page count estimate; false (and nothing set) when a length
// is 0 or the count does not fit.
bool EstimatePageCount(int32_t bookLength, int32_t sampleLength, int32_t scrollHeight);

// The usable height: the page less the top and bottom margins.
int16_t UsableHeight();
// Where the page at the top of the view ends, and the cover below it.
void MakeBotScr(bool unused = false);
void MakeBotScr_LineHeight(bool unused = false);
// Scrolls by the finished page's text height and finds the next page's end;
// true when the view already showed the end of the document.
bool PageDown();

// The range copy's text: the range as taken, with the last paragraph start
// tag kept, or the kept tag put in front when the range holds none.
std::string PageRangeCopyText(const std::string& rangeHtml, std::string& lastDivTag);
// Fast background capture: two page heights from the view's top into the
// body of `copy`, which becomes the document drawn.
void CopyPageRangeToCaptureBrowser(html::Document& copy);

}  // namespace bookimage
