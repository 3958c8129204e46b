#include "pictures/PictureUtilities.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "pictures/PictureFit.h"
#include "platform/imaging/Imaging.h"

namespace pictures {
namespace {

constexpr int32_t PngCode = 3;
// Sizes at or under this many pixels are no size.
constexpr float SmallestGivenSide = 5;

}  // namespace

bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                              float height) {
    imaging::Picture picture;
    if (!core::FileExists(source) || !picture.LoadBitmap(core::ToFsPath(source))) return false;
    if (width > SmallestGivenSide && height > SmallestGivenSide)
        picture.ResizePicture(RoundPixels(width), RoundPixels(height));
    picture.SetSaveFormat(PngCode);
    return picture.SaveBitmap(core::ToFsPath(target)) && core::FileExists(target);
}

}  // namespace pictures
