/*
 * Watches the program's key events ahead of its windows, through GTK functions looked up at run
 * time. For keys of the main frame, OnKey cancels a waiting tool on Esc, lets the Screen hook drop
 * presses and feeds the rest to the Alt tracker alt_, whose verdict on a release opens the menu
 * bar. Clicks in the view and loss of focus also reach that tracker. If a required function is
 * missing, no watcher or handler is installed and the menu bar is not opened from here.
 */
#include "mainwin/forms/MainWindowKeys.h"

#include <dlfcn.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "core/ShellWait.h"

namespace mainwin {
namespace {

// The toolkit's calls, looked up in the running program (it is linked to the
// toolkit through wxWidgets).
struct ToolkitCalls {
    using ConnectFn = unsigned long (*)(void*, const char*, void*, void*, void*, int);
    using DisconnectFn = void (*)(void*, unsigned long);
    using KeyvalFn = int (*)(const void*, unsigned*);
    using StateFn = int (*)(const void*, unsigned*);
    using TimeFn = unsigned (*)(const void*);
    // Mirrors the memory layout of GLib's GList, so the order of the fields must not change.
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    using ChildrenFn = List* (*)(void*);
    using FreeListFn = void (*)(List*);
    using WidgetTestFn = int (*)(void*);
    using MnemonicFn = int (*)(void*, int);
    using SnooperFn = int (*)(void*, void*, void*);
    using InstallSnooperFn = unsigned (*)(SnooperFn, void*);
    using RemoveSnooperFn = void (*)(unsigned);
    using EventTypeFn = int (*)(const void*);
    using ToplevelFn = void* (*)(void*);
    using GdkWindowFn = void* (*)(void*);
    using ServerTimeFn = unsigned (*)(void*);

    ConnectFn connect = Find<ConnectFn>("g_signal_connect_data");
    DisconnectFn disconnect = Find<DisconnectFn>("g_signal_handler_disconnect");
    KeyvalFn keyval = Find<KeyvalFn>("gdk_event_get_keyval");
    StateFn state = Find<StateFn>("gdk_event_get_state");
    TimeFn time = Find<TimeFn>("gdk_event_get_time");
    ChildrenFn children = Find<ChildrenFn>("gtk_container_get_children");
    FreeListFn freeList = Find<FreeListFn>("g_list_free");
    WidgetTestFn visible = Find<WidgetTestFn>("gtk_widget_get_visible");
    WidgetTestFn sensitive = Find<WidgetTestFn>("gtk_widget_is_sensitive");
    MnemonicFn mnemonic = Find<MnemonicFn>("gtk_widget_mnemonic_activate");
    InstallSnooperFn installSnooper = Find<InstallSnooperFn>("gtk_key_snooper_install");
    RemoveSnooperFn removeSnooper = Find<RemoveSnooperFn>("gtk_key_snooper_remove");
    EventTypeFn eventType = Find<EventTypeFn>("gdk_event_get_event_type");
    ToplevelFn toplevel = Find<ToplevelFn>("gtk_widget_get_toplevel");
    GdkWindowFn gdkWindow = Find<GdkWindowFn>("gtk_widget_get_window");
    ServerTimeFn serverTime = Find<ServerTimeFn>("gdk_x11_get_server_time");

