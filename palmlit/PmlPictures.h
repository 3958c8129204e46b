#pragma once
// The picture and title walk of the eReader writer: chapter titles, centred
// and right-aligned paragraphs in PML, and the PML of each picture put in
// front of the paragraph that holds it, its file made in tmp_img.
#include <string>

namespace palmlit {

struct PmlPictureContext {
    std::string Device;  // the device list's text
    bool KeepPictureSize = false;
    bool Grey = false;          // black-and-white Palm
    std::string PictureFolder;  // tmp_img under the work folder (program path)
};

// At most this many pictures of one paragraph are kept.
inline constexpr int MaxPicturesPerBlock = 20;

// The PML of the IMG tag's picture (\m="file"), its file made in the picture
// folder; "" when the source names no picture or it cannot be made.
std::string PalmReaderArrangePictures(const PmlPictureContext& context, const std::string& tag,
                                      const std::string& fileName);

// The text rewritten in one pass: titles, aligned paragraphs and pictures.
void PalmReaderInsertPictures(std::string& text, const PmlPictureContext& context);

}  // namespace palmlit
