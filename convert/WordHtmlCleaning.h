#pragma once
// The cleaning stage of the processor's HTML: the text is reduced to what the
// element passes read (p elements, plain "<h>" headings, tables, links,
// pictures and the work-text marks for bold, italic and line breaks); the
// rest of the processor's markup goes, entities, dashes, dots and blanks are
// normalised, and the rule file of the import stage "before" runs.
#include <cstdint>
#include <string>

namespace convert {

// Stands for an ampersand of the book text from the cleaning stage until the
// finishing stage has removed the leftover entities, so that "AT&amp;T;"
// keeps its "&T;".
inline constexpr char TextAmpersandMark = '\x1A';

void CleanWordHtmlMarkup(std::string& text);

// Every table (up to `maxTables`, nesting followed to `maxNesting`) becomes
// the run of its cell texts; `exact` finds the table start tag in exact case.
void FlattenHtmlTables(std::string& text, bool exact, int32_t maxTables, int32_t maxNesting);

// The marked ampersands as "&" again.
void RestoreTextAmpersands(std::string& text);

// A document that the word processor made of a plain text gives each of its
// lines the preformatted style. Its text with the lines as they stand (an
// empty preformatted line a blank line, any other element's text a line
// between blank lines, entities as written), for the plain-text engine;
// "" for any other document: one of fewer such lines, or one whose other
// elements hold more than a tenth of its lines.
std::string PreformattedBookText(const std::string& html);

}  // namespace convert
