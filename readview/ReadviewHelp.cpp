/*
 * Builds the reading view's quick help entry and registers it with the core during static
 * initialisation. What is registered is the function that returns the table, and ReadviewHelpOf
 * reads the same table.
 */
#include "readview/ReadviewHelp.h"

#include "mainwin/ContextMenus.h"

namespace readview {
namespace {

// The reader's own menu (the right button in reader mode), then the reader
// preferences, the book size, the zoom and the auto-scroll windows.
std::vector<std::string> ReadingViewCaptions() {
    std::vector<std::string> captions;
    // Taken from the menu's own definition, so the help names the items as the menu does;
    // separators and hidden items are left out.
    for (const mainwin::MenuItemDef& item : mainwin::ContextMenuItems(mainwin::ContextMenu::Reader))
        if (item.Kind != mainwin::MenuItemKind::Separator && !item.Hidden)
            captions.push_back(item.Caption);
    for (const char* c : {"page view",     "zoom",           "left margins",
                          "right margins", "top margins",    "line height",
                          "apply",         "default",        "window",
                          "size",          "go to link",     "single click",
                          "triple click",  "progress color", "show progress",
                          "alarm",         "input options",  "hyphenate book on load",
                          "book width",    "book height",    "cancel",
                          "auto scroll",   "type",           "speed",
                          "pixels",        "lines",          "symbols",
                          "start",         "stop",           "close"})
        captions.push_back(c);
    return captions;
}

const std::vector<core::QuickHelp>& ReadviewHelpTable() {
    // Built at the first call and then kept: a menu caption changed later does not reach it.
    static const std::vector<core::QuickHelp> table = {
        {"reading view", "CrafterReadingViewHelpRus.htm", "CrafterReadingViewHelpEng.htm",
         "Reading View \"Quick Help\"", ReadingViewCaptions()},
    };
    return table;
}

// The constant exists for the call in its initialiser; nothing reads it, hence the attribute.
[[maybe_unused]] const bool ReadviewHelpListed =
    core::ListQuickHelpAtStart("readview", &ReadviewHelpTable);

}  // namespace

const core::QuickHelp& ReadviewHelpOf(ReadviewHelpWindow window) {
    // The window's number is the row: ReadingView is 0, the first entry. The index is not checked,
    // so a new window needs its row at the same place.
    return ReadviewHelpTable()[static_cast<size_t>(window)];
}

}  // namespace readview
