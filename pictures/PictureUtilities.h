#pragma once
// Small services around the image layer that the picture dialog, the cover
// frames, the paste code and the exporters share. Paths are program paths.
// Each call loads its own picture and judges success by the file it wrote.
#include <string>

namespace pictures {

// The source written as PNG to the target, resized to the width and height
// rounded to whole pixels when both are above 5; otherwise the picture keeps
// its own size. An old target is replaced only by a picture this call wrote.
// True when the picture was written.
bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                              float height);

}  // namespace pictures
