#include "platform/zlib/Zlib.h"

#include <zlib.h>

#include <limits>
#include <new>

namespace zlib {

namespace {

// zlib counts in uLong; anything wider is refused rather than cut short.
bool FitsULong(size_t n) {
    return n <= static_cast<size_t>(std::numeric_limits<uLong>::max());
}

template <typename Buffer>
bool CompressInto(std::string_view data, Buffer& out) {
    if (!FitsULong(data.size())) return false;
    static const Bytef empty = 0;
    const Bytef* source = data.empty() ? &empty : reinterpret_cast<const Bytef*>(data.data());
    const size_t at = out.size();
    try {
        uLongf packedLength = compressBound(static_cast<uLong>(data.size()));
        out.resize(at + packedLength);
        int rc = compress2(reinterpret_cast<Bytef*>(out.data() + at), &packedLength, source,
                           static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
        if (rc != Z_OK) {
            out.resize(at);
            return false;
        }
        out.resize(at + packedLength);
        return true;
    } catch (const std::bad_alloc&) {
        out.resize(at);
        return false;
    }
}

// Inflates `packed` into `room` bytes appended to `out`; the bytes made
// stay, the rest of the room is cut again. False when zlib fails or the
// stream fills the whole room.
template <typename Buffer>
bool InflateInto(std::string_view packed, size_t room, Buffer& out) {
    if (!FitsULong(packed.size()) || !FitsULong(room)) return false;
    const size_t at = out.size();
    try {
        out.resize(at + room);
        uLongf got = static_cast<uLongf>(room);
        uLong used = static_cast<uLong>(packed.size());
        static const Bytef empty = 0;
        const Bytef* source =
            packed.empty() ? &empty : reinterpret_cast<const Bytef*>(packed.data());
        const int rc = uncompress2(reinterpret_cast<Bytef*>(out.data() + at), &got, source, &used);
        if (rc != Z_OK || got >= room) {
            out.resize(at);
            return false;
        }
        out.resize(at + got);
        return true;
    } catch (const std::bad_alloc&) {
        out.resize(at);
        return false;
    }
}

// One spare byte: a stream that holds more than `size` fills it and so cannot
// pass for a complete one.
template <typename Buffer>
bool UncompressInto(std::string_view packed, size_t size, Buffer& out) {
    if (size == std::numeric_limits<size_t>::max()) return false;
    const size_t at = out.size();
    if (!InflateInto(packed, size + 1, out)) return false;
    if (out.size() - at == size) return true;
    out.resize(at);
    return false;
}

}  // namespace

size_t CompressBound(size_t size) {
    return FitsULong(size) ? compressBound(static_cast<uLong>(size)) : 0;
}

bool Compress(std::string_view data, std::string& out) {
    return CompressInto(data, out);
}

bool Compress(std::string_view data, std::vector<uint8_t>& out) {
    return CompressInto(data, out);
}

bool Uncompress(std::string_view packed, size_t size, std::string& out) {
    return UncompressInto(packed, size, out);
}

bool Uncompress(std::string_view packed, size_t size, std::vector<uint8_t>& out) {
    return UncompressInto(packed, size, out);
}

bool UncompressAtMost(std::string_view packed, size_t maxSize, std::string& out) {
    return maxSize < std::numeric_limits<size_t>::max() && InflateInto(packed, maxSize + 1, out);
}

}  // namespace zlib
