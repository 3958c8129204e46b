#pragma once
// Picture sources of markup bound for the clipboard: relative sources mean
// nothing in another book or program, so each one that names no existing
// file is replaced by the full path of the picture, looked for in the book's
// work folder and in the folder of the loaded book.
#include <string>

namespace editops {

void MakePictureSourcesAbsolute(std::string& html);

}  // namespace editops
