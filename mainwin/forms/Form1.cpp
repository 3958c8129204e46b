#include "mainwin/forms/Form1.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "bookdoc/forms/BookOrganizerF.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ProgramLifecycle.h"
#include "core/SettingsDialog.h"
#include "core/forms/InputSettingsF.h"
#include "core/forms/MsgForm.h"
#include "core/forms/WindowFit.h"
#include "mainwin/Commands.h"
#include "mainwin/CorrectorFollow.h"
#include "mainwin/FrameServices.h"
#include "mainwin/MainState.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/Navigation.h"
#include "mainwin/RecentList.h"
#include "mainwin/SaveBook.h"
#include "mainwin/ShutDown.h"
#include "mainwin/StartUp.h"
#include "mainwin/WindowEvents.h"
#include "mainwin/forms/ContextMenuWindow.h"
#include "mainwin/forms/LayingOutKeys.h"
#include "mainwin/forms/MainMenuBar.h"
#include "mainwin/forms/MainWindowKeys.h"
#include "mainwin/forms/StatusLine.h"
#include "platform/html/TextRange.h"
#include "platform/webview/ViewFileDrops.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"
#include "toolbar/forms/ToolbarAdapter.h"
#include "toolbar/forms/frmTBCustomise.h"

namespace mainwin {
namespace {

// The toolbar's buttons stand close, as the program's small buttons do, so
// that the whole toolbar and the corrector beside the window fit a screen of
// 1280 pixels.
void TightenToolbar(wxToolBar* bar) {
    auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    static const auto child = reinterpret_cast<void* (*)(void*)>(fn("gtk_bin_get_child"));
    static const auto setName =
        reinterpret_cast<void (*)(void*, const char*)>(fn("gtk_widget_set_name"));
    static const auto newCss = reinterpret_cast<void* (*)()>(fn("gtk_css_provider_new"));
    static const auto loadCss = reinterpret_cast<int (*)(void*, const char*, long, void**)>(
        fn("gtk_css_provider_load_from_data"));
    static const auto screen = reinterpret_cast<void* (*)()>(fn("gdk_screen_get_default"));
    static const auto addCss = reinterpret_cast<void (*)(void*, void*, unsigned)>(
        fn("gtk_style_context_add_provider_for_screen"));
    // The toolkit's tool bar stands in a box of its own.
    void* toolbar = child && bar && bar->GetHandle() ? child(bar->GetHandle()) : nullptr;
    if (!toolbar || !setName || !newCss || !loadCss || !screen || !addCss) return;
    setName(toolbar, "FcMainToolbar");
    static void* css = nullptr;
    if (css || !screen()) return;
    css = newCss();
    const char* rule = "#FcMainToolbar button { padding-left: 3px; padding-right: 3px; }";
    constexpr unsigned ApplicationPriority = 600;
    loadCss(css, rule, static_cast<long>(std::strlen(rule)), nullptr);
    addCss(screen(), css, ApplicationPriority);
}

const char* const FrameCommandNames[] = {"Exit",           "OpenRecentBook", "InputSettingsF",
                                         "BookOrganizerF", "Print",          "PageSetup",
                                         "PrintPreview"};

const char* const PanelKeys[] = {"msg", "SymNum", "TotPg", "Lang"};
constexpr int PanelCount = 4;
// The text each panel keeps room for while it shows a shorter one: the
// language panel's usual text.
const char* const PanelLeastTexts[] = {"", "", "", "lang: auto"};

int PanelIndex(const std::string& key) {
    for (int i = 0; i < PanelCount; ++i)
        if (key == PanelKeys[i]) return i;
    return -1;
}

enum {
    IdSyncTimer = wxID_HIGHEST + 1,
    IdWBDrop,
    IdReadyState,
    IdHtwFocus,
    IdRefreshBookMakers,
    IdBlank,
    IdEndAll,
    IdStatusFit,
};

// The panels are measured again at most this often: work that reports its
// progress at every step changes a panel's text many times a second.
constexpr auto StatusFitInterval = std::chrono::milliseconds(40);

class BookSurfaceAdapter : public IBookSurface {
  public:
    explicit BookSurfaceAdapter(Form1& f) : f_(f) {}
    void FocusMainWindow() override { f_.Raise(); }
    bool HasDocument() override { return f_.FileDoc() && f_.FileDoc()->Body(); }
    bool SwitchDesignOffAndWait(int timeoutMs) override {
        return f_.SwitchDesignOffAndWait(timeoutMs);
    }
    void Navigate(const std::string& url) override { f_.NavigateBook(url); }

  private:
    Form1& f_;
};

}  // namespace

// The one-shot timers of the book's pointer handlers.
class BookTimers : public BookClock {
  public:
    explicit BookTimers(Form1& f) : f_(f) {
        for (int i = 0; i < TimerCount; ++i) {
            timers_[i].SetOwner(&handler_, FirstId + i);
            handler_.Bind(
                wxEVT_TIMER,
                [this, i](wxTimerEvent&) { f_.OnBookTimer(static_cast<BookTimer>(i)); },
                FirstId + i);
        }
    }
    ~BookTimers() override {
        for (wxTimer& t : timers_) t.Stop();
    }
    void Arm(BookTimer t, int ms) override { timers_[static_cast<int>(t)].StartOnce(ms); }
    void Disarm(BookTimer t) override { timers_[static_cast<int>(t)].Stop(); }

  private:
    static constexpr int TimerCount = 4, FirstId = 1;
    Form1& f_;
    wxEvtHandler handler_;
    wxTimer timers_[TimerCount];
};

// Files dropped onto the window itself, its toolbar or its status bar.
class FileDrop : public wxFileDropTarget {
  public:
    FileDrop(Form1& f, bool onControls) : f_(f), onControls_(onControls) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        f_.OpenDroppedFiles(files, onControls_);
        return true;
    }

