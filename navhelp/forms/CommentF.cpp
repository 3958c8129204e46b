#include "navhelp/forms/CommentF.h"

#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/weakref.h>

#include <cmath>

#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "navhelp/NotePopup.h"
#include "platform/html/Dom.h"
#include "platform/webview/PagePolicy.h"
#include "platform/webview/PageScripts.h"
#include "readview/LinkFunctions.h"

namespace navhelp {
namespace {

CommentF* TheNote = nullptr;
wxWeakRef<wxWindow> NoteOwner, NoteBookView;

// The book view's zoom: the link's figures are the book's pixels at it, and
// the note takes it too.
double BookZoomFactor() {
    auto* view = dynamic_cast<wxWebView*>(NoteBookView.get());
    const double f = view ? view->GetZoomFactor() : 1.0;
    return f > 0 ? f : 1.0;
}

int ScaledByZoom(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

// The note page tells the window of the pointer's moves over it and of a
// double click, which closes the note.
constexpr const char* NoteMessages = "fcnote";
constexpr const char* NoteWatchScript =
    "(function(){var sent=0;function post(m){try{window.webkit.messageHandlers.fcnote."
    "postMessage(m);}catch(e){}}"
    "document.addEventListener('dblclick',function(){post('close');},true);"
    "document.addEventListener('mousemove',function(){var now=Date.now();"
    "if(now-sent>50){sent=now;post('over');}},true);})();";

wxString NotePageUrl(const std::string& path) {
    return wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(core::ToFsPath(path))));
}

// The note window and the system's browser as the book's links reach them.
class NoteWindowLinks final : public readview::ILinkWindows {
  public:
    void ShowCommentWin(html::Element& link) override { CommentF::ShowCommentWin(link); }
    void UnloadCommentWin() override { CommentF::Unload(); }
    void StartWaitUnload(int ms) override { CommentF::StartWaitUnload(ms); }
    bool OpenInBrowser(const std::string& address) override {
        // One argument: the address goes to the system's browser as it is.
        return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
    }
};

}  // namespace

void CommentF::Attach(wxWindow* owner, wxWindow* bookView) {
    NoteOwner = owner;
    NoteBookView = bookView;
    static NoteWindowLinks links;
    readview::LinkWindows().Use(&links);
}

CommentF* CommentF::Current() {
    return TheNote && TheNote->IsShown() ? TheNote : nullptr;
}

CommentF::CommentF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW |
                  (owner ? wxFRAME_FLOAT_ON_PARENT : 0)),
      TimerWaitUnload(this) {
    SetClientSize(NoteWindowWidth, NoteWindowHeight);
    auto* panel =
        new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(NoteWindowWidth, NoteWindowHeight));
    panel->SetBackgroundColour(wxColour(0xF5, 0xF5, 0xF5));
    DhCom = wxWebView::New(panel, wxID_ANY);
    // The note is the book's: it is shown, never run.
    webview::RefusePageScripts(DhCom);
    DhCom->SetSize(0, NoteViewTop, NoteWindowWidth, NoteWindowHeight - NoteViewShorter);
    DhCom->EnableContextMenu(false);
    DhCom->Bind(wxEVT_WEBVIEW_NAVIGATING, &CommentF::OnNavigating, this);
    DhCom->Bind(wxEVT_WEBVIEW_LOADED, &CommentF::OnLoaded, this);
    DhCom->AddScriptMessageHandler(NoteMessages);
    DhCom->AddUserScript(NoteWatchScript);
    DhCom->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CommentF::OnPageMessage, this);
    Bind(wxEVT_TIMER, &CommentF::OnWaitTick, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseNote(); });
}

CommentF::~CommentF() {
    TimerWaitUnload.Stop();
    if (!pagePath_.empty()) core::DeleteFiles(pagePath_);
    // Gone with its main window: the next window starts with no note shown.
    if (TheNote == this) {
        TheNote = nullptr;
        readview::NoteWindowClosed();
    }
}

