#pragma once
// The program started as a person starts it (its application object's start
// routine, real message boxes) in a temporary program folder, and the waits
// and watchers the window tests share.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "apps/Foliocrafter/start/FrameBindings.h"
#include "apps/Foliocrafter/start/ProgramStart.h"
#include "convert/forms/SpellInfoF.h"
#include "core/Base64.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "core/forms/InputSettingsF.h"
#include "core/forms/MsgForm.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/OpenBook.h"
#include "mainwin/WindowEvents.h"
#include "mainwin/forms/ContextMenuWindow.h"
#include "mainwin/forms/Form1.h"
#include "mainwin/forms/MainMenuBar.h"
#include "mainwin/forms/UnRarF.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlTextState.h"
#include "toolbar/forms/ToolbarAdapter.h"
#include "toolbar/forms/frmTBCustomise.h"

namespace programstart {

// A PNG picture of one pixel, in Base64.
inline constexpr const char* OnePixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

inline bool Pump(const std::function<bool()>& pred, int ms = 30000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// Brings the X server's connection up to date: the events the server made for
// every request sent so far (simulated keys and clicks among them) are in the
// program's queue.
inline void SyncWithServer() {
    using DisplayFn = void* (*)();
    using SyncFn = int (*)(void*, int);
    static auto display =
        reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
    static auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
    if (display && sync && display()) sync(display(), 0);
}

// Runs the event loop until nothing is left to do: the server's events are
// in and no event, idle work or ready source waits. Where a test shows that
// something does not happen, this is the wait for what would show it.
inline bool Drain(int boundMs = 10000) {
    using PendingFn = int (*)(void*);
    static auto pending =
        reinterpret_cast<PendingFn>(dlsym(RTLD_DEFAULT, "g_main_context_pending"));
    SyncWithServer();
    int quiet = 0;
    return Pump(
        [&] {
            const bool busy =
                (pending && pending(nullptr)) || (wxTheApp && wxTheApp->HasPendingEvents());
            quiet = busy ? 0 : quiet + 1;
            return quiet >= 3;
        },
        boundMs);
}

// Closes a window for good and waits until it is destroyed and what its
// going sent has been handled.
inline bool CloseAndWait(wxWindow* window) {
    wxWeakRef<wxWindow> ref(window);
    window->Close(true);
    const bool gone = Pump([&] { return !ref; });
    Drain();
    return gone;
}

// The X stacking position of a top-level window among the screen's windows
// (higher is nearer the viewer); -1 when it cannot be read.
inline int StackingPosition(wxWindow* w) {
    using WidgetWindowFn = void* (*)(void*);
    using XidFn = unsigned long (*)(void*);
    using DisplayFn = void* (*)();
    using RootFn = unsigned long (*)(void*);
    using QueryTreeFn = int (*)(void*, unsigned long, unsigned long*, unsigned long*,
                                unsigned long**, unsigned int*);
    using FreeFn = int (*)(void*);
    auto widgetWindow =
        reinterpret_cast<WidgetWindowFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    auto xid = reinterpret_cast<XidFn>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    auto display = reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
    auto root = reinterpret_cast<RootFn>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
    auto queryTree = reinterpret_cast<QueryTreeFn>(dlsym(RTLD_DEFAULT, "XQueryTree"));
    auto xfree = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "XFree"));
    if (!widgetWindow || !xid || !display || !root || !queryTree || !xfree || !w) return -1;
    void* gdkWindow = widgetWindow(w->GetHandle());
    void* dpy = display();
    if (!gdkWindow || !dpy) return -1;
    const unsigned long id = xid(gdkWindow);
    unsigned long rootRet = 0, parentRet = 0, *children = nullptr;
    unsigned int n = 0;
    if (!queryTree(dpy, root(dpy), &rootRet, &parentRet, &children, &n)) return -1;
    int at = -1;
    for (unsigned int i = 0; i < n; ++i)
        if (children[i] == id) at = static_cast<int>(i);
    if (children) xfree(children);
    return at;
}

