#pragma once
// The picture services the page-image maker calls: the picture layer's by
// default; a benchmark or test puts its own in (and restores them through
// ResetPictureMakers).
#include <functional>
#include <string>

namespace bookimage {

struct PictureMakers {
    std::function<void(const std::string& path, float& width, float& height)> GetPictureSize;
    // The Rocket picture of the source at the output, fitted to the size.
    std::function<bool(const std::string& source, std::string& output, float width, float height)>
        MakeRocketPicture;
    // The cover picture made for the device; its path, or "".
    std::function<std::string(const std::string& source, const std::string& device)>
        MakeBookImageCover;
};

PictureMakers& Makers();
void ResetPictureMakers();

}  // namespace bookimage
