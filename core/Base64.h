#pragma once
// Standard Base64 (RFC 4648, section 4) of byte strings, without line breaks.
#include <string>
#include <string_view>

namespace core {

std::string Base64Encode(const std::string& text);
// The same appended to `out`, which a long list of pictures grows in place.
void Base64EncodeAppend(std::string_view text, std::string& out);
// Characters outside the alphabet (blanks, line ends, indentation) are skipped.
std::string Base64Decode(const std::string& text);

}  // namespace core
