#include "platform/webview/WebViewSurface.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <unordered_map>

#include "platform/html/TextRange.h"
#include "platform/webview/BridgeScript.h"
#include "platform/webview/JsonArray.h"
#include "platform/webview/PagePolicy.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/ViewFileDrops.h"
#include "platform/webview/ViewPoints.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/winapi/StringKit.h"

namespace webview {
namespace {

bool IsBaseFont(const html::Node* n) {
    return n->IsElement() && n->AsElement()->Is("BASEFONT");
}

void CollectBlocks(html::Element* container, std::vector<html::Node*>& out) {
    for (html::Node* n : container->ChildNodes()) {
        if (IsBaseFont(n))
            CollectBlocks(n->AsElement(), out);
        else
            out.push_back(n);
    }
}

// The book's marker of a no-break space, its byte 127, is drawn by the engine
// as an empty box: the view shows the blank sign (U+2423) in its place, and
// what the view hands back has the marker again.
constexpr std::string_view ShownNbspMarker = "\xE2\x90\xA3";

// The marker as the view's text holds it (the document's code page decides).
std::string NbspMarkerOf(const html::Document& doc) {
    return doc.ToUtf8(std::string_view("\x7F", 1));
}

void ShowNbspMarkers(const html::Document& doc, std::string& utf8, size_t from = 0) {
    if (utf8.find(NbspMarkerOf(doc).front(), from) == std::string::npos) return;
    const std::string marker = NbspMarkerOf(doc);
    std::string tail = utf8.substr(from);
    winapi::ReplaceAll(tail, marker, ShownNbspMarker);
    utf8.replace(from, std::string::npos, tail);
}

std::string WithNbspMarkers(const html::Document& doc, std::string utf8) {
    if (utf8.find(ShownNbspMarker) != std::string::npos)
        winapi::ReplaceAll(utf8, ShownNbspMarker, NbspMarkerOf(doc));
    return utf8;
}

uint64_t ItemHash(std::string_view item) {
    return std::hash<std::string_view>{}(item);
}

// ItemHash of an element's item: 'h' and its markup.
uint64_t MarkupHash(const std::string& markup) {
    std::string item;
    item.reserve(markup.size() + 1);
    item += 'h';
    item += markup;
    return ItemHash(item);
}

// Bytes of the page gathered before each write.
constexpr size_t WriteChunk = size_t{1} << 20;
// Markup of the first page of a long book: a few screens, which the engine
// parses and paints at once.
constexpr size_t FirstPageBytes = 48 << 10;
// Markup of each later batch: the engine parses and lays it out between two
// paints.
constexpr size_t BatchBytes = 128 << 10;

// The page file of a load: private to this process.
std::string PageFile() {
    static int serial = 0;
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/fcview-" + std::to_string(getpid()) + "-" +
           std::to_string(++serial) + ".html";
}

// The html dialect writes font sizes such as 3 without a unit; a page without
// a doctype would take them for pixels. In the view they mean the HTML font
// sizes 1 to 7 (the model and the file keep the book's text).
std::string UnitlessFontSizeRules() {
    static const char* const Sizes[] = {"x-small", "small",    "medium",   "large",
                                        "x-large", "xx-large", "xxx-large"};
    std::string css;
    for (int n = 1; n <= 7; ++n) {
        const std::string v = std::to_string(n);
        for (const char* gap : {"", " "}) {
            const std::string decl = std::string("FONT-SIZE:") + gap + v;
            css += "[style*=\"" + decl + ";\" i],[style$=\"" + decl + "\" i],[style*=\"" + decl +
                   " \" i]";
            css += gap[0] ? "" : ",";
        }
        css += "{font-size:" + std::string(Sizes[n - 1]) + " !important}";
    }
    return css;
}

// The rule that keeps a picture's line inside the window less `room`.
std::string PictureRule(int room) {
    if (room <= 0) return "";
    return "img{max-height:calc(100vh - " + std::to_string(room) + "px - 1em);object-fit:contain}";
}

// The page scrolls with no bar of the engine's, nor the thumb it draws over
// the text while the page moves.
std::string ScrollBarRule(bool shown) {
    return shown ? "" : "html{overflow:hidden}";
}

std::vector<int> ParseInts(const std::string& s) {
    std::vector<int> v;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find(',', i);
        if (j == std::string::npos) j = s.size();
        try {
            v.push_back(static_cast<int>(std::stod(s.substr(i, j - i))));
        } catch (...) {
            v.push_back(0);
        }
        i = j + 1;
    }
    return v;
}

std::string JsIntArray(const std::vector<int>& v) {
    std::string js = "[";
    for (size_t i = 0; i < v.size(); ++i) js += (i ? "," : "") + std::to_string(v[i]);
    return js + "]";
}

// The snapshot call of the engine, reached through the native view.
using SnapshotFn = void (*)(void* view, int region, int options, void* cancellable,
                            void (*callback)(void*, void*, void*), void* userData);
using SnapshotFinishFn = void* (*)(void* view, void* result, void** error);
using SurfaceIntFn = int (*)(void*);
using SurfaceDataFn = unsigned char* (*)(void*);
using SurfaceVoidFn = void (*)(void*);

struct SnapshotWait {
    void* surface = nullptr;
    bool done = false;
    SnapshotFinishFn finish = nullptr;
};

// The engine's own script call: the script's text goes as it is (the
// toolkit's call wraps and escapes it first), its answer comes as a string.
using EvaluateFn = void (*)(void* view, const char* script, long length, const char* world,
                            const char* sourceUri, void* cancellable,
                            void (*callback)(void*, void*, void*), void* userData);
using EvaluateFinishFn = void* (*)(void* view, void* result, void** error);
using ValueToStringFn = char* (*)(void* value);
using FreeFn = void (*)(void*);

struct EngineCalls {
    EvaluateFn Evaluate = nullptr;
    EvaluateFinishFn Finish = nullptr;
    ValueToStringFn ToString = nullptr;
    FreeFn Free = nullptr, Unref = nullptr, FreeError = nullptr;
    bool Ok() const { return Evaluate && Finish && ToString && Free && Unref && FreeError; }
};

const EngineCalls& Engine() {
    static const EngineCalls calls = [] {
        EngineCalls c;
        c.Evaluate = reinterpret_cast<EvaluateFn>(
            dlsym(RTLD_DEFAULT, "webkit_web_view_evaluate_javascript"));
        c.Finish = reinterpret_cast<EvaluateFinishFn>(
            dlsym(RTLD_DEFAULT, "webkit_web_view_evaluate_javascript_finish"));
        c.ToString = reinterpret_cast<ValueToStringFn>(dlsym(RTLD_DEFAULT, "jsc_value_to_string"));
        c.Free = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_free"));
        c.Unref = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_object_unref"));
        c.FreeError = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_error_free"));
        return c;
    }();
    return calls;
}

// The answer of a finished script call; false when the script failed.
bool ScriptAnswer(void* view, void* result, std::string& out) {
    const EngineCalls& e = Engine();
    void* error = nullptr;
    void* value = e.Finish(view, result, &error);
    if (error) e.FreeError(error);
    if (!value) return false;
    if (char* text = e.ToString(value)) {
        out = text;
        e.Free(text);
    }
    e.Unref(value);
    return true;
}

// A script call awaited by the program. A call whose answer did not come in
// time is given up: its late answer frees it.
struct AwaitCall {
    bool done = false, ok = false, abandoned = false;
    std::string answer;
    static void Done(void* source, void* result, void* userData) {
        auto* w = static_cast<AwaitCall*>(userData);
        w->ok = ScriptAnswer(source, result, w->answer);
        w->done = true;
        if (w->abandoned) delete w;
    }
};

void SnapshotReady(void* source, void* result, void* userData) {
    auto* w = static_cast<SnapshotWait*>(userData);
    void* error = nullptr;
    w->surface = w->finish(source, result, &error);
    w->done = true;
}

// In its composited mode the engine leaves the part of a page that a closed
// window uncovers grey until the page changes; drawn by the engine itself,
// the page is painted again whenever it is uncovered. The mode is chosen once
// per process, before the first view; a choice made in the environment stays.
void ChooseEngineDrawing() {
    static const bool chosen = setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0) == 0;
    (void)chosen;
}

