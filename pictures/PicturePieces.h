#pragma once
// Small helpers that several of the picture steps share.
#include <string>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "pictures/PictureFit.h"
#include "platform/imaging/Imaging.h"

namespace pictures {

// The picture's own size in pixels.
inline PictureSize OwnSize(const imaging::Picture& picture) {
    return {static_cast<float>(picture.PictureWidth()),
            static_cast<float>(picture.PictureHeight())};
}

// The file name of a path as a user typed it, blanks trimmed.
inline std::string FileNamePart(const std::string& path) {
    return core::FileOperation(core::FaFileName, core::TrimBlanks(path));
}

}  // namespace pictures
