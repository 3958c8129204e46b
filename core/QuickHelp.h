#pragma once
// The quick-help pages of the suite's windows. Each folder keeps one table of
// the pages its windows open: the pair of pages in the help folder, the help
// window's caption and the captions of the window's controls as the window
// shows them, which its pages explain. The windows take their pages from
// their folder's table, and every table lists itself here when the program
// starts, so that one test walks every page the program can open.
#include <string>
#include <vector>

namespace core {

struct QuickHelp {
    // The window (its class) or, for a page no window opens by itself, what
    // the page is about.
    std::string Window;
    // File names below the help folder, the Russian and the English page.
    std::string Russian, English;
    std::string Caption;
    // The captions of the window's controls (buttons, boxes, frames, menu
    // items, tooltips of picture buttons), as the window shows them.
    std::vector<std::string> Captions = {};
};

using QuickHelpEntries = const std::vector<QuickHelp>& (*)();

struct QuickHelpTable {
    const char* Folder;
    QuickHelpEntries Entries;
};

// Lists a folder's table; its file calls it from a static initialiser, so
// that the list is complete before anything walks it.
bool ListQuickHelpAtStart(const char* folder, QuickHelpEntries entries);

// Every listed table, in the order listed.
const std::vector<QuickHelpTable>& QuickHelpTables();

}  // namespace core
