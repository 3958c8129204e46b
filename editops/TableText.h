#pragma once
// Text conversions between table markup and the book's paragraph form, and
// the markup of new tables. They work on strings only; the document commands
// that use them insert or replace the result in one step.
#include <cstdint>
#include <string>

namespace editops {

// The markup of an empty table: every cell 40 wide holding one no-break
// space, a CR LF after each cell, no width on the table.
std::string NewTableMarkup(int32_t columns, int32_t rows);

// The table made of the HTML of selected paragraphs: a row per paragraph or
// heading that holds text, cells split at runs of no-break spaces (or of the
// shown no-break marker), at least two columns. Empty when no line counts.
std::string ParagraphsToTableMarkup(const std::string& selectedHtml, const std::string& nbspMarker);

// One paragraph per row: the indent, the cell texts separated by one
// no-break space. Text outside every row (a caption) stays as plain text.
void TableToParagraphs(std::string& html);

// Every table of a whole book text becomes paragraphs: a row's cells run
// together, a caption becomes a paragraph of its own.
void ReplaceTablesWithParagraphs(std::string& html);

// The word processor's HTML with every lower-case table row written as an
// escaped paragraph, framed by the character 25.
void TableRowsToEscapedParagraphs(std::string& html);

// Every tag whose text starts with `prefix` (through the next ">") is
// replaced; a prefix without a following ">" is left as it is.
void ReplaceTagsStarting(std::string& text, const std::string& prefix,
                         const std::string& replacement);

}  // namespace editops
