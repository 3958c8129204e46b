/*
 * Works out control positions for the editor and the reader from the measures passed in; it keeps
 * no state and moves nothing itself.
 */
#include "readview/BookScreenLayout.h"

#include <cstdlib>

namespace readview {

namespace {
// The page box stands this much left of the middle.
constexpr int PageBoxShift = 20;
}  // namespace

EditorScreen EditorLayout(const ScreenMeasures& m) {
    EditorScreen e;
    const int s = m.ScrollBarWidth + 2;
    const int w = std::abs(m.ClientWidth);
    // abs keeps the height from going negative when the client area is lower than the bars
    // together.
    const int h = std::abs(m.ClientHeight - m.StatusHeight - m.ToolbarHeight);
    e.View = {0, m.ToolbarHeight, w, h};
    e.VScroll = {e.View.Left + e.View.Width - s, m.ToolbarHeight + 2, s, e.View.Height - 4};
    e.PageBoxLeft = (m.ClientWidth - m.PageBoxWidth - PageBoxShift) / 2;
    e.PageBoxTop = m.ClientHeight - m.PageBoxHeight + 1;
    return e;
}

ReaderScreen ReaderLayout(const ScreenMeasures& m) {
    ReaderScreen r;
    const int e = m.EdgeHeight;
    r.PageMargin = m.ReaderTopMargin;
    r.View = {0, 0, std::abs(m.ClientWidth) + m.PageBarWidth,
              std::abs(m.ClientHeight) - m.StatusHeight};
    r.ScrollBarWidth = m.ScrollBarWidth;
    // Starts 2 pixels above the view's lower edge, and is 2 higher for it, so no gap shows between
    // view and cover.
    r.StatusCover = {r.View.Left + e, r.View.Top + r.View.Height - 2, r.View.Width - e,
                     m.StatusHeight + 2 + r.PageMargin};
    r.BorderStrip = {e - 2, 0, 2, m.OuterHeight * m.TwipsPerPixel};
    r.PageBoxLeft = (r.View.Width - m.PageBoxWidth - PageBoxShift) / 2;
    r.PageBoxTop = r.StatusCover.Top;
    r.OutOfSight = -2 * m.ClientWidth * m.TwipsPerPixel;
    return r;
}

WholeScreen WholeScreenWindow(int screenHeight, int frameHeight, int captionHeight) {
    const int above = 2 * frameHeight + captionHeight;
    // With a frame of 4 and a caption of 20, Top is -28 and a 600 pixel screen gives a height of
    // 628: the lower edge meets the screen's.
    return {-above, screenHeight + above};
}

}  // namespace readview
