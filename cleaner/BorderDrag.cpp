/*
 * Drags the border between two panes: Press fixes the limits and the grab point, and Move then
 * shifts the border and both panes by the mouse's distance from that point.
 */
#include "cleaner/BorderDrag.h"

#include <cmath>

namespace cleaner {

void BorderDrag::Press(float y, const PaneGeometry& panes, float pixelTwips) {
    dragging_ = true;
    grabY_ = static_cast<int16_t>(std::nearbyint(y));
    topLimit_ = panes.TableTop + 2 * pixelTwips;
    bottomLimit_ = panes.CommentTop + panes.CommentHeight - 3 * pixelTwips;
    cursor_ = winapi::GetCursorPos();
}

bool BorderDrag::Move(float y, PaneGeometry& panes) {
    if (!dragging_) return false;
    // Grabbed at 30 with the mouse at 45, dy is -15: the border drops 15 twips.
    const float dy = grabY_ - y;
    const float newTop = panes.BorderTop - dy;
    if (newTop + panes.BorderHeight < bottomLimit_ && newTop > topLimit_) {
        panes.BorderTop -= dy;
        panes.TableHeight -= dy;
        panes.CommentTop -= dy;
        panes.CommentHeight += dy;
        cursor_ = winapi::GetCursorPos();
        return true;
    }
    winapi::SetCursorPos(cursor_);
    return false;
}

}  // namespace cleaner
