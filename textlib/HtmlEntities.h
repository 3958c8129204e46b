#pragma once
// HTML character entities to the single-byte characters of a book text and
// back.
#include <string>
#include <string_view>

namespace textlib {

// Decodes the entities of imported or pasted HTML into the book's code page
// (the book language's), in one pass: what a decoding puts in is never
// decoded again ("&amp;quot;" gives "&quot;"). Decoded: "&amp;", "&quot;",
// "&shy;" (removed), the Latin-1 names, the curly quotes, "&hellip;", the
// dashes (as "-") and spaces, and the decimal references 38, 39, 173 and 128
// to 255 and of the Polish and Czech letters, each as the character of its
// Unicode code point when the code page holds it; a named one whose letter
// the page lacks becomes its decimal reference ("&eacute;" in Windows-1251
// gives "&#233;"). The typographic references from "&#8194;" on go through
// the editing operations' replacement first. Everything else ("&nbsp;",
// "&lt;", "&gt;", hexadecimal forms, leading zeros, a missing ";") stays as
// written.
void ReplaceHtmlEntities(std::string& text);

// Characters 161 to 255 as Latin-1 entities ("&eacute;"); a character of the
// book's code page outside Latin-1 as a decimal reference. Others unchanged.
std::string AnsiToHtmlEntities(const std::string& text);

// The character that a named entity of the decoding above stands for (the
// name without "&" and ";"), as a Unicode code point: the dashes and spaces
// as the "-" and blank they decode to, "shy" as 173, and "nbsp", which the
// decoding keeps as written, as the no-break space; 0 for a name it lacks.
char32_t NamedEntityCodePoint(std::string_view name);

}  // namespace textlib