// A script that takes the rest of a long book in and lays the whole book out
// before it answers: the first whole layout is a whole book's work, and it
// belongs to the call that waits as long as one, not to the next question.
std::string WithWholeLayout(const std::string& js) {
    return "(function(){var n=" + js + "; void document.body.offsetHeight; return n;})()";
}

}  // namespace

struct BatchCall {
    WebViewSurface* Owner = nullptr;
    int Gen = 0;
    // The number of blocks the view holds after the batch.
    size_t Blocks = 0;
    static void Done(void* source, void* result, void* userData) {
        auto* call = static_cast<BatchCall*>(userData);
        std::string count;
        const bool ok = ScriptAnswer(source, result, count);
        if (call->Owner) call->Owner->BatchDone(call, ok && count == std::to_string(call->Blocks));
        delete call;
    }
};

// The question the view answers once it is free after a jump.
struct FreeCall {
    WebViewSurface* Owner = nullptr;
    static void Done(void* source, void* result, void* userData) {
        auto* call = static_cast<FreeCall*>(userData);
        std::string answer;
        ScriptAnswer(source, result, answer);
        if (call->Owner) call->Owner->FreeAnswered(call);
        delete call;
    }
};

WebViewSurface::WebViewSurface(wxWindow* parent, wxWindowID id) {
    ChooseEngineDrawing();
    view_ = wxWebView::New(parent, id);
    OpenBridge();
    TellFileDrops();
    view_->EnableContextMenu(true);
    view_->Bind(wxEVT_WEBVIEW_LOADED, &WebViewSurface::OnLoaded, this);
    view_->Bind(wxEVT_WEBVIEW_ERROR, &WebViewSurface::OnError, this);
    view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &WebViewSurface::OnNavigating, this);
}

void WebViewSurface::OpenBridge() {
    bridge_ = std::make_unique<BridgeChannel>(view_, BridgeScript,
                                              [this](std::string m) { OnMessage(std::move(m)); });
}

WebViewSurface::~WebViewSurface() {
    *alive_ = false;
    for (BatchCall* call : batchCalls_) call->Owner = nullptr;
    if (freeCall_) freeCall_->Owner = nullptr;
    if (view_) {
        view_->Unbind(wxEVT_WEBVIEW_LOADED, &WebViewSurface::OnLoaded, this);
        view_->Unbind(wxEVT_WEBVIEW_ERROR, &WebViewSurface::OnError, this);
        view_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &WebViewSurface::OnNavigating, this);
    }
}

namespace {

using IterateFn = int (*)(void*, int);
using TimeoutFn = unsigned (*)(unsigned, int (*)(void*), void*);
using RemoveFn = int (*)(unsigned);

// Sleeps until the main loop has something to do, 2 ms at most: the answer
// of the page's engine ends the pause as soon as it comes, where a sleep of
// fixed length would add to every question asked of the engine.
void PauseForEvents(IterateFn iterate) {
    static auto timeout = reinterpret_cast<TimeoutFn>(dlsym(RTLD_DEFAULT, "g_timeout_add"));
    static auto remove = reinterpret_cast<RemoveFn>(dlsym(RTLD_DEFAULT, "g_source_remove"));
    if (!iterate || !timeout || !remove) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return;
    }
    bool fired = false;
    const unsigned id = timeout(
        2,
        [](void* flag) {
            *static_cast<bool*>(flag) = true;
            return 0;
        },
        &fired);
    iterate(nullptr, 1);
    if (!fired) remove(id);
}

}  // namespace

bool WebViewSurface::PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        static auto iterate =
            reinterpret_cast<IterateFn>(dlsym(RTLD_DEFAULT, "g_main_context_iteration"));
        if (!iterate || !iterate(nullptr, 0)) {
            if (wxTheApp) wxTheApp->ProcessPendingEvents();
            if (!pred()) PauseForEvents(iterate);
        }
    }
    return true;
}

namespace {

// Windows closed during a wait for a view's answer are deleted once no view
// waits: the code that waits may belong to one of them. The toolkit deletes
// the windows due to be deleted right after the application's idle event,
// which the wait's own loop sends; the holder takes them off that list just
// before and gives them back when the last wait ends.
int& HoldDepth() {
    static int depth = 0;
    return depth;
}

std::vector<wxObject*>& HeldDeletions() {
    static std::vector<wxObject*> held;
    return held;
}

class DeletionHolder : public wxEventFilter {
  public:
    int FilterEvent(wxEvent& e) override {
        if (HoldDepth() > 0 && e.GetEventType() == wxEVT_IDLE && e.GetEventObject() == wxTheApp) {
            for (auto* n = wxPendingDelete.GetFirst(); n; n = n->GetNext())
                HeldDeletions().push_back(n->GetData());
            wxPendingDelete.Clear();
        }
        return Event_Skip;
    }
};

// The held windows go back on the list ahead of those closed since, each
// once: a window closed again while held was put on the list a second time.
void ReleaseHeldDeletions() {
    if (HeldDeletions().empty()) return;
    std::vector<wxObject*> all;
    all.swap(HeldDeletions());
    for (auto* n = wxPendingDelete.GetFirst(); n; n = n->GetNext()) all.push_back(n->GetData());
    wxPendingDelete.Clear();
    for (wxObject* o : all)
        if (!wxPendingDelete.Member(o)) wxPendingDelete.Append(o);
    wxWakeUpIdle();
}

bool DueForDeletion(wxWindow* top) {
    const auto& held = HeldDeletions();
    return top->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(top) ||
           std::find(held.begin(), held.end(), top) != held.end();
}

// A wait for the view: the event loop runs, and deletes no window.
bool PumpForView(const std::function<bool()>& pred, int timeoutMs) {
    static const bool holding = [] {
        wxEvtHandler::AddFilter(new DeletionHolder);
        return true;
    }();
    (void)holding;
    ++HoldDepth();
    const bool ok = WebViewSurface::PumpUntil(pred, timeoutMs);
    if (--HoldDepth() == 0) ReleaseHeldDeletions();
    return ok;
}

}  // namespace

bool WebViewSurface::Closing() const {
    if (closing_) return true;
    if (!view_ || !wxTheApp) return false;
    wxWindow* top = wxGetTopLevelParent(view_);
    return top && DueForDeletion(top);
}

std::vector<html::Node*> WebViewSurface::TopBlocks(html::Document& doc) {
    std::vector<html::Node*> out;
    if (html::Element* body = doc.Body()) CollectBlocks(body, out);
    return out;
}

std::string WebViewSurface::BlockItem(html::Document& doc, const html::Node* n) {
    std::string item;
    if (n->IsElement())
        item = "h" + doc.ToUtf8(n->AsElement()->OuterHtml());
    else if (n->IsText())
        item = "t" + std::string(n->Data());
    if (!item.empty()) {
        ShowNbspMarkers(doc, item);
        return item;
    }
    std::string c(n->Data());
    if (c.rfind("<!--", 0) == 0) c = c.substr(4);
    if (c.size() >= 3 && c.compare(c.size() - 3, 3, "-->") == 0) c.resize(c.size() - 3);
    return "c" + c;
}

bool WebViewSurface::ShowDocument(html::Document& doc, const std::string& baseUrl, int timeoutMs) {
    doc_ = &doc;
    baseUrl_ = baseUrl;
    ready_ = shownAsPage_ = false;
    // A new page starts with nothing cancelled.
    cancelSent_ = false;
    // Messages of the page going away mean nothing to the new one; work
    // handed to AfterWait stays.
    std::erase_if(queue_, [](const BookEvent& e) { return !e.Work; });
    pushed_.clear();
    marks_.Forget();
    rest_.clear();
    restNext_ = 0;
    whenLaidOut_.clear();
    batchFailed_ = false;
    selectionsGiven_ = 0;
    // A jump key of the page before is reported by none.
    jumpAhead_ = false;
    ++gen_;
    // The page carries the book itself: the engine parses it far faster than
    // a script builds it. It goes to the engine from a file, written block by
    // block, so that the model's markup is the one whole copy of the text.
    const std::string file = PageFile();
    const uint64_t version = doc.Version();
    pushedBody_ = BodyAttributeList(doc);
    const bool written = WritePage(doc, file);
    const bool loaded = written && LoadPage(file, timeoutMs);
    std::remove(file.c_str());
    // What the parse and the page needed for a moment goes back to the
    // system: freed, it would stay resident as long as the program runs.
    malloc_trim(0);
    return loaded && AdoptView(version);
}