  private:
    Form1& f_;
    bool onControls_;
};

Form1::Form1()
    : wxFrame(nullptr, wxID_ANY, "Foliocrafter", wxDefaultPosition, wxSize(1000, 760)),
      book_(MainWin().Book),
      TimerWBDrop(this, IdWBDrop),
      TimerReadyState(this, IdReadyState),
      TimerHtwFocus(this, IdHtwFocus),
      TimerRefreshBookMakers(this, IdRefreshBookMakers),
      TimerBlank(this, IdBlank),
      SyncTimer(this, IdSyncTimer),
      TimerEndAll(this, IdEndAll),
      statusFit_(this, IdStatusFit) {
    bookSurface_ = std::make_unique<BookSurfaceAdapter>(*this);
    bookClock_ = std::make_unique<BookTimers>(*this);
    bookEvents_ = std::make_unique<BookEventHandlers>(*bookClock_, this);
    paste_ = std::make_unique<html::Browser>();
    // The paste browser shows its own empty page only, in design mode.
    paste_->BeforeNavigate2 = [](const std::string& url, bool& cancel) {
        cancel = !PastePageAccepts(url);
    };
    paste_->DocumentComplete = [this](const std::string& url) {
        if (PastePageAccepts(url)) PasteDoc()->SetDesignMode("On");
    };
    auto whenViewFree = [this](const std::function<void()>& work) { AfterViewWait(work); };
    menus_ = std::make_unique<MainMenuBar>(
        *this, [this] { AfterCommand(); }, whenViewFree);
    SetMenuSurface(menus_.get());
    contextMenus_ = std::make_unique<ContextMenuWindow>(
        *this, [this] { AfterCommand(); }, whenViewFree);
    SetContextMenuWindow(contextMenus_.get(), contextMenus_.get());

    // The buttons carry no captions of their own: no room for labels.
    Toolbar1 = CreateToolBar(wxTB_HORIZONTAL);
    toolbar_ =
        std::make_unique<toolbar::ToolbarAdapter>(*this, Toolbar1, [this] { AfterCommand(); });
    for (const ToolbarButton& b : DesignMainToolbar()) toolbar_->Insert(toolbar_->Count() + 1, b);
    Toolbar1->Realize();
    TightenToolbar(Toolbar1);
    Toolbar1->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { ShowToolbarCustomiseDialog(); });

    Status = new StatusLine(this);
    Status->SetFieldsCount(PanelCount);
    SetStatusBar(Status);
    FitStatusPanels();
    Status->Bind(wxEVT_LEFT_DOWN, &Form1::OnStatusClick, this);
    // The message's room follows the window's width.
    Status->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        CallAfter([this] { ShowStatusMessage(); });
    });

    auto surface = std::make_unique<webview::WebViewSurface>(this);
    surface_ = surface.get();
    browser_ = std::make_unique<html::Browser>(std::move(surface));
    browser_->BeforeNavigate2 = [this](const std::string& url, bool& cancel) {
        BeforeNavigate2(url, cancel);
    };
    browser_->DocumentComplete = [this](const std::string& url) { DocumentComplete(url); };
    // The view follows no link by itself (the program follows links on its
    // own); a file it is asked to open, as by a drop, goes to the book's
    // navigation check.
    surface_->OnViewNavigating = [this](const std::string& url) {
        const std::string path = ProgramPathOfViewUrl(url);
        if (path.empty() ||
            DeferredWhileWaiting([this, path] { browser_->Navigate(FileUrl(path)); }))
            return;
        browser_->Navigate(FileUrl(path));
    };
    // What the view typed: the book is changed, and the step joins the run
    // of typing for the undo.
    surface_->OnViewEdited = [this] {
        book_.BookSaved = false;
        if (bookdoc::UndoSteps().IsPassedIn()) bookdoc::UndoSteps()->CountTypedStep();
    };
    surface_->OnViewCommand = [this](const std::string& command) { OnViewCommand(command); };
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(surface_->View(), 1, wxEXPAND);
    SetSizer(sizer);
    menuKeys_ = std::make_unique<MainWindowKeys>(*this, *surface_->View());
    menuKeys_->Screen = [this](const WindowKey& key) {
        return layingOut_ &&
               layingOut_->Drops(key, surface_->PageHasKeys(), !core::Settings().EditorModeFlag);
    };

    SetDropTarget(new FileDrop(*this, false));
    // A file dropped onto the book view opens as a book (a picture goes in
    // where it lands); text dragged inside the book stays with the view.
    webview::TakeFileDrops(surface_->View(),
                           [this](const std::vector<std::string>& files, int x, int y) {
                               DropOntoBookView(x, y, core::FromFsPath(files.front()));
                           });
    Toolbar1->SetDropTarget(new FileDrop(*this, true));
    Status->SetDropTarget(new FileDrop(*this, true));

    Bind(wxEVT_CLOSE_WINDOW, &Form1::OnClose, this);
    Bind(wxEVT_ACTIVATE, &Form1::OnActivate, this);
    layingOut_ = std::make_unique<LayingOutKeys>(
        *surface_,
        [this](const std::string& text) {
            SetStatusPanelText("msg", text);
            if (wxStatusBar* bar = GetStatusBar()) bar->Update();
        },
        [this] { return StatusPanelText("msg"); });
    Bind(wxEVT_CHAR_HOOK, &Form1::OnFunctionKey, this);
    Bind(wxEVT_SIZE, &Form1::OnSize, this);
    // The menu bar's menus and the pop-up menus of the book.
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
        RepaintBookView();
        e.Skip();
    });
    surface_->View()->Bind(wxEVT_SIZE, &Form1::OnBookViewSize, this);
    // Back in the book view: the selection the find window kept comes back.
    surface_->View()->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent& e) {
        bookdoc::RestoreSelectionAndScroll();
        e.Skip();
    });
    Bind(wxEVT_TIMER, &Form1::OnSyncTimer, this, IdSyncTimer);
    Bind(wxEVT_TIMER, &Form1::OnTimerWBDrop, this, IdWBDrop);
    Bind(wxEVT_TIMER, &Form1::OnTimerReadyState, this, IdReadyState);
    Bind(wxEVT_TIMER, &Form1::OnTimerHtwFocus, this, IdHtwFocus);
    Bind(wxEVT_TIMER, &Form1::OnTimerRefreshBookMakers, this, IdRefreshBookMakers);
    Bind(wxEVT_TIMER, &Form1::OnTimerBlank, this, IdBlank);
    Bind(wxEVT_TIMER, &Form1::OnTimerEndAll, this, IdEndAll);
    Bind(wxEVT_TIMER, &Form1::OnStatusFit, this, IdStatusFit);
    SyncTimer.Start(150);
    MainWindowWork()->AttachWindow(*this);
    RegisterFrameCommands();
    SetTopMenuCaptions();
    menus_->RefreshAvailability();
    SetRecentMenuView(this);
    mainwin::MakeRecentFilesMenu();
}

