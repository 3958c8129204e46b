#pragma once
// The program-wide state of the page-image book maker that the pagination,
// capture and packing share: the colour depth of the page pictures, the
// coloured elements of the page document and the viewer started to show a
// made book. Reached through BookImage(); tests reset it.
#include <cstdint>
#include <string>
#include <vector>

#include "bookimage/PaginationState.h"
#include "lrf/PageImageBook.h"

namespace bookimage {

// Colour-depth arguments of the image layer, in the order it takes them.
struct ColourDepth {
    int32_t Count = 0;
    int32_t Second = 0;
    int32_t Grey = 0;
    bool operator==(const ColourDepth&) const = default;
};

// An element named "ColoredElem" of the page document, in document pixels.
struct ColouredElement {
    double Top = 0;
    double Height = 0;
};

struct BookImageState {
    ColourDepth BookDepth;  // the book's set
    ColourDepth PageDepth;  // the current page's set, raised for coloured pages
    std::vector<ColouredElement> ColouredElements;
    bool ColouredElementsPending = false;
    int32_t NextColouredElement = 0;  // the first element not yet passed
    int32_t QuireviewProcessId = 0;   // 0 when no viewer was started

    // The Book Image dialog is open; the page preview window shows a page
    // (a changed parameter then redoes the preview).
    bool BookImgWindowOpen = false;
    bool BookImgPreviewShown = false;
    // True while the multi-book batch works through its list.
    bool MultiBookImageRunning = false;
    // True while a book is made (not a preview): progress goes to the status bar.
    bool BookImgMaking = false;
    // The page view's extra width for a scroll bar; 0 when the page view can
    // hide its scroll bar.
    int32_t BookImgScrollbarAllowance = 0;
    // The cover picture's path and the IMG tag under which the book holds it.
    std::string BookImageCoverPicture, BookCoverTag;
    // The charset META tag of the page's head.
    std::string PageCharsetMeta;
    // The preview sample: the book file's length, the sample's length, and
    // the kept sample, cut once for the previews that follow.
    int32_t BookFileLength = 0;
    int32_t PreviewSampleLength = 0;
    std::string PreviewSampleHtml;
    // "True" while the preview sample kept is the book's first page.
    std::string BookImgPreviewTextReady = "False";
    // The capture run: busy until its very end (the batch waits for that),
    // the page being taken and, at the end, the pages taken.
    bool BookImageBusy = false;
    bool BookImgStopRequested = false;
    int32_t CurrentCapturePage = 0;
    int32_t CapturedPageCount = 0;
    // "GEB", "REB", "Hiebook", "Kavo Reader" or "Kavo Varnel": picks the page
    // list form and the packer.
    std::string BookImageDeviceFamily;
    // The book file to make; set by the dialog or the batch.
    std::string BookImageOutputPath;
    // The header of the book the batch makes (title, author, genre...).
    lrf::PageImageBatchBook BatchBookHeader;
    // The last message of the IMP publisher.
    std::string ImpBuildResult;
    // The pagination window's measures and the page-break cursor.
    PaginationState Pages;
};

BookImageState& BookImage();
void ResetBookImage();

}  // namespace bookimage
