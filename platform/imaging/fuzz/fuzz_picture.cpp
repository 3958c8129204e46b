// Arbitrary bytes as a picture file, named as each kind the first byte picks:
// read by the decoder its signature (or its name) chooses, then turned,
// resized and reduced as the picture steps do.
#include <cstddef>
#include <cstdint>

#include "platform/imaging/Imaging.h"
#include "platform/winapi/fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static winapi::fuzzing::InputFile file("picture");
    static const char* const names[] = {"PNG", "JPEG", "GIF", "BMP", "TGA", "WBMP", "PCX", "ICO"};
    if (size == 0) return 0;
    const char* named = names[data[0] % (sizeof names / sizeof names[0])];
    imaging::Picture picture;
    if (!picture.Load(file.Put(data + 1, size - 1), named)) return 0;
    if (picture.PictureWidth() <= 0 || picture.PictureHeight() <= 0) __builtin_trap();
    // Small pictures only: the steps' cost grows with the pixels.
    if (static_cast<int64_t>(picture.PictureWidth()) * picture.PictureHeight() > 1 << 16) return 0;
    picture.AlphaStrip(imaging::Rgb{255, 255, 255});
    picture.Rotate(90.0, imaging::WhiteColorValue);
    picture.ResizePicture(7, 5);
    picture.DecreaseToStandardPalette();
    picture.NumberOfColorsUsed();
    return 0;
}