bool WebViewSurface::WritePage(html::Document& doc, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string chunk = PageHead(doc);
    std::string markup;
    size_t pageBytes = 0;
    for (html::Node* n : TopBlocks(doc)) {
        // Past the first page the blocks wait for their batches.
        if (pageBytes >= FirstPageBytes) {
            rest_.push_back(n);
            continue;
        }
        markup.clear();
        AppendBlockMarkup(doc, n, markup);
        chunk += markup;
        pageBytes += markup.size();
        // The hash of what the view gets, from the markup just written.
        pushed_.emplace_back(n, n->IsElement() ? MarkupHash(markup) : ItemHash(BlockItem(doc, n)));
        if (chunk.size() >= WriteChunk) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    chunk += "</body></html>";
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string WebViewSurface::PageHead(html::Document& doc) const {
    std::string page = "<html><head><meta charset=\"utf-8\">";
    page += BookPagePolicy;
    if (!baseUrl_.empty())
        page +=
            "<base href=\"" + winapi::EscapeMarkup(baseUrl_, winapi::MarkupQuotes::Double) + "\">";
    if (html::Element* head = doc.Head())
        for (html::Node* n : head->ChildNodes())
            if (n->IsElement() && (n->AsElement()->Is("STYLE") || n->AsElement()->Is("TITLE")))
                page += doc.ToUtf8(n->AsElement()->OuterHtml());
    // Nothing is laid out while the engine parses the book: one layout
    // follows when the view takes its blocks.
    page += "<style id=fcwait>body{display:none}</style>";
    page += "<style>body{word-wrap:break-word}";
    page += UnitlessFontSizeRules();
    page += "</style><style id=fcpictures>" + PictureRule(pictureRoom_);
    page += "</style><style id=fcbar>" + ScrollBarRule(pageBarShown_);
    page += "</style></head><body";
    if (html::Element* body = doc.Body())
        for (const html::Attribute& a : body->Attributes())
            page += " " + a.Name() +
                    (a.NoValue()
                         ? ""
                         : "=\"" + winapi::EscapeMarkup(a.Value(), winapi::MarkupQuotes::Double) +
                               "\"");
    page += ">";
    return page;
}

void WebViewSurface::AppendBlockMarkup(html::Document& doc, const html::Node* n, std::string& out) {
    const size_t from = out.size();
    if (n->IsElement()) {
        out += doc.ToUtf8(n->AsElement()->OuterHtml());
    } else if (n->IsText()) {
        // Text data is UTF-8 already.
        winapi::AppendEscapedMarkup(out, n->Data());
    } else {
        out += n->Data();
        return;
    }
    ShowNbspMarkers(doc, out, from);
}

bool WebViewSurface::LoadPage(const std::string& file, int timeoutMs) {
    loaded_ = false;
    pageLoading_ = true;
    pageFile_ = file;
    view_->LoadURL(wxString::FromUTF8(("file://" + file).c_str()));
    const bool ok = PumpForView([this] { return loaded_; }, timeoutMs);
    pageLoading_ = false;
    // Book events handed in during the load follow the command that loads.
    if (!queue_.empty()) PostFlush();
    return ok;
}

bool WebViewSurface::AdoptView(uint64_t version) {
    std::string count;
    const std::string js = std::string("fc.adopt(") +
                           (doc_->DesignMode() == "On" ? "true" : "false") + "," +
                           std::to_string(gen_) + "," + (rest_.empty() ? "false" : "true") + ")";
    // The page may ask for the rest of the book while it adopts its blocks:
    // the request is answered once the view is ready.
    const bool ok = Await(js, &count, scriptTimeoutMs_);
    // Changes the model took while the page loaded reach the view with the next sync.
    syncedVersion_ = version;
    ready_ = shownAsPage_ = ok && count == std::to_string(pushed_.size());
    // The engine parsed the blocks into other nodes than the model's: the
    // view gets them one by one.
    if (!ready_ && ok) return InitView();
    RunQueue();
    return ready_;
}

bool WebViewSurface::InitView() {
    html::Document& doc = *doc_;
    std::vector<html::Node*> blocks = TopBlocks(doc);
    pushed_.clear();
    rest_.clear();
    restNext_ = 0;
    batchFailed_ = false;
    // The page counts the selections it is given anew from its start.
    selectionsGiven_ = 0;
    ++gen_;
    std::string js = "fc.start(); fc.init([";
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string item = BlockItem(doc, blocks[i]);
        if (i) js += ',';
        AppendJsonString(js, item);
        pushed_.emplace_back(blocks[i], ItemHash(item));
    }
    js += "], ";
    js += doc.DesignMode() == "On" ? "true" : "false";
    js += "," + std::to_string(gen_) + ")";
    std::string count;
    const bool ok = RunDirect(js, &count);
    syncedVersion_ = doc.Version();
    ready_ = ok && count == std::to_string(blocks.size());
    if (ready_) SyncBodyAttributes(doc);
    RunWhenLaidOut();
    return ready_;
}

std::string WebViewSurface::BodyAttributeList(html::Document& doc) {
    std::string list = "[";
    if (html::Element* body = doc.Body())
        for (const html::Attribute& a : body->Attributes()) {
            if (list.size() > 1) list += ',';
            list += '[';
            AppendJsonString(list, a.Name());
            list += ',';
            AppendJsonString(list, a.NoValue() ? std::string() : a.Value());
            list += ']';
        }
    return list + "]";
}

void WebViewSurface::SyncBodyAttributes(html::Document& doc) {
    std::string list = BodyAttributeList(doc);
    if (list == pushedBody_) return;
    if (RunDirect("fc.bodyAttrs(" + list + ")", nullptr)) pushedBody_ = std::move(list);
}

bool WebViewSurface::Script(const std::string& js, std::string* result) {
    if (inScript_ || Closing() || !view_) return false;
    // Every call sees the whole book, also while the rest of a long one is
    // still to come.
    CompleteView();
    return ScriptNow(js, result);
}

int WebViewSurface::PageScrollBarWidth() {
    std::string r;
    if (ready_ && ScriptNow("String(window.innerWidth - document.documentElement.clientWidth)", &r))
        pageBarWidth_ = static_cast<int>(
            std::lround(std::max(0, std::atoi(r.c_str())) * view_->GetZoomFactor()));
    return pageBarWidth_;
}

bool WebViewSurface::ScriptNow(const std::string& js, std::string* result) {
    return Await(js, result, scriptTimeoutMs_);
}

bool WebViewSurface::RunDirect(const std::string& js, std::string* result, int timeoutMs) {
    return Await(js, result, timeoutMs);
}

namespace {

// The waits on a view's answer now running, one inside another, and the work
// that waits for them all to end.
int& ViewWaitDepth() {
    static int depth = 0;
    return depth;
}

std::vector<std::function<void()>>& WorkAfterViewWaits() {
    static std::vector<std::function<void()>> work;
    return work;
}

void RunWorkAfterViewWaits() {
    // A wait begun meanwhile posts this again at its end.
    if (ViewWaitDepth() > 0) return;
    std::vector<std::function<void()>> work;
    work.swap(WorkAfterViewWaits());
    for (auto& w : work) WebViewSurface::WhenNoViewWaits(std::move(w));
}

}  // namespace

void WebViewSurface::WhenNoViewWaits(std::function<void()> work) {
    if (ViewWaitDepth() == 0) {
        work();
        return;
    }
    WorkAfterViewWaits().push_back(std::move(work));
}

bool WebViewSurface::Await(const std::string& js, std::string* result, int timeoutMs) {
    if (result) result->clear();
    if (inScript_ || Closing() || !view_) return false;
    inScript_ = true;
    bool answered = true;
    ++ViewWaitDepth();
    const auto began = std::chrono::steady_clock::now();
    const bool ok =
        RunViewScript(view_, AsProgramScript(js), result, timeoutMs, &answered, BridgeWorld);
    waitedSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (--ViewWaitDepth() == 0 && !WorkAfterViewWaits().empty() && wxTheApp)
        wxTheApp->CallAfter([] { RunWorkAfterViewWaits(); });
    inScript_ = false;
    if (!answered) ++timedOut_;
    // The command that waited goes on with its book as it was: the book
    // events of the wait come after it, from the event loop.
    held_ = true;
    PostFlush();
    return ok;
}

void WebViewSurface::PostFlush() {
    if (flushPosted_ || !view_) return;
    flushPosted_ = true;
    view_->CallAfter([this, alive = alive_] {
        if (*alive) Flush();
    });
}

void WebViewSurface::Flush() {
    flushPosted_ = false;
    // Inside a later wait: its end posts the flush again.
    if (Waiting()) return;
    ProcessMessages();
}

void WebViewSurface::AfterWait(std::function<void()> work) {
    if (!Waiting()) {
        work();
        return;
    }
    // The wait's end posts the flush.
    queue_.push_back({{}, std::move(work)});
}

std::string WebViewSurface::RestBatchScript() {
    html::Document& doc = *doc_;
    std::string js = "fc.more(" + std::to_string(gen_) + ",[";
    size_t bytes = 0;
    const size_t first = restNext_;
    while (restNext_ < rest_.size() && bytes < BatchBytes) {
        html::Node* n = rest_[restNext_++];
        const std::string item = BlockItem(doc, n);
        bytes += item.size();
        if (restNext_ - 1 > first) js += ',';
        AppendJsonString(js, item);
        pushed_.emplace_back(n, ItemHash(item));
    }
    js += "],";
    js += restNext_ < rest_.size() ? "false" : "true";
    js += ")";
    return js;
}

void WebViewSurface::FocusPage(bool takeKeys) {
    using GrabFocusFn = void (*)(void*);
    static const auto grabFocus =
        reinterpret_cast<GrabFocusFn>(dlsym(RTLD_DEFAULT, "gtk_widget_grab_focus"));
    void* page = view_ ? view_->GetNativeBackend() : nullptr;
    if (!view_ || PageHasKeys()) return;
    if (!takeKeys || !grabFocus || !page) {
        view_->SetFocus();
        return;
    }
    // The engine, given the keys, would put back a selection of its own and
    // bring it into view: with no element focused it has none to restore.
    Script("if (document.activeElement) document.activeElement.blur(); 'ok'");
    grabFocus(page);
}

bool WebViewSurface::PageHasKeys() const {
    using IsFocusFn = int (*)(void*);
    static const auto isFocus =
        reinterpret_cast<IsFocusFn>(dlsym(RTLD_DEFAULT, "gtk_widget_is_focus"));
    void* page = view_ ? view_->GetNativeBackend() : nullptr;
    return isFocus && page && isFocus(page);
}

void WebViewSurface::SendRestBatch() {
    const EngineCalls& e = Engine();
    void* native = view_ ? view_->GetNativeBackend() : nullptr;
    if (!Partial() || !native || !e.Ok()) return;
    // The blocks still to send are serialised as they go, so a change inside
    // them needs nothing here; blocks moved in or out of them need the rest
    // at once, from the model as it is.
    if (RestStart(TopBlocks(*doc_)) == std::string::npos) {
        CompleteView();
        return;
    }
    const std::string js = RestBatchScript();
    auto* call = new BatchCall{this, gen_, pushed_.size()};
    batchCalls_.push_back(call);
    e.Evaluate(native, js.data(), static_cast<long>(js.size()), BridgeWorld, nullptr, nullptr,
               &BatchCall::Done, call);
}

void WebViewSurface::ExpectJump() {
    jumpAhead_ = true;
    jumpAt_ = std::chrono::steady_clock::now();
}

void WebViewSurface::NoteJumpReport(const std::string& message) {
    if (!jumpAhead_ || !message.starts_with("[\"ev\",\"keydown\"")) return;
    const auto items = ParseJsonArray(message);
    constexpr int KeyItem = 8, KeyEnd = 35, KeyHome = 36;
    if (!items || items->size() <= KeyItem) return;
    const int key = std::atoi((*items)[KeyItem].c_str());
    if (key != KeyEnd && key != KeyHome) return;
    jumpAhead_ = false;
    AskWhenFree();
}

void WebViewSurface::AskWhenFree() {
    const EngineCalls& e = Engine();
    void* native = view_ ? view_->GetNativeBackend() : nullptr;
    if (!native || !e.Ok() || closing_) return;
    // Only the last question counts: an earlier one's answer ends nothing.
    if (freeCall_) freeCall_->Owner = nullptr;
    freeCall_ = new FreeCall{this};
    // Sent while the page handles the key: the answer comes after the
    // layout that the key's move leaves to do.
    static const std::string js = "void document.body.offsetHeight; 'free'";
    e.Evaluate(native, js.data(), static_cast<long>(js.size()), BridgeWorld, nullptr, nullptr,
               &FreeCall::Done, freeCall_);
}

bool WebViewSurface::LayingOut() const {
    return (jumpAhead_ || freeCall_) &&
           std::chrono::steady_clock::now() - jumpAt_ < std::chrono::milliseconds(FreeTimeoutMs);
}

void WebViewSurface::FreeAnswered(const FreeCall* call) {
    if (call != freeCall_) return;
    freeCall_ = nullptr;
    if (!LayingOut() && OnFree) OnFree();
}

void WebViewSurface::BatchDone(const BatchCall* call, bool ok) {
    std::erase(batchCalls_, call);
    // Blocks that came into other nodes than the model's: the view gets the
    // book again, when no other script runs.
    if (call->Gen == gen_ && !ok) batchFailed_ = true;
    // The scripts of the batches go back to the system with the last.
    if (call->Gen == gen_ && ok && !Partial() && call->Blocks == pushed_.size()) {
        malloc_trim(0);
        RunWhenLaidOut();
    }
}

void WebViewSurface::WhenLaidOut(html::Document& doc, std::function<void()> work) {
    if (!LaidOutInPart(doc)) {
        work();
        return;
    }
    whenLaidOut_.push_back(std::move(work));
}

void WebViewSurface::RunWhenLaidOut() {
    if (Partial()) return;
    std::vector<std::function<void()>> work;
    work.swap(whenLaidOut_);
    for (auto& w : work) WhenNoViewWaits(std::move(w));
}

size_t WebViewSurface::RestStart(const std::vector<html::Node*>& blocks) const {
    const size_t remaining = rest_.size() - restNext_;
    if (blocks.size() < remaining) return std::string::npos;
    const size_t start = blocks.size() - remaining;
    return std::equal(rest_.begin() + static_cast<std::ptrdiff_t>(restNext_), rest_.end(),
                      blocks.begin() + static_cast<std::ptrdiff_t>(start))
               ? start
               : std::string::npos;
}

bool WebViewSurface::CompleteView() {
    if (!doc_ || !ready_ || inScript_ || Closing()) return ready_;
    if (batchFailed_) return InitView();
    if (!Partial()) return true;
    if (RestStart(TopBlocks(*doc_)) == std::string::npos) {
        // The blocks still to send are no longer the model's last ones: the
        // difference of the model and the view goes in one step.
        rest_.clear();
        restNext_ = 0;
        SyncToView();
        const bool whole =
            RunDirect(WithWholeLayout("fc.whole(" + std::to_string(gen_) + ")"), nullptr) && ready_;
        RunWhenLaidOut();
        return whole;
    }
    // Batch by batch, each waited for: a script of the whole rest would be
    // the book again, and the view's calls copy it twice more on its way.
    std::string count;
    while (Partial()) {
        std::string js = RestBatchScript();
        if (!Partial()) js = WithWholeLayout(js);
        if (!RunDirect(js, &count) || count != std::to_string(pushed_.size())) return InitView();
    }
    malloc_trim(0);
    RunWhenLaidOut();
    return true;
}

void WebViewSurface::ProcessMessages() {
    if (Waiting()) return;
    held_ = false;
    RunQueue();
}

void WebViewSurface::RunQueue() {
    // A handler's script call would otherwise run the next event inside it;
    // a handler that waited on the view leaves the rest to the flush.
    if (handling_) return;
    handling_ = true;
    while (!queue_.empty() && !Holding()) {
        BookEvent e = std::move(queue_.front());
        queue_.pop_front();
        if (e.Work)
            e.Work();
        else
            HandleMessage(e.Message);
    }
    handling_ = false;
}

namespace {

// A stretch of the view's blocks (from At, Removed of them) that the model's
// blocks From to To replace.
struct ChangedRun {
    size_t At, Removed, From, To;
};

// The stretches where the model's blocks and the blocks the view holds part,
// between blocks both agree on (the same node with the same item): a change
// here and there in a long book sends those blocks alone, not everything
// from the first change to the last.
std::vector<ChangedRun> ChangedRuns(const std::vector<html::Node*>& blocks,
                                    const std::vector<uint64_t>& hashes,
                                    const std::vector<std::pair<html::Node*, uint64_t>>& pushed,
                                    size_t from, size_t blocksEnd, size_t pushedEnd) {
    std::unordered_map<const html::Node*, size_t> shown;
    for (size_t j = from; j < pushedEnd; ++j) shown.emplace(pushed[j].first, j);
    std::vector<ChangedRun> runs;
    size_t i = from, j = from;
    while (i < blocksEnd || j < pushedEnd) {
        if (i < blocksEnd && j < pushedEnd && blocks[i] == pushed[j].first &&
            hashes[i] == pushed[j].second) {
            ++i;
            ++j;
            continue;
        }
        // The run ends at the next model block the view holds unchanged
        // further on.
        size_t k = i, m = pushedEnd;
        for (; k < blocksEnd; ++k) {
            const auto it = shown.find(blocks[k]);
            if (it != shown.end() && it->second >= j && pushed[it->second].second == hashes[k]) {
                m = it->second;
                break;
            }
        }
        runs.push_back({j, m - j, i, k});
        i = k;
        j = m;
    }
    return runs;
}

}  // namespace

int WebViewSurface::SyncToView() {
    if (!doc_ || inScript_ || Closing() || !ready_) return 0;
    if (batchFailed_) CompleteView();
    html::Document& doc = *doc_;
    if (doc.Version() == syncedVersion_) return 0;
    SyncBodyAttributes(doc);
    std::vector<html::Node*> blocks = TopBlocks(doc);
    if (Partial()) {
        // A partial view is compared with the part of the model it holds;
        // the rest goes as it is when its turn comes.
        const size_t start = RestStart(blocks);
        if (start == std::string::npos) {
            CompleteView();
            return 0;
        }
        blocks.resize(start);
    }
    std::vector<uint64_t> hashes(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) hashes[i] = ItemHash(BlockItem(doc, blocks[i]));
    size_t p = 0, s = 0;
    while (p < blocks.size() && p < pushed_.size() && blocks[p] == pushed_[p].first &&
           hashes[p] == pushed_[p].second)
        ++p;
    while (s < blocks.size() - p && s < pushed_.size() - p &&
           blocks[blocks.size() - 1 - s] == pushed_[pushed_.size() - 1 - s].first &&
           hashes[blocks.size() - 1 - s] == pushed_[pushed_.size() - 1 - s].second)
        ++s;
    syncedVersion_ = doc.Version();
    const std::vector<ChangedRun> runs =
        ChangedRuns(blocks, hashes, pushed_, p, blocks.size() - s, pushed_.size() - s);
    if (runs.empty()) return 0;
    size_t added = 0;
    std::string js = runs.size() == 1 ? "fc.replace(" : "fc.replaceRuns([";
    for (size_t r = 0; r < runs.size(); ++r) {
        const ChangedRun& run = runs[r];
        js += (r                  ? ",["
               : runs.size() == 1 ? ""
                                  : "[") +
              std::to_string(run.At) + "," + std::to_string(run.Removed) + ",[";
        for (size_t i = run.From; i < run.To; ++i) {
            if (i > run.From) js += ',';
            AppendJsonString(js, BlockItem(doc, blocks[i]));
        }
        js += runs.size() == 1 ? "])" : "]]";
        added += run.To - run.From;
    }
    if (runs.size() > 1) js += "])";
    std::vector<std::pair<html::Node*, uint64_t>> fresh;
    fresh.reserve(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) fresh.emplace_back(blocks[i], hashes[i]);
    pushed_.swap(fresh);
    // The selection carried with the blocks counts as one the program gave:
    // a report the page made before it is stale.
    const std::string select = carrySelection_ ? SelectionScript() : "";
    if (!select.empty())
        js = "(function(){var n=" + js + "; var g=" + select + "; return n+':'+g;})()";
    std::string count;
    const bool ran = RunDirect(js, &count);
    if (ran && !select.empty()) {
        const size_t colon = count.find(':');
        if (colon != std::string::npos && colon + 1 < count.size())
            selectionsGiven_ = std::atoi(count.c_str() + colon + 1);
        count = count.substr(0, colon);
    }
    if (!ran || count != std::to_string(pushed_.size())) {
        // The view parsed a block into more or fewer nodes: show it whole again.
        InitView();
    }
    return static_cast<int>(added);
}

// The load of the book's page ended (the view's first empty page, refused,
// ends too, and says nothing of the book's).
void WebViewSurface::OnLoaded(wxWebViewEvent& e) {
    if (IsPageFile(e.GetURL())) loaded_ = true;
}

void WebViewSurface::OnError(wxWebViewEvent& e) {
    if (IsPageFile(e.GetURL())) loaded_ = true;
}

void WebViewSurface::OnNavigating(wxWebViewEvent& e) {
    // The view loads the program's page of the book and goes nowhere else by
    // itself: not where the book's markup sends it (a refresh, a form).
    if (pageLoading_ && IsPageFile(e.GetURL())) return;
    e.Veto();
    const std::string url(e.GetURL().utf8_str());
    if (OnViewNavigating && PersonNavigates(url)) OnViewNavigating(url);
}

bool WebViewSurface::IsPageFile(const wxString& url) const {
    return !pageFile_.empty() && url.StartsWith("file:") &&
           std::string(wxFileSystem::URLToFileName(url).GetFullPath().utf8_str()) == pageFile_;
}

bool WebViewSurface::PersonNavigates(const std::string& url) {
    if (personLink_.empty() || url != personLink_) return false;
    personLink_.clear();
    return true;
}

void WebViewSurface::TellFileDrops() {
    // The first file a person drops from another program (a file manager) is
    // told as the view's navigation to it; a window that takes the drops
    // itself puts its own handler in place.
    TakeFileDrops(view_, [this, alive = alive_](const std::vector<std::string>& paths, int, int) {
        if (!*alive || paths.empty() || !OnViewNavigating) return;
        const wxString url =
            wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(paths.front().c_str())));
        OnViewNavigating(std::string(url.utf8_str()));
    });
}