Form1::~Form1() {
    SyncTimer.Stop();
    if (core::MainWindow() == this) core::SetMainWindow(nullptr);
    core::SetZoomSurface(nullptr);
    MainWindowWork()->DetachWindow(*this);
    for (const char* name : FrameCommandNames) UnregisterCommand(name);
    core::SettingsWindowHooks().ShowToolbarCustomise.Clear();
    if (MenuSurface() == menus_.get()) SetMenuSurface(nullptr);
    SetContextMenuWindow(nullptr, nullptr);
    SetRecentMenuView(nullptr);
    if (WindowHooked) core::UnhookWindow(this);
    // The view's handlers go before the view itself, the document's before the document.
    menuKeys_.reset();
    if (surface_) surface_->View()->Unbind(wxEVT_SIZE, &Form1::OnBookViewSize, this);
    bookEvents_->Detach();
    bookClock_.reset();
    layingOut_.reset();
    browser_.reset();
}

void Form1::StartUpMainWindow(const std::string& commandLine) {
    core::SetMainWindow(this);
    core::SetZoomSurface(this);
    firstLoadAfterStart_ = true;
    MakeBlankPageFile("");
    holdMessages_ = true;
    const std::string verb = core::StartCoreServices(*this);
    holdMessages_ = false;
    SecondInstance = verb == "increase";
    UseInstanceWorkFolders();
    WindowHooks().SetUpMainToolbar();
    const std::string pastePage = PastePagePath();
    MakeBlankPageFile(pastePage);
    paste_->Navigate(FileUrl(pastePage));
    HideShowUpperMenu(core::Settings().ShowUpperMenu ? "show" : "hide");
    SetCaption(Msg(MsgId::LoadingFoliocrafter));

    ShowHeldMessages();
    FirstBookChoice first = ChooseFirstBook(commandLine, SecondInstance);
    if (!first.Message.empty()) core::MsgInfo(first.Message);
    if (!first.Caption.empty()) {
        SetCaption(first.Caption);
        Update();
    }
    Show_book(first.Opening);

    core::HookWindow(this, this);
    WindowHooked = true;
}

void Form1::AfterViewWait(const std::function<void()>& work) {
    if (!DeferredWhileWaiting(work)) work();
}

bool Form1::DeferredWhileWaiting(std::function<void()> work) {
    if (!surface_ || !surface_->Waiting()) return false;
    surface_->AfterWait(std::move(work));
    return true;
}

void Form1::Show_book(std::string& path) {
    core::BookOpening opening{path};
    Show_book(opening);
    path = opening.Path;
}

void Form1::Show_book(core::BookOpening& opening) {
    if (DeferredWhileWaiting([this, o = opening]() mutable { Show_book(o); })) return;
    navigated_ = false;
    opening.FirstAfterStart = firstLoadAfterStart_;
    // The section editor's titles belong to the book that is going away (a
    // book read again in another code page stays).
    if (core::Form1().SectionEditorShown && !opening.Is(core::OpeningMode::EncodingReload))
        MainWindowWork()->ClearSectionList();
    mainwin::Show_book(book_, opening, *bookSurface_);
    // A failed opening leaves the shown book as it was: so are its title and status.
    if (!navigated_) {
        SetCaption(bookCaption_);
        SetStatusPanelText("msg", "");
        // With no book shown yet (the first book of the start failed), the
        // blank page comes, and the corrector window as the last run left it.
        const std::string blank = BlankPagePath();
        if (core::CurrentBookFile().empty() && opening.Path != blank) {
            core::BookOpening page{blank, core::OpeningMode::BlankPage};
            // The first run's actions wait for the page that stands in for
            // its sample book.
            page.FirstRunActions = opening.FirstRunActions;
            Show_book(page);
            core::ShowHideFloatingToolbar("load", true);
        }
    }
}

void Form1::SaveCurrentHTML(const std::string& path) {
    surface_->ProcessMessages();
    // The window saves the book it holds: its own session.
    if (html::Document* doc = FileDoc()) mainwin::SaveCurrentHTML(book_, path, *doc);
}

// ---- the book view's navigations and loading chain

