#include "core/forms/WxCursorPosition.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace core {

winapi::ScreenPoint WxCursorPosition::Get() {
    const wxPoint at = wxGetMousePosition();
    return {at.x, at.y};
}

void WxCursorPosition::Set(winapi::ScreenPoint at) {
    // The toolkit moves the pointer relative to a window; any shown one does.
    wxWindow* w = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!w) return;
    const wxPoint client = w->ScreenToClient(wxPoint(at.X, at.Y));
    w->WarpPointer(client.x, client.y);
}

void InstallWxCursorPosition() {
    static WxCursorPosition cursor;
    winapi::SetCursorPositionService(&cursor);
}

}  // namespace core
