#pragma once
// The converted body given its sections, its body title and the empty-line
// rules of VuviderBook 2, its characters made safe for XML and its last
// section closed. Two roads: the library road (strict structure, no credit
// lines) and the normal road, which keeps pairs of empty lines on request
// and ends with credit lines.
#include <string>

#include "fb2/Fb2Options.h"

namespace fb2 {

// "book for library" chooses the road; "multi empty lines" counts on the
// normal road only.
void Fb2InsertSections(std::string& text, const OptionBoxes& boxes);
void Fb2CleanBook(std::string& text, const OptionBoxes& boxes);

// "<body>", the heading picture and the body title in front of the text.
void Fb2AddBodyTitle(std::string& text);

// Epigraphs inside a section's content, and content between a title and a
// nested section, get sections of their own.
void Fb2SplitSectionsAtEpigraphs(std::string& text);

// The book's own "&lt;" and "&gt;" while the export's passes run: no pass
// uses these characters, and Fb2RemoveControlChars writes them back.
inline constexpr char LessThanHold = '\x0e';
inline constexpr char GreaterThanHold = '\x0f';

// The held angles become "&lt;" and "&gt;", other control characters (not
// CR and LF) blanks; a "&" that begins no character reference is written
// "&amp;".
void Fb2RemoveControlChars(std::string& text);

// The closing tags the section marks of the body still need: sections
// opened minus sections closed.
std::string SectionCloseTagsFromMarks(const std::string& text);

}  // namespace fb2
