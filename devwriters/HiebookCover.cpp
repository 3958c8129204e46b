/*
 * Computes the geometry of the cover panel as plain values, without touching a window.
 * EmptyCoverPanel gives back the recorded geometry, while LayoutCoverPreview starts from the panel
 * as it stands, resizes the preview and then has PlaceButtons set the buttons and the hint.
 * Nothing is kept between calls, so the caller hands in the last layout.
 */
#include "devwriters/HiebookCover.h"

#include <cmath>

namespace devwriters {
namespace {

constexpr float NarrowestPreview = 300;
constexpr float WidestPreview = 1700;

// Needs the final PreviewWidth. Buttons spanning 1200 around a preview 600 wide stay at their
// stored places, and the preview starts 300 right of "browse"; a preview at least as wide as the
// span gets them at its own edges.
void PlaceButtons(CoverPanelLayout& l, const CoverPanelStored& stored, float hintWidth) {
    const float span = stored.ButtonSpan();
    if (span > l.PreviewWidth) {
        l.BrowseLeft = stored.BrowseLeft;
        l.RemoveLeft = stored.RemoveLeft;
        l.PreviewLeft = stored.BrowseLeft + (span - l.PreviewWidth) / 2;
    } else {
        l.BrowseLeft = l.PreviewLeft;
        l.RemoveLeft = l.PreviewLeft + l.PreviewWidth - stored.RemoveWidth;
    }
    l.HintLeft = l.PreviewLeft + (l.PreviewWidth - hintWidth) / 2;
}

}  // namespace

CoverPanelLayout EmptyCoverPanel(const CoverPanelStored& stored, float hintWidth) {
    CoverPanelLayout l;
    l.PreviewLeft = stored.PreviewLeft;
    l.PreviewWidth = stored.PreviewWidth;
    l.PreviewHeight = stored.PreviewHeight;
    l.BrowseLeft = stored.BrowseLeft;
    l.RemoveLeft = stored.RemoveLeft;
    l.HintLeft = l.PreviewLeft + (l.PreviewWidth - hintWidth) / 2;
    l.HintShown = true;
    return l;
}

CoverPanelLayout LayoutCoverPreview(const CoverPanelLayout& current, const CoverPanelStored& stored,
                                    float hintWidth, int pictureWidth, int pictureHeight,
                                    float twipsPerPixelX, float twipsPerPixelY) {
    const float cw = pictureWidth * twipsPerPixelX, ch = pictureHeight * twipsPerPixelY;
    // Both sizes are divisors below.
    if (cw <= 0 || ch <= 0) return current;
    const float cwi = std::round(cw), chi = std::round(ch);
    CoverPanelLayout l = current;
    l.HintShown = false;
    l.PreviewWidth = l.PreviewHeight * cw / ch;
    // At height 1000 a picture of 1500 x 7500 twips would be 200 wide, so it becomes 300 wide and
    // 1500 high, and the next picture starts from that height.
    if (l.PreviewWidth < NarrowestPreview) {
        l.PreviewWidth = NarrowestPreview;
        l.PreviewHeight = chi * NarrowestPreview / cwi;
    }
    if (l.PreviewWidth > WidestPreview) {
        l.PreviewWidth = WidestPreview;
        l.PreviewHeight = chi * WidestPreview / cwi;
    }
    PlaceButtons(l, stored, hintWidth);
    return l;
}

}  // namespace devwriters
