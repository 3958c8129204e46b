// Arbitrary bytes as a Psion book: decoded as the .tcr import's tool decodes
// it, and a text that comes out compressed again, which must give it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/TCR/TcrCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::string text, error;
    // A small limit: a few codes of long entries would otherwise ask for
    // more than the fuzzer's memory.
    if (!tcr::DecompressText(file, text, error, uint64_t{1} << 20)) return 0;
    std::string back;
    if (!tcr::DecompressText(tcr::CompressText(text), back, error, text.size()) || back != text)
        std::abort();
    return 0;
}
