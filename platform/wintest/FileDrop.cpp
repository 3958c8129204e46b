/*
 * Plays the source side of an X11 drag and drop, so that a test can drop files on a window at a
 * screen point. DropFiles turns the paths into a URI list and opens a connection of its own;
 * DragSource then finds the target, announces the drag, waits for its status, drops, and waits for
 * the finish. While it waits, the program's loop keeps running and Handle records the answers in
 * the fields that the wait conditions read. An empty result means that no step failed; otherwise
 * the text names the step.
 */
#include "platform/wintest/FileDrop.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/webview/WebViewSurface.h"
// Last: their macros (None, Status) would break the toolkit's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wintest {
namespace {

// The drag protocol's messages and names, on the source's own connection.
struct DragAtoms {
    // False makes the server create a name it does not know yet, so a missing atom is no special
    // case here.
    explicit DragAtoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)),
          enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)),
          status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)),
          finished(XInternAtom(d, "XdndFinished", False)),
          leave(XInternAtom(d, "XdndLeave", False)),
          selection(XInternAtom(d, "XdndSelection", False)),
          copy(XInternAtom(d, "XdndActionCopy", False)),
          uriList(XInternAtom(d, "text/uri-list", False)),
          targets(XInternAtom(d, "TARGETS", False)) {}
    Atom aware, enter, position, status, drop, finished, leave, selection, copy, uriList, targets;
};

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// The protocol version the window takes drops with, 0 when it takes none.
long AwareVersion(Display* d, Window w, Atom aware) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long version = 0;
    // Xlib hands over format 32 items as longs, whatever a long's size, hence the cast to unsigned
    // long below.
    if (XGetWindowProperty(d, w, aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &left,
                           &data) == Success &&
        data && count > 0 && format == 32)
        version = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return version;
}

// The window under the point that takes drops (a top-level window, below
// the window manager's frame when there is one).
Window DropTarget(Display* d, const DragAtoms& a, int x, int y, long& version) {
    Window w = DefaultRootWindow(d);
    // Goes down from the root one child at a time. Each window is asked before its children, so
    // the outermost one that takes drops wins; the depth limit bounds the walk.
    for (int depth = 0; depth < 32; ++depth) {
        version = AwareVersion(d, w, a.aware);
        if (version > 0) return w;
        int cx = 0, cy = 0;
        Window child = None;
        if (!XTranslateCoordinates(d, DefaultRootWindow(d), w, x, y, &cx, &cy, &child) ||
            child == None)
            return None;
        w = child;
    }
    return None;
}

class DragSource {
  public:
    // The selection is owned before any message goes out, since the target asks the selection's
    // owner for the files. The window is never mapped and serves only as owner and sender.
    DragSource(Display* d, std::string uris) : d_(d), a_(d), uris_(std::move(uris)) {
        source_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(d, a_.selection, source_, CurrentTime);
    }
    ~DragSource() { XDestroyWindow(d_, source_); }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    std::string Drop(int x, int y, int timeoutMs) {
        long version = 0;
        target_ = DropTarget(d_, a_, x, y, version);
        if (target_ == None) return "no window that takes drops at the point";
        // Speaks the lower of the target's version and 5. It travels in the top byte, so 5 is sent
        // as 0x05000000; the clear lowest bit says that the types fit in this message.
        const long v = version < 5 ? version : 5;
        Send(a_.enter, {static_cast<long>(source_), v << 24, static_cast<long>(a_.uriList), 0, 0});
        // The point is packed as x in the upper and y in the lower 16 bits: 300, 20 gives
        // 19660820. It is in root coordinates, and y must lie within 0 to 65535 to stay out of x's
        // half.
        Send(a_.position, {static_cast<long>(source_), 0, (static_cast<long>(x) << 16) | y,
                           CurrentTime, static_cast<long>(a_.copy)});
        // The drop may follow only an accepting status, so the first answer is awaited here.
        if (!WaitFor([&] { return status_ != 0; }, timeoutMs)) return "no answer to the drag";
        if (status_ < 0) {
            Send(a_.leave, {static_cast<long>(source_), 0, 0, 0, 0});
            XFlush(d_);
            return "the window refused the drop";
        }
        Send(a_.drop, {static_cast<long>(source_), 0, CurrentTime, 0, 0});
        if (!WaitFor([&] { return finished_; }, timeoutMs)) return "the drop did not finish";
        return accepted_ ? "" : "the window did not take the dropped files";
    }

