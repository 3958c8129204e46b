#pragma once
// The character classes that the readers of the source share.

namespace typemill {

inline bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace typemill
