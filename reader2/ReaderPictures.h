#pragma once
// The pictures of the Kavo Reader book: each "<IMG" becomes a PNG in the
// work folder, an image stream object and an image block centred on the
// page, written into the book text being made.
#include <string>

#include "pictures/DevicePictures.h"

namespace reader2 {

// The picture maker the export uses (tests put a stand-in here).
using PagePictureMaker = bool (*)(pictures::PagePictureRequest&, const pictures::ReaderOptions&);
PagePictureMaker& ReaderPagePictureMaker();

// The options of the export that the picture maker reads.
pictures::ReaderOptions ReaderPictureOptions();

// Writes the piece's pictures as blocks and takes their tags out of it; true
// when it held a picture and nothing visible is left.
bool WritePicturesOfPiece(std::string& out, std::string& piece);
void WritePictureBlock(std::string& out, const std::string& tag, bool centre);
// The stream object of a picture file; an empty id takes the next "im_".
std::string AddImageStreamObject(const std::string& path, std::string& id);
std::string MakeImageBlock(int32_t width, int32_t height, const std::string& streamId,
                           const std::string& blockId, bool centreAcross, bool centreDown,
                           const std::string& blockStyle, bool withSize);

}  // namespace reader2
