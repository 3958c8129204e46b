#pragma once
// Pictures of imported files: a picture file copied to where the book finds
// it (a gif as a png) and the IMG tag that points to the copy.
#include <cstdint>
#include <string>

namespace core {
struct BookSession;
}

namespace editops {

// The picture's width and height in pixels; false (both 0) when it cannot be
// read.
bool GetPictureSize(const std::string& path, float& width, float& height);
// The source written as PNG at the target with its extension made ".png";
// the path written, "" when it was not.
std::string ConvertPictureToPng(const std::string& source, std::string& target);
// The same as BMP.
std::string ConvertPictureToBmp(const std::string& source, std::string& target);

// A new tag "<IMG style="WIDTH: w; HEIGHT: h" src="...">" for a copy of the
// picture at `target` (a gif becomes a png there and `target` follows),
// scaled into the maxima (0 or less: no limit); src the bare file name with
// `nameOnly`. "" when the picture is missing or cannot be measured.
std::string MakeImgTagForPictureFile(const std::string& picture, std::string& target, bool nameOnly,
                                     float maxWidth, float maxHeight);

struct RelocateRequest {
    std::string Prefix;  // "" gives "FcPic_"
    bool DropWithoutSrc = false;
    bool WithoutAngles = false;
    bool BinaryAttributeNames = false;
    bool ShortForm = false;
};
// The tag rebuilt around a copy of its picture in the book's work folder,
// named prefix + (counter + 1) + extension, or at random while the counter
// is negative; a counter of 0 or more grows by one per tag built. A tag
// without a source keeps an empty one unless DropWithoutSrc says "". The
// picture is looked for beside the book of the session, which is told of
// the pictures left out; the tag of one ("" here) goes with it.
std::string RelocateImgTagPicture(core::BookSession& book, const std::string& tag, int32_t& counter,
                                  const RelocateRequest& request);

}  // namespace editops
