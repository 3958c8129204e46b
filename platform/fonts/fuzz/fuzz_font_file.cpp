// Arbitrary bytes as a font file a user brings: registered for the run, its
// face found by the family it names, measured for a code page, and removed.
#include <cstddef>
#include <cstdint>

#include "platform/fonts/TrueTypeFaces.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static winapi::fuzzing::InputFile file("ttf");
    const std::string& path = file.Put(data, size);
    fonts::FontFileFamilyName(path);
    const std::string family = fonts::RegisterFontFile(path);
    if (!family.empty()) {
        fonts::CodePageWidths widths;
        fonts::MeasureCodePage({family, 1251, 12.0f, size % 2 == 0, size % 3 == 0}, widths);
        fonts::UnregisterFontFile(path);
    }
    if (fonts::FontFileRegistrations(path) != 0) __builtin_trap();
    return 0;
}
