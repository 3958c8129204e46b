// Arbitrary bytes as a device font file a user brings, the first byte picking
// the kind: a Palm font (header, whole-font check, bitmap), a Rocket font, a
// MobiType font or a MobiType font database. A database's fonts are written
// into the font work folder of a temporary program folder, emptied for each
// input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/RocketFonts.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

namespace {
// The program folder, with the folders of the program's globals inside it.
bool StartInTempProgramFolder() {
    static core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    return !devfonts::FontWorkFolder().empty();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = StartInTempProgramFolder();
    if (!started) return 0;
    static winapi::fuzzing::InputFile file("font");
    core::FileOperation(core::FaDeleteFolderTree, devfonts::FontWorkFolder());
    core::MakeDirWithParents(devfonts::FontWorkFolder());
    devfonts::DeviceFonts().ExtractedFonts.clear();
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = core::FromFsPath(file.Put(data + 1, size - 1));
    switch (data[0] % 4) {
        case 0: {
            devfonts::IsWholePalmFont(bytes);
            devfonts::ReadPalmFontHeader(path);
            int width = 0, height = 0, bitmapBytes = 0;
            devfonts::LoadPalmFontBitmap(path, width, height, bitmapBytes);
            break;
        }
        case 1:
            devfonts::IsWholeRocketFont(std::string(bytes));
            devfonts::ResetRocketFonts();
            devfonts::LoadRocketFont(path);
            break;
        case 2:
            devfonts::CheckMobiTypeFont(path);
            devfonts::ReadMobiTypeHeader(path);
            break;
        default:
            devfonts::CheckMobiTypeFontDatabase(path);
            break;
    }
    return 0;
}
