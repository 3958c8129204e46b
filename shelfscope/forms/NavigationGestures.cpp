#include "shelfscope/forms/NavigationGestures.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace shelfscope {
namespace {

// One value of a signal's parameters as the object system lays it out: its
// type word and two words of data.
struct NativeValue {
    size_t type;
    uint64_t data[2];
};
static_assert(sizeof(NativeValue) == 24);

// The engine's kinds of policy decision: a navigation in the view and one
// that asks for a new window (the response to a navigation is the third).
constexpr int NavigationActionDecision = 0, NewWindowDecision = 1;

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

const Calls& Engine() {
    static const Calls calls;
    return calls;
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
int NoteDecision(void*, unsigned count, const NativeValue* values, void*) {
    const Calls& c = Engine();
    if (count < 3) return 1;
    const int kind = c.enumeration(&values[2]);
    if (kind != NavigationActionDecision && kind != NewWindowDecision) return 1;
    void* view = c.object(&values[0]);
    void* action = c.action(c.object(&values[1]));
    if (!view || !action) return 1;
    const char* uri = c.uri(c.request(action));
    Noted& n = NotedByView()[view];
    n.url = uri ? uri : "";
    n.facts = {true, c.gesture(action) != 0, c.redirect(action) != 0};
    return 1;  // stay on for the next decision
}

}  // namespace

bool WatchNavigationGestures() {
    static const bool watching = [] {
        const Calls& c = Engine();
        if (!c.Complete()) return false;
        // The view's signals exist once its class does, before the first view.
        const size_t type = c.viewType();
        c.classRef(type);
        const unsigned signal = c.lookup("decide-policy", type);
        return signal != 0 && c.addHook(signal, 0, &NoteDecision, nullptr, nullptr) != 0;
    }();
    return watching;
}

NavigationFacts NavigationBeingDecided(wxWebView* view, const std::string& url) {
    void* native = view ? view->GetNativeBackend() : nullptr;
    const auto& noted = NotedByView();
    const auto it = noted.find(native);
    if (it == noted.end() || it->second.url != url) return {};
    return it->second.facts;
}

}  // namespace shelfscope
