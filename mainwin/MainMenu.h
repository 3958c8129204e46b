#pragma once
// The main window's menu bar as data: eleven top menus, their items in
// order with the item names, captions and the commands a click runs. The
// window builds its menus from this table and sends every click back here,
// so that a test can walk the whole tree without a window.
#include <string>
#include <vector>

#include "mainwin/Commands.h"

namespace mainwin {

enum class MenuItemKind {
    Command,    // runs its commands in order
    Separator,  // a line
    Submenu,    // the items of the next level follow it
    List        // the first item of a list filled at run time; a click adds the item's index
};

struct MenuItemDef {
    std::string Name;
    std::string Caption;
    MenuItemKind Kind = MenuItemKind::Command;
    int Level = 0;  // 0 in the top menu, 1 inside a submenu
    std::vector<Command> Commands;
    // The book-text test runs first; an empty book gets its message only.
    bool NeedsText = false;
    // Hidden items are left out of the menu (their commands stay); disabled
    // ones start greyed.
    bool Hidden = false, Disabled = false;
};

struct TopMenuDef {
    std::string Name;
    std::string Caption;  // the designed caption
    std::vector<MenuItemDef> Items;
};

// The eleven top menus, File to Help.
const std::vector<TopMenuDef>& MainMenuTable();
inline constexpr int TopMenuCount = 11;
// The captions the start-up gives the top menus (without the leading no-break space).
extern const char* const TopMenuCaptions[TopMenuCount];

// The item of that name anywhere in the table; null when there is none.
const MenuItemDef* FindMenuItem(const std::string& name);
// Whether a click can do its work now: every command registered and
// available, and the book-text test there when the item needs it. Items
// without commands (separators, submenus, the two that do nothing) count as
// available.
bool MenuItemAvailable(const MenuItemDef& item);
// Runs the item's click; a list item gets its index as last argument. False
// when the item is unknown or not available.
bool RunMenuItem(const std::string& name, int listIndex = -1);

}  // namespace mainwin
