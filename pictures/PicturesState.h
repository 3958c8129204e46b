#pragma once
// The program-wide values of the picture services.
#include <string>

namespace pictures {

struct PicturesState {
    // The BMP copy that the preview check made of a PNG, or "": the windows
    // that show the preview load it when set and delete it afterwards.
    std::string PreviewCopyPath;
};
PicturesState& Pictures();
void ResetPictures();

}  // namespace pictures
