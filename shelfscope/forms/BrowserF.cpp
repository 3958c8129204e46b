/*
 * Runs the browser window: a main and a search web view, the toolbar, the address box and the drop
 * target that hands book links to the downloader. Events of both views pass through handlers set
 * in BindView into views_, and ShowTexts copies the resulting texts to the controls. A navigation
 * is first judged in OnNavigating, which turns book links away from the view; after loading,
 * CheckPageCharset may load the page once more in another charset. State kept per view sits in
 * pairs, 0 for the main view and 1 for the search view. Layout sizes are pixels, stored ones
 * twips.
 */
#include "shelfscope/forms/BrowserF.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/dnd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/webview/NavigationGestures.h"
#include "shelfscope/BrowserToolbar.h"
#include "shelfscope/FetchmoorJobs.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/PageCharset.h"
#include "shelfscope/ShelfscopeHelp.h"
#include "shelfscope/forms/FindTextF.h"
#include "shelfscope/forms/LinkListF.h"
#include "shelfscope/forms/Mouth.h"
#include "shelfscope/forms/PWdownloader.h"
#include "shelfscope/forms/PageBytes.h"

namespace shelfscope {
namespace {

using webview::NavigationBeingDecided;
using webview::NavigationFacts;
using webview::RefusedSave;

// The one open window, set by its constructor and cleared by its destructor. Engine callbacks look
// it up here at each call, since they can come when no window is left.
BrowserF* TheBrowser = nullptr;
// When set, closing the window also ends the program's main loop.
bool EndsProgram = false;

// Tools, recent pages and encodings each have their own id range, and a handler subtracts the
// range's first id to get an index. The ranges must not run into each other.
constexpr int FirstToolId = wxID_HIGHEST + 100;
// The least height of the page below the top row.
constexpr int SmallestPageHeight = 200;
constexpr int FirstRecentId = wxID_HIGHEST + 200;
constexpr int FirstEncodingId = wxID_HIGHEST + 400;
// The watch script posts to a handler of this very name; if the two differ, no message from a page
// arrives.
constexpr char MessageHandler[] = "shelfscope";

// Tells the window of presses in the page and of the link under the mouse,
// which the engine reports through no event of its own. A click counts as a
// press too: a link opens when the button comes up, and a person's click
// often takes longer than the 100 ms that mark a navigation as the user's.
// A window the page opens goes to the window and never to the engine, which
// brings the program down on a window it must make at a script's call: the
// window opens its address in the view when a person's act is behind the
// call, and tells it otherwise.
constexpr char PageWatchScript[] =
    "(function(){function post(m){try{window.webkit.messageHandlers.shelfscope.postMessage(m);}"
    "catch(e){}}function link(e){var n=e.target;while(n&&!(n.tagName==='A'&&n.href))"
    "n=n.parentNode;return n;}window.open=function(u){try{"
    "var a=navigator.userActivation,to=new URL(String(u===undefined?'':u),location.href).href;"
    "post((a&&!a.isActive?'opened:':'open:')+to);}catch(e){}return null;};"
    "document.addEventListener('mousedown',function(){post('down');},true);"
    "document.addEventListener('click',function(){post('down');},true);"
    "document.addEventListener('mouseover',function(e){var a=link(e);if(a)post('over:'+a.href);},"
    "true);document.addEventListener('mouseout',function(e){if(link(e))post('out');},true);})();";

// Runs in step with BrowserToolButtons: MakeToolbar takes the art at the button's own index. The
// empty names hold places, so adding or moving a button means the same change here.
const wxArtID ToolArt[] = {wxART_GO_BACK,
                           wxART_LIST_VIEW,
                           wxART_GO_FORWARD,
                           "",
                           wxART_REDO,
                           wxART_CROSS_MARK,
                           wxART_FIND,
                           wxART_MINUS,
                           wxART_PLUS,
                           "",
                           wxART_FIND_AND_REPLACE,
                           wxART_REPORT_VIEW,
                           "",
                           wxART_HELP_BOOK,
                           wxART_ADD_BOOKMARK,
                           "",
                           wxART_HELP};

// A steady clock, because the times of a press and of a navigation are compared: a change of the
// system's time must not alter the distance between them.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int Px(double v) {
    return static_cast<int>(std::lround(v));
}

// A negative width or height becomes 0, since wxWidgets gives the size -1 a meaning of its own,
// the default size.
wxRect RectOf(const LayoutRect& r) {
    return {Px(r.left), Px(r.top), std::max(Px(r.width), 0), std::max(Px(r.height), 0)};
}

// Takes text dropped on the mouth and passes it to the window as a link.
class MouthDropTarget : public wxTextDropTarget {
  public:
    explicit MouthDropTarget(BrowserF* browser) : browser_(browser) {}
    bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
        const std::string link = text.utf8_string();
        // The download may ask questions: the drop ends first.
        browser_->CallAfter([b = browser_, link] { b->Mouth_Drop(link); });
        return true;
    }

  private:
    BrowserF* browser_;
};

// The toolbar's commands on one web view.
class WebToolView : public ToolView {
  public:
    explicit WebToolView(wxWebView* view) : view_(view) {}
    // The comma expression goes back and then yields true; without a page to go back to, the view
    // is left alone and the answer is false.
    bool GoBack() override { return view_->CanGoBack() && (view_->GoBack(), true); }
    bool GoForward() override { return view_->CanGoForward() && (view_->GoForward(), true); }
    bool Reload() override { return view_->Reload(), true; }
    bool StopLoading() override { return view_->Stop(), true; }
    void OpenFind() override {
        view_->SetFocus();
        FindTextF::ShowFor(view_);
    }
    int Zoom() override { return static_cast<int>(view_->GetZoom()); }
    void SetZoom(int level) override { view_->SetZoom(static_cast<wxWebViewZoom>(level)); }
    std::string LocationName() override { return view_->GetCurrentTitle().utf8_string(); }
    std::string LocationUrl() override { return view_->GetCurrentURL().utf8_string(); }

