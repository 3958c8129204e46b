#pragma once
// Little-endian byte buffers for LRF writers and readers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lrfcommon {

using Bytes = std::vector<uint8_t>;

// Writers that append to a byte buffer: a Bytes or a std::string.
template <class Buffer>
inline void PutU8(Buffer& b, uint8_t v) {
    b.push_back(static_cast<typename Buffer::value_type>(v));
}
template <class Buffer>
inline void PutU16(Buffer& b, uint16_t v) {
    PutU8(b, static_cast<uint8_t>(v));
    PutU8(b, static_cast<uint8_t>(v >> 8));
}
template <class Buffer>
inline void PutU32(Buffer& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) PutU8(b, static_cast<uint8_t>(v >> (8 * i)));
}
template <class Buffer>
inline void PutU64(Buffer& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) PutU8(b, static_cast<uint8_t>(v >> (8 * i)));
}
// A 32-bit value stored most significant byte first (colours).
template <class Buffer>
inline void PutU32Big(Buffer& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) PutU8(b, static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutBytes(Bytes& b, const uint8_t* p, size_t n) {
    b.insert(b.end(), p, p + n);
}
inline void PutBytes(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
// UTF-16LE code units as they stand.
template <class Buffer>
inline void PutUtf16(Buffer& b, std::u16string_view text) {
    b.reserve(b.size() + 2 * text.size());
    for (char16_t c : text) PutU16(b, static_cast<uint16_t>(c));
}

template <class Buffer>
inline void SetU16(Buffer& b, size_t at, uint16_t v) {
    b[at] = static_cast<typename Buffer::value_type>(static_cast<uint8_t>(v));
    b[at + 1] = static_cast<typename Buffer::value_type>(static_cast<uint8_t>(v >> 8));
}
template <class Buffer>
inline void SetU32(Buffer& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<typename Buffer::value_type>(static_cast<uint8_t>(v >> (8 * i)));
}
inline void SetU64(Bytes& b, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Readers: the caller has checked that the bytes are there.
inline uint16_t GetU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t GetU64(const uint8_t* p) {
    return static_cast<uint64_t>(GetU32(p)) | (static_cast<uint64_t>(GetU32(p + 4)) << 32);
}
// The same over bytes held in a text, at a byte offset.
inline uint16_t GetU16(std::string_view b, size_t at) {
    return GetU16(reinterpret_cast<const uint8_t*>(b.data() + at));
}
inline uint32_t GetU32(std::string_view b, size_t at) {
    return GetU32(reinterpret_cast<const uint8_t*>(b.data() + at));
}

}  // namespace lrfcommon
