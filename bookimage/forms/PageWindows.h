#pragma once
// The pagination and page preview windows over the main window, and the
// capture run the pagination window hands a made book to.
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"

class wxWindow;

namespace bookimage {

class PaginationWindowOpener final : public IPaginationWindow {
  public:
    wxWindow* Owner = nullptr;
    void ShowPaginationWindow() override;
};

class PageWindowsHandOver final : public IPageHandOver {
  public:
    wxWindow* Owner = nullptr;
    void CaptureBookImagePages(bool batch) override;
    void ShowPreviewWindow() override;
};

}  // namespace bookimage
