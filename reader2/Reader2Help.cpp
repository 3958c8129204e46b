/*
 * Holds the export window's quick help as a table of one row, built at the first call and looked
 * up by the window's enum value. A start-up registration hands the same table's function to the
 * core under "reader2".
 */
#include "reader2/Reader2Help.h"

#include "bookdoc/CoverFrame.h"

namespace reader2 {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

const std::vector<core::QuickHelp>& Reader2HelpTable() {
    // A function-local static, so the table is ready whichever static initialiser asks for it
    // first; the cover frame's captions are copied in at that moment and not refreshed later.
    static const std::vector<core::QuickHelp> table = {
        {"ReaderF", "CrafterMakeReaderHelpRus.htm", "CrafterMakeReaderHelpEng.htm",
         "Make Kavo Reader file \"Quick Help\"",
         WithCoverFrame({"save file as",
                         "e-book data",
                         "shift",
                         "add",
                         "remove",
                         "import",
                         "settings files",
                         "options",
                         "book id (optional)",
                         "element's styles (optional, do not be afraid)",
                         "external fonts",
                         "misc",
                         "book style",
                         "pages per screen",
                         "e-book",
                         "make",
                         "test",
                         "sample",
                         "show",
                         "settings",
                         "load",
                         "save",
                         "default",
                         "output path",
                         "set",
                         "clean",
                         "help",
                         "remove - Alt+Del, add - Alt+Ins"})},
    };
    return table;
}

[[maybe_unused]] const bool Reader2HelpListed =
    core::ListQuickHelpAtStart("reader2", &Reader2HelpTable);

}  // namespace

// The enum value is the row index, used unchecked: KavoReader is 0 and finds "ReaderF". A new
// window needs its row at the matching place.
const core::QuickHelp& Reader2HelpOf(Reader2HelpWindow window) {
    return Reader2HelpTable()[static_cast<size_t>(window)];
}

}  // namespace reader2
