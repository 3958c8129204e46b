#pragma once
// What the compilers tell of a source file before they read it as LRS.
#include <string_view>

namespace lrfcommon {

// True when the bytes are 8-bit text (UTF-8 with or without its mark, or a
// single-byte code page) that opens a tag: "<" followed by a byte that is not
// 0, after white space. A UTF-16LE source never starts so, since its "<" is
// followed by a zero byte.
bool IsByteTextSource(std::string_view bytes);

}  // namespace lrfcommon
