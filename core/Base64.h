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
// The same for data that must come whole: false, with what could be decoded,
// when the text holds a character that is neither of the alphabet nor a
// blank or line end, data after the padding, or a last group of one
// character.
bool Base64DecodeWhole(const std::string& text, std::string& out);

}  // namespace core
