// Arbitrary bytes as a character-width table file: its header read, the place
// of every block it names reckoned, and each block loaded from the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Paths.h"
#include "hyphen/WidthTableFile.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static winapi::fuzzing::InputFile file("swt");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    hyphen::WidthTableRecord header;
    if (!hyphen::ParseWidthTableHeader(bytes, header)) return 0;
    const std::string path = core::FromFsPath(file.Put(data, size));
    int loaded = 0;
    for (int section = 0; section < header.CodePageCount && section < 3; ++section)
        for (float pointSize : header.Sizes)
            for (int style = 0; style < hyphen::WidthStyleCount && loaded < 64; ++style, ++loaded)
                hyphen::ReadWidthTableBytes(
                    path, hyphen::WidthBlockPosition(header, section, pointSize, style));
    hyphen::ResetTtfCharWidths();
    return 0;
}
