#pragma once
// The pop-up menus of the book view: the editor, table, reader and
// symbol-code menus as tables whose items run commands of the command table,
// the three pop-up routines and the one-shot timers that open a menu after
// the mouse event or the menu click that asked for it has returned. The
// window holds the menus and the timers behind two small interfaces, so that
// tests run the routines without a window and drive the time themselves.
#include <string>
#include <vector>

#include "core/ServiceSlot.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MenuFunctions.h"

namespace mainwin {

enum class ContextMenu { Editor, Table, Reader, SymbolCode };
inline constexpr int ContextMenuCount = 4;

// The items of a menu in order; a submenu's items follow it one level down.
const std::vector<MenuItemDef>& ContextMenuItems(ContextMenu menu);
// The item of that name in the menu; null when there is none.
const MenuItemDef* FindContextMenuItem(ContextMenu menu, const std::string& name);
// Runs the item's commands (a list item gets its index as last argument);
// false when the item is unknown or cannot run now.
bool RunContextMenuItem(ContextMenu menu, const std::string& name, int listIndex = -1);

// The window's side: the four menus and the states of their items.
class IContextMenuSurface {
  public:
    virtual ~IContextMenuSurface() = default;
    // Pops the menu up at the mouse position; returns when it is closed.
    virtual void PopUp(ContextMenu menu) = 0;
    virtual void SetItemVisible(ContextMenu menu, const std::string& name, bool visible) = 0;
    virtual void SetItemEnabled(ContextMenu menu, const std::string& name, bool enabled) = 0;
    // The run-time list of that name ("MnMakeLrfFile"); null when none.
    virtual IMenuList* List(ContextMenu menu, const std::string& name) = 0;
};

// The one-shot timers of the menus (each run disarms its own first).
enum class ContextMenuTimer { ShowReaderMenu, ShowEditorMenu, BookmarkFocus };
inline constexpr int ShowReaderMenuMs = 10, ShowEditorMenuMs = 100, BookmarkFocusMs = 100;

class IContextMenuClock {
  public:
    virtual ~IContextMenuClock() = default;
    virtual void Arm(ContextMenuTimer timer, int ms) = 0;
    virtual void Disarm(ContextMenuTimer timer) = 0;
};

// The window that holds the menus and their timers (null: none, headless).
void SetContextMenuWindow(IContextMenuSurface* surface, IContextMenuClock* clock);

// What the menus read of the subsystems above the main window.
struct ContextMenuServices {
    // Whether the open book has its kept VuviderBook description (stand-in:
    // no, as no import keeps one without the VuviderBook folder).
    core::ServiceSlot<bool()> CheckForFb2Description{"ContextMenuServices.CheckForFb2Description",
                                                     "fb2", core::NothingToDo};
    // Whether auto-scroll runs (stand-in: never, without the reading view).
    core::ServiceSlot<bool()> AutoScrollRunning{"ContextMenuServices.AutoScrollRunning", "readview",
                                                core::NothingToDo};
};
ContextMenuServices& ContextMenuHooks();

// The pop-up routines of the book view's right-button release: the editor
// menu (outside a table), the table menu and the reader menu (reader mode;
// it opens 10 ms later, after the mouse event).
void ShowEditorContextMenu();
void ShowTableContextMenu();
void ShowReaderContextMenu();
// The status bar's "SymNum" panel in editor mode.
void ShowSymbolCodeMenu();
// Brings the editor menu's make-e-book list to its 15 items.
void FillEditorMakeEbookMenu();
// A timer of the menus has fired.
void OnContextMenuTimer(ContextMenuTimer timer);

// The commands that only the menus have ("ShowSymbolCodeMenu", the timers'
// starts, the symbol codes at the caret).
void RegisterContextMenuCommands();

}  // namespace mainwin
