#pragma once
// Text and ids as the LRS compilers accept them.
#include <cstddef>
#include <string>
#include <string_view>

#include "bookdoc/Html0Dialect.h"

namespace lrf {

// The line end of LRS source, the book's own, and the line break inside an
// LRS paragraph.
using bookdoc::CrLf;
inline constexpr const char* LineBreak = "<CR/>";

// Length of the character reference at `pos` ("&amp;", "&#38;", "&#x26;"), 0
// when there is none.
size_t LrsReferenceLength(std::string_view text, size_t pos);
// The byte of a single-byte code page that a reference stands for; '?' for a
// character the page lacks or a name it does not know.
unsigned char LrsReferenceByte(std::string_view reference, int codePage);

// The text with &, <, > and the double quote written as references, fit for
// LRS text and attribute values. With `keepReferences` a "&" that already
// begins a character reference ("&amp;", "&#233;") is left as it is, for
// texts that are LRS text already.
std::string EscapeLrsText(const std::string& text, bool keepReferences = false);

// The book id that the compiler library accepts: "FB" then letters and
// digits, 3 to 16 characters. Only the letters and digits of a typed id are
// kept, "FB" goes in front unless it is there, the result is cut to 16; an
// empty box or "FB" alone gives "FB" and 13 random letters and digits.
std::string MakeLrsBookId(const std::string& typedId);

}  // namespace lrf
