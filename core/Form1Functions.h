#pragma once
// What the main window and every long operation share after a book has been
// loaded: the post-load handling of an opening, the re-arranging
// after a resize, the editor and reader colours and the language panel.
// Operations of subsystems above the core (reading view, corrector toolbar,
// section editor, view menu) are reached through the interfaces below, whose
// implementers the start-up passes in; without one a call logs a line and
// does nothing more.
#include <cstdint>
#include <functional>
#include <string>

#include "core/BookOpening.h"
#include "core/PassedIn.h"
#include "core/ServiceSlot.h"

namespace core {

struct BookSession;

// What the post-load handling and the resize handling read of the main
// window's other windows. The open book's colours are the settings' view
// styles (EditStyle, ReadStyle); its undo counts are the book session's.
struct Form1State {
    // The corrector window is owned by the main window from the start: a
    // free one may stand under the main window it lies over, or over every
    // window of the program.
    bool CorrectorToolbarOwned = true;
    bool SectionEditorShown = false;
};
Form1State& Form1();
// Resets the state above, the resize handling's own and the restoring of the
// start-up book (for tests).
void ResetForm1();

// The reading view's part of a load and of a resize of the main window.
class IReadingViewAfterLoad {
  public:
    virtual ~IReadingViewAfterLoad() = default;
    virtual void ResetScrollToTop(bool /*forceEngineScroll*/) {
        NotPassedIn("IReadingViewAfterLoad.ResetScrollToTop", "readview");
    }
    virtual void RestoreReadingPosition() {
        NotPassedIn("IReadingViewAfterLoad.RestoreReadingPosition", "readview");
    }
    virtual void UpdateProgressBarForPosition(double /*target*/) {
        NotPassedIn("IReadingViewAfterLoad.UpdateProgressBarForPosition", "readview");
    }
    // The look the book shows read back into the current mode's set (a save,
    // the font window).
    virtual void StoreBookFontSettings() {
        NotPassedIn("IReadingViewAfterLoad.StoreBookFontSettings", "readview");
    }
    // A freshly loaded book's own look read back into the editor's set.
    virtual void StoreLoadedBookLook() {
        NotPassedIn("IReadingViewAfterLoad.StoreLoadedBookLook", "readview");
    }
    virtual void RememberReadingPosition(bool /*force*/, bool /*restart*/) {
        NotPassedIn("IReadingViewAfterLoad.RememberReadingPosition", "readview");
    }
    virtual void UpdatePageCovers() {
        NotPassedIn("IReadingViewAfterLoad.UpdatePageCovers", "readview");
    }
    // The book view shows its horizontal scroll bar (as last measured).
    virtual bool HorizontalBarShown() {
        NotPassedIn("IReadingViewAfterLoad.HorizontalBarShown", "readview");
        return false;
    }
    virtual void SetTempBookmark(bool) {
        NotPassedIn("IReadingViewAfterLoad.SetTempBookmark", "readview");
    }
    virtual void ArrangeBookScreen(bool /*keepPosition*/, bool /*unused*/, bool /*skipStyle*/) {
        NotPassedIn("IReadingViewAfterLoad.ArrangeBookScreen", "readview");
    }
};
PassedIn<IReadingViewAfterLoad>& ReadingViewAfterLoad();

// The floating corrector toolbar (ToolFloatF) as a load and a resize steer it.
class IFloatingCorrectorToolbar {
  public:
    virtual ~IFloatingCorrectorToolbar() = default;
    virtual void ShowToolFloat(bool /*owned*/) {
        NotPassedIn("IFloatingCorrectorToolbar.ShowToolFloat", "corrector");
    }
    virtual void UnloadToolFloat() {
        NotPassedIn("IFloatingCorrectorToolbar.UnloadToolFloat", "corrector");
    }
    virtual void SetToolFloatVisible(bool /*visible*/) {
        NotPassedIn("IFloatingCorrectorToolbar.SetToolFloatVisible", "corrector");
    }
    virtual void FocusToolFloat() {
        NotPassedIn("IFloatingCorrectorToolbar.FocusToolFloat", "corrector");
    }
    virtual void ClearToolFloatElementName() {
        NotPassedIn("IFloatingCorrectorToolbar.ClearToolFloatElementName", "corrector");
    }
    virtual void ResetCorrectorToolbar() {
        NotPassedIn("IFloatingCorrectorToolbar.ResetCorrectorToolbar", "corrector");
    }
};
PassedIn<IFloatingCorrectorToolbar>& FloatingCorrectorToolbar();

// The section editor, the section marks and the view menu, which show the
// newly loaded book.
class ISectionsAndMenusAfterLoad {
  public:
    virtual ~ISectionsAndMenusAfterLoad() = default;
    virtual void Fb2SectionEditor_RefreshTitles() {
        NotPassedIn("ISectionsAndMenusAfterLoad.Fb2SectionEditor_RefreshTitles", "fb2");
    }
    virtual void ShowHideSections(const std::string& /*action*/) {
        NotPassedIn("ISectionsAndMenusAfterLoad.ShowHideSections", "bookdoc");
    }
    virtual void RefreshViewMenu() {
        NotPassedIn("ISectionsAndMenusAfterLoad.RefreshViewMenu", "mainwin");
    }
};
PassedIn<ISectionsAndMenusAfterLoad>& SectionsAndMenusAfterLoad();

// The reader style of a mode, which the reading view puts on the book at a
// load; it waits while that would overwrite the book's own body style.
struct PostLoadServices {
    core::ServiceSlot<void(bool)> ApplyReaderStyle{"PostLoadServices.ApplyReaderStyle", "readview"};
};
PostLoadServices& PostLoad();

// Ends the session's pending load (a load that finished or was refused).
void EndPendingLoad(BookSession& book);
// The handling after the view has loaded the book of the session's pending
// opening, which it ends; the main window gets the caption of the book.
// True when the empty book's caret is still to be placed (the window's
// TimerBlank).
bool HandleDocumentReady(BookSession& book, const std::string& caption);
// True while the post-load handling restores the last book at start-up.
bool RestoringStartupBook();
// Ends that restoring (a refused load).
void EndStartupBookRestore();
// `emptyBookCaret`: the empty book's caret step is owed; the call starts it
// and clears it.
void RefreshToolWindowsAfterLoad(bool keepToolbar, bool& emptyBookCaret);
void ArrangeMainWindowOnResize();
void ShowHideFloatingToolbar(const std::string& action, bool showNow);
// Colours as six hexadecimal digits RRGGBB.
void SetBookTextColor(const std::string& color);
void SetBookBackColor(const std::string& color);
void ShowInputLanguagePanel();

}  // namespace core