void WebViewSurface::OnMessage(std::string m) {
    NoteJumpReport(m);
    // The scroll position changes no book, nor does what a person is about
    // to follow: they are kept at once. (Only these short messages are read
    // here: an edit may carry a whole book.)
    const bool kept = m.starts_with("[\"scroll\"") || m.starts_with("[\"link\"");
    if (!kept) {
        queue_.push_back({std::move(m), {}});
        RunQueue();
        return;
    }
    const auto items = ParseJsonArray(m);
    if (!items || items->empty()) return;
    const std::string& kind = (*items)[0];
    if (kind == "scroll" && items->size() >= 3)
        TakeScrollReport(std::atoi((*items)[1].c_str()), std::atoi((*items)[2].c_str()));
    else if (kind == "link" && items->size() >= 2)
        personLink_ = (*items)[1];
}

// The view scrolled by itself (keys, the wheel, its own scroll bar) where the
// model did not scroll it: the model's window hears of it as of its own
// scroll, once the view is free.
void WebViewSurface::TakeScrollReport(int top, int left) {
    lastScrollTop_ = top;
    lastScrollLeft_ = left;
    if (top == toldScrollTop_ && left == toldScrollLeft_) return;
    toldScrollTop_ = top;
    toldScrollLeft_ = left;
    html::Document* doc = doc_;
    queue_.push_back({{}, [this, doc] {
                          if (doc_ != doc || !doc_ || Closing()) return;
                          html::Event e;
                          e.Type = "scroll";
                          doc_->FireWindowEvent(e);
                      }});
    RunQueue();
}

