#pragma once
// A picture of the book read back into the picture dialog, and the edited
// picture written over it. The old file of a converted picture goes only
// once the new markup is in place and no other picture names it.
#include <cstdint>
#include <string>

#include "pictures/PictureMarkup.h"

namespace html {
class Document;
class Element;
class TextRange;
}  // namespace html

namespace pictures {

// What the dialog keeps between reading a picture back and applying a change.
struct PictureEditContext {
    html::Element* EditedElement = nullptr;
    std::string MarkupBefore, MarkupAfter;
    std::string Tag;  // "" when the selection holds no picture
};

// The picture at the selection: the first IMG among the 21 elements from the
// selection's first element, else the first IMG tag of the selection's HTML
// with what stands before and after it.
PictureEditContext FindPictureToEdit(html::Document& doc, int32_t firstElement,
                                     const std::string& selectionHtml);

// The dialog's fields for a picture read back. `picturePath` is the resolved
// file ("" when missing), own size that of the file.
struct PictureDialogValues {
    bool Found = false;  // false: "NOT FOUND: " in red, a beep, fields empty
    std::string FileBox, Source, PicturePath;
    std::string Align, Border, HorSpace, VertSpace;
    std::string NewWidth, NewHeight, WidthPercent, HeightPercent;
};
PictureDialogValues ReadBackPicture(const std::string& tag, const std::string& picturePath,
                                    float ownWidth, float ownHeight);

struct PictureEditRequest {
    PictureEditContext Context;
    std::string Markup;  // carries the pasted-picture id
    std::string Source;  // the file name src gets
    bool InLine = false;
    // A file replaced by a converted copy; removed once nothing names it.
    std::string OldFile;
};

// The edit written at the selection: inline at its start, over the edited
// element, or with the surrounding markup over the selection. False when
// nothing was written (the old file then stays).
bool ApplyPictureEdit(html::Document& doc, html::TextRange& selection,
                      const PictureEditRequest& request);

}  // namespace pictures
