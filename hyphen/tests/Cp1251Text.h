#pragma once
// Test words are written in UTF-8 and hyphenated as cp1251 bytes; results are
// shown back in UTF-8 with "|" for each soft hyphen.

#include <string>

#include "platform/winapi/CodePages.h"

namespace hyphentest {

inline std::string Cp(const std::string& utf8) {
    return winapi::Utf8ToSingleByte(utf8, 1251);
}

inline std::string Utf(const std::string& bytes) {
    std::string shown = bytes;
    for (char& c : shown) {
        if (c == '\xAD') c = '|';
    }
    return winapi::SingleByteToUtf8(shown, 1251);
}

}  // namespace hyphentest
