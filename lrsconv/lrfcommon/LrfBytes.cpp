/*
 * Appends UTF-16 text to a byte buffer, low byte first.
 */
#include "lrsconv/lrfcommon/LrfBytes.h"

namespace lrfcommon {

void PutUtf16(Bytes& b, std::u16string_view text) {
    b.reserve(b.size() + 2 * text.size());
    for (char16_t c : text) PutU16(b, static_cast<uint16_t>(c));
}

}  // namespace lrfcommon