  private:
    wxWebView* view_;
};

// A place stored on a larger screen (or a damaged one) is brought inside
// this screen.
wxRect OnScreen(wxRect r) {
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // The size is fitted before the position, whose limits depend on it. On a screen 1920 wide
    // starting at 0, a window 800 wide stored at x = 1800 moves to 1919 + 1 - 800 = 1120, as
    // GetRight is the last column inside. In the other order the upper limit could fall below the
    // lower one, which std::clamp does not allow.
    r.width = std::clamp(r.width, 100, screen.width);
    r.height = std::clamp(r.height, 100, screen.height);
    r.x = std::clamp(r.x, screen.x, screen.GetRight() + 1 - r.width);
    r.y = std::clamp(r.y, screen.y, screen.GetBottom() + 1 - r.height);
    return r;
}

std::string HelpPage(const std::string& name) {
    return core::JoinPath(core::Core().ProgramFolder, name);
}

}  // namespace

// Carries out the toolbar's commands on the window, so that RunToolCommand needs to know neither
// wxWidgets nor BrowserF.
class BrowserToolHost : public ToolbarHost {
  public:
    explicit BrowserToolHost(BrowserF* w) : w_(w) {}
    ToolView& View(bool main) override {
        // Each call replaces the wrapper made by the one before, so a reference from an earlier
        // call must not be used after the next.
        view_ = std::make_unique<WebToolView>(main ? w_->Browser : w_->WebSearch);
        return *view_;
    }
    bool MainActive() override { return w_->Views().mainActive; }
    void Beep() override { wxBell(); }
    void ShowRecentMenu() override {
        w_->BuildRecentMenu();
        w_->PopupMenu(&w_->mnuRecent);
    }
    void ClearRequested(bool main) override {
        (main ? Browser().mainRequested : Browser().searchRequested) = false;
    }
    void SetMessage(const std::string& text) override {
        w_->Views().texts.message = text;
        w_->ShowTexts();
    }
    std::string MainStatusText() override { return w_->Views().mainStatusText; }
    bool ToolPressed(const std::string& key) override {
        return w_->Toolbar1->GetToolState(w_->ToolId(key));
    }
    void SetToolPressed(const std::string& key, bool pressed) override {
        w_->Toolbar1->ToggleTool(w_->ToolId(key), pressed);
    }
    void ShowSearchPane(bool show) override { w_->ShowSearchPane(show); }
    void ShowSearchEngines() override { ShowList(LinkListKind::SearchEngines); }
    void ShowLibraries() override { ShowList(LinkListKind::Libraries); }
    bool AddToLibraries(const std::string& title, const std::string& url) override {
        return Placed(LinkListKind::Libraries)->AddLinkFromBrowser(title, url);
    }
    bool AddToSearchEngines(const std::string& title, const std::string& url) override {
        return Placed(LinkListKind::SearchEngines)->AddLinkFromBrowser(title, url);
    }
    void ShowBrowserHelp() override {
        const core::QuickHelp& pages = ShelfscopeHelpOf(ShelfscopeHelpWindow::Browser);
        navhelp::HelpRequest r{HelpPage("help\\" + pages.Russian),
                               HelpPage("help\\" + pages.English), pages.Caption};
        r.Width = navhelp::TwipsToPixels(7000, false);
        r.Height = navhelp::TwipsToPixels(5000, true);
        navhelp::HelpForm::ShowCurrentHelp(r);
    }
    void ShowMessageBox(const std::string& text) override { core::MsgInfo(text); }

  private:
    LinkListF* Placed(LinkListKind kind) {
        LinkListF* list = LinkListF::Load(kind);
        w_->PlaceBeside(list, kind == LinkListKind::Libraries ? 130 : 100);
        return list;
    }
    void ShowList(LinkListKind kind) {
        LinkListF* list = Placed(kind);
        list->Show();
        list->Raise();
    }
    BrowserF* w_;
    std::unique_ptr<WebToolView> view_;
};

BrowserF* BrowserF::Current() {
    return TheBrowser;
}

void BrowserF::EndProgramOnClose(bool end) {
    EndsProgram = end;
}

BrowserF* BrowserF::Load(const std::string& startAddress) {
    // With a window already open, the start address is ignored and that window is returned as it
    // stands.
    if (TheBrowser) return TheBrowser;
    auto* w = new BrowserF;
    w->WidenForAddress(startAddress);
    w->Show();
    // Open marks the load as a person's own, so a start address that is a book link is downloaded
    // and not refused.
    w->Open(ViewKind::Main, startAddress);
    return w;
}

