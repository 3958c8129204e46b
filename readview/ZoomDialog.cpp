#include "readview/ZoomDialog.h"

#include <algorithm>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderMode.h"
#include "readview/ReaderStyle.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

int ZoomLevelOf(const std::string& boxText) {
    return RoundEven(core::LeadingNumber(boxText));
}

int ModeZoomLevel() {
    const core::SettingsState& s = core::Settings();
    return InEditorMode() ? s.EditStyle.Zoom : s.ReadStyle.Zoom;
}

bool StepZoom(std::string& boxText, bool up) {
    // Only the arrow's own direction is bounded: 9 goes down to 8.
    const int next = ZoomLevelOf(boxText) + (up ? 1 : -1);
    if (up ? next > HighestZoom : next < LowestZoom) return false;
    boxText = std::to_string(next);
    return true;
}

void ApplyZoom(std::string& boxText) {
    const int level = std::clamp(ZoomLevelOf(boxText), LowestZoom, HighestZoom);
    boxText = std::to_string(level);
    core::SettingsState& s = core::Settings();
    (InEditorMode() ? s.EditStyle : s.ReadStyle).Zoom = level;
    CallHook(Hooks().SetTempBookmark);
    ApplyTextZoomLevel(level);
    ArrangeBookScreen(false, false, false);
    CallHook(ControlHooks().StartTempBookmarkTimer);
    if (ReadingWindow* w = Window()) w->FocusBookNow();
}

// In the reader the reset brings the reader's own level back: the box shows
// that one, the level the view now has.
void DefaultZoom(std::string& boxText) {
    core::SettingsState& s = core::Settings();
    s.EditStyle.Zoom = s.EditStyleDefault.Zoom;
    ReaderControls().StyleRelayoutPending = true;
    CallHook(Hooks().SetTempBookmark);
    ApplyReaderStyle(true);
    boxText = std::to_string(ModeZoomLevel());
    NudgeScroll();
    if (ReadingWindow* w = Window()) w->FocusBookNow();
}

}  // namespace readview