// Chooses an item of a pop-up menu once the menu is up, as a click would,
// and closes the menu; it remembers the items the menu showed then. The
// toolkit's loop for a pop-up menu runs until the menu is hidden, and a close
// asked while the menu is not up does not reach it: the chooser closes the
// menu again until the loop has ended, and past its bound (a menu that never
// comes up or never goes) ends the loop itself and fails the test.
class MenuChooser : public wxTimer {
  public:
    static constexpr int TickMs = 50, DefaultBoundMs = 10000;
    MenuChooser(wxMenu* menu, wxMenuItem* choice, int boundMs = DefaultBoundMs)
        : menu_(menu), choice_(choice), boundMs_(boundMs) {
        Start(TickMs);
    }
    std::vector<std::string> Shown;
    // Without the toolkit's calls a menu that popped up would stay.
    static bool Works() { return Activate() && Popdown() && Mapped(); }
    void Notify() override {
        if (!Works()) return;
        if (!menu_->m_popupShown) {
            if (chosen_) Stop();
            return;
        }
        runMs_ += TickMs;
        if (!chosen_) {
            if (Mapped()(menu_->m_menu)) return Choose();
            if (runMs_ >= boundMs_) EndLoop("the pop-up menu did not come up");
            return;
        }
        if (runMs_ >= boundMs_) return EndLoop("the pop-up menu did not close");
        Popdown()(menu_->m_menu);
    }

  private:
    using GtkFn = void (*)(void*);
    using GtkTestFn = int (*)(void*);
    static GtkFn Activate() {
        return reinterpret_cast<GtkFn>(dlsym(RTLD_DEFAULT, "gtk_menu_item_activate"));
    }
    static GtkFn Popdown() {
        return reinterpret_cast<GtkFn>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    }
    static GtkTestFn Mapped() {
        return reinterpret_cast<GtkTestFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    }
    void Choose() {
        for (const wxMenuItem* i : menu_->GetMenuItems())
            Shown.push_back(i->IsSeparator() ? "-" : std::string(i->GetItemLabelText().utf8_str()));
        chosen_ = true;
        runMs_ = 0;
        if (choice_) Activate()(choice_->GetMenuItem());
        Popdown()(menu_->m_menu);
    }
    // The toolkit's loop ends once it sees the menu gone.
    void EndLoop(const char* what) {
        ADD_FAILURE() << what << " within " << boundMs_ << " ms";
        Stop();
        Popdown()(menu_->m_menu);
        menu_->m_popupShown = false;
    }
    wxMenu* menu_;
    wxMenuItem* choice_;
    int boundMs_;
    bool chosen_ = false;
    int runMs_ = 0;
};

// What a message box showed, and how it stood when it was up.
struct SeenBox {
    std::string Text;
    std::string Title;
    // The main window's status text while the box was up.
    std::string Status;
    bool AboveMainWindow = false;
    bool HasFocus = false;
    // The window the box belongs to.
    wxWindow* Owner = nullptr;
};

// Answers every box of the program (the first button) after looking at it.
class BoxWatcher : public wxTimer {
  public:
    std::vector<SeenBox> Seen;
    BoxWatcher() { Start(50); }
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        // A box already answered stays shown until its loop has ended.
        if (!box || !box->IsShown() || !box->IsModal()) return;
        // The focus comes with the window system's events: the box is given
        // a moment to take it.
        bool focused = false;
        for (wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
            if (f == box) focused = true;
        if (!focused && ++waited_ < 20) return;
        waited_ = 0;
        SeenBox s;
        s.Text = std::string(box->text1->GetLabel().utf8_str());
        s.Title = std::string(box->GetTitle().utf8_str());
        wxWindow* main = box->GetParent();
        s.Owner = main;
        const int boxAt = StackingPosition(box), mainAt = StackingPosition(main);
        s.AboveMainWindow = main && boxAt >= 0 && mainAt >= 0 && boxAt > mainAt;
        s.HasFocus = focused;
        if (core::MainWindow()) s.Status = core::MainWindow()->StatusPanelText("msg");
        Seen.push_back(s);
        box->EndModal(wxID_OK);
    }

