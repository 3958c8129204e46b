#pragma once
// The cover preview of the Hiebook window: the preview keeps its height and
// takes the picture's proportions, from 300 to 1700 twips wide, and the two
// buttons follow its edges. Positions and sizes in twips.
namespace devwriters {

// The panel as the window recorded it when it loaded.
struct CoverPanelStored {
    float PreviewWidth = 0, PreviewHeight = 0, PreviewLeft = 0;
    float BrowseLeft = 0, RemoveLeft = 0, RemoveWidth = 0;
    // From the left edge of "browse" to the right edge of "remove".
    float ButtonSpan() const { return RemoveLeft + RemoveWidth - BrowseLeft; }
};

struct CoverPanelLayout {
    float PreviewLeft = 0, PreviewWidth = 0, PreviewHeight = 0;
    float BrowseLeft = 0, RemoveLeft = 0, HintLeft = 0;
    bool HintShown = true;
};

// The empty panel at its recorded geometry.
CoverPanelLayout EmptyCoverPanel(const CoverPanelStored& stored, float hintWidth);

// The panel for a picture of w x h pixels; `current` is the panel as it
// stands (its height carries over from the last picture). A picture without
// a size leaves the panel as it is.
CoverPanelLayout LayoutCoverPreview(const CoverPanelLayout& current, const CoverPanelStored& stored,
                                    float hintWidth, int pictureWidth, int pictureHeight,
                                    float twipsPerPixelX, float twipsPerPixelY);

}  // namespace devwriters
