// Feeds arbitrary bytes to Sourcepress as an LRS file and makes the book in
// memory. The pictures that the test sources name lie beside them, so the
// source folder is the tests' data folder, copied once to a folder of its own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "lrsconv/sourcepress/Converter.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

namespace {

// Of the process's own, removed with its pictures when the target ends.
std::filesystem::path PictureFolder() {
    namespace fs = std::filesystem;
    static const winapi::fuzzing::TempFolder own("fuzz-sourcepress-");
    const fs::path folder = own.Path();
    std::error_code ec;
    for (const char* name : {"LrsIm_1.png", "VarnelImgTumb.gif"})
        fs::copy_file(fs::path(FC_SEED_FOLDER) / name, folder / name,
                      fs::copy_options::overwrite_existing, ec);
    fs::copy_file(fs::path(FC_SEED_FOLDER) / "VarnelImgTumb.gif", folder / "thumb.gif",
                  fs::copy_options::overwrite_existing, ec);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = PictureFolder();
    std::ostringstream console;
    std::string lrf;
    int code = sourcepress::ConvertLrsBytes(
        std::string_view(reinterpret_cast<const char*>(data), size), folder, lrf, console);
    // A run that succeeds has a book; one that fails has none.
    if ((code == 0) == lrf.empty()) __builtin_trap();
    return 0;
}
