#pragma once
// Small text routines that nearly every part of the program calls. Texts are
// byte strings; "trim" removes blanks only.
#include <cstdint>
#include <string>

namespace textlib {

// Squeezes every run of `symbol` (symbol + separator + symbol ... when the
// separator is not empty) into one symbol. Exact compare, or letter case
// ignored when `exact` is false. The text is written back and returned.
std::string CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                   const std::string& separator, bool exact);

// True when nothing is left after every tab, blank, CR, LF and no-break space
// (160), and every "&nbsp;" when `removeNbspEntity` is true, are removed. The
// line-end flag adds nothing: CR and LF are always removed.
bool IsEmptyText(const std::string& text, bool removeNbspEntity, bool removeLineEnds);

// The text cut to `maxLength` characters at a word: behind the last blank of
// the cut part (the blank stays), trimmed when `trim`, "..." appended when
// `ellipsis`. CR and LF are removed from the caller's text first.
std::string ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim, bool ellipsis);

}  // namespace textlib
