/*
 * Reads the loaded page's bytes and the fallback charset from the WebKitGTK view behind a
 * wxWebView, through WebKit, libsoup and GLib functions looked up by name at run time. The
 * pointers are fetched once into a shared table, and the public functions do nothing when one of
 * them is null or the view has no native backend. A page read is asynchronous: ReadLoadedPage
 * gives a heap record to the engine, and DataRead takes it back and passes the bytes on.
 */
#include "shelfscope/forms/PageBytes.h"

#include <dlfcn.h>
#include <wx/weakref.h>

#include <cstddef>
#include <memory>

namespace shelfscope {
namespace {

using ReadyFn = void (*)(void*, void*, void*);
using PointerFn = void* (*)(void*);
using TextFn = const char* (*)(void*);
using HeaderFn = const char* (*)(void*, const char*);
using GetDataFn = void (*)(void*, void*, ReadyFn, void*);
using FinishFn = unsigned char* (*)(void*, void*, size_t*, void**);
using SetTextFn = void (*)(void*, const char*);
using FreeFn = void (*)(void*);

template <typename Fn>
Fn Native(const char* name) {
    // RTLD_DEFAULT searches the libraries the process has already loaded; an absent name gives
    // null, which Complete() catches.
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

struct Calls {
    PointerFn mainResource = Native<PointerFn>("webkit_web_view_get_main_resource");
    PointerFn response = Native<PointerFn>("webkit_web_resource_get_response");
    TextFn mimeType = Native<TextFn>("webkit_uri_response_get_mime_type");
    PointerFn headers = Native<PointerFn>("webkit_uri_response_get_http_headers");
    HeaderFn header = Native<HeaderFn>("soup_message_headers_get_one");
    GetDataFn getData = Native<GetDataFn>("webkit_web_resource_get_data");
    FinishFn finish = Native<FinishFn>("webkit_web_resource_get_data_finish");
    PointerFn settings = Native<PointerFn>("webkit_web_view_get_settings");
    TextFn defaultCharset = Native<TextFn>("webkit_settings_get_default_charset");
    SetTextFn setDefaultCharset = Native<SetTextFn>("webkit_settings_set_default_charset");
    FreeFn free = Native<FreeFn>("g_free");
    FreeFn freeError = Native<FreeFn>("g_error_free");
    // One missing function turns off all of them, so ContentTypeOf and DataRead call through the
    // table without testing it: they run only after ReadLoadedPage has passed this check.
    bool Complete() const {
        return mainResource && response && mimeType && headers && header && getData && finish &&
               settings && defaultCharset && setDefaultCharset && free && freeError;
    }
};

const Calls& Engine() {
    // Filled on the first call and kept: a name not found then stays null for the rest of the run.
    static const Calls calls;
    return calls;
}

struct PendingRead {
    wxWeakRef<wxWebView> view;
    std::string contentType;
    PageBytesRead done;
};

std::string ContentTypeOf(void* resource) {
    const Calls& c = Engine();
    void* response = c.response(resource);
    if (!response) return "";
    if (void* headers = c.headers(response))
        if (const char* type = c.header(headers, "Content-Type")) return type;
    // The header comes first because it can carry a charset parameter, as in "text/html;
    // charset=KOI8-R"; the MIME type alone has none.
    const char* mime = c.mimeType(response);
    return mime ? mime : "";
}

void DataRead(void* resource, void* result, void* data) {
    // Taking ownership first frees the record on each way out. A failed read returns below without
    // calling `done`.
    std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(data));
    const Calls& c = Engine();
    size_t length = 0;
    void* error = nullptr;
    unsigned char* bytes = c.finish(resource, result, &length, &error);
    if (error) c.freeError(error);
    if (!bytes) return;
    // Copied by length, so zero bytes inside the page survive and the engine's buffer can be freed
    // before the callback.
    const std::string page(reinterpret_cast<const char*>(bytes), length);
    c.free(bytes);
    if (pending->view) pending->done(pending->contentType, page);
}

}  // namespace

bool ReadLoadedPage(wxWebView* view, PageBytesRead done) {
    const Calls& c = Engine();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!native || !c.Complete()) return false;
    void* resource = c.mainResource(native);
    if (!resource) return false;
    // From getData on the record belongs to DataRead; it must not be touched or deleted here.
    auto* pending = new PendingRead{view, ContentTypeOf(resource), std::move(done)};
    c.getData(resource, nullptr, &DataRead, pending);
    return true;
}

std::string UndeclaredPageCharset(wxWebView* view) {
    const Calls& c = Engine();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!native || !c.Complete()) return "";
    const char* charset = c.defaultCharset(c.settings(native));
    return charset ? charset : "";
}

void SetUndeclaredPageCharset(wxWebView* view, const std::string& charset) {
    const Calls& c = Engine();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (native && c.Complete()) c.setDefaultCharset(c.settings(native), charset.c_str());
}

}  // namespace shelfscope
