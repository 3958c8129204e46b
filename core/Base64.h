#pragma once
// Standard Base64 (RFC 4648, section 4) of byte strings, without line breaks.
#include <string>

namespace core {

std::string Base64Encode(const std::string& text);
// Characters outside the alphabet (blanks, line ends, indentation) are skipped.
std::string Base64Decode(const std::string& text);

}  // namespace core
