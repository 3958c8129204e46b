#include "platform/webview/WebsiteData.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace webview {
namespace {

// The engine's object system, reached as the rest of the engine is: by the
// names of its calls in the running process. Only the head of an object
// class is read, the part that every object class of the system begins with:
// its type, its construction properties and its constructor.
using TypeId = unsigned long;
struct ConstructParam {
    void* Spec;
    void* Value;
};
using ConstructorFn = void* (*)(TypeId, unsigned, ConstructParam*);
struct ObjectClassHead {
    TypeId Type;
    void* ConstructProperties;
    ConstructorFn Constructor;
};

struct ObjectCalls {
    TypeId (*ContextType)() = nullptr;
    TypeId (*DataManagerType)() = nullptr;
    void* (*ClassRef)(TypeId) = nullptr;
    const char* (*SpecName)(void*) = nullptr;
    void* (*ValueObject)(const void*) = nullptr;
    void (*TakeObject)(void*, void*) = nullptr;
    void* (*NewObject)(TypeId, const char*, ...) = nullptr;
    bool Ok() const {
        return ContextType && DataManagerType && ClassRef && SpecName && ValueObject &&
               TakeObject && NewObject;
    }
};

template <typename Fn>
void Find(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

const ObjectCalls& Calls() {
    static const ObjectCalls calls = [] {
        ObjectCalls c;
        Find(c.ContextType, "webkit_web_context_get_type");
        Find(c.DataManagerType, "webkit_website_data_manager_get_type");
        Find(c.ClassRef, "g_type_class_ref");
        Find(c.SpecName, "g_param_spec_get_name");
        Find(c.ValueObject, "g_value_get_object");
        Find(c.TakeObject, "g_value_take_object");
        Find(c.NewObject, "g_object_new");
        return c;
    }();
    return calls;
}

struct ContextHook {
    WebsiteFolders Folders;
    ConstructorFn Chained = nullptr;
};

ContextHook& Hook() {
    static ContextHook hook;
    return hook;
}

constexpr const char* DataManagerProperty = "website-data-manager";

// The constructor of the engine's contexts: one made without a data store
// gets one in the program's folders. The values handed to a constructor are
// the object system's own copies, which the constructor may change; it drops
// them once the object is made, and the context keeps the store.
void* ConstructContext(TypeId type, unsigned count, ConstructParam* params) {
    const ObjectCalls& c = Calls();
    const WebsiteFolders& folders = Hook().Folders;
    for (unsigned i = 0; i < count; ++i) {
        if (std::strcmp(c.SpecName(params[i].Spec), DataManagerProperty) != 0 ||
            c.ValueObject(params[i].Value))
            continue;
        void* store = c.NewObject(c.DataManagerType(), "base-data-directory", folders.Data.c_str(),
                                  "base-cache-directory", folders.Cache.c_str(), nullptr);
        c.TakeObject(params[i].Value, store);
    }
    return Hook().Chained(type, count, params);
}

}  // namespace

WebsiteFolders ProgramWebsiteFolders(const std::string& fsExecutable) {
    const std::filesystem::path exe(fsExecutable);
    const std::filesystem::path base = exe.parent_path() / "WebEngine" / exe.filename();
    return {(base / "data").string(), (base / "cache").string()};
}

bool KeepWebsiteDataIn(const WebsiteFolders& folders) {
    const ObjectCalls& c = Calls();
    if (!c.Ok()) return false;
    ContextHook& hook = Hook();
    hook.Folders = folders;
    if (hook.Chained) return true;
    // The class is kept for the life of the process: its constructor is ours.
    auto* head = static_cast<ObjectClassHead*>(c.ClassRef(c.ContextType()));
    if (!head || !head->Constructor) return false;
    hook.Chained = head->Constructor;
    head->Constructor = &ConstructContext;
    return true;
}

}  // namespace webview