  private:
    int waited_ = 0;
};

// Every showing of the program's wait box, as "caption|text", while it lives.
class WaitBoxesSeen : public wxEventFilter {
  public:
    WaitBoxesSeen() { wxEvtHandler::AddFilter(this); }
    ~WaitBoxesSeen() override { wxEvtHandler::RemoveFilter(this); }
    WaitBoxesSeen(const WaitBoxesSeen&) = delete;
    WaitBoxesSeen& operator=(const WaitBoxesSeen&) = delete;
    std::vector<std::string> Seen;
    int FilterEvent(wxEvent& e) override {
        auto* box = dynamic_cast<convert::SpellInfoF*>(e.GetEventObject());
        if (box && e.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(e).IsShown())
            Seen.push_back(std::string(box->GetTitle().utf8_str()) + "|" +
                           std::string(box->SpellReport->GetLabel().utf8_str()));
        return Event_Skip;
    }
};

const char* const SmallBook =
    "<HTML><BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3; MARGIN-BOTTOM:245px\">"
    "<H2 id=BookTitle align=center>Title</H2>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First paragraph.</DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second paragraph.</DIV></BODY></HTML>";

class ProgramStart : public ::testing::Test {
  protected:
    void SetUp() override {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        mainwin::OpeningWork().Use(nullptr);
    }
    void TearDown() override {
        if (form) Close();
        core::Instances().Release();
        core::ResetInstances();
    }
    mainwin::Form1* Start(const std::vector<std::string>& args) {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        form = mainwin::StartFoliocrafter({folder.Fs(), args});
        return form;
    }
    // A load starts the engine's page process first: on a loaded machine
    // that alone can take more than ten seconds.
    bool Ready(int count = 1) {
        return Pump([&] { return form->ReadyCount() >= count; }, 60000);
    }
    // Closes the program as its close box does, and waits until its windows are gone.
    void Close() {
        wxWeakRef<wxWindow> main(form);
        form->Close(true);
        EXPECT_TRUE(Pump([&] { return !main; }));
        Drain();
        form = nullptr;
    }
    // Waits until the steps that follow the start-up and the last load on
    // timers (the view's focus, the book makers' refresh) have run and
    // nothing is left to do.
    bool Settle() {
        for (int round = 0; round < 20; ++round) {
            if (!Pump([&] { return !form->LoadStepsPending(); })) return false;
            Drain();
            if (!form->LoadStepsPending()) return true;
        }
        return false;
    }
    // Waits until the book view has handled what went to it so far (keys and
    // clicks among them) and the program what the view sent back.
    bool ViewSettled() {
        Drain();
        std::string answer;
        const bool answered = form->BookView().Script("0", &answer);
        Drain();
        return answered;
    }
    // Waits until the page has taken the view's size and the page's own
    // report of it (its resize, which renumbers the pages and so empties the
    // status message) has reached the program: two frames of the page after
    // the sizes match, then a round trip.
    bool PageSized() {
        wxWebView* view = form->BookView().View();
        auto sized = [&] {
            std::string inner;
            if (!form->BookView().Script("window.innerWidth + 'x' + window.innerHeight", &inner))
                return false;
            const double z = view->GetZoomFactor();
            const wxSize shown = view->GetSize();
            const int w = static_cast<int>(std::atoi(inner.c_str()) * z + 0.5);
            const int h =
                static_cast<int>(std::atoi(inner.substr(inner.find('x') + 1).c_str()) * z + 0.5);
            return std::abs(w - shown.x) <= 2 && std::abs(h - shown.y) <= 2;
        };
        if (!Pump(sized, 10000)) return false;
        std::string r;
        form->BookView().Script(
            "window.fcTestFramed=0; requestAnimationFrame(function(){"
            " requestAnimationFrame(function(){ window.fcTestFramed=1; }); }); '0'",
            &r);
        if (!Pump(
                [&] {
                    return form->BookView().Script("String(window.fcTestFramed)", &r) && r == "1";
                },
                10000))
            return false;
        return ViewSettled();
    }
    // Waits until the window's sync has brought the model's last change into
    // the view.
    bool ViewCaughtUp() {
        webview::WebViewSurface& view = form->BookView();
        return Pump(
            [&] { return !view.Waiting() && view.SyncedVersion() == form->FileDoc()->Version(); });
    }
    // Runs an item of the main menu as a click does, after its menus were
    // opened (which sets what is available); false when it is greyed.
    bool ChooseMenuItem(const char* name) {
        wxMenuBar* bar = form->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            wxMenuEvent open(wxEVT_MENU_OPEN, 0, bar->GetMenu(i));
            form->GetEventHandler()->ProcessEvent(open);
        }
        wxMenuItem* item = form->Menus().Item(name);
        if (!item || !item->IsEnabled()) return false;
        wxCommandEvent click(wxEVT_MENU, item->GetId());
        form->GetEventHandler()->ProcessEvent(click);
        return true;
    }
    // A window's smoke test: the program started on a small book opens the
    // window as a person does (`open`); it stands shown on the screen, and
    // its close box takes it away, with no box and the main window left.
    void OpensAndCloses(const std::function<void()>& open,
                        const std::function<wxWindow*()>& current) {
        Start({Book("story.html0", SmallBook)});
        ASSERT_TRUE(Ready());
        open();
        ASSERT_TRUE(Pump([&] { return current() && current()->IsShown(); }));
        wxWindow* window = current();
        EXPECT_TRUE(wxGetClientDisplayRect().Intersects(window->GetScreenRect()));
        window->Close();
        EXPECT_TRUE(Pump([&] { return current() == nullptr; }));
        Drain();
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        EXPECT_TRUE(form->IsShown());
        EXPECT_EQ(form->StatusPanelText("msg"), "");
    }
    std::string ViewText() {
        std::string text;
        EXPECT_TRUE(form->BookView().Script("document.body.innerText", &text));
        return text;
    }
    // Starts the program on a copy of a book, such as one of the corpus of
    // real books (its routes may write beside the book they open); false
    // without the book.
    bool StartOnCopyOf(const std::filesystem::path& source) {
        if (!std::filesystem::exists(source)) return false;
        const std::filesystem::path copy = std::filesystem::path(folder.Fs()) / source.filename();
        std::filesystem::copy_file(source, copy);
        Start({copy.string()});
        return form != nullptr;
    }
    // The program folder holds the suite's help pages, as installed.
    void CopyHelpPages() {
        const std::filesystem::path help =
            std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter/help";
        std::filesystem::copy(help, std::filesystem::path(folder.Fs()) / "help",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // A book file in the folder, named as a file-system path for the command line.
    std::string Book(const std::string& name, const std::string& html) {
        const std::string path = folder / name;
        core::WriteWholeFile(path, html);
        return core::ToFsPath(path);
    }

    // Opens a book file of the folder (the view's `readyCount`-th load) and
    // answers the script on the book shown; no box may come up.
    std::string OpenAndAsk(const std::string& name, const std::string& content, int readyCount,
                           const std::string& script) {
        std::string path = core::FromFsPath(Book(name, content));
        form->Show_book(path);
        EXPECT_TRUE(Ready(readyCount));
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        std::string got;
        EXPECT_TRUE(form->BookView().Script(script, &got));
        return got;
    }

    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
    BoxWatcher boxes;
};

// The Open dialog's answer: one file.
class OpenAnswer : public mainwin::IFileDialogHost {
  public:
    explicit OpenAnswer(std::string path)
        : path_(std::move(path)), programs_(mainwin::FileDialogs().Host) {
        mainwin::FileDialogs().Host = this;
    }
    ~OpenAnswer() override { mainwin::FileDialogs().Host = programs_; }
    mainwin::FileDialogAnswer ShowFileDialog(const mainwin::FileDialogRequest&) override {
        return {path_, 1};
    }

  private:
    std::string path_;
    mainwin::IFileDialogHost* programs_;
};

// Keys go to the window under the pointer (there is no window manager to
// give the focus): the pointer rests on the book view, which gets a click.
// Without a window manager the focus may not come with the first click: the
// click is repeated until the page has it.
inline void PointAtView(mainwin::Form1* form, wxUIActionSimulator& sim) {
    // The steps that follow a load on timers move the focus and refresh the
    // other windows: they run before the keys come.
    Pump([&] { return !form->LoadStepsPending(); });
    wxWindow* view = form->BookView().View();
    auto focused = [&] {
        std::string f;
        return form->BookView().Script("String(document.hasFocus())", &f) && f == "true";
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, view->GetSize().y - 20)));
        sim.MouseClick();
        view->SetFocus();
        Drain();
        if (Pump(focused, 1000)) return;
    }
    ADD_FAILURE() << "the book view did not get the focus";
}

