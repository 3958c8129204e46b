#pragma once
// The one HTML page that the pagination window lays out at the device's page
// size: the book (or, for the preview, a sample of it) with the typography
// of the Book Image dialog, page-break marks, a title page, an end mark and
// trailing lines, written with its bare head as the companion page.
#include <string>

#include "bookimage/BookImageParameters.h"
#include "core/PassedIn.h"

namespace bookimage {

// Page-break marks that the pagination reads, and the id it finds them by.
inline constexpr const char* PageBreakMarkId = "FcPageBreak";
inline constexpr const char* PageBreakMark = "<SPAN id=FcPageBreak></SPAN>";
inline constexpr const char* HardPageBreak =
    "<SPAN id=FcPageBreakAbs></SPAN><SPAN id=FcPageBreak></SPAN>";
inline constexpr const char* EndMark = "<SPAN id=fileend></SPAN>";
// The preview sample: its size, where an inside sample starts looking at the
// earliest (it looks from the book's middle), and with the size the least
// book size that is cut.
inline constexpr size_t PreviewSampleSize = 4000;
inline constexpr size_t PreviewSampleFrom = 2000;

// The pagination window, which loads the page files.
class IPaginationWindow {
  public:
    virtual ~IPaginationWindow() = default;
    virtual void ShowPaginationWindow() {
        core::NotPassedIn("IPaginationWindow.ShowPaginationWindow", "bookimage");
    }
};
core::PassedIn<IPaginationWindow>& PaginationWindow();

// The book prepared as the page; `testBook` cuts it to its beginning,
// `bookPath` names a file to use instead of the open book (the batch).
void MakeBookImagePageHtml(BookImgControls& dialog, bool testBook, const std::string& bookPath);

// Cuts and keeps the preview sample when none is kept or `firstPage` asks
// for the book's beginning.
void PreparePreviewSample(const BookImgControls& dialog, bool firstPage);
// The sample prepared as the page, with no bottom margin, end mark or
// trailing lines.
void MakePreviewPageHtml(BookImgControls& dialog, bool firstPage);

// The head that both page files begin with; `bottomMargin` in pixels.
std::string PageHead(float bottomMargin);

}  // namespace bookimage
