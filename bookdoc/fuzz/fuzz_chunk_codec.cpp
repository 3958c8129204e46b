// Feeds arbitrary bytes to the chunked zlib reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bookdoc/ChunkCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view packed(reinterpret_cast<const char*>(data), size);
    std::string out;
    if (bookdoc::UncompressChunked(packed, out)) {
        // A form that reads must describe exactly what it held.
        std::string again;
        if (!bookdoc::CompressChunked(out, again)) __builtin_trap();
        std::string back;
        if (!bookdoc::UncompressChunked(again, back) || back != out) __builtin_trap();
    }
    bookdoc::ChunkedFormLength(packed);
    return 0;
}
