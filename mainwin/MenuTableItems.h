#pragma once
// The small builders that the menu tables are written with: items, submenus,
// separators, run-time lists and the commands they run.
#include <utility>
#include <vector>

#include "mainwin/MainMenu.h"

namespace mainwin::menuitems {

inline MenuItemDef Item(const char* name, const char* caption, std::vector<Command> commands,
                        int level = 0) {
    MenuItemDef d;
    d.Name = name;
    d.Caption = caption;
    d.Commands = std::move(commands);
    d.Level = level;
    return d;
}
// An item one level down, in the submenu above it.
inline MenuItemDef Sub(const char* name, const char* caption, std::vector<Command> commands) {
    return Item(name, caption, std::move(commands), 1);
}
inline MenuItemDef Submenu(const char* name, const char* caption, int level = 0) {
    MenuItemDef d = Item(name, caption, {}, level);
    d.Kind = MenuItemKind::Submenu;
    return d;
}
inline MenuItemDef Separator(int level = 0, const char* name = "") {
    MenuItemDef d;
    d.Name = name;
    d.Kind = MenuItemKind::Separator;
    d.Level = level;
    return d;
}
inline MenuItemDef List(const char* name, const char* caption, const char* command, int level) {
    MenuItemDef d = Item(name, caption, {{command, {}}}, level);
    d.Kind = MenuItemKind::List;
    return d;
}
inline MenuItemDef WithText(MenuItemDef d) {
    d.NeedsText = true;
    return d;
}
inline MenuItemDef Hidden(MenuItemDef d) {
    d.Hidden = true;
    return d;
}

inline Command C(const char* name, CommandArgs args = {}) {
    return Command{name, std::move(args)};
}
inline const char* Flag(bool on) {
    return on ? "True" : "False";
}
// The corrector's element formats: the type, the breaks before, after and
// before and after, and whether the styles are kept.
inline Command FormatAs(const char* type, bool before = false, bool after = false,
                        bool beforeAfter = false, bool keepStyles = false) {
    return C("FormatSelectionAs",
             {type, Flag(before), Flag(after), Flag(beforeAfter), Flag(keepStyles)});
}
// The corrector's text styles.
inline Command Style(const char* command) {
    return C("FormatSelectedText", {command});
}

}  // namespace mainwin::menuitems