BrowserF::BrowserF()
    : wxFrame(nullptr, wxID_ANY, "Shelfscope"), tools_(std::make_unique<BrowserToolHost>(this)) {
    TheBrowser = this;
    // Without the engine's facts no page navigation counts as a click, and
    // a book link then downloads only from the mouth or the address box.
    if (!webview::WatchNavigationGestures())
        core::WriteErrorLog("Shelfscope: the web engine does not tell a person's clicks");
    // Only Fetchmoor writes the books: the views save nothing themselves.
    if (!webview::RefuseEngineSaves([](void* native, const RefusedSave& save) {
            // The work is put off to the event loop, so the refusal touches the window's controls
            // only after the engine's callback has returned.
            if (BrowserF* b = TheBrowser)
                b->CallAfter([b, native, save] { b->RefuseEngineSave(native, save); });
        }))
        core::WriteErrorLog("Shelfscope: the web engine's own downloads cannot be stopped");
    MakeControls();
    Status = CreateStatusBar(3);
    const int widths[] = {-1, 80, 90};
    Status->SetStatusWidths(3, widths);
    const BrowserState& b = shelfscope::Browser();
    // The stored place is in twips: at 15 twips per pixel a width of 12000 is 800 pixels.
    const WindowPlace& place = b.settings.window;
    SetSize(
        OnScreen(wxRect(Px(place.left / b.twipsPerPixelX), Px(place.top / b.twipsPerPixelY),
                        Px(place.width / b.twipsPerPixelX), Px(place.height / b.twipsPerPixelY))));
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        Form_Resize();
    });
    Bind(wxEVT_CLOSE_WINDOW, &BrowserF::OnClose, this);
    // The message is written anew every second because SetStatusMessage also sets the time and
    // date fields; this keeps the clock running.
    clock_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { SetStatusMessage(views_.texts.message); });
    clock_.Start(1000);
    core::ShowHelpOnF1(*this, [this] { tools_->ShowBrowserHelp(); });
    // This first layout sets the smallest size of the window, which FirstRect reads right after.
    // In the other order there would be no limit to compare the stored size with.
    Form_Resize();
    const wxRect first = FirstRect(GetRect());
    // True when the stored size had to be corrected; only then may WidenForAddress change the
    // width, so a size the user chose is kept.
    firstStartSize_ = first != GetRect();
    SetSize(OnScreen(first));
}

// At its first-start size the window is as wide as the start address needs
// to show whole in the address box, as far as the screen allows.
void BrowserF::WidenForAddress(const std::string& address) {
    if (!firstStartSize_) return;
    // A character's room more: the toolkit measures the box's frame only once shown.
    const wxString shown = wxString::FromUTF8(address) + "8";
    // The width of the text becomes the width of a box that holds it. If that is 420 and the box
    // has 300, the window grows by 120.
    const int need = AddressBox->GetSizeFromTextSize(AddressBox->GetTextExtent(shown).x).x;
    const int more = need - AddressBox->GetSize().x;
    if (more <= 0) return;
    wxRect r = GetRect();
    r.width += more;
    SetSize(OnScreen(r));
    Form_Resize();
}

// A stored size below the smallest the window takes is none the user chose:
// the window opens at its first-start size then, or larger where the
// layout needs it.
wxRect BrowserF::FirstRect(wxRect r) const {
    const wxSize least = GetMinSize();
    // One side that is too small discards both: a stored 300 by 900 does not keep its 900. The
    // position stays as stored.
    if (r.width < least.x || r.height < least.y) {
        const BrowserState& b = shelfscope::Browser();
        const WindowPlace first = DefaultBrowserSettings(b.twipsPerPixelX, b.twipsPerPixelY).window;
        r.width = Px(first.width / b.twipsPerPixelX);
        r.height = Px(first.height / b.twipsPerPixelY);
    }
    // The first-start size may itself be less than the layout needs, with large fonts for example,
    // so each side is raised to the least.
    r.width = std::max(r.width, least.x);
    r.height = std::max(r.height, least.y);
    return r;
}

BrowserF::~BrowserF() {
    // Cleared only by the window it points to, so the end of another instance would not hide the
    // current one.
    if (TheBrowser == this) TheBrowser = nullptr;
}

void BrowserF::MakeControls() {
    Panel = new wxPanel(this);
    MakeToolbar();
    MakeEncodingMenu();
    AddressBox =
        new wxTextCtrl(Panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    go1 = new core::NarrowButton(Panel, wxID_ANY, "go");
    Mouth = new MouthPanel(Panel);
    Mouth->SetToolTip("drop a link here to download it");
    DownBut = new wxBitmapButton(Panel, wxID_ANY,
                                 wxArtProvider::GetBitmapBundle(wxART_GO_DOWN, wxART_BUTTON));
    DownBut->SetToolTip("show downloads");
    WebSearch = wxWebView::New(Panel, wxID_ANY);
    Separator = new wxWindow(Panel, wxID_ANY);
    Separator->SetCursor(wxCursor(wxCURSOR_SIZEWE));
    Separator->SetBackgroundColour(wxColour(192, 192, 192));
    // The grey bar that shows where the separator would go during a drag; it stays hidden
    // otherwise.
    Pic = new wxWindow(Panel, wxID_ANY);
    Pic->SetBackgroundColour(wxColour(128, 128, 128));
    Pic->Hide();
    Browser = wxWebView::New(Panel, wxID_ANY);
    WebSearch->Hide();
    Separator->Hide();
    // The views are bound before any address is opened, so the first page already has the watch
    // script and the navigation check.
    BindView(Browser, ViewKind::Main);
    BindView(WebSearch, ViewKind::Search);
    AddressBox->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { AddressBox_Enter(); });
    go1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { go1_Click(); });
    DownBut->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DownBut_Click(); });
    // The control takes ownership of its drop target and deletes it.
    Mouth->SetDropTarget(new MouthDropTarget(this));
    Separator->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Separator_Press(); });
    Separator->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { Separator_Move(e.GetX()); });
    Separator->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Separator_Release(); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& e) { mnuRecDocs_Click(e.GetId() - FirstRecentId); },
        FirstRecentId, FirstRecentId + MenuEntryLimit);
}