  private:
    void Send(Atom type, const std::vector<long>& data) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = d_;
        e.xclient.window = target_;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        // A format 32 client message holds five longs; places not given stay zero from the
        // initialiser.
        for (size_t i = 0; i < data.size() && i < 5; ++i) e.xclient.data.l[i] = data[i];
        XSendEvent(d_, target_, False, NoEventMask, &e);
        XFlush(d_);
    }

    // Runs the program's loop and answers the target until `done` holds.
    template <typename Done>
    bool WaitFor(Done done, int timeoutMs) {
        // The target may live in this same program, so its loop has to run for it to answer at
        // all.
        return webview::WebViewSurface::PumpUntil(
            [&] {
                // XNextEvent blocks on an empty queue; asking XPending first keeps the loop and
                // the timeout going.
                while (XPending(d_) > 0) {
                    XEvent e;
                    XNextEvent(d_, &e);
                    Handle(e);
                }
                return done();
            },
            timeoutMs);
    }

    void Handle(const XEvent& e) {
        if (e.type == ClientMessage && e.xclient.message_type == a_.status)
            status_ = (e.xclient.data.l[1] & 1) ? 1 : -1;
        if (e.type == ClientMessage && e.xclient.message_type == a_.finished) {
            finished_ = true;
            // Version 5 says whether the drop was taken; older ones do not.
            accepted_ =
                (e.xclient.data.l[1] & 1) != 0 || e.xclient.data.l[2] != None || status_ > 0;
        }
        // The request for the files can come during either wait, so it is answered from here and
        // not at a fixed step.
        if (e.type == SelectionRequest) Answer(e.xselectionrequest);
    }

    // The files for the target's request of the selection.
    void Answer(const XSelectionRequestEvent& r) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = r.display;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = r.property;
        if (r.target == a_.uriList) {
            XChangeProperty(d_, r.requestor, r.property, a_.uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uris_.data()),
                            static_cast<int>(uris_.size()));
        } else if (r.target == a_.targets) {
            // Atom is an unsigned long, which is the item size Xlib expects for format 32.
            const Atom offered[] = {a_.targets, a_.uriList};
            XChangeProperty(d_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else {
            // A notify without a property tells the requestor that this type is not offered.
            reply.xselection.property = None;
        }
        // Sent after the property is written, because the requestor reads it on this event.
        XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
        XFlush(d_);
    }

    Display* d_;
    DragAtoms a_;
    std::string uris_;
    Window source_ = None, target_ = None;
    int status_ = 0;  // 1 accepted, -1 refused
    // Nothing resets these or the status, so one object serves one drop.
    bool finished_ = false, accepted_ = false;
};

// A file address as the desktop writes it: "file://" and the path with the
// characters an address cannot hold as "%" and two hexadecimal digits.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned, so that a byte above 127 gives a valid index below: 0xC3 becomes "%C3". Each byte
    // of a UTF-8 letter is escaped by itself.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string("/-_.~").find(c) != std::string::npos;
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

std::string DropFiles(const wxPoint& screenPoint, const std::vector<std::string>& fsPaths,
                      int timeoutMs) {
    std::unique_ptr<Display, DisplayCloser> d(XOpenDisplay(nullptr));
    if (!d) return "no display";
    std::string uris;
    // Every address ends in a line break, the last one included, as the list format asks.
    for (const std::string& path : fsPaths) uris += FileUri(path) + "\r\n";
    // Declared after the connection and so destroyed before it, which its destructor needs to
    // remove the window.
    DragSource source(d.get(), uris);
    return source.Drop(screenPoint.x, screenPoint.y, timeoutMs);
}

}  // namespace wintest
