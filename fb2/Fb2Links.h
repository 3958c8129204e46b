#pragma once
// The book's links, anchors and pictures made ready for the body
// conversion: links become note links (or plain links out of the book),
// anchors cite markers, pictures image references to binaries that are
// encoded on the way. All are written as escaped markup so that the body
// conversion passes them through.
#include <string>

#include "fb2/Fb2Options.h"

namespace fb2 {

void HTML_Fb2MakeBookmarks(std::string& text);

// Encodes one picture of the book under the id the text will refer to and
// adds its binary to the export; false when it cannot.
class Fb2PictureEncoder {
  public:
    virtual ~Fb2PictureEncoder() = default;
    virtual bool Encode(const std::string& path, const std::string& id, float width,
                        float height) = 0;
};

// The encoder of the export: the picture layer appends to the state's binary
// list, fitting pictures unless "keep picture sizes" is ticked.
class BinaryListEncoder : public Fb2PictureEncoder {
  public:
    explicit BinaryListEncoder(const OptionBoxes& boxes)
        : keepSizes_(boxes.KeepPictureSizes == 1) {}
    bool Encode(const std::string& path, const std::string& id, float width, float height) override;

  private:
    bool keepSizes_;
};

void HTML_Fb2ArrangeHtmlImages(std::string& text, Fb2PictureEncoder& encoder);

}  // namespace fb2
