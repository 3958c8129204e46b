#include "core/forms/WxPicture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Paths.h"
#include "platform/imaging/Imaging.h"

namespace core {

wxImage LoadWxPicture(const std::string& programPath) {
    imaging::Picture picture;
    std::vector<uint8_t> rgb;
    if (!picture.LoadBitmap(ToFsPath(programPath)) || !picture.DamageText().empty() ||
        !picture.ToRgb(rgb) || rgb.empty())
        return wxImage();
    // The toolkit takes its pixels with malloc and frees them with free.
    auto* pixels = static_cast<unsigned char*>(std::malloc(rgb.size()));
    if (!pixels) return wxImage();
    std::memcpy(pixels, rgb.data(), rgb.size());
    return wxImage(picture.PictureWidth(), picture.PictureHeight(), pixels, false);
}

}  // namespace core
