#pragma once
// The page as the reader will show it: the page's box rendered, adjusted and
// colour-reduced like a book page, fitted to the reader's screen, with a
// caption that sums up the settings.
#include <string>

#include "leafsprout/PdfDocument.h"

namespace leafsprout {

struct PreviewPlacement {
    bool Reduced = false;
    // Pixels of the preview window's client area.
    int PictureLeft = 0, PictureTop = 0, PictureWidth = 0, PictureHeight = 0;
    int WindowWidth = 0, WindowHeight = 0;
};
// A picture of w x h pixels on a reader of rw x rh: cut down to the reader
// where it is larger (reduced), else centred across and top-aligned
// (centred down too for Kavo Varnel). edge: the 3-D edge in pixels.
PreviewPlacement PlacePreview(double w, double h, int rw, int rh, bool kavoVarnel, int edge);

// The caption: reader; colours; grayscale; equalize; bright; contrast.
std::string PreviewCaption();

struct PagePreviewResult {
    PreviewPlacement Place;
    PageImage Picture;
    std::string Caption;
};
// False for an excluded page (its message is shown) or a page that cannot be
// rendered.
bool MakePagePreview(int page, PagePreviewResult& result);

}  // namespace leafsprout