void Form1::NavigateBook(const std::string& url) {
    if (DeferredWhileWaiting([this, url] { NavigateBook(url); })) return;
    navigated_ = true;
    browser_->Navigate(url);
}

void Form1::BeforeNavigate2(const std::string& url, bool& cancel) {
    NavDecision d = CheckNavigation(url, book_, IgnoreNextComplete);
    cancel = d.Cancel;
    switch (d.Action) {
        case NavAction::DropPicture: {
            html::Document* doc = FileDoc();
            const wxPoint p =
                dropPoint_.x >= 0
                    ? dropPoint_
                    : surface_->PagePoint(surface_->View()->ScreenToClient(wxGetMousePosition()));
            if (doc) MainWindowWork()->InsertDroppedPictureFile(*doc, d.DroppedFilePath, p.x, p.y);
            DroppedFilePath.clear();
            break;
        }
        case NavAction::DropBook:
            DroppedFilePath = d.DroppedFilePath;
            TimerWBDrop.StartOnce(200);
            break;
        case NavAction::ShowBlank:
            CallAfter([this] {
                core::BookOpening blank{BlankPagePath(), core::OpeningMode::BlankPage};
                Show_book(blank);
            });
            break;
        case NavAction::Proceed:
            SetStatusPanelText("msg", Msg(MsgId::LoadingBook));
            break;
        default:
            break;
    }
}

void Form1::DropOntoBookView(int x, int y, const std::string& programPath) {
    if (DeferredWhileWaiting([=, this] { DropOntoBookView(x, y, programPath); })) return;
    // The drop's point is the view window's; the book is laid out at the
    // text zoom.
    dropPoint_ = surface_->PagePoint({x, y});
    browser_->Navigate(FileUrl(programPath));
    dropPoint_ = wxPoint(-1, -1);
}

void Form1::DocumentComplete(const std::string& url) {
    html::Document* doc = FileDoc();
    if (!TakeDocumentComplete(book_, IgnoreNextComplete, doc != nullptr)) return;
    SetStatusPanelText("TotPg", "");
    doc->On("readystatechange", [this](html::Event&) { OnReadyStateChange(); });
    doc->GetWindow().On("load", [this](html::Event&) { TimerReadyState.StartOnce(10); });
    doc->SetDesignMode("On");
    const std::string path = ProgramPathOfUrl(url);
    const std::string base =
        path.empty() ? "" : ViewFileUrl(core::FileOperation(core::FaFolderPart, path));
    surface_->ShowDocument(*doc, base);
    AttachBookEvents(*doc);
}

void Form1::AttachBookEvents(html::Document& doc) {
    bookEvents_->Attach(doc);
    MainWindowWork()->ResetColumnResize();
    // Moves change nothing the view cancels by: the others may.
    for (const char* type :
         {"mousedown", "mouseup", "selectstart", "dblclick", "dragstart", "keydown"})
        doc.On(type, [this](html::Event&) { PushCancelState(); });
    PushCancelState();
}

void Form1::PushCancelState() {
    if (!closing_ && bookEvents_->Doc() == FileDoc())
        surface_->SetCancelState(bookEvents_->CancelState());
}

void Form1::OnBookTimer(BookTimer timer) {
    if (closing_) return;
    if (timer != BookTimer::SelAfterFormat) {
        bookEvents_->OnTimer(timer);
        PushCancelState();
        return;
    }
    html::Document* doc = FileDoc();
    const html::Document::SelectionState before = doc ? doc->Sel : html::Document::SelectionState{};
    bookEvents_->OnTimer(timer);
    // The reselect after a format is made on the model and goes to the view,
    // unless the format's re-sent blocks carried the selection already: a
    // selection the user made since then stays.
    const html::Document::SelectionState& after = doc ? doc->Sel : before;
    const bool reselected = after.Active != before.Active || after.Start != before.Start ||
                            after.End != before.End || after.Control != before.Control;
    if (reselected || surface_->SelectionsGiven() <= selectionsAtFormat_)
        surface_->ShowModelSelection();
    PushCancelState();
}

void Form1::OnReadyStateChange() {
    html::Document* doc = FileDoc();
    if (!doc || doc->ReadyState() != "complete") return;
    if (doc->DesignMode() == "Off") {
        DesignOffComplete = true;
        return;
    }
    const BookReady ready = FinishBookLoad(book_);
    bookCaption_ = ready.Caption;
    firstLoadAfterStart_ = false;
    if (ready.EmptyBookCaret) TimerBlank.StartOnce(200);
    ++readyCount_;
}

bool Form1::SwitchDesignOffAndWait(int timeoutMs) {
    html::Document* doc = FileDoc();
    DesignOffComplete = false;
    // A document already out of design mode does not load again.
    if (!doc || doc->DesignMode() == "Off") return true;
    doc->SetDesignMode("Off");
    return webview::WebViewSurface::PumpUntil([this] { return DesignOffComplete; }, timeoutMs);
}

void Form1::OnTimerWBDrop(wxTimerEvent&) {
    TimerWBDrop.Stop();
    MainWinState& m = MainWin();
    SaveBookStateToRecentList(book_);
    m.EntryPositionShare = 0;
    m.ScrollChangeGuard = 1;
    core::BookOpening opening{DroppedFilePath, core::OpeningMode::NewFile};
    Show_book(opening);
}

bool Form1::LoadStepsPending() const {
    return TimerReadyState.IsRunning() || TimerHtwFocus.IsRunning() ||
           TimerRefreshBookMakers.IsRunning() || TimerBlank.IsRunning();
}

void Form1::OnTimerReadyState(wxTimerEvent&) {
    TimerReadyState.Stop();
    const MainWinState& m = MainWin();
    if (!m.HelpWindowOpen) TimerHtwFocus.StartOnce(50);
    core::ReadingViewAfterLoad()->UpdatePageCovers();
    if (!firstLoadAfterStart_) TimerRefreshBookMakers.StartOnce(200);
}

