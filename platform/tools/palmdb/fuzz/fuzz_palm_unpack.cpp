// Arbitrary bytes as a Palm book for the unpacker (PalmDOC, eReader of both
// layouts, MobiPocket): a book that cannot be read is refused with a reason
// and no output, whatever its record table, lengths and offsets claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/tools/palmdb/BookUnpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const palmdb::UnpackedBook book =
        palmdb::UnpackPalmBook(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!book.Ok && (book.Error.empty() || !book.Output.empty())) std::abort();
    return 0;
}