void BrowserF::MakeToolbar() {
    Toolbar1 = new wxToolBar(Panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    for (size_t i = 0; i < BrowserToolButtons.size(); ++i) {
        const ToolButton& b = BrowserToolButtons[i];
        if (b.style == ToolStyle::Separator) {
            Toolbar1->AddSeparator();
            continue;
        }
        // The id carries the button's index, separators counted, which the tool handler and ToolId
        // both rely on.
        Toolbar1->AddTool(FirstToolId + static_cast<int>(i), b.key,
                          wxArtProvider::GetBitmapBundle(ToolArt[i], wxART_TOOLBAR), b.tooltip,
                          b.style == ToolStyle::Check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    Toolbar1->Realize();
    Toolbar1->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        const int at = e.GetId() - FirstToolId;
        if (at >= 0 && at < static_cast<int>(BrowserToolButtons.size()))
            Toolbar1_Click(BrowserToolButtons[static_cast<size_t>(at)].key);
    });
}

void BrowserF::MakeEncodingMenu() {
    encodings_ = PageEncodingChoices();
    mnuEncoding = new wxMenu;
    for (size_t i = 0; i < encodings_.size(); ++i)
        mnuEncoding->AppendCheckItem(FirstEncodingId + static_cast<int>(i),
                                     wxString::FromUTF8(encodings_[i].DisplayName));
    auto* bar = new wxMenuBar;
    bar->Append(mnuEncoding, "encoding");
    SetMenuBar(bar);
    // An event range includes both of its ends, so the last id is the first plus the count less
    // one.
    const int last = FirstEncodingId + static_cast<int>(encodings_.size()) - 1;
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& e) { mnuEncoding_Click(e.GetId() - FirstEncodingId); },
        FirstEncodingId, last);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
        e.Skip();
        // This event also comes for other menus, the recent pages among them; only the encoding
        // menu needs its marks renewed.
        if (e.GetMenu() == mnuEncoding) mnuEncoding_Open();
    });
}

void BrowserF::mnuEncoding_Open() {
    const size_t v = views_.Active() == ViewKind::Main ? 0 : 1;
    // The answer -1 matches no item and leaves the menu without a check mark. For a page that
    // names its own charset the items are disabled but the one in use is still marked.
    const int shown = ChoiceOfCharset(encodings_, shownCharset_[v]);
    for (int i = 0; i < static_cast<int>(encodings_.size()); ++i) {
        mnuEncoding->Check(FirstEncodingId + i, i == shown);
        mnuEncoding->Enable(FirstEncodingId + i, charsetChoosable_[v]);
    }
}

// The page is read again as the detection's reading is, in the charset the
// view takes for pages that name none; that choice holds until another page
// is opened.
void BrowserF::mnuEncoding_Click(int item) {
    const ViewKind kind = views_.Active();
    const size_t v = kind == ViewKind::Main ? 0 : 1;
    if (item < 0 || item >= static_cast<int>(encodings_.size()) || !charsetChoosable_[v]) return;
    wxWebView* view = ViewOf(kind);
    chosenCharset_[v] = encodings_[static_cast<size_t>(item)].Charset;
    // The address is kept with the choice so that ResetPageCharset can tell a refresh of this page
    // from a move to another.
    chosenUrl_[v] = view->GetCurrentURL().utf8_string();
    shownCharset_[v].clear();
    charsetChoosable_[v] = false;
    SetUndeclaredPageCharset(view, chosenCharset_[v]);
    // Must be set before the reload: it tells ResetPageCharset that the coming navigation is the
    // window's own and must keep the charset just set.
    charsetReload_[v] = true;
    views_.PageReadAgain(kind, view->GetCurrentURL().utf8_string());
    view->Reload();
}

void BrowserF::BindView(wxWebView* view, ViewKind kind) {
    view->EnableContextMenu(true);
    view->AddScriptMessageHandler(MessageHandler);
    // Put in at document start, so window.open is already replaced when the page's own scripts
    // run.
    view->AddUserScript(PageWatchScript, wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    view->Bind(wxEVT_WEBVIEW_NAVIGATING,
               [this, kind](wxWebViewEvent& e) { OnNavigating(e, kind); });
    view->Bind(wxEVT_WEBVIEW_NAVIGATED, [this, kind](wxWebViewEvent& e) {
        // A named target means a frame; only the top document counts as a page begun.
        if (!e.GetTarget().empty()) return;
        views_.DownloadBegun(kind);
        ShowTexts();
    });
    view->Bind(wxEVT_WEBVIEW_LOADED, [this, kind](wxWebViewEvent& e) {
        // The load is completed first, as the charset check may start another one.
        OnLoaded(e, kind);
        CheckPageCharset(kind);
    });
    view->Bind(wxEVT_WEBVIEW_ERROR, [this, kind](wxWebViewEvent& e) {
        // An error before the page is complete ends its load as a normal one would; a later error
        // changes nothing.
        if (!views_.View(kind).pageComplete) OnLoaded(e, kind);
    });
    view->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, [this, kind](wxWebViewEvent& e) {
        views_.TitleChanged(kind, e.GetString().utf8_string());
        ShowTexts();
    });
    // A page's request for a new window opens its address in the main view
    // when the person's click asked for the window; one a page makes by
    // itself opens nothing.
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this, view, kind](wxWebViewEvent& e) {
        const std::string url = e.GetURL().utf8_string();
        if (NavigationBeingDecided(view, url).userGesture)
            Open(ViewKind::Main, url);
        else
            Refuse(kind, Refusal::WindowOpened, url);
    });
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED,
               [this, kind](wxWebViewEvent& e) { OnMessage(e, kind); });
    view->Bind(wxEVT_SET_FOCUS, [this, kind](wxFocusEvent& e) {
        // Without Skip the toolkit's own focus handling would not run for the view.
        e.Skip();
        views_.FocusReceived(kind);
        ShowTexts();
    });
}

