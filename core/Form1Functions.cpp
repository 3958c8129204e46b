/*
 * Finishes the opening of a book once its page is ready, and keeps the main window's layout,
 * corrector toolbar, colours and language panel in step with the settings. HandleDocumentReady
 * copies the pending opening, lets RunLoadBranch choose the style, scroll position and tool
 * windows for it, and then does the steps common to all openings. The state lives in
 * function-local statics: the form's state, the resize flags and the mark that the start-up book
 * is being restored, which the resize handling also reads. The reading view, the toolbar and the
 * menus are reached through passed-in interfaces, and the main window may be absent, so it is
 * tested before use.
 */
#include "core/Form1Functions.h"

#include "core/BookSession.h"
#include "core/ColorOperation.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/WaitFunction.h"

namespace core {
namespace {

// Entry 1 of the recent-books list (the current book).
RecentBook& FirstRecent() {
    std::vector<RecentBook>& list = Settings().Recent;
    // An empty list gets one blank entry, so index 0 exists for the colour setters. The reference
    // holds only until the list is next resized.
    if (list.empty()) list.resize(1);
    return list[0];
}

}  // namespace

Form1State& Form1() {
    static Form1State state;
    return state;
}

namespace {
// The resize handling's own: the first resize (the window's showing) is
// passed over, and a minimized window hid the free corrector toolbar.
struct ResizeState {
    bool ResizedOnce = false;
    bool ToolbarHiddenByMinimize = false;
};
ResizeState& Resizes() {
    static ResizeState state;
    return state;
}
}  // namespace

// Clears the form's state, the resize flags and the restore mark together; the service slots and
// the passed-in holders keep what they have.
void ResetForm1() {
    Form1() = Form1State{};
    Resizes() = ResizeState{};
    EndStartupBookRestore();
}

PostLoadServices& PostLoad() {
    static PostLoadServices services;
    return services;
}

PassedIn<IReadingViewAfterLoad>& ReadingViewAfterLoad() {
    static PassedIn<IReadingViewAfterLoad> holder{"IReadingViewAfterLoad", "readview"};
    return holder;
}

PassedIn<IFloatingCorrectorToolbar>& FloatingCorrectorToolbar() {
    static PassedIn<IFloatingCorrectorToolbar> holder{"IFloatingCorrectorToolbar", "corrector"};
    return holder;
}

PassedIn<ISectionsAndMenusAfterLoad>& SectionsAndMenusAfterLoad() {
    static PassedIn<ISectionsAndMenusAfterLoad> holder{"ISectionsAndMenusAfterLoad",
                                                       "apps/Foliocrafter"};
    return holder;
}

namespace {
// Lists the slots and the holders at program start.
[[maybe_unused]] const bool PostLoadSlotsListed = core::ListSlotsAtStart(&PostLoad);
// Runs during static initialisation for its effect alone. The calls are chained, so a later holder
// is listed only when the one before it returned true.
[[maybe_unused]] const bool ReadingViewAfterLoadListed =
    core::ListSlotsAtStart(&ReadingViewAfterLoad) &&
    core::ListSlotsAtStart(&FloatingCorrectorToolbar) &&
    core::ListSlotsAtStart(&SectionsAndMenusAfterLoad);
}  // namespace

namespace {
// The post-load handling's own: it restores the last book of the start-up
// (the reading view's page display and the resize handling ask).
bool& StartupBookRestoreRunning() {
    static bool running = false;
    return running;
}
}  // namespace

void EndPendingLoad(BookSession& book) {
    // A default opening takes the place of the finished one. RunLoadBranch works from a copy, so
    // its tests are not affected.
    book.PendingLoad = BookOpening{};
}

bool RestoringStartupBook() {
    return StartupBookRestoreRunning();
}

void EndStartupBookRestore() {
    StartupBookRestoreRunning() = false;
}

namespace {

// The book from its top, in its mode's reader style (reset to the mode's
// defaults first with `resetStyle`).
void ShowFromTop(bool resetStyle) {
    // The flag goes to both calls: first-run, blank and empty-book openings pass true, new files
    // and program pages pass false.
    PostLoad().ApplyReaderStyle(resetStyle);
    ReadingViewAfterLoad()->ResetScrollToTop(resetStyle);
}

// The branch that the opening's road chooses; true when the empty book's
// caret is still to be placed.
bool RunLoadBranch(BookSession& book, const BookOpening& opening) {
    // The order of the tests matters: first-run actions win over a start-up restore, and both win
    // over the opening's mode. An empty book restored at start-up therefore takes the second
    // branch, not the empty-book one.
    PostLoadServices& s = PostLoad();
    PassedIn<IReadingViewAfterLoad>& view = ReadingViewAfterLoad();
    bool emptyBookCaret = opening.Is(OpeningMode::EmptyBook);
    if (opening.FirstRunActions) {
        ShowFromTop(true);
        WaitMs(100);
        // Owned like every later showing: a free window may stand under the
        // main window at the first start, where F10 no longer shows it.
        FloatingCorrectorToolbar()->ShowToolFloat(Form1().CorrectorToolbarOwned);
        // Nothing in this branch clears emptyBookCaret, so a first run that opens the empty book
        // returns true and leaves the caret to the caller.
        EndPendingLoad(book);
    } else if (StartupBookRestoreRunning()) {
        s.ApplyReaderStyle(false);
        view->RestoreReadingPosition();
        WaitMs(100);
        // The toolbar may be loaded anew here. The call also clears emptyBookCaret when it starts
        // the caret's timer, so this branch returns false.
        RefreshToolWindowsAfterLoad(false, emptyBookCaret);
        EndPendingLoad(book);
    } else if (opening.Is(OpeningMode::BlankPage)) {
        ShowFromTop(true);
        EndPendingLoad(book);
        view->UpdateProgressBarForPosition(0.0);
    } else if (emptyBookCaret) {
        ShowFromTop(true);
        EndPendingLoad(book);
        if (IMainWindow* w = MainWindow()) w->SwitchTimerOn("TimerBlank");
        // With true the floating toolbar is left as it stands; the rest of the refresh still runs.
        RefreshToolWindowsAfterLoad(true, emptyBookCaret);
        view->UpdateProgressBarForPosition(0.0);
    } else if (opening.Is(OpeningMode::NewFile) || opening.Is(OpeningMode::ProgramPage)) {
        ShowFromTop(false);
        EndPendingLoad(book);
        RefreshToolWindowsAfterLoad(true, emptyBookCaret);
        view->UpdateProgressBarForPosition(0.0);
    } else {
        view->StoreLoadedBookLook();
        s.ApplyReaderStyle(false);
        view->RestoreReadingPosition();
        // Cleared only after the view has been restored, so the calls above can still read the
        // opening from the book.
        EndPendingLoad(book);
        // Read after RestoreReadingPosition, so a change that call makes to the target counts; the
        // branches for fresh pages pass 0.0 instead.
        view->UpdateProgressBarForPosition(Settings().TargetScrollTop);
    }
    return emptyBookCaret;
}

}  // namespace

// Returns true when the caller still has to place the empty book's caret.
bool HandleDocumentReady(BookSession& book, const std::string& caption) {
    // A copy, not a reference: RunLoadBranch resets book.PendingLoad while it still needs the
    // opening.
    const BookOpening opening = book.PendingLoad;
    PassedIn<IReadingViewAfterLoad>& view = ReadingViewAfterLoad();
    PassedIn<ISectionsAndMenusAfterLoad>& menus = SectionsAndMenusAfterLoad();
    // Has to be set before RunLoadBranch, which chooses its branch by this mark.
    if (opening.RestoresStartupBook()) StartupBookRestoreRunning() = true;
    book.UndoStepCount = book.RedoStepCount = 0;
    const bool emptyBookCaret = RunLoadBranch(book, opening);
    view->RememberReadingPosition(true, true);
    // Cleared only after RememberReadingPosition, so RestoringStartupBook still answers true
    // during that call.
    StartupBookRestoreRunning() = false;
    IMainWindow* w = MainWindow();
    if (w) w->SetCaption(caption);
    if (!Settings().EditorModeFlag && view->HorizontalBarShown()) view->UpdatePageCovers();
    if (Settings().Fb2SectionsImport == 1) menus->ShowHideSections("show");
    menus->RefreshViewMenu();
    if (w) w->SetStatusPanelText("SymNum", "");
    if (Settings().CorrectorToolbarOpen) FloatingCorrectorToolbar()->ClearToolFloatElementName();
    return emptyBookCaret;
}

// `emptyBookCaret` goes both ways: true asks for the caret's timer, and it comes back false
// because the timer has taken over the task.
void RefreshToolWindowsAfterLoad(bool keepToolbar, bool& emptyBookCaret) {
    Form1State& f = Form1();
    PassedIn<IFloatingCorrectorToolbar>& bar = FloatingCorrectorToolbar();
    PassedIn<ISectionsAndMenusAfterLoad>& menus = SectionsAndMenusAfterLoad();
    // In reader mode the corrector would stand over the page's text: kept
    // open by the settings, it shows when the editor comes back.
    if (!keepToolbar && Settings().CorrectorToolbarOpen && Settings().EditorModeFlag) {
        // An open toolbar is unloaded first, so the one shown next is loaded anew and then gets
        // the focus.
        bar->UnloadToolFloat();
        bar->ShowToolFloat(f.CorrectorToolbarOwned);
        bar->FocusToolFloat();
    }
    bar->ResetCorrectorToolbar();
    if (IMainWindow* w = MainWindow()) w->SwitchTimerOn("TimerRefreshBookMakers");
    if (f.SectionEditorShown) menus->Fb2SectionEditor_RefreshTitles();
    if (emptyBookCaret) {
        emptyBookCaret = false;
        if (IMainWindow* w = MainWindow()) w->SwitchTimerOn("TimerBlank");
    }
}

void ArrangeMainWindowOnResize() {
    ResizeState& f = Resizes();
    PassedIn<IReadingViewAfterLoad>& view = ReadingViewAfterLoad();
    if (!f.ResizedOnce) {
        f.ResizedOnce = true;
        return;
    }
    IMainWindow* w = MainWindow();
    // Without a main window the state counts as normal, and the view is still arranged.
    const WindowShowState state = w ? w->ShowState() : WindowShowState::Normal;
    if (state == WindowShowState::Minimized) {
        // Remembered across calls: minimizing sets the mark and hides the toolbar, and the next
        // resize to the normal state finds the mark and shows the toolbar again.
        f.ToolbarHiddenByMinimize = true;
        ShowHideFloatingToolbar("unload", false);
    } else if (state == WindowShowState::Normal && f.ToolbarHiddenByMinimize) {
        ShowHideFloatingToolbar("load", false);
    }
    // Leaves before the mark is cleared, since the resize that brings the window back needs it; a
    // minimized window is not laid out either.
    if (state == WindowShowState::Minimized) return;
    f.ToolbarHiddenByMinimize = false;
    // No temporary bookmark is set while the start-up book is being restored, but the screen is
    // still arranged.
    if (!RestoringStartupBook()) view->SetTempBookmark(true);
    view->ArrangeBookScreen(false, false, true);
    if (w) w->FocusBookView();
}

// With `showNow` and an open toolbar the action is ignored and the toolbar is shown. Otherwise
// only a toolbar that is open and not owned by the main window is switched: "unload" hides it, any
// other action shows it. One closed in the settings is left alone.
void ShowHideFloatingToolbar(const std::string& action, bool showNow) {
    PassedIn<IFloatingCorrectorToolbar>& bar = FloatingCorrectorToolbar();
    if (showNow && Settings().CorrectorToolbarOpen) {
        bar->ShowToolFloat(Form1().CorrectorToolbarOwned);
        return;
    }
    if (Settings().CorrectorToolbarOpen && !Form1().CorrectorToolbarOwned)
        bar->SetToolFloatVisible(action != "unload");
}

// Writes the colour to the current mode's style and to the current book's entry, so the two agree;
// the other mode's colour stays as it was.
void SetBookTextColor(const std::string& color) {
    SettingsState& s = Settings();
    if (s.EditorModeFlag) {
        s.EditStyle.TextColor = color;
        FirstRecent().EditorTextColor = color;
    } else {
        s.ReadStyle.TextColor = color;
        FirstRecent().ReaderTextColor = color;
        if (IMainWindow* w = MainWindow())
            w->SetControlTextColor("ArPgNumB", HtmlColorToRgbValue(color));
    }
}

void SetBookBackColor(const std::string& color) {
    SettingsState& s = Settings();
    IMainWindow* w = MainWindow();
    const int32_t value = HtmlColorToRgbValue(color);
    if (w) {
        // These two surfaces take the colour in both modes; the covers and labels further down
        // take it only in reader mode.
        w->SetControlBackColor("BottomScreen", value);
        w->SetControlBackColor("TopScreen", value);
    }
    if (s.EditorModeFlag) {
        s.EditStyle.BackColor = color;
        FirstRecent().EditorBackColor = color;
    } else {
        s.ReadStyle.BackColor = color;
        FirstRecent().ReaderBackColor = color;
        if (w)
            for (const char* c : {"ArStatusCover", "ArToolbarCover", "ArVerBorCover", "ArPgNumB",
                                  "TimeL", "TotalPagesL"})
                w->SetControlBackColor(c, value);
    }
}

void ShowInputLanguagePanel() {
    IMainWindow* w = MainWindow();
    if (!w) return;
    const std::string& lang = Settings().BookLanguage;
    // Only the exact text "auto" gets the translated label; any other value is shown as stored,
    // passed through Utf8Text.
    const bool automatic = lang == "auto";
    w->SetStatusPanelText("Lang", automatic ? Msg("lang: auto", "язык: auto") : Utf8Text(lang));
}

}  // namespace core