// The text of the model's top block i and of the view's.
inline std::string ModelBlockText(mainwin::Form1* form, int i) {
    auto blocks = webview::WebViewSurface::TopBlocks(*form->FileDoc());
    return blocks[i]->IsElement() ? form->FileDoc()->ToUtf8(blocks[i]->AsElement()->InnerText())
                                  : "";
}

// Puts the view's caret at a character offset of a text node of top block i
// ("B" for the text of its bold element); the model follows.
inline bool CaretInView(mainwin::Form1* form, int block, const char* where, int offset) {
    webview::WebViewSurface& view = form->BookView();
    const std::string node =
        std::string(where) == "B"
            ? "fc.known[" + std::to_string(block) + "].querySelector('b').firstChild"
            : "fc.known[" + std::to_string(block) + "].lastChild";
    const std::string js = "(function(){var t=" + node +
                           "; var r=document.createRange(); r.setStart(t," +
                           std::to_string(offset) +
                           "); r.collapse(true); var s=getSelection(); s.removeAllRanges(); "
                           "s.addRange(r); return 'ok';})()";
    if (!view.Script(js)) return false;
    return Pump([&] { return view.Selection().FocusBlock == block; }, 5000);
}

// The screen point of the middle of the first line of top block i.
// The screen point of a script's "x,y" answer in page coordinates.
inline wxPoint ScriptPointOnScreen(mainwin::Form1* form, const std::string& script) {
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    view.Script(script, &r);
    const double z = view.View()->GetZoomFactor();
    const int x = std::atoi(r.c_str()), y = std::atoi(r.substr(r.find(',') + 1).c_str());
    return view.View()->ClientToScreen(wxPoint(static_cast<int>(x * z), static_cast<int>(y * z)));
}

