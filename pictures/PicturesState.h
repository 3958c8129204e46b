#pragma once
// The program-wide values of the picture services.
#include <optional>
#include <string>
#include <vector>

#include "pictures/LitCovers.h"
#include "platform/html/TextRange.h"

namespace pictures {

struct PicturesState {
    // The BMP copy that the preview check made of a PNG, or "": the windows
    // that show the preview load it when set and delete it afterwards.
    std::string PreviewCopyPath;
    // The range of the book that the double click on a picture (or the font
    // window) stored; the picture window selects it again when it closes.
    std::optional<html::TextRange> SavedSelectionRange;
    // The layout of the last MS Reader cover preview, which a save from the
    // preview applies again.
    std::optional<LitLayout> LitCoverLayout;
    // The picture dialog edits a picture of the book (set only by the double
    // click on a picture), and the dialog is loaded.
    bool PictureEditMode = false;
    bool PictureDialogOpen = false;
};
PicturesState& Pictures();
void ResetPictures();

}  // namespace pictures