void BrowserF::OnNavigating(wxWebViewEvent& e, ViewKind kind) {
    // Frames are left to the page; only the top document counts.
    if (!e.GetTarget().empty()) return;
    const std::string url = e.GetURL().utf8_string();
    // Asked once for each navigation and ahead of every branch, because the call uses up the mark
    // that Open leaves. Left unread, the mark would count for a later navigation the page makes
    // itself.
    const bool asked = AskedByPerson(kind, url);
    const bool redirect = NavigationBeingDecided(ViewOf(kind), url).redirect;
    if (IsBookLink(url)) {
        // A book link is never loaded in the view, whoever asked for it; what remains to decide is
        // whether it goes to the mouth or is refused.
        e.Veto();
        // Only a person's click or typed address of the book downloads: a
        // page's refresh, frame or script never writes a file, nor does an
        // address that the server answers with the way to a book.
        if (asked && !redirect)
            CallAfter([this, url] { Mouth_Drop(url); });
        else
            Refuse(kind, redirect ? Refusal::LedOnToBook : Refusal::WentToBook, url);
        return;
    }
    // A navigation to a page ends the earlier refusal, which OnLoaded would otherwise put back
    // into the status line.
    refusal_[kind == ViewKind::Main ? 0 : 1].clear();
    // A redirect goes on with a navigation whose charset is already settled, so nothing is reset
    // for it.
    if (!redirect) ResetPageCharset(kind, url);
    if (!views_.BeforeNavigate(kind, url, NowMs())) e.Veto();
    ShowTexts();
}

void BrowserF::ResetPageCharset(ViewKind kind, const std::string& url) {
    const size_t v = kind == ViewKind::Main ? 0 : 1;
    // The window's own reload: the flag is used up and the charset stays. Resetting here would
    // load the page in the old charset again.
    if (charsetReload_[v]) {
        charsetReload_[v] = false;
        return;
    }
    wxWebView* view = ViewOf(kind);
    // The page a person chose a code page for keeps it when it is loaded
    // again (refreshed); the next page is read as it comes.
    if (!chosenCharset_[v].empty() && url == chosenUrl_[v]) return;
    chosenCharset_[v].clear();
    // The view's setting from before any change is remembered once and put back for each new page.
    // Otherwise the charset found for one page would be used for the next page that names none.
    if (firstCharset_[v].empty()) firstCharset_[v] = UndeclaredPageCharset(view);
    if (!firstCharset_[v].empty() && UndeclaredPageCharset(view) != firstCharset_[v])
        SetUndeclaredPageCharset(view, firstCharset_[v]);
}

void BrowserF::CheckPageCharset(ViewKind kind) {
    wxWebView* view = ViewOf(kind);
    const size_t v = kind == ViewKind::Main ? 0 : 1;
    // Until the page's bytes have been read, no charset counts as known and the encoding menu
    // offers nothing.
    shownCharset_[v].clear();
    charsetChoosable_[v] = false;
    ReadLoadedPage(view, [this, kind, view, v](const std::string& type, const std::string& bytes) {
        // Parameters, blanks and case are taken off: "Text/HTML; charset=utf-8" becomes
        // "text/html". Other kinds of content, pictures for example, leave the menu disabled.
        const std::string mime = core::LowerAscii(core::TrimBlanks(type.substr(0, type.find(';'))));
        if (mime != "text/html" && mime != "text/plain") return;
        shownCharset_[v] = DeclaredPageCharset(type, bytes);
        // A page that names its charset is read in that one, so it neither takes a choice nor goes
        // on to detection.
        charsetChoosable_[v] = shownCharset_[v].empty();
        if (!charsetChoosable_[v]) return;
        // A person's choice holds for the page against the detection.
        shownCharset_[v] = chosenCharset_[v];
        if (!shownCharset_[v].empty()) return;
        const std::string charset = CharsetToReloadIn(type, bytes, UndeclaredPageCharset(view));
        shownCharset_[v] = DetectedPageCharset(bytes);
        // Detection gives no name for plain ASCII; the menu then marks the charset the view is set
        // to.
        if (shownCharset_[v].empty()) shownCharset_[v] = UndeclaredPageCharset(view);
        if (charset.empty()) return;
        // The reload happens once: a KOI8-R page that names nothing, loaded as windows-1252, sets
        // KOI8-R here, and on the second pass detected and set charsets agree, so
        // CharsetToReloadIn gives "". The setting and the flag must both precede the reload.
        SetUndeclaredPageCharset(view, charset);
        charsetReload_[v] = true;
        views_.PageReadAgain(kind, view->GetCurrentURL().utf8_string());
        view->Reload();
    });
}

// Tells whether a person is behind a navigation: either Open started it or the engine reports a
// user's gesture. The answer is remembered for the view, so that a redirect, which has no gesture
// of its own, gets the answer of the navigation it continues.
bool BrowserF::AskedByPerson(ViewKind kind, const std::string& url) {
    const size_t v = kind == ViewKind::Main ? 0 : 1;
    const NavigationFacts facts = NavigationBeingDecided(ViewOf(kind), url);
    // A server's redirect belongs to the navigation it redirects.
    if (!facts.redirect) personNavigating_[v] = personLoad_[v] || facts.userGesture;
    // The mark holds for one navigation only; what the page starts afterwards must bring its own
    // gesture.
    personLoad_[v] = false;
    return personNavigating_[v];
}

// Records a refused address and shows the reason. The text is also kept per view, because the end
// of the load writes its own message and OnLoaded then has to restore this one.
void BrowserF::Refuse(ViewKind kind, Refusal why, const std::string& url, const std::string& name) {
    refused_.push_back(url);
    refusal_[kind == ViewKind::Main ? 0 : 1] = RefusalText(why, url, name);
    views_.texts.message = refusal_[kind == ViewKind::Main ? 0 : 1];
    ShowTexts();
}

