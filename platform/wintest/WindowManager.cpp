/*
 * Runs openbox as a child process on the test's display and waits until both sides know of it.
 * First a bare Xlib window has to be framed, then GDK has to report support for frame extents; the
 * first step that fails leaves its text as the problem and ends the start. The destructor ends the
 * process and removes the settings folder, whichever of them exist. GDK, GTK and GLib functions
 * are found by name at run time and tested for null before use.
 */
#include "platform/wintest/WindowManager.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

// Last: their macros (None, Status) would break the toolkit's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Handed to the spawned process, so that openbox finds the same DISPLAY as the test.
extern char** environ;

namespace wintest {

namespace {

// The toolkit learns of a window manager from the screen's properties, and
// looks again at most every fifteen seconds: the wait outlasts that.
constexpr auto SeenBound = std::chrono::seconds(40);

template <class Fn>
Fn Resolved(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

// What the toolkit asks before it waits for a frame's size: whether the
// window manager answers the request for it.
bool WindowManagerSeen() {
    using ScreenFn = void* (*)();
    using AtomFn = void* (*)(const char*);
    using SupportsFn = int (*)(void*, void*);
    static auto screen = Resolved<ScreenFn>("gdk_screen_get_default");
    static auto atom = Resolved<AtomFn>("gdk_atom_intern_static_string");
    static auto supports = Resolved<SupportsFn>("gdk_x11_screen_supports_net_wm_hint");
    // GDK has no default screen until a display is open, which counts as no window manager seen.
    if (!screen || !atom || !supports || !screen()) return false;
    return supports(screen(), atom("_NET_REQUEST_FRAME_EXTENTS")) != 0;
}

// A window manager that draws frames moves a mapped window from the root into a window of its own.
// The probe's parent therefore tells: the root means not framed yet, another window means framed.
// With no window manager the loop runs its full 40 seconds and gives false.
bool WindowManagerFrames(Display* display) {
    if (!display) return false;
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, probe);
    const Atom nudge = XInternAtom(display, "FC_TEST_NUDGE", False);
    // A long, because Xlib reads items of format 32 as longs even where a long has 64 bits.
    const long value = 1;
    const auto end = std::chrono::steady_clock::now() + SeenBound;
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < end) {
        // Writing the same value again still sends a property event to those who watch the root,
        // so each round wakes the window manager.
        XChangeProperty(display, root, nudge, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(display, False);
        Window rootOf = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, probe, &rootOf, &parent, &children, &count))
            framed = parent != 0 && parent != root;
        // Just the parent matters here, but Xlib allocates the list of children and leaves it to
        // the caller to free, once a round.
        if (children) XFree(children);
        if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(display, probe);
    XDeleteProperty(display, root, nudge);
    XSync(display, False);
    return framed;
}

int StackingPlace(wxTopLevelWindow* window) {
    // Has the field order of GLib's GList, since the list that GDK returns is read through it.
    struct List {
        void* Data;
        List* Next;
        List* Prev;
    };
    using ScreenFn = void* (*)();
    using StackFn = List* (*)(void*);
    using WindowFn = void* (*)(void*);
    using FreeFn = void (*)(void*);
    static auto screen = Resolved<ScreenFn>("gdk_screen_get_default");
    static auto stack = Resolved<StackFn>("gdk_screen_get_window_stack");
    static auto windowOf = Resolved<WindowFn>("gtk_widget_get_window");
    static auto unref = Resolved<FreeFn>("g_object_unref");
    static auto freeList = Resolved<FreeFn>("g_list_free");
    if (!screen || !stack || !windowOf || !unref || !freeList || !window || !screen()) return -1;
    void* own = windowOf(window->GetHandle());
    List* windows = stack(screen());
    int place = -1, at = 0;
    // The loop goes on after a match because each entry carries a reference to give back. A window
    // that is third from the bottom gets place 2.
    for (List* w = windows; w; w = w->Next, ++at) {
        if (w->Data == own) place = at;
        unref(w->Data);
    }
    freeList(windows);
    // A window not yet realized has no GDK window, and the answer is then -1 whatever the list
    // held.
    return own ? place : -1;
}

namespace {

// The window manager's settings for a laptop's desktop: title bars of a
// larger font, and the foot of the screen kept for a panel.
std::string LaptopSettings() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
           "<theme><font place=\"ActiveWindow\"><size>13</size></font>"
           "<font place=\"InactiveWindow\"><size>13</size></font></theme>\n"
           "<margins><bottom>" +
           std::to_string(LaptopPanelHeight) + "</bottom></margins>\n</openbox_config>\n";
}

// A folder of its own holding the settings file; empty when it cannot be made.
std::string WriteSettings(const std::string& text) {
    // A writable array, as mkdtemp puts the folder's real name in place of the X's.
    char folder[] = "/tmp/fc-desktop-XXXXXX";
    if (!mkdtemp(folder)) return "";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before openbox reads it.
    std::ofstream(std::string(folder) + "/rc.xml") << text;
    return folder;
}

}  // namespace

WindowManager::WindowManager(Desktop desktop) {
    char name[] = "openbox";
    char noSession[] = "--sm-disable";
    char configOption[] = "--config-file";
    std::string config;
    if (desktop == Desktop::Laptop) {
        configFolder_ = WriteSettings(LaptopSettings());
        if (configFolder_.empty()) {
            problem_ = "the laptop desktop's settings could not be written";
            return;
        }
        config = configFolder_ + "/rc.xml";
    }
    char* argv[] = {name, noSession, configOption, config.data(), nullptr};
    // A null ends the argument list early: the plain desktop runs "openbox --sm-disable", the
    // laptop one adds "--config-file" and the path.
    if (config.empty()) argv[2] = nullptr;
    if (posix_spawnp(&pid_, name, nullptr, nullptr, argv, environ) != 0) {
        // Zero marks that there is no child, so the destructor neither signals nor waits.
        pid_ = 0;
        problem_ = "the window manager openbox could not be started";
        return;
    }
    // The probe has a connection of its own, closed on every way out. If the display cannot be
    // opened, the null pointer makes the framing check fail.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!WindowManagerFrames(display.get())) {
        problem_ = "the window manager framed no window";
        return;
    }
    using IterateFn = int (*)(void*, int);
    static auto iterate = Resolved<IterateFn>("g_main_context_iteration");
    const auto end = std::chrono::steady_clock::now() + SeenBound;
    while (!WindowManagerSeen()) {
        // One round of GLib's main loop without blocking: GDK takes in the changed screen
        // properties only while events are handled.
        if (iterate) iterate(nullptr, 0);
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already collected the process here, so its number may be given to
            // another one; clearing it keeps the destructor from signalling that.
            pid_ = 0;
            problem_ = "the window manager ended at its start";
            return;
        }
        if (std::chrono::steady_clock::now() > end) {
            problem_ = "the toolkit did not see the window manager";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManager::~WindowManager() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits for the process to end, so that no zombie stays and the next window manager finds
        // the display free.
        waitpid(pid_, &status, 0);
    }
    if (!configFolder_.empty()) {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(configFolder_, ignored);
    }
}

}  // namespace wintest
