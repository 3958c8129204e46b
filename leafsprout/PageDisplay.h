#pragma once
// The page on display: which page, at which zoom and offset, with which box,
// and the tools window's page fields that follow it.
#include <cstdint>

namespace leafsprout {

struct ShowPageFlags {
    bool FitToReader = false;
    bool KeepOffset = false;
    bool KeepZoom = false;
    bool ForceRender = false;
    // In: render nothing. Out: set when nothing needed rendering.
    bool NoRender = false;
};

// Shows page p (1-based). zoom and offset take the values of the page's
// stored box unless kept; they end as the view's values.
void ShowPage(int p, float& zoom, int16_t& verticalOffset, ShowPageFlags& flags);

// The page window's size in twips for a zoom: the largest page and the borders.
void PageWindowSizeFor(float zoom, float& width, float& height);

void ShowBoxSizeAndZoom(bool boxOnly);

}  // namespace leafsprout
