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

template <typename Buffer>
bool UncompressInto(std::string_view packed, size_t size, Buffer& out) {
    if (!FitsULong(packed.size()) || !FitsULong(size)) return false;
    const size_t at = out.size();
    try {
        // One spare byte: a stream that holds more than `size` fills it and
        // so cannot pass for a complete one.
        out.resize(at + size + 1);
        uLongf got = static_cast<uLongf>(size + 1);
        uLong used = static_cast<uLong>(packed.size());
        static const Bytef empty = 0;
        const Bytef* source =
            packed.empty() ? &empty : reinterpret_cast<const Bytef*>(packed.data());
        int rc = uncompress2(reinterpret_cast<Bytef*>(out.data() + at), &got, source, &used);
        if (rc != Z_OK || got != size) {
            out.resize(at);
            return false;
        }
        out.resize(at + size);
        return true;
    } catch (const std::bad_alloc&) {
        out.resize(at);
        return false;
    }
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

}  // namespace zlib
