/*
 * Supplies the quick help of the Book Image window as one table row holding the Russian and
 * English help pages, the caption and the topic names. The table is registered under "bookimage"
 * while the program starts, and BookimageHelpOf reads the same table by window.
 */
#include "bookimage/BookimageHelp.h"

namespace bookimage {
namespace {

// The table is a local static, built at the first call, so registration during static
// initialization finds it filled whatever the order of the source files.
const std::vector<core::QuickHelp>& BookimageHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"BookImgF",
         "CrafterMakeBookImageHelpRus.htm",
         "CrafterMakeBookImageHelpEng.htm",
         "Book Image Creator \"Quick Help\"",
         {"page",
          "text",
          "options",
          "book",
          "save file as",
          "page preview",
          "test book",
          "make book",
          "make multiple books",
          "clean BookImg dir",
          "cancel",
          "help",
          "device",
          "page width, px",
          "page height, px",
          "left margins, px",
          "right margins, px",
          "top margins, px",
          "bottom margins, px",
          "paragraph indent",
          "orientation, deg",
          "font name",
          "font size",
          "text type",
          "title",
          "line height",
          "dashes"}},
    };
    return table;
}

[[maybe_unused]] const bool BookimageHelpListed =
    core::ListQuickHelpAtStart("bookimage", &BookimageHelpTable);

}  // namespace

const core::QuickHelp& BookimageHelpOf(BookimageHelpWindow window) {
    // The enum value is the row number: BookImage is 0 and gives the first row, so rows must stand
    // in enum order.
    return BookimageHelpTable()[static_cast<size_t>(window)];
}

}  // namespace bookimage
