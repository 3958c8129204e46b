#pragma once
// What the picture dialog does with the book when its buttons are pressed:
// a picture taken in, a new picture inserted, a picture of the book read back
// and the edit applied over it, the picture cut out, the staging folder
// removed at the close. The window holds the boxes and hands their texts in.
#include <cstdint>
#include <optional>
#include <string>

#include "pictures/PictureEdit.h"
#include "pictures/PictureMarkup.h"
#include "pictures/RocketPreview.h"

namespace html {
class Document;
}

namespace pictures {

// The boxes of the dialog when "insert" is pressed.
struct PictureApplyFields {
    PictureMarkupFields Markup;  // Source: the src box
    bool InLine = false;
};

// What "rb prevew" shows of the current picture: the size typed in the pixel
// boxes (a text that is no number asks for the picture's own size), the
// alignment as typed, and the spacing as the markup writes it (0 for a text
// that is no 16-bit number).
RocketPreviewRequest RocketPreviewOfFields(const std::string& picture,
                                           const PictureMarkupFields& fields);

class PictureDialogLogic {
  public:
    PictureDialogLogic();

    // The current picture file ("" when none) and the edit context.
    std::string PicturePath;
    PictureEditContext Context;
    // Names new picture files; a free name in the book's work folder.
    PictureNameMaker MakeName;

    // A chosen or dropped picture copied into the staging folder; it then
    // becomes the current picture. False when it could not be taken in.
    bool TakeIn(const std::string& path);
    // The clipboard's picture saved into the staging folder as a JPEG (the
    // bitmap when it would not convert). False, nothing changed, when the
    // clipboard holds text or no picture.
    bool TakeClipboardPicture();
    // A new picture at the selection; false when nothing was inserted.
    bool InsertNewPicture(html::Document& doc, const PictureApplyFields& fields);
    // The edit written over the picture read back. A picture of another
    // format is converted to JPEG first; `fields.Markup.Source` then names
    // the new file. False when the first failing step ended it.
    bool ApplyEdit(html::Document& doc, PictureApplyFields& fields);
    // The picture at the editor's selection read back (nothing when the
    // selection holds none); a missing file beeps and clears the path.
    std::optional<PictureDialogValues> RestorePictureParameters(html::Document& doc);
    // The selected picture (or the block that holds only it) cut to the
    // clipboard; anything else beeps and stays.
    bool DeleteSelectedPicture(html::Document& doc);
    // At the dialog's activation: a selection without a picture forgets the
    // edited element.
    void ForgetEditedElementUnlessPictureSelected(html::Document& doc);
    // The close: the staging folder goes with what it holds.
    void Close();

  private:
    bool MoveStagedPictureToBook();
    bool ConvertEditedPicture(std::string& source, std::string& oldFile);
};

}  // namespace pictures
