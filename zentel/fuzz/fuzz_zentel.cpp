// Feeds arbitrary bytes to the compiler library as a book source: every pass
// reads it and the book file is made in memory. The pictures that the seed
// source names lie in a folder of their own, the book folder of every run.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/winapi/fuzz/FuzzInputFile.h"
#include "zentel/BookFiles.h"
#include "zentel/BookParser.h"

namespace {

// Removed with its pictures when the target ends.
const std::string& PictureFolder() {
    static const winapi::fuzzing::TempFolder folder("fuzz-zentel-");
    static const bool filled = [] {
        const std::string gif("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13);
        for (const char* name : {"thumb.gif", "VarnelImgTumb.gif", "VarnelImgCover.gif"})
            std::ofstream(folder.Path() + "/" + name, std::ios::binary) << gif;
        return true;
    }();
    (void)filled;
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = PictureFolder();
    zentel::CreateParser();
    zentel::SetBookFolder(folder);
    std::string file;
    // The source may refer to the bytes, which outlive it here.
    zentel::BookSource source =
        zentel::PrepareSource(std::string_view(reinterpret_cast<const char*>(data), size));
    zentel::CompileOutcome outcome = zentel::CompileBook(*zentel::Zentel().parser, source, file);
    // A compile that succeeds has a book; one that fails has none.
    if ((outcome == zentel::CompileOutcome::Done) == file.empty()) __builtin_trap();
    zentel::ReleaseParser();
    return 0;
}