void WebViewSurface::HandleMessage(const std::string& json) {
    auto items = ParseJsonArray(json);
    if (!items || items->empty() || !doc_ || !ready_) return;
    const std::string& kind = (*items)[0];
    if (kind == "edit") {
        ApplyViewEdit(*items);
    } else if (kind == "ev") {
        DispatchViewEvent(*items);
        // The page holds the keys typed after one it left to the program
        // until the program has handled that one.
        if (const int hold = items->size() >= 14 ? std::atoi((*items)[13].c_str()) : 0;
            hold > 0 && ready_ && !Closing())
            ScriptNow("fc.keyDone(" + std::to_string(hold) + ")", nullptr);
    } else if (kind == "field" && items->size() >= 3) {
        ApplyFieldValue((*items)[1], (*items)[2]);
    } else if (kind == "tick" && items->size() >= 3) {
        ApplyFieldValue((*items)[1], (*items)[2], true);
    } else if (kind == "more" && items->size() >= 2) {
        // A closing window takes no more of the book.
        if (Closing()) return;
        if (batchFailed_) CompleteView();
        if (std::atoi((*items)[1].c_str()) == gen_) SendRestBatch();
    } else if (kind == "whole") {
        CompleteView();
    } else if (kind == "refused" && items->size() >= 4) {
        RestoreBlocks(std::atoi((*items)[1].c_str()), std::atoi((*items)[2].c_str()),
                      std::atoi((*items)[3].c_str()));
    } else if (kind == "cmd" && items->size() >= 2) {
        if (OnViewCommand) OnViewCommand((*items)[1]);
    } else if (kind == "sel" && items->size() >= 3) {
        // The page reported its selection before the program's last one
        // reached it (the engine's own word selection of a double click, say):
        // the view shows the program's, and so does the model.
        if (items->size() >= 4 && std::atoi((*items)[3].c_str()) < selectionsGiven_) return;
        auto split = [](const std::string& t, int& block, int& off) {
            size_t c = t.find(':');
            block = std::atoi(t.substr(0, c).c_str());
            off = c == std::string::npos ? 0 : std::atoi(t.substr(c + 1).c_str());
        };
        split((*items)[1], selection_.AnchorBlock, selection_.AnchorOffset);
        split((*items)[2], selection_.FocusBlock, selection_.FocusOffset);
        SelectInModel();
    }
}

