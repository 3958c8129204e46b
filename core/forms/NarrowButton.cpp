#include "core/forms/NarrowButton.h"

namespace core {

namespace {

// Between the words and each edge of the frame.
constexpr int TextRoom = 6;

}  // namespace

NarrowButton::NarrowButton(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxPoint& pos, const wxSize& size)
    : wxButton(parent, id, label, pos, size, wxBU_EXACTFIT) {
    // The base took its size before this class could say what it needs.
    InvalidateBestSize();
    SetInitialSize(size);
}

wxSize NarrowButton::DoGetBestSize() const {
    wxSize best = wxButton::DoGetBestSize();
    if (!GetBitmap().IsOk())
        best.x = std::max(best.x, GetTextExtent(GetLabelText()).x + 2 * FromDIP(TextRoom));
    return best;
}

}  // namespace core
