#pragma once
// Kyr's main window as data: the one command table that the seven menus, the
// pop-up menu, the toolbar and the keys run through, the enabling of the File
// and Tools menus, and the file dialogs' decisions.
#include <functional>
#include <string>
#include <vector>

#include "kyr/EditorState.h"

namespace kyr {

// One item of a menu: a separator when Caption is "-". Accelerator is the
// real accelerator of the item ("" when the key is only named in the caption).
struct KyrMenuItem {
    std::string Name, Caption, Accelerator, Command, Argument;
    bool Hidden = false, Off = false;
};
struct KyrMenu {
    std::string Name, Caption;
    std::vector<KyrMenuItem> Items;
};
// The menu bar in order, then the pop-up menu "MnRightClick" (caption "").
const std::vector<KyrMenu>& KyrMenus();
const KyrMenu& KyrPopupMenu();

// A default toolbar button; a separator has the key "".
struct KyrToolbarEntry {
    std::string Key, Tooltip, Command, Argument;
    int Picture = 0;
};
const std::vector<KyrToolbarEntry>& DefaultKyrToolbar();
// The entry with that key (exact); nullptr when none.
const KyrToolbarEntry* FindKyrToolbarEntry(const std::string& key);

// Registers the commands that work on the editor's document alone: the
// re-paint of the selected nodes and the moves through the reading places.
// The window registers those that show its dialogs and tool windows.
void RegisterMainCommands();

// The text the first message panel shows for a command that has not landed.
extern const char* const NotAvailableYet;
// Whether a command of that name is registered.
bool KyrCommandAvailable(const std::string& command);
// Runs a registered command on the editor's document; an unregistered one
// says so in the message panel. False when nothing ran.
bool RunKyrCommand(const std::string& command, const std::string& argument);
bool RunKyrToolbarKey(const std::string& key);

// The editor's keydown: the find/replace window's keys first, F12, the caret
// moves, the blank, then the shortcut table. True when it ran a command.
struct KeyDownRoute {
    std::string Command, Argument;  // empty when the key is left to the engine
    bool Cancels = false;
};
KeyDownRoute RouteEditorKey(int keyCode, bool ctrl, bool alt, bool shift);
bool FileDocKeyDown(html::Document& doc, int keyCode, bool ctrl, bool alt, bool shift);
// The keys the view must cancel before they reach the page: those whose
// command runs now.
struct EditorKeyClaim {
    int KeyCode = 0;
    bool Ctrl = false, Alt = false, Shift = false;
};
std::vector<EditorKeyClaim> ClaimedEditorKeys();

// Enabling of the menus when they open.
bool OpenLastFileEnabled();
struct ToolsMenuEnabling {
    bool ExtractAllImages = false, DeleteExtractedImages = false, ShowBinaryList = false;
    bool operator==(const ToolsMenuEnabling&) const = default;
};
ToolsMenuEnabling ToolsMenuState();

// The name a "save as" writes to: ".fb2" added to a name without extension.
std::string SaveAsTarget(const std::string& chosen);

// The format site's two pages.
extern const char* const FormatSiteHost;
std::string SchemaUpdatesAddress();
std::string FormatNewsAddress();

// Opens a file or a web address with the desktop's program; tests put their
// own opener in its place.
using ShellOpener = std::function<bool(const std::string& target)>;
ShellOpener& KyrShellOpener();

}  // namespace kyr
