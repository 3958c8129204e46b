/*
 * Runs the corrector's floating toolbar window, of which at most one is loaded at a time. A
 * registered maker creates it, LoadWindow fills and arranges it, and the other functions pass
 * their changes on to it or do nothing to it when none is loaded. The settings and the corrector
 * state hold what outlasts a window, so a new one can be set up from them.
 */
#include "corrector/ToolFloat.h"

#include "bookdoc/LiveDocument.h"
#include "core/Form1Functions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "corrector/FloatButtons.h"
#include "corrector/FloatingLayout.h"
#include "editops/SelectionModel.h"
#include "mainwin/MenuFunctions.h"

namespace corrector {
namespace {

ToolFloatMaker* Maker = nullptr;
// Set from LoadWindow until Forget; a window that goes by itself has to be reported through
// ForgetToolFloat, or this pointer would dangle.
ToolFloatWindow* Loaded = nullptr;

// The steps of a new window's load, before and after its first arrangement.
void LoadWindow(ToolFloatWindow& w) {
    editops::ResetClickSelection();
    // The open flag and Loaded both come before the refresh at the end, which returns early or
    // reaches no window without them.
    core::Settings().CorrectorToolbarOpen = true;
    Loaded = &w;
    SetContentsButtonWindow(&w);
    const ModeButtonLook scroll = ScrollButtonLook();
    w.SetScrollButton(scroll.Picture, scroll.Pressed);
    w.SetSelectionModeButton(core::Settings().MouseSelectionMode,
                             SelectionModeButtonLook().Tooltip);
    // The first arrangement gives the width that the main window is asked to leave free; the
    // second follows only if it reports that it made room.
    w.Arrange();
    // Beside the main window, never over it: the main window makes room.
    if (core::IMainWindow* main = core::MainWindow(); main && main->LeaveRoomBeside(w.Rect().Width))
        w.Arrange();
    RefreshSelectionModeButtons();
}

void Forget() {
    Loaded = nullptr;
    SetContentsButtonWindow(nullptr);
}

}  // namespace

void SetToolFloatMaker(ToolFloatMaker* maker) {
    Maker = maker;
}

ToolFloatWindow* LoadedToolFloat() {
    return Loaded;
}

void ShowToolFloat(bool owned) {
    // The old window goes first, so its position is stored before a new one is made. With no
    // maker, or when Make returns null, no window is left loaded.
    UnloadToolFloat();
    if (!Maker) return;
    if (ToolFloatWindow* w = Maker->Make(owned)) LoadWindow(*w);
}

void UnloadToolFloat() {
    ToolFloatWindow* w = Loaded;
    if (!w) return;
    editops::ResetClickSelection();
    StoreToolbarPosition(w->Rect(), true);
    core::Settings().CorrectorToolbarOpen = false;
    // The rectangle is read while the window still exists, and the pointers are cleared before
    // Release, so nothing called during the release can reach the window through them.
    Forget();
    w->Release();
}

void ForgetToolFloat(const ToolFloatWindow* window) {
    // A late report from a window already replaced does not match, and the newer one stays loaded.
    if (Loaded == window) Forget();
}

void SetToolFloatVisible(bool visible) {
    if (Loaded) Loaded->SetVisible(visible);
}

void FocusToolFloat() {
    if (Loaded) Loaded->TakeFocus();
}

void SetToolFloatElementName(const std::string& text) {
    if (Loaded) Loaded->SetElementName(text);
}

void ClearToolFloatElementName() {
    SetToolFloatElementName("");
}

void ShowCorrectorToolbar() {
    core::Settings().CorrectorToolbarShrunk = false;
    ShowToolFloat(core::Form1().CorrectorToolbarOwned);
}

void ResetCorrectorToolbar() {
    if (!core::Settings().CorrectorToolbarOpen) return;
    if (core::IMainWindow* main = core::MainWindow()) main->SetStatusPanelText("SymNum", "");
    ClearToolFloatElementName();
    Corrector().SelectedElementIndex = 0;
    RefreshScrollButton();
    RefreshSelectionModeButtons();
    if (const html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) RefreshTocButton(*doc);
}

void RefreshSelectionModeButtons() {
    if (!core::Settings().CorrectorToolbarOpen) return;
    RefreshScrollButton();
    const ModeButtonLook mode = SelectionModeButtonLook();
    if (Loaded) Loaded->SetSelectionModeButton(mode.Pressed, mode.Tooltip);
}

void RefreshScrollButton() {
    if (!core::Settings().CorrectorToolbarOpen || !Loaded) return;
    const ModeButtonLook scroll = ScrollButtonLook();
    Loaded->SetScrollButton(scroll.Picture, scroll.Pressed);
}

void ShrinkExpand() {
    core::SettingsState& s = core::Settings();
    s.CorrectorToolbarShrunk = !s.CorrectorToolbarShrunk;
    if (!Loaded) return;
    // Stored before Arrange, so the rectangle is the one the window had before its change of size.
    StoreToolbarPosition(Loaded->Rect(), false);
    Loaded->Arrange();
}

// The owned state is given to Make, so switching it replaces the window, and shows one if none was
// loaded.
void ToggleOnTop() {
    bool& owned = core::Form1().CorrectorToolbarOwned;
    owned = !owned;
    ShowToolFloat(owned);
}

FloatMenuItems FloatMenuNow() {
    const CorrectorState& c = Corrector();
    const mainwin::FloatMenuState s =
        mainwin::ShowFloatToolbarMenu({.OnTop = core::Form1().CorrectorToolbarOwned,
                                       .FollowAvailable = true,
                                       .MoveWithMain = c.CorrectorToolbarFollowsMain,
                                       .InsideScreen = c.CorrectorToolbarInsideScreen});
    // Filled by position: the order here must follow the members of FloatMenuItems.
    return {s.OnTopChecked,        s.SeparatorVisible,    s.MoveWithMainVisible,
            s.MoveWithMainChecked, s.InsideScreenVisible, s.InsideScreenChecked};
}

// Only the flag changes here; FloatMenuNow reads it when the menu is next asked for.
void ToggleMoveWithMainWindow() {
    Corrector().CorrectorToolbarFollowsMain = !Corrector().CorrectorToolbarFollowsMain;
}

void ToggleMoveInsideScreen() {
    Corrector().CorrectorToolbarInsideScreen = !Corrector().CorrectorToolbarInsideScreen;
}

}  // namespace corrector
