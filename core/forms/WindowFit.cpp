#include "core/forms/WindowFit.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/control.h>
#include <wx/ctrlsub.h>
#include <wx/datetime.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/GlobalDefinitions.h"
#include "core/ScreenMeasures.h"

namespace core {

namespace {

wxRect WorkArea(wxWindow* window) {
    const int at = wxDisplay::GetFromWindow(window);
    return wxDisplay(at == wxNOT_FOUND ? 0u : static_cast<unsigned>(at)).GetClientArea();
}

// The title bar and borders, in pixels, from the system's measures: the
// program's start-up reads them; a companion program that does not run that
// start-up asks the measures themselves.
wxSize MeasuredChrome() {
    const GlobalDefinitions& g = Globals();
    if (g.WindowChromeHeightTwips <= 0) {
        int32_t frameX = 0, frameY = 0, caption = 0;
        ScreenMetrics().Metric(SmCxFrame, frameX);
        ScreenMetrics().Metric(SmCyFrame, frameY);
        ScreenMetrics().Metric(SmCyCaption, caption);
        return wxSize(2 * frameX, 2 * frameY + caption);
    }
    const float perPixel = g.TwipsPerPixelY > 0 ? g.TwipsPerPixelY : 15.0f;
    return wxSize(static_cast<int>(2 * g.FrameWidth),
                  static_cast<int>(g.WindowChromeHeightTwips / perPixel + 0.5f));
}

// The toolkit's rectangle of a window on the screen.
struct ToolkitRect {
    int X, Y, Width, Height;
};

template <class Fn>
Fn Toolkit(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// A window on the screen as the toolkit holds it: its own rectangle, and
// the rectangle of the frame the desktop drew round it (its own where
// nothing frames it). False when the toolkit cannot say.
struct ShownRects {
    wxRect Own, Framed;
};
bool ToolkitRects(wxTopLevelWindow* window, ShownRects& rects) {
    using WindowFn = void* (*)(void*);
    using ExtentsFn = void (*)(void*, ToolkitRect*);
    using OriginFn = int (*)(void*, int*, int*);
    using SideFn = int (*)(void*);
    static auto windowOf = Toolkit<WindowFn>("gtk_widget_get_window");
    static auto extents = Toolkit<ExtentsFn>("gdk_window_get_frame_extents");
    static auto origin = Toolkit<OriginFn>("gdk_window_get_origin");
    static auto width = Toolkit<SideFn>("gdk_window_get_width");
    static auto height = Toolkit<SideFn>("gdk_window_get_height");
    if (!windowOf || !extents || !origin || !width || !height) return false;
    void* own = windowOf(window->GetHandle());
    if (!own) return false;
    ToolkitRect frame{};
    extents(own, &frame);
    int x = 0, y = 0;
    origin(own, &x, &y);
    rects.Own = wxRect(x, y, width(own), height(own));
    rects.Framed = wxRect(frame.X, frame.Y, frame.Width, frame.Height);
    return true;
}

// A shown window that the desktop has not yet given its place stands for a
// moment at a placeholder size of a pixel or two: no size to fit from.
bool AtPlaceholderSize(wxTopLevelWindow* window) {
    constexpr int Placeholder = 2;
    const wxSize client = window->GetClientSize();
    return window->IsShown() && client.x <= Placeholder && client.y <= Placeholder;
}

// A window of the program that stands framed by the desktop: the main
// window, whose frame has long settled, else the window itself once it is
// framed; null when none is.
wxTopLevelWindow* FramedWindow(wxWindow* window, wxRect& framed) {
    for (wxWindow* w : {wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                        window ? wxGetTopLevelParent(window) : nullptr}) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(w);
        ShownRects rects;
        if (!top || !top->IsShownOnScreen() || !top->HasFlag(wxCAPTION) ||
            !ToolkitRects(top, rects))
            continue;
        // A desktop's frame has its title bar above the window; a frame the
        // toolkit still holds from an earlier size is no frame.
        if (!AtPlaceholderSize(top) && rects.Framed.Contains(rects.Own) &&
            rects.Framed.y < rects.Own.y) {
            framed = rects.Framed;
            return top;
        }
    }
    return nullptr;
}

// What the desktop draws round a window beyond the size the toolkit gives
// it. Once the desktop has framed a window of the program, the toolkit counts
// the frame it learnt of in a window's size: only what it did not learn of
// is left. Before that, the system's measures of a title bar and borders.
wxSize WindowChrome(wxWindow* window) {
    const wxSize measured = MeasuredChrome();
    wxRect frame;
    wxTopLevelWindow* framed = FramedWindow(window, frame);
    if (!framed) return measured;
    const wxSize counted = framed->GetSize();
    const wxSize left(std::max(0, frame.width - counted.x), std::max(0, frame.height - counted.y));
    // While the desktop frames a window its size and its frame's pass
    // through other values: what no frame could be tells nothing.
    constexpr int Plausible = 2;
    if (left.x > Plausible * measured.x || left.y > Plausible * measured.y) return measured;
    return left;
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

// Whether the window shows less than its controls need and may still grow.
bool Squeezed(wxTopLevelWindow* window) {
    const wxSize need = NeededClientSize(window), client = window->GetClientSize();
    if (client.x >= need.x && client.y >= need.y) return false;
    const wxSize room = PlacementArea(window).GetSize(), size = window->GetSize();
    return (client.x < need.x && size.x < room.x) || (client.y < need.y && size.y < room.y);
}

// The toolkit's switch that holds a window's first showing back until the
// desktop has told it the frame's size.
struct HeldFirstShowing : wxTopLevelWindow {
    static void Release(wxTopLevelWindow* window) {
        window->*(&HeldFirstShowing::m_deferShow) = false;
    }
};

}  // namespace

void ShowAtItsSizeAtOnce(wxTopLevelWindow* window) {
    if (!window->IsShown()) HeldFirstShowing::Release(window);
}

bool ShownAtItsSize(wxTopLevelWindow* window) {
    using MappedFn = int (*)(void*);
    static auto mapped = Toolkit<MappedFn>("gtk_widget_get_mapped");
    if (!window->IsShown() || AtPlaceholderSize(window)) return false;
    return !mapped || mapped(window->GetHandle()) != 0;
}

namespace {

void FitNow(wxTopLevelWindow* window) {
    if (AtPlaceholderSize(window)) return;
    const wxRect area = PlacementArea(window);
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

void WidenToText(wxControl* box, const wxString& text) {
    const int need = box->GetSizeFromTextSize(box->GetTextExtent(text).x).x;
    wxSize least = box->GetMinSize();
    if (need <= std::max(least.x, box->GetSize().x)) return;
    least.x = need;
    box->SetMinSize(least);
    box->InvalidateBestSize();
}

void WidenToItems(wxControl* box) {
    auto* items = dynamic_cast<wxItemContainer*>(box);
    if (!items) return;
    wxString widest;
    int width = 0;
    for (unsigned i = 0; i < items->GetCount(); ++i) {
        const wxString item = items->GetString(i);
        const int w = box->GetTextExtent(item).x;
        if (w > width) {
            width = w;
            widest = item;
        }
    }
    if (width > 0) WidenToText(box, widest);
}

int WidenColumnsToText(wxListCtrl* list) {
    // Room the list draws round a cell's text and beside a heading.
    const int margin = list->FromDIP(16);
    int total = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, heading);
        int need = list->GetTextExtent(heading.GetText()).x;
        for (long row = 0; row < list->GetItemCount(); ++row)
            need = std::max(need, list->GetTextExtent(list->GetItemText(row, c)).x);
        const int width = std::max(list->GetColumnWidth(c), need + margin);
        list->SetColumnWidth(c, width);
        total += width;
    }
    return total;
}

int StatusFieldWidth(wxStatusBar* bar, const wxString& text, bool lastField) {
    // The bar's margin between a field's edge and its text.
    constexpr int TextMargin = 2;
    int width = bar->GetTextExtent(text).x + 2 * (bar->GetBorderX() + TextMargin + 1);
    // The grip is as wide as the bar is high.
    if (lastField && bar->HasFlag(wxSTB_SIZEGRIP)) width += bar->GetBestSize().y;
    return width;
}

wxString ShortenedPathText(wxStatusBar* bar, const wxString& text, int room) {
    if (bar->GetTextExtent(text).x <= room) return text;
    const size_t name = text.find_last_of("/\\");
    if (name == wxString::npos) return text;
    const wxString tail = text.substr(name);
    const int left = room - bar->GetTextExtent(tail).x;
    if (left <= 0) return text;
    wxClientDC dc(bar);
    dc.SetFont(bar->GetFont());
    return wxControl::Ellipsize(text.substr(0, name), dc, wxELLIPSIZE_MIDDLE, left) + tail;
}

wxString WidestClockText(const wxString& format) {
    return wxDateTime(28, wxDateTime::Dec, 2088, 20, 58, 58).Format(format);
}

void GrowToControls(wxTopLevelWindow* window) {
    FitNow(window);
}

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
    RefitWhenSqueezed(window);
}

void RefitWhenSqueezed(wxTopLevelWindow* window) {
    // A control that the desktop shows only after all that learns its size
    // then (a text box's own font is measured once it is on the screen), and
    // the desktop's frame may take its room late: how late depends on how
    // busy the desktop is. The window grows to what its controls need then.
    auto pending = std::make_shared<bool>(false);
    auto later = [window, pending] {
        if (*pending || !window->IsShown() || !Squeezed(window)) return;
        *pending = true;
        wxWeakRef<wxTopLevelWindow> alive(window);
        window->CallAfter([alive, pending] {
            *pending = false;
            if (alive && Squeezed(alive.get())) FitNow(alive.get());
        });
    };
    window->Bind(wxEVT_SIZE, [later](wxSizeEvent& e) {
        e.Skip();
        later();
    });
    window->Bind(wxEVT_CREATE, [later](wxWindowCreateEvent& e) {
        e.Skip();
        later();
    });
}

void ScrollWhenTaller(wxTopLevelWindow* window, wxScrolledWindow* area) {
    const wxSize content = area->GetSizer()->GetMinSize();
    area->SetMinSize(content);
    const int over = window->ClientToWindowSize(window->GetSizer()->GetMinSize()).y -
                     PlacementArea(window).GetHeight();
    if (over <= 0) return;
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, area);
    area->SetMinSize(wxSize(content.x + bar, std::max(content.y - over, content.y / 3)));
    area->SetScrollRate(0, 12);
    area->FitInside();
}

