#pragma once
// The pictures of a book saved as an own book file: each IMG tag's picture
// gets the file's fixed name (FcIm__n.png or .jpg) and travels as a picture
// data block after the book text.
#include <string>

namespace editops {

// Rewrites the IMG sources of the book HTML to the fixed names and sets
// `blocks` to one data block per picture, in the order of the tags. Pictures
// are looked for in the book's folders; a missing one loses its tag, a web
// picture keeps it, and both keep their number. Pictures that are neither png
// nor jpg are stored as jpg; unless `keepPictureSizes`, a picture with WIDTH
// and HEIGHT above 8 is stored at that size. Work files go into `workFolder`
// (TmpOut when empty) and never beside the book's pictures.
void MakePictureDataBlocks(std::string& html, std::string& blocks, bool keepPictureSizes,
                           const std::string& workFolder);

// The picture saved at `target` in the format of the extension `ext`; true
// when it was written.
bool ConvertPictureByExtension(const std::string& ext, const std::string& source,
                               const std::string& target);
// The picture resized to width x height and saved through `tempPath` in the
// format of `ext`: the saved bytes, "" when nothing was saved. The temporary
// file is deleted.
std::string ResizePictureToBytes(const std::string& path, const std::string& tempPath, float width,
                                 float height, const std::string& ext);

}  // namespace editops
