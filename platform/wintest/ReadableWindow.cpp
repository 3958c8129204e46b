#include "platform/wintest/ReadableWindow.h"

#include <dlfcn.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "platform/wintest/ReadableChecks.h"
#include "platform/wintest/WindowManager.h"

namespace wintest {

namespace {

// The toolkit's rectangle of a window on the screen.
struct GdkRectangleLike {
    int X, Y, Width, Height;
};

}  // namespace

wxSize ScreenUnderTest() {
    const wxSize display = wxGetDisplaySize();
    return {std::min(ScreenWidth, display.x), std::min(ScreenHeight, display.y)};
}

wxRect ScreenAreaUnderTest() {
    const wxSize size = ScreenUnderTest();
    const wxRect screen(wxPoint(0, 0), WindowManagerSeen() ? wxGetDisplaySize() : size);
    // A desktop's panels take their part of the screen: windows stand in the rest.
    return WindowManagerSeen() ? screen.Intersect(wxDisplay(0u).GetClientArea()) : screen;
}

wxRect FramedRect(wxTopLevelWindow* window) {
    const wxRect r = window->GetScreenRect();
    // A window without a title bar gets no frame from the desktop.
    if (!window->HasFlag(wxCAPTION)) return r;
    if (!WindowManagerSeen())
        return {r.GetPosition(), r.GetSize() + wxSize(FrameExtraWidth, FrameExtraHeight)};
    // The frame as the window manager drew it, which the toolkit may learn
    // of late or never.
    using WindowFn = void* (*)(void*);
    using ExtentsFn = void (*)(void*, GdkRectangleLike*);
    static auto windowOf = reinterpret_cast<WindowFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static auto extents =
        reinterpret_cast<ExtentsFn>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_extents"));
    void* own = windowOf && extents ? windowOf(window->GetHandle()) : nullptr;
    if (!own) return r;
    GdkRectangleLike frame{};
    extents(own, &frame);
    return {frame.X, frame.Y, frame.Width, frame.Height};
}

namespace checks {

std::string Describe(wxWindow* w) {
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).utf8_string();
    const wxString label = w->GetLabel();
    if (!label.empty()) out << " \"" << label.utf8_string() << '"';
    const wxRect r = w->GetRect();
    out << " at " << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
    return out.str();
}

}  // namespace checks

namespace {

// The toolkit lays text out at 96 dots an inch unless told otherwise.
constexpr double ScreenDotsPerInch = 96.0;

struct Control {
    wxWindow* Window;
    wxRect Rect;  // on the screen
};

wxRect ClientOnScreen(wxWindow* w) {
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// The nearest scrolled area that holds the control, or null.
wxWindow* ScrolledAncestor(wxWindow* w, wxWindow* top) {
    for (wxWindow* p = w->GetParent(); p && p != top; p = p->GetParent())
        if (dynamic_cast<wxScrollHelperBase*>(p)) return p;
    return nullptr;
}

bool InScrolledArea(wxWindow* w, wxWindow* top) {
    return ScrolledAncestor(w, top) != nullptr;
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
        // A list's heading and rows are one control to a person.
        bool holdsVisible = false;
        if (!dynamic_cast<wxListCtrl*>(child))
            for (wxWindow* grandchild : child->GetChildren())
                if (!grandchild->IsTopLevel() && grandchild->IsShown()) holdsVisible = true;
        if (holdsVisible) {
            CollectControls(child, out);
            continue;
        }
        // What a scrolled area holds is seen as far as it shows now: the rest
        // is reached by scrolling.
        wxRect rect = child->GetScreenRect();
        if (wxWindow* area = ScrolledAncestor(child, wxGetTopLevelParent(child))) {
            rect.Intersect(ClientOnScreen(area));
            if (rect.IsEmpty()) continue;
        }
        out.push_back({child, rect});
    }
}

// Every shown status bar of the window, also one that holds a control of
// its own (a page box): its fields show their texts whole.
void CheckStatusBars(wxWindow* parent, std::vector<std::string>& faults) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        if (dynamic_cast<wxStatusBar*>(child))
            checks::CheckStatusFields(child, faults);
        else
            CheckStatusBars(child, faults);
    }
}