void Form1::OnTimerHtwFocus(wxTimerEvent&) {
    TimerHtwFocus.Stop();
    FocusBookView();
}

void Form1::OnTimerRefreshBookMakers(wxTimerEvent&) {
    TimerRefreshBookMakers.Stop();
    textlib::SetCharsetFromDocument();
    RefreshBookMakerWindows(book_, false);
}

void Form1::OnTimerBlank(wxTimerEvent&) {
    TimerBlank.Stop();
    html::Document* doc = FileDoc();
    if (!doc) return;
    html::Element* first = doc->GetElementById("FirstPar");
    if (!first) return;
    // The caret at the end of the first paragraph's text, one character back.
    html::TextRange r = html::GetSelection(doc).CreateRange();
    if (!r.MoveToElementText(doc->All(first->SourceIndex()))) return;
    r.Collapse(false);
    r.Move("character", -1);
    r.Select();
    surface_->ShowModelSelection();
}

void Form1::OnSyncTimer(wxTimerEvent&) {
    // A closing window starts no script: the engine's nested loop would delete
    // the window, and the view with it, under the running call.
    if (closing_) return;
    // A composite command that lets events in while it runs (a replace all
    // serves its stop button) is not yet done: the view gets its changes in
    // one piece when it ends, not the whole book again at every tick.
    if (FileDoc() && FileDoc()->InStep()) return;
    // Changes that commands made on the model reach the view.
    surface_->SyncToView();
}

void Form1::OnViewCommand(const std::string& command) {
    if (command == "undo" || command == "redo") {
        // The model's undo steps hold the user's typing; the view follows. The
        // corrector's undo takes back a multi-step command at once.
        if (CommandRegistered("UndoRedo")) {
            RunCommand({"UndoRedo", {command}});
            surface_->SyncToView();
        } else if (browser_->ExecWB(command == "undo" ? 15 : 16)) {
            book_.BookSaved = false;
            surface_->SyncToView();
        }
    } else if (command == "zoomin" || command == "zoomout") {
        int32_t& level = core::Zoom().BookTextZoom;
        level = std::clamp(level + (command == "zoomin" ? 1 : -1), 0, 4);
        core::ApplyBrowserZoom(false);
    } else if (command == "resize" && CommandRegistered("PageResized")) {
        RunCommand({"PageResized", {}});
    }
}

void Form1::OnActivate(wxActivateEvent& e) {
    e.Skip();
    if (closing_) return;
    if (e.GetActive()) {
        if (!settled_) TakeTheGivenPlace();
        // Back from a dialog or another window that covered the book.
        RepaintBookView();
        OnMainWindowActivate();
        return;
    }
    // The view is asked nothing while the window loses the focus (the
    // deactivation may come inside a wait on it): the reselect follows, after
    // the command that waits.
    auto reselect = [this] {
        if (!closing_) OnMainWindowDeactivate();
    };
    if (!DeferredWhileWaiting(reselect)) CallAfter(reselect);
}

// A desktop places a new window where it likes before it first activates
// it, and a place asked for before the desktop has placed the window can be
// lost: at the first activation the window takes the place given, if the
// desktop put it elsewhere. From then on its place is the person's.
void Form1::TakeTheGivenPlace() {
    settled_ = true;
    if (!framed_ || given_.IsEmpty() || IsMaximized() || IsFullScreen() || IsIconized()) return;
    if (GetPosition() != given_.GetPosition()) Move(given_.GetPosition());
}

void Form1::RepaintBookView() {
    if (closing_ || !surface_ || !surface_->View()) return;
    surface_->View()->Refresh();
    ++repaints_;
}

void Form1::OnSize(wxSizeEvent& e) {
    core::ArrangeMainWindowOnResize();
    e.Skip();
    // A desktop's frame reaches the window only once it is on the screen and
    // takes its borders from the width given for the whole toolbar. A desktop
    // too busy to tell the toolkit its frame in time frames the window after
    // it is shown, and the toolkit then keeps the inner size and grows the
    // window by the frame. Once, when the frame is first seen, the place
    // given is given again (a size read back now may be a passing one); a
    // first size made for the whole toolbar is widened by the borders where
    // the toolbar needs them.
    const int borders = GetSize().x - GetClientSize().x;
    if (framed_ || borders <= 0 || given_.IsEmpty()) return;
    framed_ = true;
    CallAfter([this, borders] {
        if (closing_ || IsMaximized() || IsFullScreen()) return;
        wxSize size = given_.GetSize();
        // Narrowed for the corrector beside it, the whole toolbar yields.
        if (widened_ && GetToolBar() && !roomLeft_ &&
            size.x - borders < GetToolBar()->GetBestSize().x)
            size.x += borders;
        const wxRect place = core::RectOnScreen(this, wxRect(given_.GetPosition(), size));
        if (GetRect() != place) SetSize(place);
    });
}

void Form1::WindowProc(intptr_t& hwnd, int32_t& message, intptr_t& wParam, intptr_t& lParam,
                       intptr_t& result) {
    const wxRect r = GetRect();
    const bool mine = hwnd == core::WindowHandle(this);
    if (!MainWindowProcedure(static_cast<unsigned>(message), mine, {r.x, r.y, r.width, r.height})) {
        result = 0;
        return;
    }
    result = core::CallOldWindowProc(hwnd, message, wParam, lParam);
}

void Form1::OnBookViewSize(wxSizeEvent& e) {
    HTW_onresize(BookWindowResizeCount);
    e.Skip();
}

