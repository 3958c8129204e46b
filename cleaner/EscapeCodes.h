#pragma once
// The escape notation of find, replacement and rule texts: "uni(" code
// points ")" and "chr(" ANSI character codes ")", comma-separated lists
// allowed. Texts are UTF-8, so a rule or box text holds any character.
#include <string>

namespace cleaner {

// Every lower-case "uni(...)" code replaced by its characters (128 to 191 as
// the ANSI code page has them, -32768 to -1 as 65536 + n); a number 0 or one
// that cannot be read stays as written, one beyond the 16-bit range gives
// nothing. A text that would decode to nothing is left as it was.
void DecodeUniCodes(std::string& text);
// The same for "chr(...)": codes 1 to 255 of the ANSI code page; every other
// number stays as written.
void DecodeChrCodes(std::string& text);

}  // namespace cleaner
