#pragma once
// Letter case and blanks of the text inside book markup. Tags, attribute
// values and entities pass through untouched, so that "&shy;", "&nbsp;",
// picture sources, link targets and heading ids survive a case change.
#include <string>
#include <string_view>

namespace corrector {

enum class TextCase { Upper, Lower, Proper };

// The characters that part words of the book's text: blanks, tabs, line
// ends, no-break spaces and their shown markers.
bool PartsWords(char c);

// The markup with the case of its text changed; proper case gives every word
// a capital first character and lower-case rest. Words are parted by blanks,
// line ends, tabs, no-break spaces and block tags; inline tags (B, I, FONT
// ...) stand inside a word. `codePage` is the markup's code page; a letter it
// lacks, kept as its numeric reference, changes its case as well.
std::string ChangeCaseOfText(std::string_view html, TextCase mode, int codePage);

// The markup with every blank of its text removed (blanks inside tags stay).
std::string RemoveBlanksFromText(std::string_view html);

}  // namespace corrector
