#include "platform/wintest/ReadableWindow.h"

#include <dlfcn.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace wintest {

namespace {

// The toolkit lays text out at 96 dots an inch unless told otherwise.
constexpr double ScreenDotsPerInch = 96.0;

struct Control {
    wxWindow* Window;
    wxRect Rect;  // on the screen
};

std::string Describe(wxWindow* w) {
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).utf8_string();
    const wxString label = w->GetLabel();
    if (!label.empty()) out << " \"" << label.utf8_string() << '"';
    const wxRect r = w->GetRect();
    out << " at " << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
    return out.str();
}

wxRect ClientOnScreen(wxWindow* w) {
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

bool InScrolledArea(wxWindow* w, wxWindow* top) {
    for (wxWindow* p = w->GetParent(); p && p != top; p = p->GetParent())
        if (dynamic_cast<wxScrollHelperBase*>(p)) return true;
    return false;
}

bool OnWindowBar(wxWindow* w, wxWindow* top) {
    for (wxWindow* p = w; p && p != top; p = p->GetParent())
        if (dynamic_cast<wxToolBar*>(p) || dynamic_cast<wxStatusBar*>(p)) return true;
    return false;
}

// The visible controls that hold no visible control: what a person sees.
void CollectControls(wxWindow* parent, std::vector<Control>& out) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        bool holdsVisible = false;
        for (wxWindow* grandchild : child->GetChildren())
            if (!grandchild->IsTopLevel() && grandchild->IsShown()) holdsVisible = true;
        if (holdsVisible)
            CollectControls(child, out);
        else
            out.push_back({child, child->GetScreenRect()});
    }
}

// The size that the toolkit needs to show the control whole.
wxSize ToolkitMinimum(wxWindow* w) {
    using PreferredFn = void (*)(void*, int*, int*);
    static auto width =
        reinterpret_cast<PreferredFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static auto height =
        reinterpret_cast<PreferredFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    void* widget = w->GetHandle();
    if (!width || !height || !widget) return w->GetBestSize();
    int minWidth = 0, minHeight = 0, natural = 0;
    width(widget, &minWidth, &natural);
    height(widget, &minHeight, &natural);
    return wxSize(minWidth, minHeight);
}

// The least height that shows a control whole: a one-line text box its
// text's height, any other control three quarters of what the toolkit asks
// for (its margins may shrink, its parts may not).
int LeastHeight(wxWindow* w) {
    auto* text = dynamic_cast<wxTextCtrl*>(w);
    if (text && text->IsSingleLine()) return w->GetCharHeight();
    return (ToolkitMinimum(w).y * 3 + 3) / 4;
}

bool ShowsLabel(wxWindow* w) {
    return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxAnyButton*>(w) ||
           dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
           dynamic_cast<wxStaticBox*>(w);
}

void CheckWindowOnScreen(wxTopLevelWindow* window, std::vector<std::string>& faults) {
    const wxRect screen(0, 0, ScreenWidth, ScreenHeight);
    const wxRect r = window->GetScreenRect();
    if (!screen.Contains(r)) {
        std::ostringstream out;
        out << "the window (" << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height
            << ") is not inside the " << ScreenWidth << 'x' << ScreenHeight << " screen";
        faults.push_back(out.str());
    }
}

void CheckInside(wxTopLevelWindow* window, const Control& c, std::vector<std::string>& faults) {
    if (c.Rect.width <= 0 || c.Rect.height <= 0) {
        faults.push_back(Describe(c.Window) + " has no room");
        return;
    }
    // A frame's tool bar and status bar lie outside its client area, on its frame.
    const wxRect area =
        OnWindowBar(c.Window, window) ? window->GetScreenRect() : ClientOnScreen(window);
    if (!area.Contains(c.Rect)) {
        faults.push_back(Describe(c.Window) + " lies outside the window");
        return;
    }
    wxWindow* parent = c.Window->GetParent();
    if (parent == window || InScrolledArea(c.Window, window)) return;
    // A frame's label and border belong to the frame: its controls may lie on them.
    const wxRect room =
        dynamic_cast<wxStaticBox*>(parent) ? parent->GetScreenRect() : ClientOnScreen(parent);
    if (!room.Contains(c.Rect))
        faults.push_back(Describe(c.Window) + " is cut by its " + Describe(parent));
}

// Frames and lines a pixel or two thick are drawn round controls, not over them.
bool FrameOrLine(const Control& c) {
    if (dynamic_cast<wxStaticBox*>(c.Window) || dynamic_cast<wxStaticLine*>(c.Window)) return true;
    return c.Window->GetLabel().empty() && (c.Rect.width <= 2 || c.Rect.height <= 2);
}

void CheckOverlaps(const std::vector<Control>& controls, std::vector<std::string>& faults) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (FrameOrLine(controls[i])) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (FrameOrLine(controls[j])) continue;
            if (controls[i].Rect.Intersects(controls[j].Rect))
                faults.push_back(Describe(controls[i].Window) + " overlaps " +
                                 Describe(controls[j].Window));
        }
    }
}