void BrowserF::RefuseEngineSave(void* native, const RefusedSave& save) {
    // The engine names the view by its native object. A save from neither of the two is reported
    // for the active view.
    const ViewKind kind = native == WebSearch->GetNativeBackend() ? ViewKind::Search
                          : native == Browser->GetNativeBackend() ? ViewKind::Main
                                                                  : views_.Active();
    Refuse(kind, save.pageStarted ? Refusal::PageSaved : Refusal::SentToSave, save.url, save.name);
}

void BrowserF::Open(ViewKind kind, const std::string& url) {
    // Set before the load starts, since OnNavigating reads it to tell this load from one the page
    // makes.
    personLoad_[kind == ViewKind::Main ? 0 : 1] = true;
    ViewOf(kind)->LoadURL(wxString::FromUTF8(url));
}

void BrowserF::OnLoaded(wxWebViewEvent& e, ViewKind kind) {
    wxWebView* view = ViewOf(kind);
    std::string url = view->GetCurrentURL().utf8_string();
    // The view may have no address yet, for example after a failed first load; the event's own
    // address stands in for it.
    if (url.empty()) url = e.GetURL().utf8_string();
    views_.DownloadCompleted(kind);
    views_.DocumentCompleted(kind, url, view->GetCurrentTitle().utf8_string());
    // The load a refusal ended keeps the refusal in the status line.
    if (const std::string& refusal = refusal_[kind == ViewKind::Main ? 0 : 1]; !refusal.empty())
        views_.texts.message = refusal;
    ShowTexts();
}

// Takes the short messages of the watch script: a press, the mouse over or off a link, and a call
// for a new window. The two window cases return early because Refuse shows the texts itself and
// Open starts a navigation that does.
void BrowserF::OnMessage(wxWebViewEvent& e, ViewKind kind) {
    const std::string message = e.GetString().utf8_string();
    if (message == "down") {
        // A press in the other view makes that view the active one before the press is recorded.
        if (views_.Active() != kind) views_.FocusReceived(kind);
        // The time goes with the press, to be set against the time of a navigation that follows.
        views_.MouseDown(kind, NowMs());
    } else if (message.rfind("over:", 0) == 0) {
        views_.StatusTextChanged(kind, message.substr(5));
    } else if (message == "out") {
        views_.StatusTextChanged(kind, "Done");
    } else if (message.rfind("opened:", 0) == 0) {
        return Refuse(kind, Refusal::WindowOpened, message.substr(7));
    } else if (message.rfind("open:", 0) == 0) {
        return Open(ViewKind::Main, message.substr(5));
    }
    ShowTexts();
}

void BrowserF::SetStatusMessage(const std::string& text) {
    Status->SetStatusText(wxString::FromUTF8(text), 0);
    wxDateTime now = wxDateTime::Now();
    Status->SetStatusText(now.FormatTime(), 1);
    Status->SetStatusText(now.FormatDate(), 2);
}

// Brings the controls in line with views_.texts; handlers call it after they have changed the
// state. Most texts are compared first, so a control that already shows the right one is left
// alone.
void BrowserF::ShowTexts() {
    const WindowTexts& t = views_.texts;
    if (Status->GetStatusText(0).utf8_string() != t.message) SetStatusMessage(t.message);
    SetTitle(wxString::FromUTF8(t.caption));
    const std::string address = ShownAddress(t.address);
    // ChangeValue, unlike SetValue, sends no text event, so the window's own update does not look
    // like typing.
    if (AddressBox->GetValue().utf8_string() != address)
        AddressBox->ChangeValue(wxString::FromUTF8(address));
    Toolbar1->SetToolShortHelp(FirstToolId + ToolPosition("Add"), wxString::FromUTF8(t.addTooltip));
    for (ViewKind kind : {ViewKind::Main, ViewKind::Search}) {
        const std::string& tip = views_.View(kind).tooltip;
        if (ViewOf(kind)->GetToolTipText().utf8_string() != tip)
            ViewOf(kind)->SetToolTip(wxString::FromUTF8(tip));
    }
    if (views_.focusMain) {
        // Cleared before the focus moves: the focus handler calls ShowTexts again and would find
        // the request still open. A person typing in the address box keeps the focus.
        views_.focusMain = false;
        if (!AddressBox->HasFocus()) Browser->SetFocus();
    }
}

// Measures the top row. The sizes begin at the defaults of TopRowSizes and grow where a control's
// best size is larger, as it is with larger fonts.
TopRowSizes BrowserF::Sizes() const {
    TopRowSizes s;
    const BrowserState& b = shelfscope::Browser();
    // 40 twips are about 2.7 pixels at 15 twips per pixel, so the floor of 4 applies there.
    s.separatorWidth = std::max(40.0 / b.twipsPerPixelX, 4.0);
    s.toolbarWidth = std::max(s.toolbarWidth, static_cast<double>(Toolbar1->GetBestSize().x));
    for (wxWindow* w : {static_cast<wxWindow*>(AddressBox), static_cast<wxWindow*>(go1),
                        static_cast<wxWindow*>(DownBut)})
        s.addressHeight = std::max(s.addressHeight, static_cast<double>(w->GetBestSize().y));
    s.buttonWidth = std::max({s.buttonWidth, static_cast<double>(go1->GetBestSize().x),
                              static_cast<double>(DownBut->GetBestSize().x)});
    // The tallest part decides, with its margin: an address box of 32 asks for 35, and if the
    // toolbar and the mouth need less, the row is 35 + 2 = 37.
    s.toolbarHeight = std::max({s.toolbarHeight, static_cast<double>(Toolbar1->GetBestSize().y),
                                s.addressHeight + 3, s.mouthHeight + 1}) +
                      2;
    return s;
}

