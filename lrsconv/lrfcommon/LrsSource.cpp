/*
 * Skips a UTF-8 mark and white space, then tests two bytes: a less-than sign and a nonzero
 * follower.
 */
#include "lrsconv/lrfcommon/LrsSource.h"

namespace lrfcommon {

bool IsByteTextSource(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t i = bytes.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && i + 1 < bytes.size() && bytes[i] == '<' &&
           bytes[i + 1] != '\0';
}

}  // namespace lrfcommon
