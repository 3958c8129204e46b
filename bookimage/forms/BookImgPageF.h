#pragma once
// The pagination window: a page view of the device's page size showing the
// page file, a white cover over the view below the current page's end and a
// progress line. Once the page has loaded it measures the view, takes the
// page-break marks, finds the first page's end and hands over to the capture
// (a book is made) or to the preview. Pages are taken from the view, not the
// screen: the window is never placed on top, and while a book is made the
// page view takes no pointer events, so no hover reaches a page.
#include <wx/frame.h>

#include <memory>

namespace html {
class Document;
}
namespace imaging {
class Picture;
}
namespace webview {
class WebViewSurface;
}
class wxPanel;
class wxStaticText;

namespace bookimage {

class BookImgPageF : public wxFrame {
  public:
    // Loads the window anew (one at a time) and starts loading the page file.
    static BookImgPageF* Show(wxWindow* owner);
    static BookImgPageF* Current();
    static void Unload();
    ~BookImgPageF() override;

    // The page document; null until the page has loaded.
    html::Document* BookImgFileDoc() const;
    // The copy view's document (the empty companion page), background mode only.
    html::Document* PgCopyDoc() const { return empty_.get(); }
    // The load-complete handling has run (the first page's end is known).
    bool PageLaidOut() const { return laidOut_; }

    webview::WebViewSurface* PageWB = nullptr;
    webview::WebViewSurface* PgCopy = nullptr;  // background mode only
    wxPanel* BotScr = nullptr;
    wxStaticText* PgNumL = nullptr;

  private:
    explicit BookImgPageF(wxWindow* owner);
    void LoadWindow();
    void PlaceControls();
    void PlaceOutOfTheWay();
    void NavigateViews();
    void LoadComplete();
    void MeasureAndFindFirstPage();
    void HandOver();
    void PlaceCover();
    void HookCapture();
    bool TakePage(imaging::Picture& page);
    // Drops this window's documents and cover from the page state.
    void LeavePageState();
    std::unique_ptr<html::Document> page_, empty_;
    bool laidOut_ = false;
};

}  // namespace bookimage