void WebViewSurface::RestoreBlocks(int at, int known, int shown) {
    if (at < 0 || known < 0 || shown < 0 ||
        static_cast<size_t>(at) + static_cast<size_t>(known) > pushed_.size()) {
        InitView();
        return;
    }
    html::Document& doc = *doc_;
    std::string js = "fc.replace(" + std::to_string(at) + "," + std::to_string(shown) + ",[";
    for (size_t i = static_cast<size_t>(at); i < static_cast<size_t>(at + known); ++i) {
        const std::string item = BlockItem(doc, pushed_[i].first);
        if (i > static_cast<size_t>(at)) js += ',';
        AppendJsonString(js, item);
        pushed_[i].second = ItemHash(item);
    }
    js += "])";
    std::string count;
    if (!RunDirect(js, &count) || count != std::to_string(pushed_.size())) InitView();
}

void WebViewSurface::ApplyFieldValue(const std::string& point, const std::string& value,
                                     bool tick) {
    html::Document& doc = *doc_;
    html::Element* field = ElementAtViewPoint(doc, point);
    if (!field) return;
    // The model keeps what the engine keeps in outerHTML: an input's value
    // attribute (a check box's CHECKED), a text area's text.
    if (tick && field->TagName() == "INPUT" && value == "1")
        field->SetAttribute("CHECKED", "");
    else if (tick && field->TagName() == "INPUT")
        field->RemoveAttribute("checked");
    else if (field->TagName() == "TEXTAREA")
        field->SetInnerText(doc.FromUtf8(value));
    else if (field->TagName() == "INPUT")
        doc.SetAttributeUtf8(field, "value", value);
    else
        return;
    // The view already shows the value: record its block as pushed.
    for (auto& [block, hash] : pushed_) {
        const html::Node* n = field;
        while (n && n != block) n = n->Parent();
        if (n) hash = ItemHash(BlockItem(doc, block));
    }
    syncedVersion_ = doc.Version();
    ++editsTaken_;
    if (OnViewEdited) OnViewEdited();
}

void WebViewSurface::ApplyViewEdit(const std::vector<std::string>& items) {
    html::Document& doc = *doc_;
    if (items.size() < 3) return;
    const size_t p = static_cast<size_t>(std::max(0, std::atoi(items[1].c_str())));
    const size_t removed = static_cast<size_t>(std::max(0, std::atoi(items[2].c_str())));
    if (p + removed > pushed_.size()) {
        InitView();
        return;
    }
    html::Element* body = doc.Body();
    if (!body) return;
    html::Node* anchor = p + removed < pushed_.size() ? pushed_[p + removed].first : nullptr;
    html::Element* endParent = pushed_.empty() ? body : pushed_.back().first->Parent();
    if (!endParent) endParent = body;
    doc.BeginStep();
    for (size_t i = p; i < p + removed; ++i) doc.RemoveChild(pushed_[i].first);
    html::Element* parent = anchor && anchor->Parent() ? anchor->Parent() : endParent;
    size_t pos = anchor && anchor->Parent() ? static_cast<size_t>(anchor->IndexInParent())
                                            : parent->ChildNodes().size();
    std::vector<html::Node*> fresh;
    bool oneEach = true;
    for (size_t i = 3; i < items.size(); ++i) {
        const std::string& it = items[i];
        if (it.empty()) continue;
        std::vector<html::Node*> nodes;
        if (it[0] == 't')
            nodes.push_back(doc.CreateText(WithNbspMarkers(doc, it.substr(1))));
        else if (it[0] == 'c')
            nodes.push_back(doc.CreateComment("<!--" + it.substr(1) + "-->"));
        else
            nodes = doc.ParseFragment(WithNbspMarkers(doc, it.substr(1)), parent);
        if (nodes.size() != 1) oneEach = false;
        for (html::Node* n : nodes) {
            doc.InsertChild(parent, pos++, n);
            fresh.push_back(n);
        }
    }
    doc.EndStep();
    std::vector<std::pair<html::Node*, uint64_t>> now(pushed_.begin(), pushed_.begin() + p);
    for (html::Node* n : fresh) now.emplace_back(n, ItemHash(BlockItem(doc, n)));
    now.insert(now.end(), pushed_.begin() + p + removed, pushed_.end());
    pushed_.swap(now);
    syncedVersion_ = doc.Version();
    ++editsTaken_;
    if (!oneEach) InitView();
    if (OnViewEdited) OnViewEdited();
}

void WebViewSurface::DispatchViewEvent(const std::vector<std::string>& items) {
    if (items.size() < 13) return;
    html::Document& doc = *doc_;
    auto number = [&](size_t i) { return std::atoi(items[i].c_str()); };
    html::Event e;
    e.Type = items[1];
    e.X = e.ClientX = number(2);
    e.Y = e.ClientY = number(3);
    e.Button = number(4);
    e.AltKey = items[5] == "1";
    e.CtrlKey = items[6] == "1";
    e.ShiftKey = items[7] == "1";
    e.KeyCode = number(8);
    e.Key = doc.FromUtf8(items[9]);
    e.SrcElement = ElementAtViewPoint(doc, items[10]);
    eventClientWidth_ = number(11);
    eventClientHeight_ = number(12);
    const html::Document::SelectionState before = doc.Sel;
    const uint64_t version = doc.Version();
    doc.FireEvent(e);
    eventClientWidth_ = eventClientHeight_ = -1;
    // The model is the truth: what the handlers did reaches the view.
    if (doc_ != &doc) return;
    // A block sent anew loses the view's caret with its old nodes: the
    // model's selection goes with the blocks in one script, so that a key
    // the page handles meanwhile finds the caret where the model has it.
    carrySelection_ = true;
    const bool resent = doc.Version() != version && SyncToView() > 0;
    carrySelection_ = false;
    const html::Document::SelectionState& after = doc.Sel;
    if (!resent && (after.Active != before.Active || after.Start != before.Start ||
                    after.End != before.End || after.Control != before.Control))
        ShowModelSelection();
}

