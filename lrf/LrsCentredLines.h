#pragma once
// Two small line breakers without hyphenation or justification: centred
// titles, captions and credit lines of the advanced style, and the cover
// texts broken with "<CR/>".
#include <string>

namespace lrf {

// Breaks the text at blanks into lines measured with the bold title table,
// centres each with leading blanks and writes it as a line of `style`
// ("title", "subtitle" or "paragraph"). Only link tags survive, and only
// with links on. A `heading` subtitle (a heading of the book's own, not a
// centred paragraph) has its contents entry as a title has.
void WriteCentredLrsLines(const std::string& text, const std::string& style, bool heading = false);
// The text without tags, with "<CR/>" wherever a line of the loaded table
// must end.
std::string BreakTextWithCR(const std::string& text, bool crBefore, bool crAfter);

}  // namespace lrf
