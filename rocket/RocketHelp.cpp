/*
 * Holds the quick help entries of the Rocket export in one table that serves two users: the quick
 * help list, which is handed the table function at start-up, and RocketHelpOf, which picks an
 * entry by window. Both go through the same function and so see the same rows.
 */
#include "rocket/RocketHelp.h"

#include "bookdoc/CoverFrame.h"

namespace rocket {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    // The captions arrive by value, so the frame's are appended to this function's own copy.
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

// Rows stand in the order of RocketHelpWindow, MakeRb at 0 and Hyphenation at 1. The static local
// is built at the first call, so the table is ready even when another file's start-up code asks
// for it first.
const std::vector<core::QuickHelp>& RocketHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"RocketF", "CrafterMakeRbHelpRus.htm", "CrafterMakeRbHelpEng.htm",
         "VO Vizudod \"Quick Help\"",
         WithCoverFrame({"save file as",
                         "lat",
                         "author",
                         "title",
                         "genre",
                         "add",
                         "remove",
                         "import",
                         "options",
                         "paragraph indent (0-6)",
                         "installed fonts",
                         "font manager",
                         "orientation",
                         "portrait",
                         "landscape",
                         "cover picture options",
                         "prevew",
                         "width (px)",
                         "make rb file",
                         "cancel",
                         "help",
                         "clean rb dir",
                         "save rb-file",
                         "latin filename",
                         "author in book title",
                         "Russian eBook system",
                         "hyphenate",
                         "soft hyphenation (read help)",
                         "remove REB paragraph separations",
                         "keep picture size",
                         "load rb-file to RocketLibrarian",
                         "load rb-file to eBookLibrarian",
                         "show rb-file preview",
                         "remove - Alt+Del, add - Alt+Ins",
                         "Cyrillic to Latin"})},
        // Shown when "hyphenate" finds no Rocket font installed.
        {"Rocket hyphenation fonts",
         "CrafterRbHyphenationsHelpRus.htm",
         "CrafterRbHyphenationsHelpEng.htm",
         "",
         {}},
    };
    return table;
}

// Exists for the call that initialises it; the value itself is not read, hence the attribute.
[[maybe_unused]] const bool RocketHelpListed =
    core::ListQuickHelpAtStart("rocket", &RocketHelpTable);

}  // namespace

const core::QuickHelp& RocketHelpOf(RocketHelpWindow window) {
    // The enumerator is the row index and is not checked, so a new window needs its row at the
    // same place.
    return RocketHelpTable()[static_cast<size_t>(window)];
}

}  // namespace rocket