void CheckWindowOnScreen(wxTopLevelWindow* window, std::vector<std::string>& faults) {
    const wxSize size = ScreenUnderTest();
    const wxRect area = ScreenAreaUnderTest();
    const wxRect r = window->GetScreenRect();
    const wxRect framed = FramedRect(window);
    if (framed.width > size.x || framed.height > size.y || !area.Contains(framed)) {
        std::ostringstream out;
        out << "the window (" << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height
            << ") with its title bar and borders (" << framed.x << ',' << framed.y << ' '
            << framed.width << 'x' << framed.height << ") is not inside the " << size.x << 'x'
            << size.y << " screen";
        if (area.GetSize() != size)
            out << " at " << area.x << ',' << area.y << ' ' << area.width << 'x' << area.height;
        faults.push_back(out.str());
    }
}

void CheckInside(wxTopLevelWindow* window, const Control& c, std::vector<std::string>& faults) {
    if (c.Rect.width <= 0 || c.Rect.height <= 0) {
        faults.push_back(checks::Describe(c.Window) + " has no room");
        return;
    }
    // A frame's tool bar and status bar lie outside its client area, on its frame.
    const wxRect area =
        OnWindowBar(c.Window, window) ? window->GetScreenRect() : ClientOnScreen(window);
    if (!area.Contains(c.Rect)) {
        faults.push_back(checks::Describe(c.Window) + " lies outside the window");
        return;
    }
    if (!ScreenAreaUnderTest().Contains(c.Rect)) {
        faults.push_back(checks::Describe(c.Window) + " lies partly off the screen");
        return;
    }
    wxWindow* parent = c.Window->GetParent();
    if (parent == window || InScrolledArea(c.Window, window)) return;
    // A frame's label and border belong to the frame: its controls may lie on them.
    const wxRect room =
        dynamic_cast<wxStaticBox*>(parent) ? parent->GetScreenRect() : ClientOnScreen(parent);
    if (!room.Contains(c.Rect))
        faults.push_back(checks::Describe(c.Window) + " is cut by its " + checks::Describe(parent));
}

// Frames and lines a pixel or two thick are drawn round controls, not over
// them; an empty panel is a plain surface (a cover laid over what a window
// means to hide).
bool FrameOrLine(const Control& c) {
    if (dynamic_cast<wxStaticBox*>(c.Window) || dynamic_cast<wxStaticLine*>(c.Window)) return true;
    if (dynamic_cast<wxPanel*>(c.Window) && c.Window->GetChildren().empty()) return true;
    return c.Window->GetLabel().empty() && (c.Rect.width <= 2 || c.Rect.height <= 2);
}

void CheckOverlaps(const std::vector<Control>& controls, std::vector<std::string>& faults) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (FrameOrLine(controls[i])) continue;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (FrameOrLine(controls[j])) continue;
            if (controls[i].Rect.Intersects(controls[j].Rect))
                faults.push_back(checks::Describe(controls[i].Window) + " overlaps " +
                                 checks::Describe(controls[j].Window));
        }
    }
}

void CheckTextSize(wxWindow* w, std::vector<std::string>& faults) {
    const wxFont font = w->GetFont();
    if (!font.IsOk()) return;
    const double px = font.GetFractionalPointSize() * ScreenDotsPerInch / 72.0;
    if (px + 1e-6 < SmallestTextPx) {
        std::ostringstream out;
        out << checks::Describe(w) << " has text of " << px << " px";
        faults.push_back(out.str());
    }
}

void CheckStaticBoxes(wxWindow* parent, std::vector<std::string>& faults) {
    // Frames hold controls, so they are not among the controls collected.
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        if (dynamic_cast<wxStaticBox*>(child) && !child->GetChildren().empty()) {
            checks::CheckOwnText(child, faults);
            CheckTextSize(child, faults);
        }
        CheckStaticBoxes(child, faults);
    }
}

// FC_WINDOW_PICTURES names a folder where each window checked is kept as a
// picture named after the test, for a person to look at.
void KeepPicture(wxTopLevelWindow* window) {
    const char* folder = std::getenv("FC_WINDOW_PICTURES");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!folder || !test) return;
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    static std::map<std::string, int> seen;
    if (const int n = seen[name]++) name += "-" + std::to_string(n + 1);
    // What changed since the last paint (a tab chosen) is painted first.
    window->Refresh();
    window->Update();
    SaveWindowPicture(window->GetScreenRect(), std::string(folder) + "/" + name + ".png");
}

}  // namespace

