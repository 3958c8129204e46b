#pragma once
// The MS Reader windows change their size with the cover they show: the
// window takes the size its root panel needs, growing (and with `shrink`
// also shrinking) to it.
#include <wx/wx.h>

namespace palmlit {

inline void FitLitWindow(wxTopLevelWindow* top, wxWindow* root, bool shrink) {
    if (!top || !root) return;
    root->InvalidateBestSize();
    const wxSize need = top->ClientToWindowSize(root->GetBestSize());
    top->SetMinSize(need);
    wxSize size = shrink ? need : top->GetSize();
    size.IncTo(need);
    top->SetSize(size);
    top->Layout();
}

}  // namespace palmlit