void BrowserF::Form_Resize() {
    // Does nothing while minimized, when the size means nothing, nor before the status bar exists.
    // The flag stops a second run inside the first, since setting sizes here can raise size events
    // again.
    if (IsIconized() || layingOut_ || !Status) return;
    layingOut_ = true;
    const TopRowSizes sizes = Sizes();
    LayoutInput in;
    in.outerWidth = GetSize().x;
    in.innerWidth = GetClientSize().x;
    in.innerHeight = GetClientSize().y;
    in.searchVisible = WebSearch->IsShown();
    BrowserState& b = shelfscope::Browser();
    double searchWidth = b.settings.searchPaneWidth / b.twipsPerPixelX;
    layout_ = LayOutBrowser(in, sizes, searchWidth);
    // The width is taken back after the layout call, so a change the layout made to it is what is
    // stored, in twips again.
    b.settings.searchPaneWidth = static_cast<float>(searchWidth * b.twipsPerPixelX);
    // The narrowest top row and room for a page below it: the window keeps
    // it, and a size event that passes on a passing size never becomes the
    // window's own size (under a window manager the first one can be
    // the bare top row).
    SetMinSize(wxSize(Px(std::ceil(sizes.toolbarWidth + 2 * sizes.buttonWidth + sizes.mouthWidth +
                                   SmallestAddressWidth + 10)) +
                          GetSize().x - GetClientSize().x,
                      Px(sizes.toolbarHeight) + Status->GetSize().y + FromDIP(SmallestPageHeight) +
                          GetSize().y - GetClientSize().y));
    // The panel gets its new size before the controls are placed on it.
    Panel->SetSize(GetClientSize());
    views_.texts.message = in.searchVisible ? views_.search.doneText : views_.mainStatusText;
    PlaceControls();
    SetStatusMessage(views_.texts.message);
    layingOut_ = false;
}

void BrowserF::PlaceControls() {
    const TopRowSizes s = Sizes();
    Toolbar1->SetSize(0, 0, Px(s.toolbarWidth), Toolbar1->GetBestSize().y);
    AddressBox->SetSize(RectOf(layout_.address));
    go1->SetSize(RectOf(layout_.go));
    Mouth->SetSize(RectOf(layout_.mouth));
    DownBut->SetSize(RectOf(layout_.downBut));
    ResizeBrowserOnSearch();
}

// Places only the views, the separator and the drag bar, on a layout_ whose top row is already
// worked out. The bar gets the separator's place, so a drag starts exactly over it.
void BrowserF::ResizeBrowserOnSearch() {
    const BrowserState& b = shelfscope::Browser();
    LayOutViews(layout_, Sizes(), WebSearch->IsShown(),
                b.settings.searchPaneWidth / b.twipsPerPixelX);
    Browser->SetSize(RectOf(layout_.browser));
    WebSearch->SetSize(RectOf(layout_.search));
    Separator->SetSize(RectOf(layout_.separator));
    Pic->SetSize(RectOf(layout_.separator));
}

void BrowserF::ShowSearchPane(bool show) {
    // Shown or hidden before the layout, which asks the search view whether it is visible.
    WebSearch->Show(show);
    Separator->Show(show);
    Form_Resize();
}

void BrowserF::AddressBox_Enter() {
    Open(ViewKind::Main, views_.EnterAddress(AddressBox->GetValue().utf8_string()));
}

void BrowserF::go1_Click() {
    // Unlike the Enter key, the button may get no address back, and then nothing is opened.
    if (auto address = views_.Go(AddressBox->GetValue().utf8_string()))
        Open(ViewKind::Main, *address);
}

void BrowserF::BuildRecentMenu() {
    while (mnuRecent.GetMenuItemCount() > 0) mnuRecent.Destroy(mnuRecent.FindItemByPosition(0));
    HistoryMenu menu = views_.RecentMenu();
    if (menu.captions.empty()) {
        // The disabled entry only tells that there is no history; it cannot be picked, so its id
        // never reaches the handler.
        mnuRecent.Append(FirstRecentId, "Empty")->Enable(false);
        return;
    }
    for (size_t i = 0; i < menu.captions.size(); ++i)
        mnuRecent.AppendCheckItem(FirstRecentId + static_cast<int>(i),
                                  wxString::FromUTF8(menu.captions[i]));
    mnuRecent.Check(FirstRecentId, menu.firstChecked);
}

void BrowserF::mnuRecDocs_Click(int item) {
    // The entry picked decides both the address and the view it opens in.
    auto [kind, url] = views_.PickRecent(item);
    Open(kind, url);
}

void BrowserF::Separator_Press() {
    splitter_.Press(layout_);
    // The separator keeps the mouse while the bar shows where it goes.
    Pic->SetPosition(wxPoint(Px(layout_.separator.left), Px(layout_.separator.top)));
    Pic->Show();
    // With the mouse captured, motion and release still reach the separator when the pointer
    // leaves its few pixels.
    Separator->CaptureMouse();
}

void BrowserF::Separator_Move(int x) {
    if (splitter_.Move(x, layout_)) Pic->Move(Px(splitter_.BarLeft()), Px(layout_.separator.top));
}

void BrowserF::Separator_Release() {
    // A button released without a press on the separator is ignored. The capture is tested as
    // well, since the system can take it away during a drag, and releasing one that is not held is
    // an error in wxWidgets.
    if (!splitter_.Dragging()) return;
    if (Separator->HasCapture()) Separator->ReleaseMouse();
    BrowserState& b = shelfscope::Browser();
    // Release is given layout_, from which the views are placed right after, so the top row need
    // not be laid out again.
    double width = splitter_.Release(layout_, Sizes().separatorWidth);
    b.settings.searchPaneWidth = static_cast<float>(width * b.twipsPerPixelX);
    Pic->Hide();
    Browser->SetSize(RectOf(layout_.browser));
    WebSearch->SetSize(RectOf(layout_.search));
    Separator->SetSize(RectOf(layout_.separator));
}