void CommentF::ShowCommentWin(html::Element& link) {
    const int codePage = link.Doc().CodePage();
    // The link's figures come from the view's scripts, which run the event
    // loop: the main window may go meanwhile, and the window is touched
    // only after them.
    const NoteAnchorGeometry g = LinkGeometry(link);
    if (!NoteOwner) return;
    if (!TheNote) TheNote = new CommentF(NoteOwner.get());
    TheNote->TimerWaitUnload.Stop();
    TheNote->Place(g);
    TheNote->ShowPage(codePage);
}

NoteAnchorGeometry CommentF::LinkGeometry(html::Element& link) {
    NoteAnchorGeometry g;
    if (NoteBookView) {
        const wxPoint view = NoteBookView->GetScreenPosition();
        g.WindowLeft = view.x;
        g.WindowTop = view.y;
    }
    const double zoom = BookZoomFactor();
    const int scrollTop = link.Doc().Body() ? link.Doc().Body()->ScrollTop() : 0;
    g.LinkLeft = ScaledByZoom(link.OffsetLeft(), zoom);
    g.LinkTop = ScaledByZoom(link.OffsetTop(), zoom);
    g.LinkWidth = ScaledByZoom(link.OffsetWidth(), zoom);
    g.LinkHeight = ScaledByZoom(link.OffsetHeight(), zoom);
    g.BodyScrollTop = ScaledByZoom(scrollTop, zoom);
    return g;
}

void CommentF::Place(const NoteAnchorGeometry& g) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const NotePoint at =
        PlaceNoteWindow(g, {screen.GetWidth(), screen.GetHeight()}, GetSize().x, GetSize().y);
    Move(at.X, at.Y);
}

void CommentF::ShowPage(int codePage) {
    readview::NoteState& n = readview::Notes();
    pagePath_ = NotePagePath();
    core::DeleteFiles(pagePath_);
    n.NoteHtml = NotePageText(CleanNoteHtml(n.NoteHtml, codePage), CurrentNoteFont());
    core::MakeDirWithParents(core::InstanceWorkFolder());
    PageLoaded = false;
    // The note is the book's: it is shown as the book view shows the book.
    if (!WriteNotePage(pagePath_, webview::WithBookPagePolicy(n.NoteHtml), codePage)) return;
    // The book keeps the keys and the pointer's moves.
    ShowWithoutActivating();
    DhCom->LoadURL(NotePageUrl(pagePath_));
}

void CommentF::OnNavigating(wxWebViewEvent& e) {
    if (!NoteNavigationAllowed(std::string(e.GetURL().utf8_str()))) e.Veto();
}

void CommentF::OnLoaded(wxWebViewEvent& e) {
    if (!NoteNavigationAllowed(std::string(e.GetURL().utf8_str()))) return;
    DhCom->SetZoomFactor(BookZoomFactor());
    // The file is needed only while the view reads it.
    core::DeleteFiles(pagePath_);
    PageLoaded = true;
}

void CommentF::OnPageMessage(wxWebViewEvent& e) {
    if (e.GetString() == "over")
        readview::Notes().PointerOverNote = true;
    else if (e.GetString() == "close")
        CloseNote();
}

void CommentF::OnWaitTick(wxTimerEvent&) {
    TimerWaitUnload.Stop();
    // The view takes the pointer's moves over the note: where the pointer
    // stands now tells whether it came onto the note.
    if (GetScreenRect().Contains(wxGetMousePosition())) readview::Notes().PointerOverNote = true;
    if (NoteWaitTick()) CloseNote();
}

void CommentF::Unload() {
    if (TheNote) TheNote->CloseNote();
}

void CommentF::StartWaitUnload(int ms) {
    if (TheNote && TheNote->IsShown()) TheNote->TimerWaitUnload.StartOnce(ms);
}

void CommentF::CloseNote() {
    TimerWaitUnload.Stop();
    readview::NoteWindowClosed();
    if (!pagePath_.empty()) core::DeleteFiles(pagePath_);
    PageLoaded = false;
    // The hover closes the window at every new link, shown or not: only a
    // shown one hands the keys back, so that a pointer passing over the book
    // takes no focus from another window.
    if (!IsShown()) return;
    Hide();
    if (NoteBookView) NoteBookView->SetFocus();
}

}  // namespace navhelp