// ---- commands

void Form1::OpenDroppedFiles(const wxArrayString& files, bool onControls) {
    if (files.empty()) return;
    New_File_Open(book_);
    core::BookOpening opening{core::FromFsPath(std::string(files[0].utf8_str())),
                              core::OpeningMode::NewFile};
    opening.DroppedOnControls = onControls;
    Show_book(opening);
}

void Form1::RegisterFrameCommands() {
    RegisterCommand("Exit", [this](const CommandArgs&) { Close(); });
    RegisterCommand("OpenRecentBook", [this](const CommandArgs& a) {
        core::BookOpening opening = ChooseRecentBook(std::atoi(ArgText(a, 0).c_str()));
        if (!opening.Path.empty()) Show_book(opening);
    });
    // Modeless; from the language panel with the focus in the book language.
    RegisterCommand("InputSettingsF", [this](const CommandArgs& a) {
        core::ShowInputSettingsF(this, false);
        if (ArgText(a, 0) == "BookLanguageL")
            if (core::InputSettingsF* d = core::InputSettingsF::Instance()) d->FocusLanguageBox();
    });
    RegisterCommand("ShowToolbarCustomiseDialog",
                    [this](const CommandArgs&) { ShowToolbarCustomiseDialog(); });
    core::SettingsWindowHooks().ShowToolbarCustomise = [this](wxWindow* owner) {
        ShowToolbarCustomiseDialog(owner);
    };
    RegisterCommand("BookOrganizerF", [](const CommandArgs&) {
        // One organizer at a time, without owner.
        static wxWeakRef<bookdoc::BookOrganizerF> organizer;
        if (!organizer) organizer = new bookdoc::BookOrganizerF(nullptr);
        organizer->Show();
        organizer->Raise();
    });
    // The view's print dialog holds the page setup and the preview too.
    for (const char* print : {"Print", "PageSetup", "PrintPreview"})
        RegisterCommand(print, [this](const CommandArgs&) { surface_->View()->Print(); });
}

// Just below the toolbar's 17th button, over the top left of the book view;
// without that button at the view's top left.
wxPoint Form1::InsertTableWindowPoint() const {
    constexpr size_t ButtonsBefore = 16;
    constexpr int Gap = 4, BelowTop = 6;
    const wxPoint view = surface_->View()->GetScreenPosition();
    int left = view.x;
    if (Toolbar1 && Toolbar1->GetToolsCount() > ButtonsBefore) {
        left = Toolbar1->GetScreenPosition().x + Gap;
        for (size_t i = 0; i < ButtonsBefore; ++i)
            left += Toolbar1->GetToolByPos(static_cast<int>(i))->IsSeparator()
                        ? Toolbar1->GetToolSeparation()
                        : Toolbar1->GetToolSize().x + Toolbar1->GetToolPacking();
    }
    return {left, view.y + BelowTop};
}

void Form1::AfterCommand() {
    if (closing_) return;
    // A command's changes of the book reach the view at once.
    if (surface_) surface_->SyncToView();
    if (toolbar_) toolbar_->RefreshAvailability();
    // A command may change which keys the program takes (the page keys of
    // page-by-page reading): the view learns it before the next key.
    PushCancelState();
}

void Form1::ShowToolbarCustomiseDialog(wxWindow* owner) {
    ClTB* tb = MainToolbar().Object.get();
    if (!tb) return;
    toolbar::frmTBCustomise dialog(owner ? owner : this, *tb, toolbar_->SmallIcons());
    dialog.ShowModal();
}

void Form1::SetToolbarButton(int place, int32_t picture, const wxString& tooltip) {
    toolbar_->SetButtonLook(place, picture, tooltip);
}

IToolbar* Form1::ToolbarControl() {
    return toolbar_.get();
}

void Form1::OnStatusClick(wxMouseEvent& event) {
    event.Skip();
    for (int i = 0; i < Status->GetFieldsCount(); ++i) {
        wxRect r;
        if (Status->GetFieldRect(i, r) && r.Contains(event.GetPosition()) && i < 4) {
            StatusPanelClick(PanelKeys[i]);
            return;
        }
    }
}

void Form1::OnClose(wxCloseEvent& e) {
    // A close under way ends the window itself: another press of the close
    // box (as while a box asks about changes) would destroy it under the first.
    if (closing_) {
        if (e.CanVeto())
            e.Veto();
        else
            e.Skip();
        return;
    }
    // A close that comes inside a wait on the view follows the command that
    // waits: that command still holds the window's book.
    if (surface_->Waiting() && e.CanVeto()) {
        e.Veto();
        surface_->AfterWait([this] { Close(); });
        return;
    }
    // First pass: the window procedure goes, and the close comes back from
    // the timer once the messages in flight have reached the window.
    if (WindowHooked && e.CanVeto()) {
        e.Veto();
        WindowHooked = false;
        core::UnhookWindow(this);
        TimerEndAll.StartOnce(50);
        return;
    }
    closing_ = true;
    if (WindowHooked) {
        core::UnhookWindow(this);
        WindowHooked = false;
    }
    // The edits the view sent come in; from here on the view is asked
    // nothing (the book's position is the last one it showed).
    surface_->ProcessMessages();
    surface_->SetClosing(true);
    // A changed book is offered for saving before anything goes, so that a
    // close pressed by mistake can be taken back with the book as it was.
    if (e.CanVeto() && !core::AskToSaveChangesOrCancel()) {
        e.Veto();
        StayOpen();
        return;
    }
    CleanUpOnExit(*this, ProgramInstances());
    EndAtOnce();
}

