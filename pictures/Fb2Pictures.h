#pragma once
// The book pictures of a VuviderBook file: each is re-encoded, fitted into
// the format's picture box and carried in the file as a Base64 binary
// element.
#include <string>

namespace pictures {

struct Fb2PictureRequest {
    std::string Source;
    // The id the text refers to; its extension ("png", else JPEG) picks the
    // format.
    std::string Id;
    // The picture tag's display size (0 when absent).
    float Width = 0;
    float Height = 0;
    // "keep picture sizes": no fitting, and a JPEG is embedded as it is.
    bool KeepSizes = false;
};

// Appends CR LF and the picture's binary element to `binaryList`; false (and
// the list unchanged) when the source is missing or cannot be encoded.
bool MakeFb2BinaryImage(const Fb2PictureRequest& request, std::string& binaryList);

// The cover's binary element ("cover.png" or "cover.jpg" by the source's
// extension; any other extension gives a PNG), at the picture's own size and
// colours; "" when the source is missing or cannot be encoded. The list is
// the caller's to fill.
std::string MakeFb2CoverImage(const std::string& source);

// The element text of one encoded picture.
std::string Fb2BinaryElement(const std::string& contentType, const std::string& id,
                             const std::string& bytes);
// The same appended to `list`.
void AppendFb2BinaryElement(const std::string& contentType, const std::string& id,
                            const std::string& bytes, std::string& list);

}  // namespace pictures