wxRect PlacementArea(wxWindow* window) {
    wxRect area = WorkArea(window);
    // A window without a title bar gets no frame from the desktop.
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || top->HasFlag(wxCAPTION)) area.SetSize(area.GetSize() - WindowChrome(top));
    return area;
}

namespace {

// The places a line may break after: a blank, or a path's separator.
bool BreaksAfter(wxUniChar c) {
    return c == ' ' || c == '/' || c == '\\';
}

// The text broken into lines of at most `width` pixels where it can be.
wxString WrappedText(wxWindow* w, const wxString& text, int width) {
    wxString out, line;
    size_t lastBreak = wxString::npos;
    for (size_t i = 0; i < text.length(); ++i) {
        line += text[i];
        if (BreaksAfter(text[i])) lastBreak = line.length();
        if (w->GetTextExtent(line).x <= width || lastBreak == wxString::npos) continue;
        out += line.Left(lastBreak) + "\n";
        line = line.Mid(lastBreak);
        lastBreak = wxString::npos;
    }
    return out + line;
}

}  // namespace

void ShowWrapped(wxStaticText* label, const wxString& text) {
    const int width = std::max(label->GetSize().x - 4, 1);
    label->SetLabel(WrappedText(label, text, width));
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(label))) {
        top->Layout();
        FitNow(top);
    }
}

