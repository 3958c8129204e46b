#pragma once
// The one door to zlib: the zlib format at the default level, and inflation
// into a length that the caller knows. Every result is checked; a failure
// leaves the output as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zlib {

// The most bytes that Compress can produce for `size` input bytes.
size_t CompressBound(size_t size);

// Appends the zlib form of `data` (default level) to `out`. False when zlib
// fails (out of memory, or data beyond what one call of zlib can take).
bool Compress(std::string_view data, std::string& out);
bool Compress(std::string_view data, std::vector<uint8_t>& out);

// Appends exactly `size` inflated bytes of the zlib stream `packed` to `out`.
// False when the stream is damaged, ends short of `size` or holds more; bytes
// after the stream's end are ignored. The caller checks that `size` is
// plausible before memory for it is taken.
bool Uncompress(std::string_view packed, size_t size, std::string& out);
bool Uncompress(std::string_view packed, size_t size, std::vector<uint8_t>& out);

// Appends the inflated bytes of the zlib stream `packed` to `out` when they
// are at most `maxSize` (a format that bounds its pieces without storing
// their sizes). False when the stream is damaged, cut short or longer.
bool UncompressAtMost(std::string_view packed, size_t maxSize, std::string& out);

// A byte view of a byte vector, for the calls above.
inline std::string_view AsView(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
inline std::string_view AsView(const std::vector<uint8_t>& bytes) {
    return AsView(bytes.data(), bytes.size());
}

}  // namespace zlib
