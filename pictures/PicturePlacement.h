#pragma once
// Where a new picture of the dialog goes in the book: at the caret inside the
// text, or as a centred block before or after the paragraph that the
// selection touches. Works on the editor's selection.
#include <cstdint>
#include <string>

namespace html {
class Document;
class Element;
}  // namespace html

namespace pictures {

enum class PictureSpot { Nothing, Inline, BlockBefore, BlockAfter };

struct PicturePlacementRequest {
    std::string Markup;  // carries the pasted-picture id
    std::string Source;  // the file name that src gets
    bool InLine = false;
    // Source indexes of the first and last element the selection touches
    // (-1 when none).
    int32_t FirstElement = -1, LastElement = -1;
};

struct PicturePlacementResult {
    PictureSpot Spot = PictureSpot::Nothing;
    html::Element* Picture = nullptr;
};

// The picture placed, its id removed and src set; the new picture (or its
// block) is selected.
PicturePlacementResult PlaceNewPicture(html::Document& doc, const PicturePlacementRequest& request);

// The pasted picture found, src set, the id replaced (removed when empty);
// nullptr when there is no pasted picture. Any stray marked copies lose the
// marker too.
html::Element* SettlePastedPicture(html::Document& doc, const std::string& source,
                                   const std::string& id);

}  // namespace pictures
