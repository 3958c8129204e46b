#pragma once
// The border between the Book Cleaner's table and its comment pane: pressed,
// dragged and released. Moving it down makes the table taller and the
// comment pane shorter by the same amount; it stops more than 2 pixels below
// the table's top and more than 3 pixels above the comment pane's bottom,
// and there the mouse pointer is held at its last accepted place.
#include <cstdint>

#include "platform/winapi/CursorPosition.h"

namespace cleaner {

// The two panes and the border between them, in twips.
struct PaneGeometry {
    float TableTop = 0, TableHeight = 0;
    float BorderTop = 0, BorderHeight = 0;
    float CommentTop = 0, CommentHeight = 0;
};

class BorderDrag {
  public:
    // `y` is the mouse in the border's own coordinates (twips);
    // `pixelTwips` one screen pixel of height in twips.
    void Press(float y, const PaneGeometry& panes, float pixelTwips);
    // True when the panes moved; otherwise the pointer was put back.
    bool Move(float y, PaneGeometry& panes);
    void Release() { dragging_ = false; }
    bool Dragging() const { return dragging_; }

  private:
    bool dragging_ = false;
    int16_t grabY_ = 0;
    float topLimit_ = 0, bottomLimit_ = 0;
    winapi::ScreenPoint cursor_;
};

}  // namespace cleaner