inline wxPoint BlockPoint(mainwin::Form1* form, int block) {
    return ScriptPointOnScreen(form,
                               "(function(){var b=fc.known[" + std::to_string(block) +
                                   "].getBoundingClientRect(); return "
                                   "Math.round(b.left+b.width/2)+','+Math.round(b.top+8);})()");
}

// Waits until the button's release at the point of top block i has reached the
// model's handlers. The engine queues the pointer apart from the keys, so a
// key pressed at once may overtake a release that is still on its way.
inline bool ReleasedAt(mainwin::Form1* form, int block) {
    const webview::WebViewSurface& view = form->BookView();
    const wxPoint at = view.View()->ScreenToClient(BlockPoint(form, block));
    const double z = view.View()->GetZoomFactor();
    return Pump(
        [&] {
            const mainwin::BookPoint& up = mainwin::BookEvents().LastUpPoint;
            return std::abs(up.Y * z - at.y) <= 2 && !mainwin::BookEvents().LeftButtonDown;
        },
        8000);
}

// The screen point of the character at `offset` of top block i (its left
// half, on its line).
inline wxPoint CharacterPoint(mainwin::Form1* form, int block, int offset) {
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    view.Script("(function(){var p=fc.point(" + std::to_string(block) + "," +
                    std::to_string(offset) +
                    "); var g=document.createRange(); g.setStart(p[0],p[1]); "
                    "g.setEnd(p[0],p[1]+1); var b=g.getClientRects()[0]; "
                    "return Math.round(b.left+2)+','+Math.round(b.top+b.height/2);})()",
                &r);
    const double z = view.View()->GetZoomFactor();
    const int x = std::atoi(r.c_str()), y = std::atoi(r.substr(r.find(',') + 1).c_str());
    return view.View()->ClientToScreen(wxPoint(static_cast<int>(x * z), static_cast<int>(y * z)));
}

