/*
 * Supplies the quick help of four windows: for each, two help pages, a title and the captions it
 * covers. The table is built once and handed out by reference; a start-up constant passes the
 * table function to core, and NotesHelpOf reads one row by enum value. The row order and the order
 * of NotesHelpWindow therefore have to stay the same.
 */
#include "notes/NotesHelp.h"

#include "notes/BookmarksWb.h"
#include "notes/NotesWindowModel.h"

namespace notes {
namespace {

std::vector<std::string> NotesAndLinksCaptions() {
    std::vector<std::string> captions = {
        "name",   "href",       "type",  "bookmarks", "links", "text",    "page",     "add",
        "remove", "remove all", "total", "selected",  "show",  "refresh", "auto add", "help"};
    // The kinds come from the model's own list, so a kind added there gets its caption here
    // without a second edit.
    for (const std::string& kind : ListKinds()) captions.push_back(kind);
    return captions;
}

std::vector<std::string> BookmarksCaptions() {
    return {"page",   "bookmark name", BookmarkLinksCaption,
            "name",   "URL",           "done",
            "cancel", "help",          "add",
            "remove", "clear all",     "click on bookmark name to see its links"};
}

// The toolbar's buttons show letters: a person knows each by its tooltip.
std::vector<std::string> CitationsCaptions() {
    return {"open empty",
            "open citation file",
            "save as",
            "print",
            "undo (Ctrl + Z)",
            "redo (Ctrl + V)",
            "insert book data",
            "insert non-broken space",
            "justify left",
            "justify center",
            "justify right",
            "justify full",
            "left margin",
            "right margin",
            "change color",
            "upper case",
            "lower case",
            "suprim",
            "sub",
            "bold",
            "italic",
            "underline",
            "remove formatting from currect selection",
            "help"};
}

std::vector<std::string> FragmentEditorCaptions() {
    return {"actions",      "apply",    "refresh", "fragment", "complete", "whole code",
            "auto refresh", "tag tree", "check",   "show bad", "fix",      "show tree",
            "mark spaces",  "options",  "find",    "font",     "help"};
}

const std::vector<core::QuickHelp>& NotesHelpTable() {
    // A function-local static is built on the first call, so the table is ready even when that
    // call comes from another file's start-up code.
    static const std::vector<core::QuickHelp> table = {
        {"BookMarksF", "CrafterBookmarksHelpRus.htm", "CrafterBookmarksHelpEng.htm",
         "Notes and Links \"Quick Help\"", NotesAndLinksCaptions()},
        {"BookMarksWbF", "CrafterBookmarksHelpRus.htm", "CrafterBookmarksHelpEng.htm",
         "Bookmarks \"Quick Help\"", BookmarksCaptions()},
        {"CitesF", "CrafterCitationsHelpRus.htm", "CrafterCitationsHelpEng.htm",
         "Citation Editor \"Quick Help\"", CitationsCaptions()},
        {"EditHtmlWbF", "CrafterFragmentEditorHelpRus.htm", "CrafterFragmentEditorHelpEng.htm",
         "HTML Fragment Editor \"Quick Help\"", FragmentEditorCaptions()},
    };
    return table;
}

// Only the initializer's side effect matters: it runs at program start and hands over the
// function, not the table.
[[maybe_unused]] const bool NotesHelpListed = core::ListQuickHelpAtStart("notes", &NotesHelpTable);

}  // namespace

// The enum value is the row index: Citations is 2 and picks the third row, "CitesF". A new enum
// value needs a row at the same place, or the index runs past the table.
const core::QuickHelp& NotesHelpOf(NotesHelpWindow window) {
    return NotesHelpTable()[static_cast<size_t>(window)];
}

}  // namespace notes
