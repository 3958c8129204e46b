// Arbitrary bytes as an eBookMan font file of each kind: the first byte picks
// the reader (.fnt, .seb, .fns), the rest is the file. Every font the
// directory lists is loaded and its strip built, as the font manager does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devwriters/EbmFonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto kind = static_cast<devwriters::EbmFontKind>(data[0] % 3);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const devwriters::EbmDirectoryRead read = devwriters::ParseEbmFontDirectory(bytes, kind);
    for (const devwriters::EbmFontEntry& entry : read.Entries) {
        auto tables = devwriters::ParseEbmFontTables(bytes, entry);
        if (!tables) continue;
        devwriters::BuildGlyphStrip(*tables, 15);
        (void)devwriters::MakeFnsBytes(entry, *tables);
    }
    return 0;
}
