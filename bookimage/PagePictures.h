#pragma once
// Pictures of the page HTML fitted to the text area of a device page, and the
// references to saved page pictures that the packers read.
#include <cstdint>
#include <string>
#include <vector>

#include "bookimage/BookImageParameters.h"

namespace bookimage {

// The text area of a page in pixels: page size less margins, less 2.
struct PageTextArea {
    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
};
// Read from the dialog's page and margin boxes as they show now.
PageTextArea TextAreaOfDialog(const BookImgControls& dialog);

// Every picture tag in any letter case pointed at its file by full path with
// a size in pixels that fits the area; a tag whose picture is missing or has
// no size goes. One pass over the HTML.
void FitPagePictures(std::string& html, const PageTextArea& area);
// The Rocket twin: every upper-case picture tag becomes a black-and-white
// picture "RbImg_Im__<n>.png" in TmpOut, named in the tag without folder; a
// failed conversion drops the tag and frees its number. Lower-case tags stay.
void MakeRocketPagePictures(std::string& html, const PageTextArea& area);

// The reference to one saved page picture, appended to the page list in the
// family's form: "GEB" and "Hiebook" by full path, any other family (the
// Rocket packer's "REB") by name, with the full path added to `pictureList`.
// The name is `fileName` when given, else "<page>.png" for a whole page
// (piece below 1), else "<page>_<piece>.png".
void AppendPictureReference(std::string& pageList, const std::string& family,
                            std::vector<std::string>& pictureList, int32_t page, int32_t piece,
                            const std::string& fileName);

}  // namespace bookimage
