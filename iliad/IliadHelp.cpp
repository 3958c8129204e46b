/*
 * Keeps the quick help entry of the export window, its two page names, title and captions, and
 * hands it out by window. The table is built inside a function on the first call and stays
 * unchanged afterwards. It is reached in two ways: core is given the function under the name
 * "iliad" while the program starts, and IliadHelpOf picks a row by the enum value.
 */
#include "iliad/IliadHelp.h"

#include "bookdoc/CoverFrame.h"

namespace iliad {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    // The parameter is a copy, so the frame's captions are appended after the window's own without
    // touching the caller's list.
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

// A function rather than a global table, so that it can be called during static initialisation,
// when a global of another source might not be built yet.
const std::vector<core::QuickHelp>& IliadHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"iLiadF", "FC_MakeILiadFileRus.html0", "FC_MakeILiadFileEng.html0",
         "Make iLiad File \"Quick Help\"",
         WithCoverFrame({"save file as",
                         "book",
                         "author",
                         "title",
                         "subtitle",
                         "cover",
                         "cover picture size",
                         "format",
                         "type",
                         "pdf printer",
                         "printer",
                         "paragraphs",
                         "indent",
                         "justify",
                         "hyphenate",
                         "separate",
                         "font",
                         "name",
                         "bold",
                         "font sizes, pt",
                         "header",
                         "text",
                         "footnote",
                         "italic footnotes",
                         "margins, mm",
                         "left",
                         "top",
                         "right",
                         "bottom",
                         "page size, mm",
                         "width",
                         "height",
                         "options",
                         "page breaks",
                         "make footnotes",
                         "keep colors",
                         "line height",
                         "dashes",
                         "include in file name",
                         "author last name",
                         "author first name",
                         "book subtitle",
                         "output file",
                         "show preview",
                         "make book",
                         "test book",
                         "show file",
                         "default",
                         "help",
                         "clean iLiad dir",
                         "type font name  and press Enter or choose it from the list"})},
    };
    return table;
}

// Nothing reads this value; it exists for its initialiser, which makes the registration.
[[maybe_unused]] const bool IliadHelpListed = core::ListQuickHelpAtStart("iliad", &IliadHelpTable);

}  // namespace

const core::QuickHelp& IliadHelpOf(IliadHelpWindow window) {
    // The enum value is the row number and is not checked: MakeILiad is 0 and takes the first row.
    // A new enumerator needs its row at the same position, or the index runs past the end of the
    // vector.
    return IliadHelpTable()[static_cast<size_t>(window)];
}

}  // namespace iliad
