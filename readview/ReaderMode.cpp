#include "readview/ReaderMode.h"

#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "corrector/ToolFloat.h"
#include "mainwin/MenuFunctions.h"
#include "readview/PageScroll.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"
#include "readview/TempBookmark.h"

namespace readview {

namespace {

bool RefuseEmptyBook() {
    if (!mainwin::MenuHooks().NoTextInMainWindow(true)) return false;
    core::MsgInfo(core::Msg("Empty book: nothing to read",
                            "\xD0\x9D\xD0\xB5\xD1\x82 \xD0\xBA\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB8 - "
                            "\xD0\xBD\xD0\xB5\xD1\x87\xD0\xB5\xD0\xB3\xD0\xBE "
                            "\xD1\x87\xD0\xB8\xD1\x82\xD0\xB0\xD1\x82\xD1\x8C"));
    return true;
}

bool ToReader() {
    if (RefuseEmptyBook()) return false;
    core::SettingsState& s = core::Settings();
    s.EditorModeFlag = false;
    CallHook(Hooks().SetTempBookmark);
    // The corrector waits for the editor (as after a start in reader mode):
    // beside the reader's page it would lie over its text.
    if (corrector::LoadedToolFloat()) {
        corrector::UnloadToolFloat();
        s.CorrectorToolbarOpen = true;
    }
    mainwin::HideShowUpperMenu("hide");
    ArrangeBookScreen(false, false, false);
    ReaderModeValues().SavedEditorScrollType = s.ScrollType;
    SetScrollType("BR");
    return true;
}

void ToEditor() {
    core::Settings().EditorModeFlag = true;
    CallHook(Hooks().SetTempBookmark);
    mainwin::HideShowUpperMenu("show");
    ArrangeBookScreen(false, true, false);
    SetScrollType(ReaderModeValues().SavedEditorScrollType == "BR" ? "BR" : "MS");
    // The corrector that the settings keep open waited for the editor.
    if (core::Settings().CorrectorToolbarOpen && !corrector::LoadedToolFloat())
        corrector::ShowToolFloat(core::Form1().CorrectorToolbarOwned);
}

}  // namespace

ReaderModeState& ReaderModeValues() {
    static ReaderModeState state;
    return state;
}

void SwitchReaderMode(const std::string& mode) {
    ReadingWindow* w = Window();
    if (!w) return;
    w->CloseModeWindows();
    CallHook(Hooks().CloseModeWindows);
    // The place shown now is the one to come back to, whatever an older
    // anchor still marks.
    ReaderControls().TempBookmarkSet = false;
    if (mode != "FcReader")
        ToEditor();
    else if (!ToReader())
        return;
    ShowScrollTypeOnToolbars();
    w->FocusBookNow();
    // The return follows the new screen once its page has its size (the
    // window's resizes alone may not call for it).
    if (ReaderControls().TempBookmarkSet) StartTempBookmarkTimer();
}

void ShowHideReaderOverlays(const std::string& mode) {
    ReadingWindow* w = Window();
    if (!w || InEditorMode()) return;
    const bool shown = mode != "show";
    w->ShowReaderDecorations(shown);
    if (!core::Settings().ShowProgress) CallHook(Hooks().ShowProgressBarParts, shown);
}

void ShowHideReaderOverlays(const std::string& mode, const core::BookOpening& opening) {
    if (!opening.Is(core::OpeningMode::LastBook)) ShowHideReaderOverlays(mode);
}

void ArrangeBookScreen(bool keepPosition, bool /*unused*/, bool skipStyle) {
    ReadingWindow* w = Window();
    if (!w) return;
    ReadingViewState& v = ReadingView();
    v.PageMargin = 0;
    if (keepPosition) {
        CallHook(Hooks().SetTempBookmark);
        ReaderControls().RelayoutAfterScroll = true;
    }
    const bool reader = !InEditorMode();
    if (reader) v.PageMargin = core::Settings().ReaderTopMargin;
    // The bar shows before the screen is arranged, whose strips come over
    // it (and the bar over them); it is placed in the arranged window.
    ShowReadingProgressBar(reader ? "show" : "hide");
    v.ReaderScrollBarWidth = w->ArrangeScreen(reader);
    ArrangeReadingProgressBar();
    if (reader) UpdatePageNumbers();
    if (!skipStyle) ApplyReaderStyle(false);
}

}  // namespace readview
