#pragma once
// The main toolbar: its thirty design-time buttons with their keys, tooltips,
// pictures and commands, the toolbar object that keeps the user's layout, a
// click by key, the clicks on the status panels, and the lookup of a button
// by key after the layout changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"
#include "mainwin/Commands.h"
#include "mainwin/ToolbarObject.h"

namespace mainwin {

struct MainToolbarButtonDef {
    const char* Key;
    const char* Tooltip;
    int32_t Picture;
    Command Run;
    bool NeedsText = false;       // the book-text test first ("Find")
    bool SeparatorAfter = false;  // a design-time separator follows
};

// The thirty buttons in design order.
const std::vector<MainToolbarButtonDef>& MainToolbarButtons();
// The design-time toolbar: the thirty buttons with the six separators
// between them, as the window builds it before the layout is restored.
std::vector<ToolbarButton> DesignMainToolbar();

struct MainToolbarState {
    // The one toolbar object, from the set-up to the end of the program.
    std::unique_ptr<ClTB> Object;
    // The place of the "Scroll" button; 0 when there is none.
    int16_t ScrollButtonIndex = 0;
};
MainToolbarState& MainToolbar();
void ResetMainToolbar();

struct ToolbarServices {
    // Shows the current scroll type on the "Scroll" button (stand-in: no
    // such button on the toolbar, so there is nothing to show).
    core::ServiceSlot<void(bool updateScrollBar)> RefreshScrollTypeButton{
        "ToolbarServices.RefreshScrollTypeButton", "readview", core::NothingToDo};
};
ToolbarServices& ToolbarHooks();

// The 1-based place of the first button whose key equals `key` exactly; 0
// when none.
int16_t ButtonIndexByKey(const std::string& key, const IToolbar& toolbar);
void LocateScrollButton();

// Creates the toolbar object on the window's toolbar and restores the
// stored layout; `images` is the window's one picture list.
void SetUpMainToolbar(IToolbar& toolbar, ImageListId images);
void SaveMainToolbarLayout();

// A button click: runs the command of the button with that key; false when
// no button has it or its command is not available.
bool RunToolbarKey(const std::string& key);
bool ToolbarKeyAvailable(const std::string& key);
// A click on a status panel: "Lang" opens the settings at the book
// language, "SymNum" the symbol-code menu in editor mode; the others nothing.
void StatusPanelClick(const std::string& key);

}  // namespace mainwin