std::vector<std::string> ReadabilityFaults(wxTopLevelWindow* window) {
    std::vector<std::string> faults;
    if (!window || !window->IsShown()) return {"the window is not shown"};
    KeepPicture(window);
    CheckWindowOnScreen(window, faults);
    checks::CheckShownPaths(window, faults);
    std::vector<Control> controls;
    CollectControls(window, controls);
    for (const Control& c : controls) {
        CheckInside(window, c, faults);
        if (dynamic_cast<wxStaticLine*>(c.Window)) continue;
        checks::CheckOwnText(c.Window, faults);
        checks::CheckToolBar(c.Window, faults);
        checks::CheckListColumns(c.Window, faults);
        checks::CheckListEntries(c.Window, faults);
        checks::CheckShownPaths(c.Window, faults);
        CheckTextSize(c.Window, faults);
    }
    CheckStatusBars(window, faults);
    CheckStaticBoxes(window, faults);
    CheckOverlaps(controls, faults);
    return faults;
}

::testing::AssertionResult Readable(wxTopLevelWindow* window) {
    return Readable(window, {});
}

::testing::AssertionResult Readable(wxTopLevelWindow* window,
                                    const std::vector<ListColumn>& columns) {
    std::vector<std::string> faults = ReadabilityFaults(window);
    for (std::string& f : ColumnFaults(columns)) faults.push_back(std::move(f));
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
    // A window manager frames a window with a title bar: its frame's size
    // comes after the window was shown, and the window takes it in.
    const bool framed = window->HasFlag(wxCAPTION) && WindowManagerSeen();
    auto settledInFrame = [&] { return !framed || window->GetSize() != window->GetClientSize(); };
    // Settled: shown, nothing left to handle and the same place for a few rounds.
    while (quietRounds < 5) {
        if (std::chrono::steady_clock::now() > end) return false;
        bool busy = iterate && iterate(nullptr, 0);
        if (wxTheApp) {
            busy = wxTheApp->HasPendingEvents() || busy;
            wxTheApp->ProcessPendingEvents();
        }
        const wxRect now = window->GetScreenRect();
        quietRounds = (!busy && window->IsShownOnScreen() && settledInFrame() && now == last)
                          ? quietRounds + 1
                          : 0;
        last = now;
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

wxImage ScreenArea(const wxRect& area) {
    // Read from the X server itself: the toolkit's screen drawing surface can
    // hand back what the screen showed before the last paint.
    using RootFn = void* (*)();
    using ReadFn = void* (*)(void*, int, int, int, int);
    using PixelsFn = unsigned char* (*)(void*);
    using NumberFn = int (*)(void*);
    using UnrefFn = void (*)(void*);
    static auto root = reinterpret_cast<RootFn>(dlsym(RTLD_DEFAULT, "gdk_get_default_root_window"));
    static auto read = reinterpret_cast<ReadFn>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    static auto pixels = reinterpret_cast<PixelsFn>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_pixels"));
    static auto stride =
        reinterpret_cast<NumberFn>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_rowstride"));
    static auto channels =
        reinterpret_cast<NumberFn>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_n_channels"));
    static auto unref = reinterpret_cast<UnrefFn>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!root || !read || !pixels || !stride || !channels || !unref || area.IsEmpty()) return {};
    void* picture = read(root(), area.x, area.y, area.width, area.height);
    if (!picture) return {};
    wxImage image(area.width, area.height);
    const unsigned char* from = pixels(picture);
    const int rowBytes = stride(picture), step = channels(picture);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned char* p = from + y * rowBytes + x * step;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    unref(picture);
    return image;
}

bool SaveWindowPicture(const wxRect& area, const std::string& path) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxImage picture = ScreenArea(area);
    return picture.IsOk() && picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

int InkShown(const wxRect& area) {
    const wxImage image = ScreenArea(area);
    constexpr int Dark = 100;
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < Dark && image.GetGreen(x, y) < Dark &&
                image.GetBlue(x, y) < Dark)
                ++ink;
    return ink;
}

}  // namespace wintest
