/*
 * Holds the table of this folder's help pages and enters it in the program's quick help list. Each
 * row gives a name, the Russian and the English page and a title, and for the two windows also the
 * captions belonging to them. The table is reached in two ways: through the function registered at
 * program start, and by position through NavhelpHelpOf.
 */
#include "navhelp/NavhelpHelp.h"

#include "navhelp/ElementFinder.h"

namespace navhelp {
namespace {

std::vector<std::string> BookInfoCaptions() {
    return {"statistics info",
            "book statistics",
            "symbol statistics",
            "found objects",
            "page",
            "click to go to the element",
            "find",
            "headers",
            "titles",
            "subtitles",
            "epigraphs",
            "verses",
            "text author",
            "italic",
            "bold",
            "pictures",
            "help"};
}

// The kinds the browser lists and what it re-formats the chosen ones as.
std::vector<std::string> ElementBrowserCaptions() {
    // Nine fixed captions come first, then the 29 kinds and the 11 actions, 49 in all. The last
    // two groups are taken from the element finder's own lists, so a kind or action added there
    // appears here without a change.
    std::vector<std::string> captions = {"Assign",
                                         "good sentence ends",
                                         "find",
                                         "auto refresh",
                                         "re-format selected elements as",
                                         "do",
                                         "total",
                                         "selected",
                                         "short length"};
    for (const std::string& kind : ElementKinds()) captions.push_back(kind);
    for (const std::string& action : ReformatActions()) captions.push_back(action);
    return captions;
}

const std::vector<core::QuickHelp>& NavhelpHelpTable() {
    // Built on the first call and kept until the program ends, so it does not depend on the order
    // in which static objects of other sources are initialised.
    static const std::vector<core::QuickHelp> table = {
        {"main help", "CrafterHelpRus.htm", "CrafterHelpEng.htm", "Foliocrafter Main Help"},
        // One page of both languages that links every page of the help folder.
        {"contents", "ContHelp.htm", "ContHelp.htm", "Foliocrafter Help Contents"},
        {"BookInfoF", "CrafterBookInfoHelpRus.htm", "CrafterBookInfoHelpEng.htm",
         "Book Info \"Quick Help\"", BookInfoCaptions()},
        // No button opens it: the main help page and the contents link it.
        {"ElementBrowserF", "CrafterElementBrowserHelpRus.htm", "CrafterElementBrowserHelpEng.htm",
         "Element Browser \"Quick Help\"", ElementBrowserCaptions()},
    };
    return table;
}

// The constant exists for its initialiser: setting it makes the registration call before main's
// work begins.
[[maybe_unused]] const bool NavhelpHelpListed =
    core::ListQuickHelpAtStart("navhelp", &NavhelpHelpTable);

}  // namespace

// The enumerator's number is the row's position in the table, so the rows and NavhelpHelpWindow
// must keep the same order. The returned reference stays valid while the program runs.
const core::QuickHelp& NavhelpHelpOf(NavhelpHelpWindow window) {
    return NavhelpHelpTable()[static_cast<size_t>(window)];
}

}  // namespace navhelp
