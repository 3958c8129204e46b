#pragma once
// The preview of a made Rocket book: its preview page shown read-only at the
// device's screen size, and the one command "Save rb-file as" that saves a
// copy of the book. Closing deletes the preview folder.
#include <wx/wx.h>

#include <memory>
#include <string>

#include "platform/html/Browser.h"

namespace webview {
class WebViewSurface;
}

namespace rocket {

class RbPreview : public wxFrame {
  public:
    // Shows the page of the last preview; without it the user is told and
    // no window stays open (null).
    static RbPreview* ShowPreview(wxWindow* owner);
    static RbPreview* Current();

    // Saves the previewed book under a chosen name; `chosen` stands in for
    // the dialog when not empty.
    void Save_RbfileAs(const std::string& chosen = "");
    // The navigation the browser was asked for last, and whether it was followed.
    html::Browser& Browser() { return browser_; }
    // The view that shows the book's page.
    webview::WebViewSurface& View() const { return *view_; }
    wxToolBar* Toolbar1 = nullptr;

  private:
    explicit RbPreview(wxWindow* owner);
    ~RbPreview() override;
    void Navigate(const std::string& page);
    void DocumentComplete();
    std::string ChooseFile();

    html::Browser browser_;
    std::unique_ptr<webview::WebViewSurface> view_;
};

}  // namespace rocket
