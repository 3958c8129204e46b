#pragma once
// The main window: the book view HTMLread (the document model shown by the
// editable web view), the toolbar, the status bar and the timers of the
// loading chain. It starts the program (StartUpMainWindow), opens books
// (Show_book) and saves them (SaveCurrentHTML); what its handlers compute
// lives in the mainwin library.
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/ZoomTest.h"
#include "core/forms/HookWinSubs.h"
#include "core/forms/MainFrame.h"
#include "mainwin/BookEvents.h"
#include "mainwin/OpenBook.h"
#include "mainwin/RecentList.h"
#include "mainwin/WindowBindings.h"
#include "platform/html/Browser.h"
#include "platform/webview/WebViewSurface.h"

class wxMenu;
class wxStatusBar;
class wxToolBar;

namespace toolbar {
class ToolbarAdapter;
}

namespace mainwin {

class ContextMenuWindow;
class LayingOutKeys;
class MainMenuBar;
class MainWindowKeys;

class Form1 : public wxFrame,
              public core::IMainWindow,
              public core::SettingsHost,
              public core::ZoomSurface,
              public core::IHookSink,
              public core::MainFrame,
              public BookWindowServices,
              public RecentMenuView {
  public:
    Form1();
    ~Form1() override;

    // The start-up routine; the command line as the program got it.
    void StartUpMainWindow(const std::string& commandLine);
    // Opens the book of the opening (mainwin::Show_book); the window adds
    // whether it is the first load of the run.
    void Show_book(core::BookOpening& opening);
    // A file opened by no road of its own (mode Other): it is its own input.
    // The path may be replaced by the book taken out of an archive.
    void Show_book(std::string& path);
    void SaveCurrentHTML(const std::string& path);

    html::Browser& HTMLread() { return *browser_; }
    // The hidden paste browser and its document.
    html::Browser& DhPaste() { return *paste_; }
    html::Document* PasteDoc() const { return paste_->GetDocument(); }
    webview::WebViewSurface& BookView() override { return *surface_; }
    html::Document* FileDoc() const override { return browser_->GetDocument(); }
    MainMenuBar& Menus() { return *menus_; }
    // The book view's context menus (ShowEditorContextMenu and the others
    // of mainwin/ContextMenus.h pop them up).
    ContextMenuWindow& ContextMenus() { return *contextMenus_; }
    toolbar::ToolbarAdapter& MainToolbarControl() { return *toolbar_; }
    wxStatusBar* StatusBar() const override { return Status; }
    // The customise dialog of the main toolbar, modal, owned by `owner`.
    void ShowToolbarCustomiseDialog(wxWindow* owner = nullptr);
    bool DocumentReady() const { return readyCount_ > 0; }
    // The book view was asked to paint itself again (after a menu or a
    // window over it went away): how often.
    int BookViewRepaints() const { return repaints_; }
    int ReadyCount() const { return readyCount_; }
    // A step that follows a load on a timer (the view's focus, the book
    // makers' refresh, the first paragraph's caret) is still to run.
    bool LoadStepsPending() const;

    // IMainWindow
    void SetStatusPanelText(const std::string& key, const std::string& text) override;
    std::string StatusPanelText(const std::string& key) const override;
    void SetBusyPointer(bool busy) override;
    void SetPageNumBoxVisible(bool /*visible*/) override {}
    void SetCaption(const std::string& caption) override;
    core::WindowShowState ShowState() const override;
    int32_t ClientWidthTwips() const override;
    void SwitchTimerOn(const std::string& timer) override;
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override;
    bool LeaveRoomBeside(int width) override;

    // SettingsHost
    bool GetWindowBounds(float& left, float& top, float& width, float& height) override;
    void MoveWindow(float left, float top, float width, float height) override;
    int16_t MainWindowState() override;
    void ShowMessage(const std::string& text) override;
    void MakeRecentFilesMenu() override;
    void RestoreRecentBookSettings() override;
    void ApplyLanguageSetting() override;

    // RecentMenuView
    void ShowRecentItems(const std::vector<RecentMenuItem>& items) override;

    // BookWindowServices
    html::Document* BookDocument() override { return FileDoc(); }
    void SaveBookTo(const std::string& path) override { SaveCurrentHTML(path); }
    core::BookSession& Book() override { return book_; }
    void OpenBook(core::BookOpening& opening) override { Show_book(opening); }
    void ShowWaitWindow(const std::string& caption, const std::string& text) override;
    bool CopySelection() override;
    html::Browser* PasteBrowser() override { return paste_.get(); }
    IToolbar* ToolbarControl() override;
    void AfterViewWait(const std::function<void()>& work) override;

    // ZoomSurface: the engine's text zoom is the book view's.
    void SetLeft(float) override {}
    void Navigate(const std::string& path) override;
    bool QueryZoom(int32_t& level) override;
    bool SetZoom(int32_t level) override;

    // MainFrame
    wxFrame& Frame() override { return *this; }
    void SetToolbarButton(int place, int32_t picture, const wxString& tooltip) override;

    // IHookSink
    // Moves the corrector toolbar along; every message goes on to the
    // window's own handling (its layout among them).
    void WindowProc(intptr_t& hwnd, int32_t& message, intptr_t& wParam, intptr_t& lParam,
                    intptr_t& result) override;

    // What Show_book needs of the book view.
    IBookSurface& BookSurface() { return *bookSurface_; }
    bool SwitchDesignOffAndWait(int timeoutMs);
    // A file dropped onto the book view at a point of the view's window: it
    // goes the way of the engine's own drop, a navigation to the file.
    void DropOntoBookView(int x, int y, const std::string& programPath);
    // Where the table window opens: below the toolbar's 17th button.
    wxPoint InsertTableWindowPoint() const;
    void NavigateBook(const std::string& url);
    // Every window goes without its close events and no close step runs,
    // then the main loop ends: the end of the close, and all that a program
    // that is killed leaves behind.
    void EndAtOnce();

  private:
    void BeforeNavigate2(const std::string& url, bool& cancel);
    void DocumentComplete(const std::string& url);
    void OnReadyStateChange();
    // The commands that only the window can do, in the command table.
    void RegisterFrameCommands();
    // What follows a command: its changes reach the view, the items and
    // buttons show what can run now.
    void AfterCommand();
    void OnStatusClick(wxMouseEvent& event);
    void FitStatusPanels();
    void FitStatusPanelsSoon();
    void OnStatusFit(wxTimerEvent&);
    // The close runs twice: the first request unhooks the window and arms
    // TimerEndAll, whose close runs the clean-up and ends the program.
    void OnClose(wxCloseEvent&);
    void OnTimerEndAll(wxTimerEvent&);
    void StayOpen();
    // Work that brings a book in or takes it away, handed in by an event
    // delivered while a call waits on the view, follows the command that
    // waits (true: deferred).
    bool DeferredWhileWaiting(std::function<void()> work);
    void OnSyncTimer(wxTimerEvent&);
    // Undo, redo and zoom asked for by keys in the book view.
    void OnViewCommand(const std::string& command);
    void OnActivate(wxActivateEvent&);
    void OnFunctionKey(wxKeyEvent&);
    void ShowStatusMessage();
    void OnSize(wxSizeEvent&);
    void TakeTheGivenPlace();
    // What a menu or a window covered of the book is painted again.
    void RepaintBookView();
    void OnBookViewSize(wxSizeEvent&);
    void OnTimerWBDrop(wxTimerEvent&);
    void OnTimerReadyState(wxTimerEvent&);
    void OnTimerHtwFocus(wxTimerEvent&);
    void OnTimerRefreshBookMakers(wxTimerEvent&);
    void OnTimerBlank(wxTimerEvent&);
    void OpenDroppedFiles(const wxArrayString& files, bool onControls);
    // The book document's pointer and key handlers, on the shown document.
    void AttachBookEvents(html::Document& doc);
    // The view cancels what the handlers would in the state they left.
    void PushCancelState();
    void OnBookTimer(BookTimer timer);
    friend class FileDrop;
    friend class BookTimers;

    std::unique_ptr<IBookSurface> bookSurface_;
    std::unique_ptr<BookClock> bookClock_;
    std::unique_ptr<BookEventHandlers> bookEvents_;

    webview::WebViewSurface* surface_ = nullptr;  // owned by browser_
    std::unique_ptr<html::Browser> browser_;
    std::unique_ptr<LayingOutKeys> layingOut_;
    std::unique_ptr<html::Browser> paste_;
    std::unique_ptr<MainMenuBar> menus_;
    std::unique_ptr<MainWindowKeys> menuKeys_;
    // The status bar's message whole, as it was given.
    std::string statusMessage_;
    std::unique_ptr<ContextMenuWindow> contextMenus_;
    std::unique_ptr<toolbar::ToolbarAdapter> toolbar_;
    wxStatusBar* Status = nullptr;
    wxToolBar* Toolbar1 = nullptr;
    // The session of the book the window shows: the program's, chosen once
    // when the window is made; every opening, load and save of the window
    // works on it.
    core::BookSession& book_;
    wxTimer TimerWBDrop, TimerReadyState, TimerHtwFocus, TimerRefreshBookMakers, TimerBlank,
        SyncTimer, TimerEndAll;
    // The status panels' next fit to their texts, and their last.
    wxTimer statusFit_;
    std::chrono::steady_clock::time_point statusFitAt_{};
    bool SecondInstance = false;
    // From the start of start-up until the first document is ready.
    bool firstLoadAfterStart_ = false;
    // The settings' messages of the start-up wait until the window stands
    // in its place; then they come above it.
    bool holdMessages_ = false;
    std::vector<std::string> heldMessages_;
    void ShowHeldMessages();
    bool WindowHooked = false;
    bool IgnoreNextComplete = false;
    bool DesignOffComplete = false;
    bool busy_ = false;
    bool closing_ = false;
    bool framed_ = false;    // the desktop's frame has been seen
    wxRect given_;           // the place the settings gave the window
    bool widened_ = false;   // the first size, widened for the whole toolbar
    bool settled_ = false;   // activated once: its place is the person's
    bool roomLeft_ = false;  // narrowed for a window beside it: the toolbar yields
    // The view's count of given selections when a format armed its reselect.
    int selectionsAtFormat_ = 0;
    std::string DroppedFilePath;
    int readyCount_ = 0;
    int repaints_ = 0;
    int16_t BookWindowResizeCount = 0;
    wxPoint dropPoint_{-1, -1};
    int handlerDoc_ = 0;
    // The last opening got as far as loading its book.
    bool navigated_ = false;
    // The caption of the book the view shows (a failed opening shows it again).
    std::string bookCaption_ = "Foliocrafter";
};

}  // namespace mainwin
