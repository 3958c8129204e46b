/*
 * Takes over file drops on a web view by answering two toolkit signals ahead of the engine.
 * TakeFileDrops connects both to one DropState per native widget. OnDragDrop claims a drop of
 * files from outside and asks for its address list; OnDataReceived turns the list into paths, ends
 * the drop and posts the handler to the event loop. The state's awaited flag links the two steps,
 * and Forget removes the state when its connection goes.
 */
#include "platform/webview/ViewFileDrops.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/webview.h>

#include <memory>
#include <unordered_map>

namespace webview {
namespace {

// The few toolkit calls the drop needs, found at run time as the view's
// other native calls are.
struct NativeList {
    // Laid out as GLib's GList, whose nodes are read directly: the order of the fields must stay.
    void* data;
    NativeList* next;
    NativeList* prev;
};
using Callback = void (*)();
using ConnectFn = unsigned long (*)(void*, const char*, Callback, void*, void (*)(void*, void*),
                                    int);
using StopFn = void (*)(void*, const char*);
using PointerFn = void* (*)(void*);
using TargetsFn = NativeList* (*)(void*);
using InternFn = void* (*)(const char*);
using GetDataFn = void (*)(void*, void*, void*, unsigned);
using UrisFn = char** (*)(const void*);
using FinishFn = void (*)(void*, int, int, unsigned);
using StrvFreeFn = void (*)(char**);
using FromUriFn = char* (*)(const char*, char**, void**);
using FreeFn = void (*)(void*);

template <typename Fn>
Fn Native(const char* name) {
    // A name not found gives null. The cast is unchecked, so Fn must match the C function's real
    // signature.
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

struct Calls {
    ConnectFn connect = Native<ConnectFn>("g_signal_connect_data");
    StopFn stop = Native<StopFn>("g_signal_stop_emission_by_name");
    PointerFn sourceWidget = Native<PointerFn>("gtk_drag_get_source_widget");
    TargetsFn targets = Native<TargetsFn>("gdk_drag_context_list_targets");
    InternFn intern = Native<InternFn>("gdk_atom_intern_static_string");
    GetDataFn getData = Native<GetDataFn>("gtk_drag_get_data");
    UrisFn uris = Native<UrisFn>("gtk_selection_data_get_uris");
    FinishFn finish = Native<FinishFn>("gtk_drag_finish");
    StrvFreeFn strvFree = Native<StrvFreeFn>("g_strfreev");
    FromUriFn fromUri = Native<FromUriFn>("g_filename_from_uri");
    FreeFn free = Native<FreeFn>("g_free");
    // The signal handlers call these pointers without testing them, so TakeFileDrops connects
    // nothing unless all are there.
    bool Complete() const {
        return connect && stop && sourceWidget && targets && intern && getData && uris && finish &&
               strvFree && fromUri && free;
    }
};

const Calls& Toolkit() {
    static const Calls calls;
    return calls;
}

// One view's drop: the handler, and whether the data coming is a drop of ours.
struct DropState {
    FileDropHandler handler;
    // True from the request in OnDragDrop until its data comes.
    bool awaited = false;
    int x = 0, y = 0;
};

// Keyed by native widget. The signals hold the bare DropState pointer, which stays valid when the
// map rehashes because the state is allocated on its own.
std::unordered_map<void*, std::unique_ptr<DropState>>& States() {
    static std::unordered_map<void*, std::unique_ptr<DropState>> states;
    return states;
}

bool OffersFiles(void* context) {
    const Calls& t = Toolkit();
    // Interned atoms are unique per name, so comparing pointers is enough.
    void* uriList = t.intern("text/uri-list");
    for (NativeList* l = t.targets(context); l; l = l->next)
        if (l->data == uriList) return true;
    return false;
}

int OnDragDrop(void* widget, void* context, int x, int y, unsigned time, void* data) {
    const Calls& t = Toolkit();
    auto* state = static_cast<DropState*>(data);
    // A source widget exists only for drags begun in this program; 0 leaves those, and drags
    // without files, to the engine.
    if (t.sourceWidget(context) || !OffersFiles(context)) return 0;
    // Set before the request, as OnDataReceived ignores data that is not awaited.
    state->awaited = true;
    state->x = x;
    state->y = y;
    t.getData(widget, context, t.intern("text/uri-list"), time);
    t.stop(widget, "drag-drop");
    return 1;
}

std::vector<std::string> DroppedPaths(const void* selection) {
    const Calls& t = Toolkit();
    std::vector<std::string> paths;
    char** uris = t.uris(selection);
    for (char** u = uris; u && *u; ++u) {
        // Decodes escapes, so a%20b.txt ends as "a b.txt"; an address that is no local file gives
        // null and is skipped.
        char* path = t.fromUri(*u, nullptr, nullptr);
        if (path) paths.emplace_back(path);
        t.free(path);
    }
    if (uris) t.strvFree(uris);
    return paths;
}

void OnDataReceived(void* widget, void* context, int, int, void* selection, unsigned, unsigned time,
                    void* data) {
    auto* state = static_cast<DropState*>(data);
    if (!state->awaited) return;  // the engine's own request, as the drag moves
    state->awaited = false;
    const Calls& t = Toolkit();
    t.stop(widget, "drag-data-received");
    const std::vector<std::string> paths = DroppedPaths(selection);
    // The drop is ended even with no paths, then as failed; the first 0 tells the source not to
    // delete its data.
    t.finish(context, paths.empty() ? 0 : 1, 0, time);
    if (paths.empty() || !wxTheApp) return;
    // The handler may open windows and run loops: not inside the drop.
    FileDropHandler handler = state->handler;
    const int x = state->x, y = state->y;
    // Captures copies, not the state, which may be gone with its view by then.
    wxTheApp->CallAfter([handler, paths, x, y] { handler(paths, x, y); });
}

void Forget(void* data, void*) {
    auto& states = States();
    // GLib passes only the state, not the widget that is the key, hence the search by value.
    for (auto it = states.begin(); it != states.end(); ++it)
        if (it->second.get() == data) {
            states.erase(it);
            return;
        }
}

}  // namespace

bool TakeFileDrops(wxWebView* view, FileDropHandler handler) {
    const Calls& t = Toolkit();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!native || !t.Complete()) return false;
    auto& slot = States()[native];
    // Already connected: only the handler changes, since connecting again would answer each signal
    // twice.
    if (slot) {
        slot->handler = std::move(handler);
        return true;
    }
    slot = std::make_unique<DropState>();
    slot->handler = std::move(handler);
    // Only this connection carries Forget, so the shared state is erased once.
    t.connect(native, "drag-drop", reinterpret_cast<Callback>(&OnDragDrop), slot.get(), &Forget, 0);
    t.connect(native, "drag-data-received", reinterpret_cast<Callback>(&OnDataReceived), slot.get(),
              nullptr, 0);
    return true;
}

}  // namespace webview