// The close was cancelled: the view is asked again and the window procedure
// comes back, as after the start-up.
void Form1::StayOpen() {
    closing_ = false;
    surface_->SetClosing(false);
    core::HookWindow(this, this);
    WindowHooked = true;
    PushCancelState();
}

void Form1::OnTimerEndAll(wxTimerEvent&) {
    TimerEndAll.Stop();
    Close();
}

// Every window goes without its close events, then the main loop ends.
void Form1::EndAtOnce() {
    for (wxTimer* t : {&TimerWBDrop, &TimerReadyState, &TimerHtwFocus, &TimerRefreshBookMakers,
                       &TimerBlank, &SyncTimer, &TimerEndAll, &statusFit_})
        t->Stop();
    for (BookTimer t : {BookTimer::Sel, BookTimer::TripleClick, BookTimer::SelAfterFormat,
                        BookTimer::ChangeScrollHeight})
        bookClock_->Disarm(t);
    contextMenus_->Stop();
    menuKeys_.reset();
    // No book event reaches a window that goes, and the view is asked
    // nothing more: work queued for after a wait may still run.
    bookEvents_->Detach();
    surface_->SetClosing(true);
    // A close that came while the view's answer is awaited follows the
    // command that waits: it still holds the window's book.
    if (DeferredWhileWaiting([this] { EndAtOnce(); })) return;
    // Destroy takes a window off the list: walk a copy.
    const std::vector<wxWindow*> others(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* w : others)
        if (w != this) w->Destroy();
    Destroy();
    if (wxTheApp && wxTheApp->IsMainLoopRunning()) wxTheApp->ExitMainLoop();
}

// ---- IMainWindow

void Form1::SetStatusPanelText(const std::string& key, const std::string& text) {
    const int i = PanelIndex(key);
    if (i < 0 || !Status) return;
    if (i == 0) {
        // The same text again costs nothing.
        if (statusMessage_ == text) return;
        statusMessage_ = text;
        ShowStatusMessage();
        return;
    }
    const wxString shown = wxString::FromUTF8(text.c_str());
    if (Status->GetStatusText(i) == shown) return;
    Status->SetStatusText(shown, i);
    FitStatusPanelsSoon();
}

void Form1::OnStatusFit(wxTimerEvent&) {
    FitStatusPanels();
}

// At once when the panels were measured long enough ago, else when the
// interval is over (the last text of a quick run of them is measured).
void Form1::FitStatusPanelsSoon() {
    const auto since = std::chrono::steady_clock::now() - statusFitAt_;
    if (since >= StatusFitInterval) {
        FitStatusPanels();
        return;
    }
    const auto rest =
        std::chrono::duration_cast<std::chrono::milliseconds>(StatusFitInterval - since);
    if (!statusFit_.IsRunning()) statusFit_.StartOnce(static_cast<int>(rest.count()) + 1);
}

// The message names whole paths: one too long for its room is shortened in
// its middle, so that the file's name shows.
void Form1::ShowStatusMessage() {
    if (!Status) return;
    const wxString message = wxString::FromUTF8(statusMessage_.c_str());
    wxRect field;
    const int room =
        Status->GetFieldRect(0, field) ? field.width - core::StatusFieldWidth(Status, "") : 0;
    Status->SetStatusText(room > 0 ? core::ShortenedPathText(Status, message, room) : message, 0);
}

// The panels right of the message are as wide as their texts need; the
// message, which names whole paths, has the rest of the bar. A field after
// the panels (the page box's) keeps its width.
void Form1::FitStatusPanels() {
    const int fields = Status->GetFieldsCount();
    std::vector<int> widths(fields, -1);
    // The bar's own room around a field's text, and the size grip at the end.
    const int margin = Status->FromDIP(12);
    for (int i = 1; i < fields; ++i) {
        if (i >= PanelCount) {
            widths[i] = Status->GetStatusWidth(i);
            continue;
        }
        const int usual = Status->GetTextExtent(PanelLeastTexts[i]).x;
        const int now = Status->GetTextExtent(Status->GetStatusText(i)).x;
        widths[i] = std::max(usual, now) + margin;
    }
    if (fields <= PanelCount)
        widths[fields - 1] += std::max(Status->GetClientSize().y, 2 * Status->GetCharHeight());
    bool same = true;
    for (int i = 0; i < fields && same; ++i) same = Status->GetStatusWidth(i) == widths[i];
    if (!same) {
        Status->SetStatusWidths(fields, widths.data());
        ShowStatusMessage();
    }
    statusFitAt_ = std::chrono::steady_clock::now();
}

std::string Form1::StatusPanelText(const std::string& key) const {
    const int i = PanelIndex(key);
    if (i == 0) return statusMessage_;
    return i > 0 && Status ? std::string(Status->GetStatusText(i).utf8_str()) : "";
}