void WebViewSurface::SetCancelState(const ViewCancelState& state) {
    if (cancelSent_ && state == cancel_) return;
    if (!ready_) return;
    auto flag = [](bool b) { return b ? "true" : "false"; };
    std::string js = std::string("fc.setCancel({drag:") + flag(state.DragStart) +
                     ",ownSel:" + flag(state.OwnSelectionMove) + ",shiftUp:" + flag(state.ShiftUp) +
                     ",elDrag:" + flag(state.ElementDrag) + ",readOnly:" + flag(state.ReadOnly) +
                     ",keys:{";
    for (size_t i = 0; i < state.Keys.size(); ++i) {
        const KeyClaim& k = state.Keys[i];
        js += (i ? ",\"" : "\"") + std::to_string(k.KeyCode) + ":" + (k.Ctrl ? "1" : "0") +
              (k.Alt ? "1" : "0") + (k.Shift ? "1" : "0") + (k.UsLayoutOnly ? ":us" : "") + "\":1";
    }
    js += "}})";
    std::string ok;
    // The page cancels from the state also while the rest of the book comes.
    if (ScriptNow(js, &ok) && ok == "ok") {
        cancel_ = state;
        cancelSent_ = true;
    }
}

html::Element* WebViewSurface::ElementAtViewPoint(html::Document& doc, const std::string& point) {
    if (point.empty()) return nullptr;
    html::DomPoint before;
    if (!FromViewPoint(ParseInts(point), ShownBlocks(), doc.Body(), marks_, before) ||
        !before.node->IsElement())
        return nullptr;
    const auto& kids = before.node->AsElement()->ChildNodes();
    html::Node* n = before.offset < kids.size() ? kids[before.offset] : nullptr;
    // A hit on a node the model lacks (a line break between blocks) is one on its parent.
    return n && n->IsElement() ? n->AsElement() : before.node->AsElement();
}

int WebViewSurface::ModelPosition(int block, int offset) {
    if (block < 0 || static_cast<size_t>(block) >= pushed_.size()) return -1;
    html::Node* n = pushed_[block].first;
    if (!n->IsElement()) return -1;
    html::TextRange r = html::CreateTextRange(doc_);
    if (!r.MoveToElementText(n->AsElement())) return -1;
    return std::min(r.Start() + std::max(0, offset), r.End());
}

bool WebViewSurface::BlockOfPosition(int position, int& block, int& offset, bool endSide) {
    // The end of a range at a block's end belongs to that block, not to the next.
    const int inside = endSide && position > 0 ? position - 1 : position;
    html::TextRange at(doc_, inside, inside);
    const html::Node* n = at.ParentElement();
    while (n) {
        for (size_t i = 0; i < pushed_.size(); ++i)
            if (pushed_[i].first == n) {
                html::TextRange whole = html::CreateTextRange(doc_);
                if (!n->IsElement() || !whole.MoveToElementText(n->AsElement())) return false;
                block = static_cast<int>(i);
                offset = std::max(0, position - whole.Start());
                return true;
            }
        n = n->Parent();
    }
    return false;
}

bool WebViewSurface::CaretAtBlockEnd(int position, int& block, int& offset) {
    if (!BlockOfPosition(position, block, offset, true)) return false;
    const html::Node* n = pushed_[static_cast<size_t>(block)].first;
    html::TextRange whole = html::CreateTextRange(doc_);
    return n->IsElement() && whole.MoveToElementText(n->AsElement()) && position == whole.End();
}

std::string WebViewSurface::SelectionScript() {
    html::TextRange r = html::GetSelection(doc_).CreateRange();
    int a = 0, ao = 0, f = 0, fo = 0;
    if (r.IsCollapsed() && CaretAtBlockEnd(r.Start(), a, ao)) {
        f = a;
        fo = ao;
    } else {
        // A range's end at a block's end is in the block it ends.
        if (!BlockOfPosition(r.Start(), a, ao, false) && !BlockOfPosition(r.Start(), a, ao, true))
            return "";
        if (!BlockOfPosition(r.End(), f, fo, r.End() > r.Start()) &&
            !BlockOfPosition(r.End(), f, fo, true))
            return "";
    }
    return "fc.select(" + std::to_string(a) + "," + std::to_string(ao) + "," + std::to_string(f) +
           "," + std::to_string(fo) + ")";
}

bool WebViewSurface::ShowModelSelection() {
    if (!doc_) return false;
    SyncToView();
    const std::string js = SelectionScript();
    std::string given;
    if (js.empty() || !Script(js, &given) || given.empty()) return false;
    selectionsGiven_ = std::atoi(given.c_str());
    return true;
}

void WebViewSurface::SelectInModel() {
    const int a = ModelPosition(selection_.AnchorBlock, selection_.AnchorOffset);
    const int f = ModelPosition(selection_.FocusBlock, selection_.FocusOffset);
    if (a < 0 || f < 0) return;
    html::GetSelection(doc_).SelectRange(std::min(a, f), std::max(a, f));
}

void WebViewSurface::Invalidate(html::Document&) {}

html::Rect WebViewSurface::ElementBox(html::Document& doc, const html::Element& e) {
    if (&doc != doc_) return {};
    SyncToView();
    if (&e == doc.Body() || &e == doc.DocumentElement()) {
        int m[6];
        return Metrics(m, true) ? html::Rect{0, 0, m[0], m[1]} : html::Rect{};
    }
    ViewPoint before;
    std::string r;
    if (!e.Parent() ||
        !ToViewPoint({e.Parent(), static_cast<size_t>(e.IndexInParent())}, ShownBlocks(), marks_,
                     before) ||
        !Script("fc.box(" + JsIntArray(before) + ")", &r))
        return {};
    auto v = ParseInts(r);
    if (v.size() != 4) return {};
    return {v[0], v[1], v[2], v[3]};
}

bool WebViewSurface::Metrics(int (&m)[6], bool whole) {
    std::string r;
    // The book's size is that of the model as it stands: a change the next
    // sync would bring (a new margin of the body) is laid out first. The
    // scroll position and the client size are those of the first page while
    // the rest of a long book comes: no need to wait for it.
    if (whole) SyncToView();
    if (!(whole ? Script("fc.metrics()", &r) : ScriptNow("fc.metrics()", &r))) return false;
    auto v = ParseInts(r);
    if (v.size() != 6) return false;
    for (int i = 0; i < 6; ++i) m[i] = v[i];
    lastScrollTop_ = m[4];
    lastScrollLeft_ = m[5];
    return true;
}

int WebViewSurface::ContentWidth(html::Document&) {
    int m[6];
    return Metrics(m, true) ? m[0] : 0;
}
int WebViewSurface::ContentHeight(html::Document&) {
    int m[6];
    // A closing window asks the view nothing: the last height it measured.
    if (Closing()) return lastContentHeight_;
    return Metrics(m, true) ? lastContentHeight_ = m[1] : 0;
}
int WebViewSurface::ClientWidth(html::Document&) {
    if (eventClientWidth_ >= 0) return eventClientWidth_;
    int m[6];
    return Metrics(m, false) ? m[2] : 0;
}
int WebViewSurface::ClientHeight(html::Document&) {
    if (eventClientHeight_ >= 0) return eventClientHeight_;
    int m[6];
    return Metrics(m, false) ? m[3] : 0;
}
int WebViewSurface::ScrollTop(html::Document&) {
    int m[6];
    // A closing window asks the view nothing: the last position it showed.
    return !Closing() && Metrics(m, false) ? m[4] : lastScrollTop_;
}
int WebViewSurface::ScrollLeft(html::Document&) {
    int m[6];
    return !Closing() && Metrics(m, false) ? m[5] : lastScrollLeft_;
}

void WebViewSurface::ScrollTo(html::Document& doc, int x, int y) {
    // A document the view does not show yet comes in at the top.
    if (&doc != doc_) return;
    // Where it landed is the model's own scroll: the view's report of it is
    // no news.
    std::string at;
    if (!Script("(window.scrollTo(" + std::to_string(x) + "," + std::to_string(y) +
                    "), Math.round(window.scrollY) + ',' + Math.round(window.scrollX))",
                &at))
        return;
    const std::vector<int> v = ParseInts(at);
    if (v.size() != 2) return;
    toldScrollTop_ = v[0];
    toldScrollLeft_ = v[1];
}

html::Element* WebViewSurface::ElementFromPoint(html::Document& doc, int clientX, int clientY) {
    if (&doc != doc_) return nullptr;
    SyncToView();
    std::string r;
    if (!Script("fc.elementAt(" + std::to_string(clientX) + "," + std::to_string(clientY) + ")",
                &r))
        return nullptr;
    return ElementAtViewPoint(doc, r);
}

