#pragma once
// " Book Description": the description kept beside a book opened from a
// VuviderBook file, shown read-only.
#include <wx/wx.h>

#include "platform/html/Dom.h"
#include "platform/webview/WebViewSurface.h"

namespace fb2 {

class Fb2Description : public wxFrame {
  public:
    // Shows the current book's kept description: opens the viewer, or points
    // the open one at it; nothing when the book has none.
    static void ShowFf2Description();
    static Fb2Description* Current();

    webview::WebViewSurface* ShowDescription = nullptr;
    // The file shown.
    std::string Shown;

  private:
    Fb2Description();
    ~Fb2Description() override;
    void ShowFile(const std::string& path);
    void OnSize(wxSizeEvent& event);
    html::Document doc_{1251};
};

}  // namespace fb2