void CheckLabel(wxWindow* w, std::vector<std::string>& faults) {
    if (!ShowsLabel(w)) {
        // A squashed control shows its text or its parts cut (a list box
        // without its arrow).
        const int need = LeastHeight(w);
        if (w->GetSize().y < need)
            faults.push_back(Describe(w) + " is squashed: it needs " + std::to_string(need) +
                             " px of height");
        return;
    }
    auto* button = dynamic_cast<wxAnyButton*>(w);
    if (button && button->GetLabelText().empty() && !button->GetBitmap().IsOk()) {
        faults.push_back(Describe(w) + " shows neither a label nor a picture");
        return;
    }
    const wxSize need = ToolkitMinimum(w), has = w->GetSize();
    if (has.x < need.x || has.y < need.y) {
        std::ostringstream out;
        out << Describe(w) << " cuts its text: it needs " << need.x << 'x' << need.y;
        faults.push_back(out.str());
    }
}

void CheckTextSize(wxWindow* w, std::vector<std::string>& faults) {
    const wxFont font = w->GetFont();
    if (!font.IsOk()) return;
    const double px = font.GetFractionalPointSize() * ScreenDotsPerInch / 72.0;
    if (px + 1e-6 < SmallestTextPx) {
        std::ostringstream out;
        out << Describe(w) << " has text of " << px << " px";
        faults.push_back(out.str());
    }
}

void CheckStaticBoxes(wxWindow* parent, std::vector<std::string>& faults) {
    // Frames hold controls, so they are not among the controls collected.
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        if (dynamic_cast<wxStaticBox*>(child) && !child->GetChildren().empty()) {
            CheckLabel(child, faults);
            CheckTextSize(child, faults);
        }
        CheckStaticBoxes(child, faults);
    }
}

}  // namespace

std::vector<std::string> ReadabilityFaults(wxTopLevelWindow* window) {
    std::vector<std::string> faults;
    if (!window || !window->IsShown()) return {"the window is not shown"};
    CheckWindowOnScreen(window, faults);
    std::vector<Control> controls;
    CollectControls(window, controls);
    for (const Control& c : controls) {
        CheckInside(window, c, faults);
        if (dynamic_cast<wxStaticLine*>(c.Window)) continue;
        CheckLabel(c.Window, faults);
        CheckTextSize(c.Window, faults);
    }
    CheckStaticBoxes(window, faults);
    CheckOverlaps(controls, faults);
    return faults;
}

::testing::AssertionResult Readable(wxTopLevelWindow* window) {
    const std::vector<std::string> faults = ReadabilityFaults(window);
    if (faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << (window ? window->GetTitle().utf8_string() : std::string("(no window)")) << ":";
    for (const std::string& f : faults) result << "\n  " << f;
    return result;
}

namespace {

// The toolkit writes its warnings through glib's structured log, whose writer
// can be set only once a process: one writer hands them to the collector of
// the moment, and to glib's own writer when there is none.
struct LogField {
    const char* Key;
    const void* Value;
    long Length;
};
using WriterFn = int (*)(int, const LogField*, size_t, void*);
using SetWriterFn = void (*)(WriterFn, void*, void (*)(void*));
constexpr int WarningLevels = (1 << 3) | (1 << 4);  // critical and warning

ToolkitWarnings* Collector = nullptr;

int Writer(int level, const LogField* fields, size_t count, void* data) {
    static auto fallback = reinterpret_cast<WriterFn>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    if (Collector && (level & WarningLevels)) {
        std::string domain, message;
        for (size_t i = 0; i < count; ++i) {
            const std::string key = fields[i].Key ? fields[i].Key : "";
            const char* value = static_cast<const char*>(fields[i].Value);
            if (!value) continue;
            const std::string text =
                fields[i].Length < 0 ? std::string(value) : std::string(value, fields[i].Length);
            if (key == "GLIB_DOMAIN") domain = text;
            if (key == "MESSAGE") message = text;
        }
        ToolkitWarnings::Catch(domain.c_str(), level, message.c_str(), Collector);
    }
    return fallback ? fallback(level, fields, count, data) : 1;
}

void InstallWriterOnce() {
    static const bool installed = [] {
        auto set = reinterpret_cast<SetWriterFn>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
        if (set) set(&Writer, nullptr, nullptr);
        return set != nullptr;
    }();
    (void)installed;
}

}  // namespace

ToolkitWarnings::ToolkitWarnings() {
    InstallWriterOnce();
    Collector = this;
}

ToolkitWarnings::~ToolkitWarnings() {
    if (Collector == this) Collector = nullptr;
}

void ToolkitWarnings::Catch(const char* domain, int, const char* message, void* self) {
    static_cast<ToolkitWarnings*>(self)->seen_.push_back(std::string(domain ? domain : "") + ": " +
                                                         (message ? message : ""));
}

bool SettleWindow(wxTopLevelWindow* window, int boundMs) {
    using IterateFn = int (*)(void*, int);
    static auto iterate =
        reinterpret_cast<IterateFn>(dlsym(RTLD_DEFAULT, "g_main_context_iteration"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    wxRect last;
    int quietRounds = 0;
    // Settled: shown, nothing left to handle and the same place for a few rounds.
    while (quietRounds < 5) {
        if (std::chrono::steady_clock::now() > end) return false;
        bool busy = iterate && iterate(nullptr, 0);
        if (wxTheApp) {
            busy = wxTheApp->HasPendingEvents() || busy;
            wxTheApp->ProcessPendingEvents();
        }
        const wxRect now = window->GetScreenRect();
        quietRounds = (!busy && window->IsShownOnScreen() && now == last) ? quietRounds + 1 : 0;
        last = now;
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool SaveWindowPicture(const wxRect& area, const std::string& path) {
    wxScreenDC screen;
    wxBitmap picture(area.width, area.height);
    wxMemoryDC memory(picture);
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    return picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

}  // namespace wintest
