#pragma once
// The book turned into the one plain HTML file the IMP publisher reads:
// paragraphs as P blocks, every heading a centred H2, only bold, italic and
// links inline, device-sized PNG pictures beside it, the cover first,
// characters above 127 as entities and the credit lines last.
#include <cstdint>
#include <functional>
#include <string>

#include "devwriters/ImpBook.h"

namespace devwriters {

// Prepares the current book into `targetPath` (the work folder is emptied
// first; pictures and the cover go there). The indent the window asks for is
// left in the settings' ParIndent.
void ImpPrepareHtml(const ImpOptions& options, const std::string& targetPath);

// Consecutive justified paragraphs become one block whose lines are joined by
// "<BR>"; centred blocks keep their own. One pass.
void RemoveImpParagraphSeparations(std::string& html);

// Every picture of the book becomes "im__N.png" in the work folder, made for
// the device; its tag keeps the source alone. Tags of pictures that cannot be
// found or made are removed. One pass over the text.
void ImpMakePictures(std::string& html, const std::string& workFolder, const std::string& device);

// A picture tag as the device exports read it: the picture file it shows
// ("" when none is found) and the size it asks for.
struct ImpPictureTag {
    std::string Source;
    float Width = 0, Height = 0;
    bool Sized = false;  // both width and height above 0
};
ImpPictureTag ReadImpPictureTag(const std::string& tag);

// One pass over the picture tags: each tag becomes what `makeTag` gives for
// it and its number (from 1); a tag met again takes the result of its first
// meeting and still counts. `status` shows the picture's number.
void ImpReplacePictureTags(std::string& html,
                           const std::function<std::string(const std::string&, int32_t)>& makeTag,
                           const std::function<void(int32_t)>& status);

// The centred credit paragraph that ends every IMP book.
std::string ImpCreditLines();

}  // namespace devwriters