void BrowserF::OnClose(wxCloseEvent& e) {
    const BrowserState& b = shelfscope::Browser();
    wxRect r = GetRect();
    // Never stored below the smallest size; FirstRect would otherwise discard the size at the next
    // start.
    r.width = std::max(r.width, GetMinSize().x);
    r.height = std::max(r.height, GetMinSize().y);
    // A minimized or maximized window keeps the place it was opened at.
    if (IsIconized() || IsMaximized())
        SaveBrowserSettings(b.settings.window);
    else
        SaveBrowserSettings({r.width * b.twipsPerPixelX, r.height * b.twipsPerPixelY,
                             r.x * b.twipsPerPixelX, r.y * b.twipsPerPixelY});
    // The downloads stop first, as at the download window's own close, so
    // that the record keeps them as stopped jobs.
    if (PWdownloader* downloads = PWdownloader::Current()) downloads->Close(true);
    SaveDownloaderRecord();
    LinkListF::Exit(LinkListKind::Libraries);
    LinkListF::Exit(LinkListKind::SearchEngines);
    if (FindTextF* find = FindTextF::Current()) find->Destroy();
    navhelp::HelpForm::CloseHelpWindow();
    Destroy();
    // The window goes at the next idle time; a quiet event loop is woken
    // for it.
    wxWakeUpIdle();
    if (EndsProgram && wxTheApp) wxTheApp->ExitMainLoop();
    // The event counts as handled, as the window has already been told to go and the default
    // handling must not follow.
    e.Skip(false);
}

}  // namespace shelfscope

namespace shelfscope {

int BrowserF::ToolId(const std::string& key) const {
    return FirstToolId + ToolPosition(key);
}

void BrowserF::Toolbar1_Click(const std::string& key) {
    RunToolCommand(key, *tools_);
}

void BrowserF::PlaceBeside(wxWindow* list, int right) {
    const wxPoint at = GetPosition();
    list->Move(at.x + right, at.y + 54);
}

void BrowserF::OpenLibrary(const std::string& url, int row) {
    // The request and the row are noted before the load, so they are in place when its navigation
    // is judged.
    shelfscope::Browser().mainRequested = true;
    shelfscope::Browser().selectedLibraryRow = row;
    Open(ViewKind::Main, url);
}

void BrowserF::OpenSearchEngine(const std::string& url) {
    // The pane is shown first, because the layout of the views asks whether it is visible. The top
    // row does not change, so only the views are laid out.
    WebSearch->Show();
    Separator->Show();
    ResizeBrowserOnSearch();
    shelfscope::Browser().mainStartPage = true;
    shelfscope::Browser().searchRequested = true;
    Open(ViewKind::Search, url);
}

void BrowserF::ReleaseSearchTool() {
    Toolbar1->ToggleTool(ToolId("Search"), false);
}

// Downloads one dropped or clicked link at a time. A download may ask questions, and while a
// dialog waits for its answer further links can arrive; these queue up and follow in order. If B
// and C come while A asks, the order is A, B, C.
void BrowserF::Mouth_Drop(const std::string& text) {
    // The test comes before the queue, so each waiting text is known to pass it and the chain does
    // not break off at a rejected one.
    if (text.rfind("http", 0) != 0) return;
    if (takingDrop_) {
        waitingDrops_.push_back(text);
        return;
    }
    takingDrop_ = true;
    const int32_t job = SwallowLink(text);
    takingDrop_ = false;
    // The number 0 means that no job came of the link; the download window is then not opened.
    if (job != 0) {
        PWdownloader* downloads = PWdownloader::Show(nullptr);
        downloads->Iconize(Fetchmoor().settings.hideWindow != 0);
        downloads->ShowAndStart(job);
    }
    if (waitingDrops_.empty()) return;
    const std::string next = waitingDrops_.front();
    // Taken off the queue before it is handled, or the same link would be taken again. The call
    // then goes on with whatever still waits.
    waitingDrops_.erase(waitingDrops_.begin());
    Mouth_Drop(next);
}

int32_t BrowserF::SwallowLink(const std::string& text) {
    // The swallowed link takes the pointer with it: the system's blank one.
    Mouth->SetCursor(wxCursor(wxCURSOR_BLANK));
    Mouth->ShowPicture("mouth_book.bmp");
    FetchmoorModel& m = Fetchmoor();
    // The downloader's settings and jobs are read at the first link of a run, before the job is
    // added, so that the new job joins the stored ones.
    if (!m.loaded) {
        InitFetchmoor(core::ToFsPath(core::Core().ProgramFolder));
        RestoreDownloaderSettings();
    }
    // The job's own step plays the swallowing sound, once.
    const int32_t job = AddDownload(text);
    Mouth->ShowPicture("mouth.bmp");
    Mouth->SetCursor(wxNullCursor);
    return job;
}

void BrowserF::DownBut_Click() {
    PWdownloader* downloads = PWdownloader::Show(nullptr);
    if (downloads->IsIconized()) downloads->Iconize(false);
}

// Only a run that has used the downloader writes its record: a run that
// never did must not overwrite the stored jobs and proxy with empty values.
void BrowserF::SaveDownloaderRecord() {
    FetchmoorModel& m = Fetchmoor();
    if (!m.loaded) return;
    m.jobCount = m.HighestIndex() - 1;
    SaveDownloaderSettings();
}

}  // namespace shelfscope