    // Yields null for a name the running program does not have. The cast is unchecked, so each
    // function type above must match the library's real signature.
    template <typename Fn>
    static Fn Find(const char* name) {
        return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
    }
    // gdkWindow and serverTime are left out: only DisplayServerTime needs them and it tests them
    // itself, so the key handling works without them.
    bool Ok() const {
        return connect && disconnect && keyval && state && time && children && freeList &&
               visible && sensitive && mnemonic && installSnooper && removeSnooper && eventType &&
               toplevel;
    }
};

const ToolkitCalls& Toolkit() {
    // The lookups run once, at the first call, and the result is shared from then on.
    static const ToolkitCalls calls;
    return calls;
}

constexpr unsigned KeyAltLeft = 0xffe9, KeyAltRight = 0xffea, KeyEscape = 0xff1b;
constexpr int KeyPressEvent = 8, KeyReleaseEvent = 9;

unsigned KeyOf(void* event) {
    // Stays 0 if the event carries no key value.
    unsigned key = 0;
    Toolkit().keyval(event, &key);
    return key;
}

WindowKey KeyPressed(void* event) {
    constexpr unsigned ShiftMask = 1, ControlMask = 4, AltMask = 8;
    unsigned state = 0;
    Toolkit().state(event, &state);
    // A state of 5 gives Ctrl (5 & 4) and Shift (5 & 1) but not Alt (5 & 8 is 0). The order of the
    // values must match the fields of WindowKey.
    return {KeyOf(event), (state & ControlMask) != 0, (state & AltMask) != 0,
            (state & ShiftMask) != 0, Toolkit().time(event)};
}

bool IsAltKey(unsigned key) {
    return key == KeyAltLeft || key == KeyAltRight;
}

}  // namespace

unsigned DisplayServerTime(wxWindow& window) {
    const ToolkitCalls& t = Toolkit();
    // Asked of the top-level window, which hears of its own property changes.
    void* widget = window.GetHandle();
    void* top = widget && t.toplevel ? t.toplevel(widget) : nullptr;
    void* gdk = top && t.gdkWindow ? t.gdkWindow(top) : nullptr;
    // 0 means the time is unknown, for instance while the top-level window has no GDK window yet.
    return gdk && t.serverTime ? t.serverTime(gdk) : 0;
}

MainWindowKeys::MainWindowKeys(wxFrame& frame, wxWindow& view) : frame_(frame) {
    if (!Toolkit().Ok()) return;
    void* window = frame.GetHandle();
    // The toolkit shows every key to its watchers before any window, the
    // window's own handling included.
    snooper_ = Toolkit().installSnooper(&OnKey, this);
    Connect(window, "focus-out-event", reinterpret_cast<void*>(&OnFocusOut));
    Connect(view.GetHandle(), "button-press-event", reinterpret_cast<void*>(&OnButtonPress));
}

// The watcher and the handlers hold this as a bare pointer, so all of them must go with the
// object. Disconnecting needs live widgets: destroy this object before the frame and the view.
MainWindowKeys::~MainWindowKeys() {
    if (snooper_) Toolkit().removeSnooper(snooper_);
    for (const auto& [widget, id] : handlers_) Toolkit().disconnect(widget, id);
}

void MainWindowKeys::Connect(void* widget, const char* signal, void* handler) {
    if (!widget) return;
    const unsigned long id = Toolkit().connect(widget, signal, handler, this, nullptr, 0);
    // An id of 0 means the connection failed, and there is nothing to undo later.
    if (id) handlers_.emplace_back(widget, id);
}

// Every key of the program passes here first: the keys of this window are
// watched and go on, but the Esc that cancels a tool (the book would take it
// as its own) and those the window's screen drops.
int MainWindowKeys::OnKey(void* grabWidget, void* event, void* self) {
    auto* keys = static_cast<MainWindowKeys*>(self);
    const ToolkitCalls& t = Toolkit();
    // Keys of other top-level windows, such as dialogs, pass untouched. Returning 0 lets a key go
    // on; 1 ends its way here.
    if (!grabWidget || t.toplevel(grabWidget) != keys->frame_.GetHandle()) return 0;
    const unsigned key = KeyOf(event);
    const int type = t.eventType(event);
    if (type == KeyPressEvent) {
        core::ShellWaitState& wait = core::ShellWait();
        if (key == KeyEscape && wait.BoundedRunWaiting) {
            // Only sets the request; the code that waits on the tool has to notice it.
            wait.CancelRequested = true;
            return 1;
        }
        // The hook is optional and comes before the Alt tracker, so a dropped press never reaches
        // the tracker. Releases are not screened.
        if (keys->Screen && keys->Screen(KeyPressed(event))) return 1;
        keys->alt_.KeyDown(IsAltKey(key));
    } else if (type == KeyReleaseEvent && keys->alt_.KeyUp(IsAltKey(key))) {
        // The call goes with the frame: the watcher may be gone by then.
        wxFrame* frame = &keys->frame_;
        // Deferred until this key event has been dealt with; capturing self instead of the frame
        // would risk a dangling pointer.
        frame->CallAfter([frame] { OpenMenuBar(*frame); });
    }
    return 0;
}

int MainWindowKeys::OnButtonPress(void*, void*, void* self) {
    static_cast<MainWindowKeys*>(self)->alt_.Interrupt();
    // The click still goes on to the view, as 0 does not stop the signal.
    return 0;
}

int MainWindowKeys::OnFocusOut(void*, void*, void* self) {
    static_cast<MainWindowKeys*>(self)->alt_.Reset();
    return 0;
}

bool MainWindowKeys::OpenMenuBar(wxFrame& frame) {
    const ToolkitCalls& t = Toolkit();
    wxMenuBar* bar = frame.GetMenuBar();
    // The checks are made here because the call arrives deferred: by then the frame may have lost
    // focus or its bar may be hidden.
    if (!t.Ok() || !bar || !bar->IsShown() || !frame.IsActive() || !bar->GetHandle()) return false;
    // The bar's items are its top menus; the first one shown opens as its
    // letter would.
    ToolkitCalls::List* items = t.children(bar->GetHandle());
    bool opened = false;
    // Goes on until one item accepts: if the first top menu is hidden, the second is tried. With
    // none usable, the result is false.
    for (ToolkitCalls::List* i = items; i && !opened; i = i->next)
        if (t.visible(i->data) && t.sensitive(i->data)) opened = t.mnemonic(i->data, 0) != 0;
    // Frees the list cells only; the widgets in them belong to the bar.
    t.freeList(items);
    return opened;
}

}  // namespace mainwin
