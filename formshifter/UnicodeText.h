#pragma once
// Text re-read under another code page. Code page -1 and 0 stand for the
// program's ANSI code page (1251); 65001 is UTF-8. A byte string ends at its
// first zero byte.
#include <cstdint>
#include <string>

namespace formshifter {

// The bytes decoded from the code page; false (and `text` empty) when the
// code page cannot be converted.
bool CodePageBytesToText(const std::string& bytes, int32_t codePage, std::u16string& text);
// The text encoded in the code page; false (and `bytes` empty) as above.
bool TextToCodePageBytes(const std::u16string& text, int32_t codePage, std::string& bytes);

}  // namespace formshifter
