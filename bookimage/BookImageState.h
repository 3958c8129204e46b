#pragma once
// The program-wide state of the page-image book maker that the pagination,
// capture and packing share: the colour depth of the page pictures, the
// coloured elements of the page document and the viewer started to show a
// made book. Reached through BookImage(); tests reset it.
#include <cstdint>
#include <vector>

namespace bookimage {

// Colour-depth arguments of the image layer, in the order it takes them.
struct ColourDepth {
    int32_t Count = 0;
    int32_t Second = 0;
    int32_t Grey = 0;
    bool operator==(const ColourDepth&) const = default;
};

// An element named "ColoredElem" of the page document, in document pixels.
struct ColouredElement {
    double Top = 0;
    double Height = 0;
};

struct BookImageState {
    ColourDepth BookDepth;  // the book's set
    ColourDepth PageDepth;  // the current page's set, raised for coloured pages
    std::vector<ColouredElement> ColouredElements;
    bool ColouredElementsPending = false;
    int32_t NextColouredElement = 0;  // the first element not yet passed
    int32_t QuireviewProcessId = 0;   // 0 when no viewer was started
};

BookImageState& BookImage();
void ResetBookImage();

}  // namespace bookimage
