/*
 * Links a view's pages to the program through engine calls looked up by name at run time. A
 * BridgeChannel registers a message handler, adds its script to the same world and passes the text
 * of the messages to its callback until it is destroyed. RefusePageScripts turns off the scripts
 * in a page's markup, and AsProgramScript frames a script the program runs itself.
 */
#include "platform/webview/PageScripts.h"

#include <dlfcn.h>

namespace webview {
namespace {

template <class Fn>
Fn EngineCall(const char* name) {
    // A name that no loaded library has gives null, so callers test before they call. The cast is
    // unchecked: Fn must match the real function's signature.
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// The engine's calls for a page's user content, reached by name as the
// surface reaches its others.
struct ContentCalls {
    using ManagerOf = void* (*)(void* view);
    using Register = int (*)(void* manager, const char* name, const char* world);
    using ScriptNew = void* (*)(const char* source, int frames, int time, const char* world,
                                const char* const* allow, const char* const* block);
    using AddScript = void (*)(void* manager, void* script);
    using Unref = void (*)(void*);
    using Connect = unsigned long (*)(void* instance, const char* signal, void* handler, void* data,
                                      void* destroy, int flags);
    using Disconnect = void (*)(void* instance, unsigned long handler);
    using ValueOf = void* (*)(void* result);
    using ToString = char* (*)(void* value);
    using Free = void (*)(void*);
    ManagerOf managerOf = EngineCall<ManagerOf>("webkit_web_view_get_user_content_manager");
    Register registerIn = EngineCall<Register>(
        "webkit_user_content_manager_register_script_message_handler_in_world");
    ScriptNew scriptNew = EngineCall<ScriptNew>("webkit_user_script_new_for_world");
    AddScript addScript = EngineCall<AddScript>("webkit_user_content_manager_add_script");
    Unref scriptUnref = EngineCall<Unref>("webkit_user_script_unref");
    Unref ref = EngineCall<Unref>("g_object_ref");
    Unref unref = EngineCall<Unref>("g_object_unref");
    Connect connect = EngineCall<Connect>("g_signal_connect_data");
    Disconnect disconnect = EngineCall<Disconnect>("g_signal_handler_disconnect");
    ValueOf valueOf = EngineCall<ValueOf>("webkit_javascript_result_get_js_value");
    ToString toString = EngineCall<ToString>("jsc_value_to_string");
    Free free = EngineCall<Free>("g_free");
    bool Ok() const {
        return managerOf && registerIn && scriptNew && addScript && scriptUnref && ref && unref &&
               connect && disconnect && valueOf && toString && free;
    }
};

const ContentCalls& Content() {
    static const ContentCalls calls;
    return calls;
}

// The engine's values of a user script: the top frame only, once the page
// is parsed.
constexpr int TopFrameOnly = 1;
constexpr int AtDocumentEnd = 1;

}  // namespace

// A step that fails returns early without an error to the caller; take is only ever called once
// the last step, the connect, has succeeded.
BridgeChannel::BridgeChannel(wxWebView* view, const char* script,
                             std::function<void(std::string)> take)
    : take_(std::move(take)) {
    const ContentCalls& c = Content();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!c.Ok() || !native || !(manager_ = c.managerOf(native))) return;
    // The channel's own reference keeps the manager alive until the destructor, even if the view
    // goes first.
    c.ref(manager_);
    // The name must equal the detail after the colons in the signal below, or the messages do not
    // reach Received. Registration fails if the name is already taken in this world.
    if (!c.registerIn(manager_, "fcview", BridgeWorld)) return;
    void* user = c.scriptNew(script, TopFrameOnly, AtDocumentEnd, BridgeWorld, nullptr, nullptr);
    if (!user) return;
    c.addScript(manager_, user);
    // The manager holds its own reference to the script, so the one from scriptNew is given back.
    c.scriptUnref(user);
    // The raw this is the handler's data, so the object must stay at its address until the
    // destructor disconnects it.
    handler_ = c.connect(manager_, "script-message-received::fcview",
                         reinterpret_cast<void*>(&BridgeChannel::Received), this, nullptr, 0);
}

BridgeChannel::~BridgeChannel() {
    const ContentCalls& c = Content();
    if (!manager_) return;
    // Disconnected while the manager is still held, so no later message can reach a destroyed
    // channel.
    if (handler_) c.disconnect(manager_, handler_);
    c.unref(manager_);
}

void BridgeChannel::Received(void*, void* result, void* self) {
    const ContentCalls& c = Content();
    void* value = result ? c.valueOf(result) : nullptr;
    char* text = value ? c.toString(value) : nullptr;
    if (!text) return;
    // Copied first, so that the engine's buffer is freed before the callback runs.
    std::string message(text);
    c.free(text);
    static_cast<BridgeChannel*>(self)->take_(std::move(message));
}

void RefusePageScripts(wxWebView* view) {
    using SettingsOf = void* (*)(void* view);
    using SetFlag = void (*)(void* settings, int on);
    static const auto settingsOf = EngineCall<SettingsOf>("webkit_web_view_get_settings");
    static const auto markup = EngineCall<SetFlag>("webkit_settings_set_enable_javascript_markup");
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!settingsOf || !markup || !native) return;
    // Only scripts in the markup are switched off; those the program runs in the view still work.
    if (void* settings = settingsOf(native)) markup(settings, 0);
}

// The finally part calls ownEnd even when js throws, to match the own++ before it. The line break
// after js keeps a closing // comment in it from swallowing the brace.
std::string AsProgramScript(const std::string& js) {
    // The script's value is its last statement's, as without the frame.
    return "if (window.fc) fc.own++;\ntry {\n" + js + "\n} finally { if (window.fc) fc.ownEnd(); }";
}

}  // namespace webview