// A drag of the pointer with the left button from one point to another,
// that the book's handlers have taken.
inline bool DragAcross(wxUIActionSimulator& sim, wxPoint from, wxPoint to) {
    mainwin::BookEvents().LastUpPoint = {-1, -1};
    sim.MouseMove(from);
    sim.MouseDown();
    for (int step = 1; step <= 4; ++step)
        sim.MouseMove(from + wxPoint((to.x - from.x) * step / 4, (to.y - from.y) * step / 4));
    sim.MouseUp();
    return Pump([] {
        const mainwin::BookEventState& s = mainwin::BookEvents();
        return s.LastUpPoint.Y >= 0 && !s.LeftButtonDown;
    });
}

// The program's long-text window, when it is shown.
inline core::MsgFormTextF* TextWindow() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<core::MsgFormTextF*>(w); t && t->IsShown()) return t;
    return nullptr;
}

inline void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Opens the "make e-books" menu and runs its enabled item whose caption
// starts with `label`.
inline bool RunMakeEbooksItem(mainwin::Form1* form, const char* label) {
    wxMenu* makeEbooks = form->Menus().TopMenu(8);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, makeEbooks);
    form->GetEventHandler()->ProcessEvent(open);
    for (wxMenuItem* i : makeEbooks->GetMenuItems()) {
        if (!i->GetItemLabelText().StartsWith(label) || !i->IsEnabled()) continue;
        wxCommandEvent run(wxEVT_MENU, i->GetId());
        form->GetEventHandler()->ProcessEvent(run);
        return true;
    }
    return false;
}

// The VuviderBook window opened from the make-e-books menu.
inline fb2::MakeFb2F* OpenFb2Window(mainwin::Form1* form) {
    return RunMakeEbooksItem(form, "Vuvider Book (fb2)") ? fb2::MakeFb2F::Current() : nullptr;
}

// The characters of every text object of an LRF book.
inline std::string LrfBookText(const std::string& fsPath) {
    lrfread::Book book;
    std::string error, text;
    if (!lrfread::ReadBookFile(fsPath, book, error)) return "unreadable: " + error;
    for (const lrfread::Object* o : book.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        if (lrfread::DecodeTextStream(o->StreamData, items, error))
            text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
    }
    return text;
}

// The LRF tools and width table of the built program folder, copied into the
// test's own one.
inline void CopyVarnelTools(std::initializer_list<const char*> names) {
    const std::filesystem::path from =
        std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter/Tools/Varnel";
    const std::filesystem::path to = core::ToFsPath(core::Globals().VarnelToolsFolder);
    std::filesystem::create_directories(to);
    for (const char* name : names)
        std::filesystem::copy_file(from / name, to / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace programstart
