#pragma once
// The column-resize handle, width box and line as small windows over the
// book view: the handle takes the press and, while the button is held, the
// moves and the release of a column-border drag.
#include <wx/window.h>

#include "editops/ColumnResize.h"

class wxStaticText;

namespace webview {
class WebViewSurface;
}

namespace mainwin {

class ColumnResizeWindows : public editops::IColumnResizeView {
  public:
    // The windows are children of `owner`, placed over the view.
    ColumnResizeWindows(wxWindow* owner, webview::WebViewSurface& view);
    ~ColumnResizeWindows() override;

    void ShowHandle(int32_t left, int32_t top) override;
    void HideHandle() override;
    void ShowWidthBox(const std::string& text, int32_t left, int32_t handleTop) override;
    void ShowLine(int32_t left, int32_t top, int32_t height, int32_t color) override;
    void HideWidthBoxAndLine() override;

    wxWindow* Handle() const { return handle_; }

  private:
    // A point of the view (its page pixels) in the owner's client pixels.
    wxPoint OwnerPoint(int32_t x, int32_t y) const;
    // The handle-relative x of a mouse event of the handle, in page pixels.
    int32_t HandleX(const wxMouseEvent& e) const;
    void OnPress(wxMouseEvent& e);
    void OnMove(wxMouseEvent& e);
    void OnRelease(wxMouseEvent& e);

    webview::WebViewSurface& view_;
    wxWindow* handle_ = nullptr;
    wxStaticText* box_ = nullptr;
    wxWindow* line_ = nullptr;
};

}  // namespace mainwin