int ToolBarWidth(wxFrame* frame) {
    wxToolBar* bar = frame->GetToolBar();
    if (!bar) return 0;
    // The bar fills the client area: the frame's borders come beside it.
    const int borders = frame->GetSize().x - frame->GetClientSize().x;
    return std::min(bar->GetBestSize().x, PlacementArea(frame).width) + borders;
}

void WidenToToolBar(wxFrame* frame) {
    const int need = ToolBarWidth(frame);
    if (frame->GetSize().x < need) frame->SetSize(need, frame->GetSize().y);
}

wxRect RectOnScreen(wxWindow* window, wxRect r) {
    const wxRect area = PlacementArea(window);
    r.width = std::min(r.width, area.width);
    r.height = std::min(r.height, area.height);
    r.x = std::clamp(r.x, area.x, area.GetRight() + 1 - r.width);
    r.y = std::clamp(r.y, area.y, area.GetBottom() + 1 - r.height);
    return r;
}

namespace {

void MoveOnScreen(wxTopLevelWindow* window) {
    const wxRect r = RectOnScreen(window, window->GetRect());
    if (r != window->GetRect()) window->SetSize(r);
}

// The windows whose every new size is kept on the screen.
std::set<wxTopLevelWindow*>& KeptOnScreen() {
    static std::set<wxTopLevelWindow*> windows;
    return windows;
}

// A window placed before it had its size (the desktop sizes it later, or
// its controls grow) would hang below the screen's edge: each new size of a
// window kept on the screen is checked too, once it is the window's own.
void KeepEachSizeOnScreen(wxTopLevelWindow* window) {
    if (!KeptOnScreen().insert(window).second) return;
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& e) {
        e.Skip();
        if (AtPlaceholderSize(window)) return;
        wxWeakRef<wxTopLevelWindow> alive(window);
        window->CallAfter([alive] {
            if (alive) MoveOnScreen(alive.get());
        });
    });
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& e) {
        e.Skip();
        if (e.GetWindow() == window) KeptOnScreen().erase(window);
    });
}

}  // namespace

void KeepOnScreen(wxTopLevelWindow* window) {
    MoveOnScreen(window);
    KeepEachSizeOnScreen(window);
}

}  // namespace core
