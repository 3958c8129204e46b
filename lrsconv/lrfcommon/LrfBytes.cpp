#include "lrsconv/lrfcommon/LrfBytes.h"

#include <zlib.h>

namespace lrfcommon {

void PutUtf16(Bytes& b, std::u16string_view text) {
    b.reserve(b.size() + 2 * text.size());
    for (char16_t c : text) PutU16(b, static_cast<uint16_t>(c));
}

Bytes ZlibCompress(const uint8_t* data, size_t n) {
    uLongf bound = compressBound(static_cast<uLong>(n));
    Bytes out(bound);
    static const uint8_t empty = 0;
    if (compress2(out.data(), &bound, n ? data : &empty, static_cast<uLong>(n),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(bound);
    return out;
}

std::optional<Bytes> ZlibInflate(const uint8_t* data, size_t n, size_t expectedLength) {
    // One spare byte: data that inflate to more than expected fill it.
    Bytes out(expectedLength + 1);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(expectedLength + 1);
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = expectedLength + 1 - zs.avail_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != expectedLength) return std::nullopt;
    out.resize(expectedLength);
    return out;
}

}  // namespace lrfcommon
