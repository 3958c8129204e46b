#pragma once
// The conversions that the first element pass of the word-processor pipeline
// applies to single elements: links and pictures as escaped markup, a kept
// table as an escaped plain table, loose text as paragraph-marked text, and
// an element as one plain line.
#include <string>

namespace convert {

// Links and pictures of a paragraph or heading become escaped markup
// ("&lt;A ...&gt;", "&lt;IMG ...&gt;"); pictures are copied into the book
// folder as "WordFc_" + number.
void EscapeLinksAndPictures(std::string& element);

// A table the settings keep, as an escaped bordered table; written back and
// returned.
std::string TableToEscapedHtmlTable(std::string& table);

// Text standing between elements, appended to `out` as paragraph-marked
// pieces, one per line break; a blank text gives nothing.
void WriteLooseTextAsParagraphs(std::string& text, std::string& out);

// The element's text without tags or entities, blanks squeezed, trimmed;
// written back and returned.
std::string HtmlToPlainLine(std::string& text);

}  // namespace convert
