#include "platform/webview/NavigationGestures.h"

#include <dlfcn.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace webview {
namespace {

// One value of a signal's parameters as the object system lays it out: its
// type word and two words of data.
struct NativeValue {
    size_t type;
    uint64_t data[2];
};
static_assert(sizeof(NativeValue) == 24);

// The engine's kinds of policy decision: a navigation in the view, one that
// asks for a new window, and the response that a navigation got.
constexpr int NavigationActionDecision = 0, NewWindowDecision = 1, ResponseDecision = 2;

using HookFn = int (*)(void*, unsigned, const NativeValue*, void*);
using AddHookFn = unsigned long (*)(unsigned, uint32_t, HookFn, void*, void (*)(void*));
using TypeFn = size_t (*)();
using ClassFn = void* (*)(size_t);
using LookupFn = unsigned (*)(const char*, size_t);
using ObjectFn = void* (*)(const NativeValue*);
using EnumFn = int (*)(const NativeValue*);
using PointerFn = void* (*)(void*);
using FlagFn = int (*)(void*);
using TextFn = const char* (*)(void*);
using HeaderFn = const char* (*)(void*, const char*);
using ActFn = void (*)(void*);

template <typename Fn>
Fn Native(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

struct Calls {
    AddHookFn addHook = Native<AddHookFn>("g_signal_add_emission_hook");
    LookupFn lookup = Native<LookupFn>("g_signal_lookup");
    TypeFn viewType = Native<TypeFn>("webkit_web_view_get_type");
    ClassFn classRef = Native<ClassFn>("g_type_class_ref");
    ObjectFn object = Native<ObjectFn>("g_value_get_object");
    EnumFn enumeration = Native<EnumFn>("g_value_get_enum");
    PointerFn action = Native<PointerFn>("webkit_navigation_policy_decision_get_navigation_action");
    FlagFn gesture = Native<FlagFn>("webkit_navigation_action_is_user_gesture");
    FlagFn redirect = Native<FlagFn>("webkit_navigation_action_is_redirect");
    PointerFn request = Native<PointerFn>("webkit_navigation_action_get_request");
    TextFn uri = Native<TextFn>("webkit_uri_request_get_uri");
    bool Complete() const {
        return addHook && lookup && viewType && classRef && object && enumeration && action &&
               gesture && redirect && request && uri;
    }
};

// The engine's calls for the files it would save by itself.
struct SaveCalls {
    TypeFn contextType = Native<TypeFn>("webkit_web_context_get_type");
    PointerFn response = Native<PointerFn>("webkit_response_policy_decision_get_response");
    FlagFn shown = Native<FlagFn>("webkit_response_policy_decision_is_mime_type_supported");
    ActFn ignore = Native<ActFn>("webkit_policy_decision_ignore");
    TextFn responseUri = Native<TextFn>("webkit_uri_response_get_uri");
    TextFn suggestedName = Native<TextFn>("webkit_uri_response_get_suggested_filename");
    PointerFn headers = Native<PointerFn>("webkit_uri_response_get_http_headers");
    HeaderFn header = Native<HeaderFn>("soup_message_headers_get_one");
    ActFn cancel = Native<ActFn>("webkit_download_cancel");
    PointerFn downloadRequest = Native<PointerFn>("webkit_download_get_request");
    PointerFn downloadView = Native<PointerFn>("webkit_download_get_web_view");
    bool Complete() const {
        return contextType && response && shown && ignore && responseUri && suggestedName &&
               headers && header && cancel && downloadRequest && downloadView;
    }
};

const Calls& Engine() {
    static const Calls calls;
    return calls;
}

const SaveCalls& Saving() {
    static const SaveCalls calls;
    return calls;
}

std::function<void(void*, const RefusedSave&)>& Told() {
    static std::function<void(void*, const RefusedSave&)> told;
    return told;
}

struct Noted {
    std::string url;
    NavigationFacts facts;
};

std::unordered_map<void*, Noted>& NotedByView() {
    static std::unordered_map<void*, Noted> noted;
    return noted;
}

// Runs as the engine asks for a decision, before any handler of the view:
// the parameters are the view, the decision and its kind.
void NoteAction(void* view, void* action) {
    const Calls& c = Engine();
    if (!view || !action) return;
    const char* uri = c.uri(c.request(action));
    Noted& n = NotedByView()[view];
    n.url = uri ? uri : "";
    n.facts = {true, c.gesture(action) != 0, c.redirect(action) != 0};
}

void Tell(void* view, const RefusedSave& save) {
    if (Told()) Told()(view, save);
}

// A response the engine would save rather than show: sent as an attachment
// (whatever its kind), or of a kind the view does not show.
void RefuseSavedResponse(void* view, void* decision) {
    const SaveCalls& s = Saving();
    if (!s.Complete()) return;
    void* response = s.response(decision);
    if (!response) return;
    void* headers = s.headers(response);
    const char* disposition = headers ? s.header(headers, "Content-Disposition") : nullptr;
    std::string kind = disposition ? disposition : "";
    kind = kind.substr(0, kind.find(';'));
    for (char& ch : kind) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool attachment = kind.find("attachment") != std::string::npos;
    if (!attachment && s.shown(decision)) return;
    s.ignore(decision);
    const char* uri = s.responseUri(response);
    const char* name = s.suggestedName(response);
    Tell(view, {uri ? uri : "", name ? name : "", false});
}

// Runs as the engine asks for a decision, before any handler of the view:
// the parameters are the view, the decision and its kind.
int NoteDecision(void*, unsigned count, const NativeValue* values, void*) {
    const Calls& c = Engine();
    if (count < 3) return 1;
    const int kind = c.enumeration(&values[2]);
    void* view = c.object(&values[0]);
    if (kind == ResponseDecision)
        RefuseSavedResponse(view, c.object(&values[1]));
    else if (kind == NavigationActionDecision || kind == NewWindowDecision)
        NoteAction(view, c.action(c.object(&values[1])));
    return 1;  // stay on for the next decision
}

// Runs as the engine starts a download of its own (the context and the
// download): it is cancelled before it names a file.
int RefuseDownload(void*, unsigned count, const NativeValue* values, void*) {
    const Calls& c = Engine();
    const SaveCalls& s = Saving();
    if (count < 2) return 1;
    void* download = c.object(&values[1]);
    if (!download) return 1;
    s.cancel(download);
    void* request = s.downloadRequest(download);
    const char* uri = request ? c.uri(request) : nullptr;
    Tell(s.downloadView(download), {uri ? uri : "", "", true});
    return 1;
}

bool Hook(size_t type, const char* signalName, HookFn hook) {
    const Calls& c = Engine();
    // A class's signals exist once the class does, before its first object.
    c.classRef(type);
    const unsigned signal = c.lookup(signalName, type);
    return signal != 0 && c.addHook(signal, 0, hook, nullptr, nullptr) != 0;
}

}  // namespace

bool WatchNavigationGestures() {
    static const bool watching = [] {
        const Calls& c = Engine();
        return c.Complete() && Hook(c.viewType(), "decide-policy", &NoteDecision);
    }();
    return watching;
}

bool RefuseEngineSaves(std::function<void(void*, const RefusedSave&)> told) {
    Told() = std::move(told);
    // The responses are refused where the navigations are noted.
    static const bool refusing = WatchNavigationGestures() && Saving().Complete() &&
                                 Hook(Saving().contextType(), "download-started", &RefuseDownload);
    return refusing;
}

NavigationFacts NavigationBeingDecided(wxWebView* view, const std::string& url) {
    void* native = view ? view->GetNativeBackend() : nullptr;
    const auto& noted = NotedByView();
    const auto it = noted.find(native);
    if (it == noted.end() || it->second.url != url) return {};
    return it->second.facts;
}

}  // namespace webview
