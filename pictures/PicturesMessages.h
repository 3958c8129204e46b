#pragma once
// The texts of the pictures windows: one table, so that a caption is written once
// and a misspelt name does not compile.

namespace pictures {

// The captions and labels of the folder's windows, as the system shows them.
enum class WinText {
    SetElementColor,
    CurrentColor,
    BookElementsPreview,
    BookElements,
    SetColors,
    Help,
    InsertEditPicture,
    Browse,
    FromClip,
    File,
    Src,
    Align,
    KeepRatio,
    InLine,
    Insert,
    Width,
    Delete,
    Undo,
    RbPrevew,
    FoliocrafterRbPicturePreview,
    Done,
    Cancel,
    Default,
    HTMLColorsQuickHelp,
    PictureWidthExceedsEBookWidth,
    PictureHeightExceedsEBookHeight,
    DragAndDropYourPicture,
};

const char* WinCaption(WinText id);

}  // namespace pictures