std::vector<html::Node*> WebViewSurface::ShownBlocks() const {
    std::vector<html::Node*> blocks;
    blocks.reserve(pushed_.size());
    for (const auto& b : pushed_) blocks.push_back(b.first);
    return blocks;
}

std::vector<html::Rect> WebViewSurface::RangeRects(html::Document& doc, int start, int end) {
    std::vector<html::Rect> out;
    // A view still loading its page has nothing laid out to measure.
    if (&doc != doc_ || !ready_) return out;
    SyncToView();
    const html::TextModel& m = doc.Model();
    const html::DomPoint a = start == end ? html::CaretPoint(m, start) : m.PointAt(start, true);
    const html::DomPoint b = start == end ? a : m.PointAt(end, false);
    // A range in the part of a long book that the view holds lies where it
    // will lie with the rest: it need not wait for the rest.
    std::vector<html::Node*> blocks = ShownBlocks();
    ViewPoint va, vb;
    const bool inPart =
        Partial() && ToViewPoint(a, blocks, marks_, va) && ToViewPoint(b, blocks, marks_, vb);
    if (!inPart) {
        if (!CompleteView()) return out;
        blocks = ShownBlocks();
        if (!ToViewPoint(a, blocks, marks_, va) || !ToViewPoint(b, blocks, marks_, vb)) return out;
    }
    std::string r;
    const std::string js = "fc.rects(" + JsIntArray(va) + "," + JsIntArray(vb) + ")";
    if (!(inPart ? ScriptNow(js, &r) : Script(js, &r))) return out;
    const std::vector<int> v = ParseInts(r);
    for (size_t i = 0; i + 3 < v.size(); i += 4)
        html::AppendRangeRect(out, {v[i], v[i + 1], v[i + 2], v[i + 3]});
    return out;
}

html::LayoutSurface::LineColumn WebViewSurface::CaretLineColumn(html::Document& doc, int pos) {
    if (&doc != doc_ || !ready_) return {};
    SyncToView();
    // The line counts the lines above the caret: the whole book in the view.
    if (Partial() && !CompleteView()) return {};
    ViewPoint at;
    if (!ToViewPoint(html::CaretPoint(doc.Model(), pos), ShownBlocks(), marks_, at)) return {};
    std::string r;
    if (!Script("fc.lineColumn(" + JsIntArray(at) + ")", &r)) return {};
    const std::vector<int> v = ParseInts(r);
    if (v.size() != 2) return {};
    LineColumn lc;
    lc.Column = v[0];
    lc.Line = v[1];
    return lc;
}

int WebViewSurface::PositionFromPoint(html::Document& doc, int clientX, int clientY) {
    if (&doc != doc_) return -1;
    SyncToView();
    std::string r;
    if (!Script("fc.pointAt(" + std::to_string(clientX) + "," + std::to_string(clientY) + ")",
                &r) ||
        r.empty())
        return -1;
    html::DomPoint p;
    if (!FromViewPoint(ParseInts(r), ShownBlocks(), doc.Body(), marks_, p)) return -1;
    return doc.Model().IndexOfPoint(p, true);
}

void WebViewSurface::SetZoom(int level) {
    // The engine's text sizes, smallest to largest, as page zoom factors;
    // the default size of a book (level 1) stays readable.
    static const float Factors[] = {0.8f, 0.9f, 1.0f, 1.15f, 1.3f};
    zoom_ = std::clamp(level, 0, 4);
    view_->SetZoomFactor(Factors[zoom_]);
}

int WebViewSurface::Zoom() const {
    return zoom_;
}

wxPoint WebViewSurface::PagePoint(const wxPoint& windowPoint) const {
    const double z = view_->GetZoomFactor();
    if (!(z > 0)) return windowPoint;
    return {static_cast<int>(std::lround(windowPoint.x / z)),
            static_cast<int>(std::lround(windowPoint.y / z))};
}

void WebViewSurface::SetPictureRoom(int room) {
    room = std::max(room, 0);
    if (room == pictureRoom_) return;
    pictureRoom_ = room;
    ApplyPictureRoom();
}

// A page loaded later has the rule in its head; the page shown takes it now,
// or after the wait under way.
void WebViewSurface::ApplyPictureRoom() {
    if (!ready_ || Closing()) return;
    if (inScript_) return AfterWait([this] { ApplyPictureRoom(); });
    std::string js = "fc.viewRule('fcpictures',";
    AppendJsonString(js, PictureRule(pictureRoom_));
    ScriptNow(js + ")", nullptr);
}

void WebViewSurface::SetPageScrollBarShown(bool shown) {
    if (shown == pageBarShown_) return;
    pageBarShown_ = shown;
    ApplyPageScrollBar();
}

void WebViewSurface::ApplyPageScrollBar() {
    if (!ready_ || Closing()) return;
    if (inScript_) return AfterWait([this] { ApplyPageScrollBar(); });
    std::string js = "fc.viewRule('fcbar',";
    AppendJsonString(js, ScrollBarRule(pageBarShown_));
    ScriptNow(js + ")", nullptr);
}

bool WebViewSurface::CapturePage(const html::Rect& region, wxImage& out, int timeoutMs) {
    return CaptureView(view_, region, out, timeoutMs);
}

bool RunViewScript(wxWebView* view, const std::string& js, std::string* result, int timeoutMs,
                   bool* answered, const char* world) {
    if (result) result->clear();
    if (answered) *answered = false;
    const EngineCalls& e = Engine();
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!native || !e.Ok()) return false;
    auto* call = new AwaitCall;
    e.Evaluate(native, js.data(), static_cast<long>(js.size()), world, nullptr, nullptr,
               &AwaitCall::Done, call);
    if (!PumpForView([call] { return call->done; }, timeoutMs)) {
        call->abandoned = true;
        wxLogDebug("web view: no answer to a script within %d ms", timeoutMs);
        return false;
    }
    if (answered) *answered = true;
    const bool ok = call->ok;
    if (result) *result = std::move(call->answer);
    delete call;
    return ok;
}

bool CaptureView(wxWebView* view, const html::Rect& region, wxImage& out, int timeoutMs) {
    auto snapshot =
        reinterpret_cast<SnapshotFn>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_snapshot"));
    auto finish = reinterpret_cast<SnapshotFinishFn>(
        dlsym(RTLD_DEFAULT, "webkit_web_view_get_snapshot_finish"));
    auto width =
        reinterpret_cast<SurfaceIntFn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_width"));
    auto height =
        reinterpret_cast<SurfaceIntFn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_height"));
    auto stride =
        reinterpret_cast<SurfaceIntFn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_stride"));
    auto data =
        reinterpret_cast<SurfaceDataFn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_data"));
    auto flush = reinterpret_cast<SurfaceVoidFn>(dlsym(RTLD_DEFAULT, "cairo_surface_flush"));
    auto destroy = reinterpret_cast<SurfaceVoidFn>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
    void* native = view ? view->GetNativeBackend() : nullptr;
    if (!snapshot || !finish || !width || !height || !stride || !data || !flush || !destroy ||
        !native)
        return false;
    SnapshotWait wait;
    wait.finish = finish;
    snapshot(native, 0 /* visible region */, 0, nullptr, &SnapshotReady, &wait);
    if (!PumpForView([&] { return wait.done; }, timeoutMs) || !wait.surface) return false;
    flush(wait.surface);
    const int w = width(wait.surface), h = height(wait.surface), st = stride(wait.surface);
    const unsigned char* px = data(wait.surface);
    if (w <= 0 || h <= 0 || !px) {
        destroy(wait.surface);
        return false;
    }
    const int x0 = std::clamp(region.Left, 0, w), y0 = std::clamp(region.Top, 0, h);
    const int x1 = region.Width > 0 ? std::clamp(region.Left + region.Width, x0, w) : w;
    const int y1 = region.Height > 0 ? std::clamp(region.Top + region.Height, y0, h) : h;
    out.Create(std::max(1, x1 - x0), std::max(1, y1 - y0), false);
    unsigned char* rgb = out.GetData();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* s = px + y * st + x * 4;  // BGRA in memory
            unsigned char* d = rgb + ((y - y0) * (x1 - x0) + (x - x0)) * 3;
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    destroy(wait.surface);
    return true;
}

}  // namespace webview
