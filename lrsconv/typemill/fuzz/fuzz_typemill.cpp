// Compiles arbitrary bytes as an LRS file into a book in memory. Pictures and
// fonts are looked up in an empty folder; every book that comes out must read
// back as an LRF file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

namespace {
// Of the process's own, removed when the target ends.
std::filesystem::path Folder() {
    static const winapi::fuzzing::TempFolder folder("typemill-fuzz-");
    return folder.Path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    typemill::CompileResult result = typemill::CompileLrsFile(bytes, Folder());
    if (!result.Ok) return 0;
    lrfread::Book book;
    std::string error;
    if (!lrfread::ReadBook(result.Book, book, error)) __builtin_trap();
    return 0;
}
