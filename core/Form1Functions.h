#pragma once
// What the main window and every long operation share after a book has been
// loaded: the load-mode flags and the post-load handling, the re-arranging
// after a resize, the editor and reader colours and the language panel.
// Operations of subsystems above the core (reading view, corrector toolbar,
// section editor, view menu) are reached through PostLoad(), which those
// subsystems fill in at start-up; an empty slot logs a line and
// does nothing more.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ServiceSlot.h"

namespace core {

// The open book's colours are the settings' view styles (EditStyle, ReadStyle).
struct Form1State {
    bool MainWindowResizedOnce = false;
    bool FloatToolbarHiddenByMinimize = false;
    int32_t MainClientWidth = 0;
    bool LayoutChanged = false;

    // Load-mode flags: the main window's book-opening code sets them before a
    // load; its loader and navigation handling and the post-load handling
    // here read them. One copy for the whole program.
    bool NewFileOpening = false;         // the book comes from outside the program
    bool FirstRunSample = false;         // start-up opens the first-run sample book
    bool FirstRunActions = false;        // the post-load handling runs the first-run actions
    bool RestoringLastBook = false;      // start-up reopens the last book
    bool OpeningFromRecentList = false;  // loaded from the recent list without conversion
    bool ReloadingBook = false;          // the reload commands
    bool EncodingReload = false;         // re-reading the text in another code page
    // The empty-book commands set both: the loader and the navigation check
    // read EmptyBookPending, the post-load handling NewEmptyBook (TimerBlank).
    bool EmptyBookPending = false, NewEmptyBook = false;
    // The book loader's own: a re-import of a recent-list row, and a
    // navigation the program started (the view's navigation check lets it
    // pass).
    bool ReimportFromRecentList = false, ProgramNavigation = false;
    // From the start of start-up until the first document is ready.
    bool FirstLoadAfterStart = false;
    // Set by the post-load handling for the restored last book of the first
    // load (FirstLoadAfterStart, RestoringLastBook and no FirstRunSample); it
    // lasts until that handling ends.
    bool StartupLoadPending = false;
    // Read by the book loader only.
    bool ShowBookRunning = false, LinkNavigationOpen = false;

    // Values of other windows that the post-load handling reads or resets.
    // The editor's undo counts are the book session's.
    bool ElementListStale = false;
    std::string LoadedUrl;
    std::string BookWindowCaption;
    bool CorrectorToolbarOwned = false;
    bool SectionEditorShown = false;
    bool HorizontalBarShown = false;
};
Form1State& Form1();
void ResetForm1();

struct PostLoadServices {
    // Reading view.
    core::ServiceSlot<void(bool)> ApplyReaderStyle{"PostLoadServices.ApplyReaderStyle", "readview"};
    core::ServiceSlot<void(bool)> ResetScrollToTop{"PostLoadServices.ResetScrollToTop", "readview"};
    core::ServiceSlot<void()> RestoreReadingPosition{"PostLoadServices.RestoreReadingPosition",
                                                     "readview"};
    core::ServiceSlot<void(double)> UpdateProgressBarForPosition{
        "PostLoadServices.UpdateProgressBarForPosition", "readview"};
    core::ServiceSlot<void()> StoreBookFontSettings{"PostLoadServices.StoreBookFontSettings",
                                                    "readview"};
    core::ServiceSlot<void(bool, bool)> RememberReadingPosition{
        "PostLoadServices.RememberReadingPosition", "readview"};
    core::ServiceSlot<void()> UpdatePageCovers{"PostLoadServices.UpdatePageCovers", "readview"};
    core::ServiceSlot<void(bool)> SetTempBookmark{"PostLoadServices.SetTempBookmark", "readview"};
    core::ServiceSlot<void(bool, bool, bool)> ArrangeBookScreen{
        "PostLoadServices.ArrangeBookScreen", "readview"};
    // The floating corrector toolbar ToolFloatF.
    core::ServiceSlot<void(bool owned)> ShowToolFloat{"PostLoadServices.ShowToolFloat",
                                                      "corrector"};
    core::ServiceSlot<void()> UnloadToolFloat{"PostLoadServices.UnloadToolFloat", "corrector"};
    core::ServiceSlot<void(bool)> SetToolFloatVisible{"PostLoadServices.SetToolFloatVisible",
                                                      "corrector"};
    core::ServiceSlot<void()> FocusToolFloat{"PostLoadServices.FocusToolFloat", "corrector"};
    core::ServiceSlot<void()> ClearToolFloatElementName{
        "PostLoadServices.ClearToolFloatElementName", "corrector"};
    core::ServiceSlot<void()> ResetCorrectorToolbar{"PostLoadServices.ResetCorrectorToolbar",
                                                    "corrector"};
    // The section editor, the section marks and the view menu.
    core::ServiceSlot<void()> Fb2SectionEditor_RefreshTitles{
        "PostLoadServices.Fb2SectionEditor_RefreshTitles", "fb2"};
    core::ServiceSlot<void(const std::string&)> ShowHideSections{
        "PostLoadServices.ShowHideSections", "bookdoc"};
    core::ServiceSlot<void()> RefreshViewMenu{"PostLoadServices.RefreshViewMenu", "mainwin"};
};
PostLoadServices& PostLoad();

void ClearLoadFlags();
void HandleDocumentReady();
void RefreshToolWindowsAfterLoad(bool keepToolbar);
void ArrangeMainWindowOnResize();
void ShowHideFloatingToolbar(const std::string& action, bool showNow);
// Colours as six hexadecimal digits RRGGBB.
void SetBookTextColor(const std::string& color);
void SetBookBackColor(const std::string& color);
void ShowInputLanguagePanel();

}  // namespace core
