#pragma once
// The glyph strip's scroll bar in the eBookMan font manager: an arrow steps
// the selected glyph by one code, a page click jumps half a view, dragging
// the box moves the strip live and lines it up on a glyph when released, a
// click on the strip picks the glyph under it. The window maps its scroll
// bar's events onto the user actions here; a value the program sets into the
// scroll model raises the model's change, which repaints and highlights.
#include "devwriters/EbmGlyphStrip.h"

namespace devwriters {

class EbmStripScroller {
  public:
    explicit EbmStripScroller(EbmGlyphStrip& strip);
    EbmStripScroller(const EbmStripScroller&) = delete;
    EbmStripScroller& operator=(const EbmStripScroller&) = delete;

    // The user's actions on the scroll bar (direction +1 right, -1 left).
    void ArrowClicked(int direction);
    void PageClicked(int direction);
    void BoxDragged(int value);
    void BoxReleased();
    // A mouse button down on the visible strip at x.
    void MouseDown(int x);

    void SelectNextGlyph();
    void SelectPreviousGlyph();

    bool ThumbDragged = false, PageJumpDone = false, ArrowStepDone = false;
    bool Retaining = true;  // the strip keeps its image (not while dragging)

  private:
    void ValueSetByProgram();
    void SetValue(double value);
    void FollowValue();
    int FirstVisible() const { return strip_.GetFirstVisibleGlyph(); }
    EbmGlyphStrip& strip_;
};

}  // namespace devwriters
