/*
 * Draws the dragging of a table column's border over the web view with three small windows: a
 * handle, a width box and a line. Mouse events on the handle go to the edit operations as page
 * coordinates, and those call back through the registered view to place the windows. Holding the
 * mouse capture is what marks a drag as running.
 */
#include "apps/Foliocrafter/start/ColumnResizeWindows.h"

#include <wx/stattext.h>

#include "platform/webview/WebViewSurface.h"

namespace mainwin {
namespace {

// The handle is a few pixels wide around the border so that it can be hit.
constexpr int HandleSize = 5, HandleMiddle = HandleSize / 2;
// Pixels between the bottom of the width box and the handle's position.
constexpr int BoxGap = 4;

// Falls back to 1 for a factor that is not positive, because HandleX divides by it.
double Zoom(const webview::WebViewSurface& view) {
    const double z = view.View()->GetZoomFactor();
    return z > 0 ? z : 1.0;
}

}  // namespace

// The three windows are children of the owner, which destroys them; the destructor here only
// withdraws the registration.
ColumnResizeWindows::ColumnResizeWindows(wxWindow* owner, webview::WebViewSurface& view)
    : view_(view) {
    handle_ = new wxWindow(owner, wxID_ANY, wxDefaultPosition, wxSize(HandleSize, HandleSize));
    handle_->SetCursor(wxCursor(wxCURSOR_SIZEWE));
    handle_->SetBackgroundColour(*wxBLACK);
    handle_->Hide();
    // Any button starts the drag.
    handle_->Bind(wxEVT_LEFT_DOWN, &ColumnResizeWindows::OnPress, this);
    handle_->Bind(wxEVT_RIGHT_DOWN, &ColumnResizeWindows::OnPress, this);
    handle_->Bind(wxEVT_MIDDLE_DOWN, &ColumnResizeWindows::OnPress, this);
    handle_->Bind(wxEVT_MOTION, &ColumnResizeWindows::OnMove, this);
    // A drag cut short by another window writes nothing.
    handle_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        editops::ColumnResize().WidthBoxShown = false;
        HideWidthBoxAndLine();
        handle_->Hide();
    });
    handle_->Bind(wxEVT_LEFT_UP, &ColumnResizeWindows::OnRelease, this);
    handle_->Bind(wxEVT_RIGHT_UP, &ColumnResizeWindows::OnRelease, this);
    handle_->Bind(wxEVT_MIDDLE_UP, &ColumnResizeWindows::OnRelease, this);
    box_ = new wxStaticText(owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    box_->SetBackgroundColour(wxColour(255, 255, 225));
    box_->Hide();
    line_ = new wxWindow(owner, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    line_->Hide();
    editops::SetColumnResizeView(this);
}

ColumnResizeWindows::~ColumnResizeWindows() {
    editops::SetColumnResizeView(nullptr);
}

// Turns page units into the owner's pixels: with the view at x 20 and a zoom of 1.5, page x 100
// gives 20 + 150 = 170.
wxPoint ColumnResizeWindows::OwnerPoint(int32_t x, int32_t y) const {
    const double z = Zoom(view_);
    return view_.View()->GetPosition() + wxPoint(static_cast<int>(x * z), static_cast<int>(y * z));
}

// Gives the pointer's distance from the handle's middle in page units: 32 pixels at zoom 1.5 give
// (32 - 2) / 1.5 = 20. ShowHandle does not move the handle during a drag, so the distance keeps
// one origin.
int32_t ColumnResizeWindows::HandleX(const wxMouseEvent& e) const {
    return static_cast<int32_t>((e.GetX() - HandleMiddle) / Zoom(view_));
}

void ColumnResizeWindows::ShowHandle(int32_t left, int32_t top) {
    // Not while a drag holds it.
    if (handle_->HasCapture()) return;
    handle_->Move(OwnerPoint(left, top) - wxPoint(HandleMiddle, HandleMiddle));
    handle_->Show();
    handle_->Raise();
}

void ColumnResizeWindows::HideHandle() {
    if (!handle_->HasCapture()) handle_->Hide();
}

void ColumnResizeWindows::ShowWidthBox(const std::string& text, int32_t left, int32_t handleTop) {
    box_->SetLabel(wxString::FromUTF8(text.c_str()));
    // Sized before it is placed, since its height sets the top: a box 20 high for a handle at y
    // 100 goes to 76.
    box_->SetSize(box_->GetBestSize());
    const wxPoint at = OwnerPoint(left, handleTop);
    box_->Move(at.x, at.y - box_->GetSize().y - BoxGap);
    box_->Show();
    box_->Raise();
}

void ColumnResizeWindows::ShowLine(int32_t left, int32_t top, int32_t height, int32_t color) {
    const wxPoint at = OwnerPoint(left, top);
    line_->SetSize(at.x, at.y, 1, static_cast<int>(height * Zoom(view_)));
    // The colour holds red in its lowest byte, then green, then blue, so 0xFF is pure red.
    line_->SetBackgroundColour(wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    line_->Show();
    line_->Raise();
    line_->Refresh();
}

void ColumnResizeWindows::HideWidthBoxAndLine() {
    box_->Hide();
    line_->Hide();
}

void ColumnResizeWindows::OnPress(wxMouseEvent& e) {
    // A second button pressed during a drag must not capture the mouse again.
    if (!handle_->HasCapture()) handle_->CaptureMouse();
    editops::StartTableColumnResize(HandleX(e));
}

void ColumnResizeWindows::OnMove(wxMouseEvent& e) {
    if (handle_->HasCapture()) editops::DragTableColumnResize(HandleX(e));
}

void ColumnResizeWindows::OnRelease(wxMouseEvent&) {
    // After a lost capture the button's release still may arrive; it must not end a drag that was
    // already dropped.
    if (!handle_->HasCapture()) return;
    // The capture goes first, because ShowHandle and HideHandle do nothing while it is held.
    handle_->ReleaseMouse();
    handle_->Hide();
    editops::EndTableColumnResize();
    // The rewritten table reaches the view at once.
    view_.SyncToView();
}

}  // namespace mainwin
