#pragma once
// Small text steps that the iLiad builders share.
#include <string>

namespace iliad {

// Every CR LF followed by a blank becomes one blank, then every other CR LF
// goes: the book's lines joined as the word processors read them.
void JoinLineEnds(std::string& text);

// A single-precision number in its shortest decimal form with "." whatever
// the locale ("10.45", "124", "0.5").
std::string ShortestDecimal(float value);

// A page without a charset of its own gets the code page's META in front,
// so that the office suite reads its letters as the book has them.
void EnsureCharsetMeta(std::string& html, int codePage);

}  // namespace iliad
