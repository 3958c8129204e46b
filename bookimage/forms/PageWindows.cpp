/*
 * Forwards the pagination and hand-over interfaces to the window classes and the capture run.
 */
#include "bookimage/forms/PageWindows.h"

#include "bookimage/PageCapture.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/BookImgPrevF.h"

namespace bookimage {

void PaginationWindowOpener::ShowPaginationWindow() {
    BookImgPageF::Show(Owner);
}

void PageWindowsHandOver::CaptureBookImagePages(bool batch) {
    // Unqualified, the name would find this method itself and call it without end.
    bookimage::CaptureBookImagePages(batch);
}

void PageWindowsHandOver::ShowPreviewWindow() {
    BookImgPrevF::Show(Owner);
}

}  // namespace bookimage