void Form1::SetBusyPointer(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

void Form1::SetCaption(const std::string& caption) {
    SetTitle(wxString::FromUTF8(caption.c_str()));
}

core::WindowShowState Form1::ShowState() const {
    if (IsIconized()) return core::WindowShowState::Minimized;
    if (IsMaximized()) return core::WindowShowState::Maximized;
    return core::WindowShowState::Normal;
}

int32_t Form1::ClientWidthTwips() const {
    return GetClientSize().x * 15;
}

void Form1::SwitchTimerOn(const std::string& timer) {
    if (timer == "TimerBlank")
        TimerBlank.StartOnce(200);
    else if (timer == "TimerRefreshBookMakers")
        TimerRefreshBookMakers.StartOnce(200);
    else if (timer == "TimerReadyState")
        TimerReadyState.StartOnce(10);
    else if (timer == "TimerHtwFocus")
        TimerHtwFocus.StartOnce(50);
    else if (timer == "Timer_SelAfterFormat") {
        selectionsAtFormat_ = surface_->SelectionsGiven();
        bookEvents_->Arm(BookTimer::SelAfterFormat);
    }
}

// A function key opens its window from wherever the focus is in the main
// window: a key that the page does not get (the focus on a box, a bar or the
// view's frame) goes to the book's key handling as the page's own keys do.
void Form1::OnFunctionKey(wxKeyEvent& e) {
    e.Skip();
    const int code = e.GetKeyCode();
    html::Document* doc = FileDoc();
    if (code < WXK_F1 || code > WXK_F12 || e.AltDown() || !doc || surface_->PageHasKeys()) return;
    constexpr int PageKeyF1 = 112;
    html::Event key;
    key.Type = "keydown";
    key.KeyCode = PageKeyF1 + (code - WXK_F1);
    key.CtrlKey = e.ControlDown();
    key.ShiftKey = e.ShiftDown();
    HandleBookKeyDown(*doc, key);
    e.Skip(false);
}

void Form1::FocusBookView() {
    // The reader's page turns by its keys; the editor's page keeps the
    // selection it shows, which the engine's own would replace.
    if (surface_) surface_->FocusPage(!core::Settings().EditorModeFlag);
}

// ---- SettingsHost

bool Form1::GetWindowBounds(float& left, float& top, float& width, float& height) {
    const wxRect r = GetRect();
    left = r.x * 15.0f;
    top = r.y * 15.0f;
    width = r.width * 15.0f;
    height = r.height * 15.0f;
    return true;
}

void Form1::MoveWindow(float left, float top, float width, float height) {
    if (width < 300 * 15 || height < 200 * 15) return;
    // The whole place is worked out first and given at once: until the
    // desktop has taken it, the window's own size may be a passing one (its
    // answers to earlier requests come in the waits of the view's resize),
    // and a size read back then would become the window's.
    wxRect place(static_cast<int>(left / 15), static_cast<int>(top / 15),
                 static_cast<int>(width / 15), static_cast<int>(height / 15));
    // The first size (no place kept from before) shows the whole toolbar; a
    // place the person left the window at comes back as it was.
    const core::GlobalDefinitions& g = core::Globals();
    widened_ = width == g.DefaultWindowWidth && height == g.DefaultWindowHeight &&
               place.width < core::ToolBarWidth(this);
    if (widened_) place.width = core::ToolBarWidth(this);
    given_ = core::RectOnScreen(this, place);
    SetSize(given_);
}

bool Form1::LeaveRoomBeside(int width) {
    if (IsMaximized() || IsIconized() || width <= 0) return false;
    const core::GlobalDefinitions& g = core::Globals();
    const int screen =
        g.ScreenWidthPixels > 0 ? static_cast<int>(g.ScreenWidthPixels) : wxGetDisplaySize().x;
    wxRect place = GetRect();
    const int room = screen - width;
    if (place.GetRight() < room) return false;
    place.x = std::max(0, room - place.width);
    const int least = static_cast<int>(std::lround(g.DefaultWindowWidth / g.TwipsPerPixelX));
    place.width = std::max(least, room - place.x);
    // The room beside comes before the whole toolbar, on a screen too narrow
    // for both.
    roomLeft_ = true;
    given_ = place;
    SetSize(place);
    return true;
}

int16_t Form1::MainWindowState() {
    if (IsMaximized()) return 2;
    return IsIconized() ? 1 : 0;
}

void Form1::ShowMessage(const std::string& text) {
    if (holdMessages_)
        heldMessages_.push_back(text);
    else
        core::MsgInfo(text);
}

void Form1::ShowHeldMessages() {
    if (heldMessages_.empty()) return;
    // The window has taken its place and its size: the boxes stand above it.
    Raise();
    Update();
    wxTheApp->SafeYield(nullptr, true);
    const std::vector<std::string> held = std::move(heldMessages_);
    heldMessages_.clear();
    const core::BoxesOwnedBy owner(this);
    for (const std::string& text : held) core::MsgInfo(text);
}

void Form1::MakeRecentFilesMenu() {
    mainwin::MakeRecentFilesMenu();
}

void Form1::RestoreRecentBookSettings() {
    mainwin::RestoreRecentBookSettings();
}

void Form1::ApplyLanguageSetting() {
    textlib::ApplyLanguageSetting();
}

void Form1::ShowRecentItems(const std::vector<RecentMenuItem>& items) {
    IMenuList* list = menus_ ? menus_->List("mnuRecDocs") : nullptr;
    if (!list) return;
    while (list->Count() < static_cast<int>(items.size())) list->Append();
    for (int i = 0; i < list->Count(); ++i) {
        const bool shown = i < static_cast<int>(items.size());
        const std::string caption = shown ? core::Utf8Text(items[i].Caption) : "";
        list->SetItem(i, caption, !shown, shown);
    }
}

void Form1::ShowWaitWindow(const std::string& caption, const std::string& text) {
    if (text.empty())
        MainWindowWork()->HideWaitWindow();
    else
        MainWindowWork()->ShowWaitWindow(this, caption, text);
}

bool Form1::CopySelection() {
    html::Document* doc = FileDoc();
    return doc && html::ExecCommand(doc, "Copy");
}

// ---- ZoomSurface

void Form1::Navigate(const std::string&) {
    // The test page of the engine's zoom loads at once: the view keeps no
    // zoom of its own between runs.
    core::HandleZoomTestLoaded();
}

bool Form1::QueryZoom(int32_t& level) {
    level = surface_->Zoom();
    return true;
}

bool Form1::SetZoom(int32_t level) {
    surface_->SetZoom(level);
    return true;
}

}  // namespace mainwin
