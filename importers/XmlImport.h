#pragma once
// Generic XML books: a description close to VuviderBook's, or a dialect of
// chapters with their heading in a quoted attribute and paragraphs.
#include <cstdint>
#include <string>

#include "core/BookSession.h"

namespace importers {

// What the body conversion leaves for the book: the contents lines of the
// bookmarked headings and their count.
struct XmlImportState {
    std::string ContentsList;
    int32_t BookmarkCounter = 0;
};
XmlImportState& XmlImport();

// Centred bold headings, indented paragraphs and, by setting, bookmarks and
// contents lines; converts in place and returns the text.
std::string ConvertXmlBodyToHtml0(std::string& text);

// Imports the XML file into the book folder; the path of the html0 book.
std::string ConvertXmlToHtml0(core::BookSession& book, const std::string& inputPath);

}  // namespace importers
