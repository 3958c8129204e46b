#include "bookimage/PictureMakers.h"

#include "pictures/DevicePictures.h"
#include "pictures/PictureUtilities.h"

namespace bookimage {

namespace {

PictureMakers LayerMakers() {
    PictureMakers m;
    m.GetPictureSize = [](const std::string& path, float& width, float& height) {
        pictures::GetPictureSize(path, width, height);
    };
    // Neither a fixed width nor fitting left out: the picture layer brings the
    // size within the device's screen.
    m.MakeRocketPicture = [](const std::string& source, std::string& output, float width,
                             float height) {
        return pictures::MakeRocketPicture(source, output, width, height, false, false);
    };
    m.MakeBookImageCover = [](const std::string& source, const std::string& device) {
        return pictures::MakeBookImageCover(source, device);
    };
    return m;
}

}  // namespace

PictureMakers& Makers() {
    static PictureMakers makers = LayerMakers();
    return makers;
}

void ResetPictureMakers() {
    Makers() = LayerMakers();
}

}  // namespace bookimage
