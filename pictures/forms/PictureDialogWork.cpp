#include "pictures/forms/PictureDialogWork.h"

#include "editops/Paste.h"
#include "pictures/PictureMarkup.h"
#include "pictures/forms/InsertHTMLPicture.h"

namespace pictures {

// New picture files get a name that is free in the book's work folder, even
// while they wait in the staging folder.
bool PictureDialogWork::PreparePictureForInsert(std::string& path, bool toBook) {
    return pictures::PreparePictureForInsert(path, toBook, [](const std::string& extension) {
        return editops::MakeRandomFileName(extension, true, "");
    });
}

void PictureDialogWork::PictureEditDblClick() {
    InsertHTMLPicture::Picture_EditDblClick(Owner);
}

}  // namespace pictures
