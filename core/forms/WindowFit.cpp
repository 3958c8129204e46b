#include "core/forms/WindowFit.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

namespace core {

namespace {

wxRect WorkArea(wxWindow* window) {
    const int at = wxDisplay::GetFromWindow(window);
    return wxDisplay(at == wxNOT_FOUND ? 0u : static_cast<unsigned>(at)).GetClientArea();
}

// The client size that shows every control at its best size.
wxSize NeededClientSize(wxTopLevelWindow* window) {
    if (window->GetSizer()) return window->GetSizer()->GetMinSize();
    wxSize need;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && child->GetSizer())
            need.IncTo(child->GetBestSize());
    return need;
}

void FitNow(wxTopLevelWindow* window) {
    const wxRect area = WorkArea(window);
    wxSize need = window->ClientToWindowSize(NeededClientSize(window));
    need.DecTo(area.GetSize());
    window->SetMinSize(need);
    wxSize size = window->GetSize();
    size.IncTo(need);
    window->SetSize(size);
    window->Layout();
    KeepOnScreen(window);
}

}  // namespace

void FitWindowToControls(wxTopLevelWindow* window) {
    FitNow(window);
    // Some controls learn their best size only once the toolkit has shown
    // them (its theme and fonts): the window is fitted again then.
    // It is fitted at once, before the toolkit first lays the shown window
    // out (a control squeezed by a stale size warns then), and once more
    // after the events of the showing.
    window->Bind(wxEVT_SHOW, [window](wxShowEvent& e) {
        e.Skip();
        if (!e.IsShown()) return;
        FitNow(window);
        wxWeakRef<wxTopLevelWindow> alive(window);
        window->CallAfter([alive] {
            if (alive) FitNow(alive.get());
        });
    });
}

void KeepOnScreen(wxTopLevelWindow* window) {
    const wxRect area = WorkArea(window);
    wxRect r = window->GetRect();
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
    r.x = std::clamp(r.x, area.x, area.GetRight() + 1 - r.width);
    r.y = std::clamp(r.y, area.y, area.GetBottom() + 1 - r.height);
    if (r != window->GetRect()) window->SetSize(r);
}

}  // namespace core
