#pragma once
// The built program run as a process of its own, and its windows as the X
// server has them: found by the process and the title, with or without a
// window manager's frame round them.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Last: the X headers define names (None, Status) that others use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace realprogram {

inline bool WaitFor(const std::function<bool()>& pred, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline long WindowPid(Display* d, Window w) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

inline std::string WindowTitle(Display* d, Window w) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// The window of the process with the title below `under` (a window
// manager puts the program's own windows into frames of its own); 0 while
// there is none.
inline Window FindWindow(Display* d, long pid, const std::string& title, Window under = 0) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(d, under ? under : DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        if (WindowPid(d, children[i]) == pid && WindowTitle(d, children[i]) == title)
            found = children[i];
    for (unsigned int i = 0; i < n && !found; ++i) found = FindWindow(d, pid, title, children[i]);
    if (children) XFree(children);
    return found;
}

// The window as it stands on the screen: the window manager's frame round
// it, or the window itself without one.
inline Window ScreenWindowOf(Display* d, Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return w;
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}

// A window's place on the screen, its frame included.
struct ScreenRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

inline ScreenRect PlaceOnScreen(Display* d, Window w) {
    const Window shown = ScreenWindowOf(d, w);
    XWindowAttributes a{};
    ScreenRect r;
    if (!XGetWindowAttributes(d, shown, &a)) return r;
    r = {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
    return r;
}

// What the close box sends.
inline void SendClose(Display* d, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
}

}  // namespace realprogram
