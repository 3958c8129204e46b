/*
 * Computes the window's geometry as plain numbers and touches no window. FloatingForm_Arrange
 * fixes the width first, then the head, the columns, the height and last the frame, because each
 * step reads figures that earlier ones left in the same FloatLayout. The other functions dock the
 * window, store its position in the settings and track a drag as state between Press, Move and
 * Release.
 */
#include "corrector/FloatingLayout.h"

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"

namespace corrector {
namespace {

ToolbarMeasures Column(int count, float width, float height, float px, float py) {
    return {count, width * px, height * py, 0, 0};
}

float ExpandedWidth(const FloatArrangeRequest& r) {
    return 2 * r.Px + r.Correct.ButtonWidth + 2 * r.Px + r.Format.ButtonWidth + 2 * r.Bx + r.Px +
           1.5f * r.Px;
}

// Both columns count as wide as a Correct button, and Format takes no part: at Px = 15 this gives
// 30 + 690 + 120 + 15 + 22.5 = 877.5 twips.
float ShrunkWidth(const FloatArrangeRequest& r) {
    return 2 * r.Px + 2 * r.Correct.ButtonWidth + 8 * r.Px + r.Px + 1.5f * r.Px;
}

TwipsRect ToolbarAt(const ToolbarMeasures& m, float left, float top) {
    return {left, top, m.FirstLeft + m.ButtonWidth, m.FirstTop + m.Count * m.ButtonHeight};
}

// The caption strip, the two lines and the element-name box between them.
void ArrangeHead(const FloatArrangeRequest& r, FloatLayout& l) {
    const float px = r.Px, py = r.Py, w = l.Width;
    const ToolbarMeasures& x = r.Close;
    l.Close = {w - 2 * px - 2 * x.ButtonWidth - 1.5f * px, 2 * py - x.FirstTop,
               x.FirstLeft + 2 * x.ButtonWidth, x.FirstTop + x.ButtonHeight};
    l.Picture1 = {px, 2 * py + x.ButtonHeight, w - 4 * px, py};
    const float nameLeft = r.Shrunk ? px : 0;
    l.ElNameL = {nameLeft, l.Picture1.Top + py, w - 3 * px - nameLeft, r.ElNameHeight};
    l.Picture2 = {px, l.ElNameL.Top + l.ElNameL.Height + py, w - 4 * px, py};
    // Taking off FirstTop puts the first Correct button, not the toolbar's own edge, directly
    // under the second line.
    l.ToolbarsTop = l.Picture2.Top + py - r.Correct.FirstTop;
}

// The four command toolbars: Correct on the left; expanded, Format at the top
// right with Up/Down and E-books under it ending with Correct; shrunk, Up/Down
// at the top and E-books at the bottom of the right column.
void ArrangeColumns(const FloatArrangeRequest& r, FloatLayout& l) {
    const float px = r.Px, w = l.Width, wc = r.Correct.ButtonWidth;
    l.Correct = ToolbarAt(r.Correct, 2 * px, l.ToolbarsTop);
    // The lower edge of the last Correct button, which the toolbars under others are aligned to.
    // In design pixels Correct is 21 * 22 = 462 high, so the 242 of E-books start 220 down,
    // leaving 10 below Format's 210.
    const float bottom =
        l.ToolbarsTop + r.Correct.FirstTop + r.Correct.Count * r.Correct.ButtonHeight;
    const float upDownHeight = r.UpDown.Count * r.UpDown.ButtonHeight;
    const float ebooksHeight = r.Ebooks.Count * r.Ebooks.ButtonHeight;
    const float ebooksTop = bottom - ebooksHeight - r.Ebooks.FirstTop;
    if (r.Shrunk) {
        l.UpDown = ToolbarAt(r.UpDown, w - 2 * px - wc - 1.5f * px, l.ToolbarsTop);
        l.Ebooks = ToolbarAt(r.Ebooks, w - 2 * px - wc - 1.5f * px, ebooksTop);
        // Format keeps its zero rectangle here; FormatVisible is false in the shrunk form.
        return;
    }
    l.Format = ToolbarAt(r.Format, w - px - r.Format.ButtonWidth - r.Bx - 1.5f * px, l.ToolbarsTop);
    l.UpDown = ToolbarAt(r.UpDown, (w - wc) / 2 - px, bottom - upDownHeight - r.UpDown.FirstTop);
    l.Ebooks = ToolbarAt(r.Ebooks, w - px - wc - r.Bx - 1.5f * px, ebooksTop);
}

// The bottom and right strips stand two pixels inside the edges, where the
// window's background shows.
void ArrangeFrame(const FloatArrangeRequest& r, FloatLayout& l) {
    const float px = r.Px, py = r.Py, w = l.Width, h = l.Height;
    l.BorderTop = {0, 0, w, py};
    l.BorderBot = {0, h - 3 * py, w, py};
    l.BorderLeft = {0, 0, px, h};
    l.BorderRight = {w - 3 * px, 0, px, h};
    // The caption strip runs from the left border to the first caption button and from the top
    // border down to the first line, so Close and Picture1 must already be placed.
    const float capLeft = l.BorderLeft.Left + l.BorderLeft.Width;
    l.Cap = {capLeft, l.BorderTop.Height, l.Close.Left + r.Close.FirstLeft - capLeft,
             l.Picture1.Top - (l.BorderTop.Top + l.BorderTop.Height)};
}

}  // namespace

FloatArrangeRequest DesignArrangeRequest(bool shrunk, float px, float py, float bx) {
    FloatArrangeRequest r;
    r.Shrunk = shrunk;
    r.Px = px;
    r.Py = py;
    r.Bx = bx;
    r.Correct = Column(21, 23, 22, px, py);
    r.Format = Column(14, 59, 15, px, py);
    r.UpDown = Column(8, 23, 22, px, py);
    r.Ebooks = Column(11, 23, 22, px, py);
    r.Close = {2, 15 * px, 13 * py, 0, 0};
    r.ElNameHeight = 13 * py;
    return r;
}

FloatLayout FloatingForm_Arrange(const FloatArrangeRequest& r) {
    FloatLayout l;
    l.Caption = r.Shrunk ? "Cor.." : "Corrector";
    l.CaptionBold = !r.Shrunk;
    l.FormatVisible = !r.Shrunk;
    l.Width = r.Shrunk ? ShrunkWidth(r) : ExpandedWidth(r);
    ArrangeHead(r, l);
    ArrangeColumns(r, l);
    // Needs ToolbarsTop from ArrangeHead, and must be set before ArrangeFrame, which hangs the
    // bottom border and the side borders on it.
    l.Height = r.Correct.Count * r.Correct.ButtonHeight + l.ToolbarsTop + 6 * r.Py;
    ArrangeFrame(r, l);
    return l;
}

core::PixelRect PlaceBesideMainWindow(const core::PixelRect& mainWindow,
                                      const core::PixelRect& toolWindow, int screenWidth) {
    const int mainRight = mainWindow.Left + mainWindow.Width;
    // On a screen 1920 wide, a window 100 wide goes to 1500 if the main window ends there, but to
    // 1820 if it ends at 1900.
    const int left =
        screenWidth >= mainRight + toolWindow.Width ? mainRight : screenWidth - toolWindow.Width;
    return {left, mainWindow.Top, toolWindow.Width, toolWindow.Height};
}

void StoreToolbarPosition(const core::PixelRect& window, bool limitToScreen) {
    const core::GlobalDefinitions& g = core::Globals();
    float left = window.Left * g.TwipsPerPixelX;
    const float width = window.Width * g.TwipsPerPixelX;
    const float screenWidth = g.ScreenWidthPixels * g.TwipsPerPixelX;
    // Only the right edge is limited: with a screen of 28800 twips and a width of 900, a left of
    // 28500 is stored as 27900, while a negative left stays as it is.
    if (limitToScreen && left + width > screenWidth) left = screenWidth - width;
    core::Settings().CorrectorToolbarLeft = left;
    core::Settings().CorrectorToolbarTop = window.Top * g.TwipsPerPixelY;
}

PressAction PressActionAt(FloatArea area, int button) {
    switch (area) {
        case FloatArea::Window:
            return button == LeftButton ? PressAction::Drag : PressAction::PopupMenu;
        case FloatArea::FormatBar:
        case FloatArea::CloseBar:
            return PressAction::None;
        default:
            return PressAction::Drag;
    }
}

PressAction WindowDrag::Press(FloatArea area, int button, Position window, float x, float y) {
    const PressAction action = PressActionAt(area, button);
    // A press that does not drag leaves the drag state untouched, so it neither starts nor ends
    // one.
    if (action != PressAction::Drag) return action;
    dragging_ = true;
    origin_ = window;
    anchorX_ = x;
    anchorY_ = y;
    return action;
}

std::optional<WindowDrag::Position> WindowDrag::Move(FloatArea area, int buttons, float x,
                                                     float y) {
    if (area == FloatArea::FormatBar || area == FloatArea::CloseBar) return std::nullopt;
    if (area == FloatArea::Window && buttons != LeftButton) return std::nullopt;
    if (!dragging_) return std::nullopt;
    // The anchor stays fixed while the origin advances, because the pointer's coordinates move
    // with the window. Anchor 100, origin 1000 and pointer 130 give 1030; once the caller has
    // moved the window there, the pointer reads 100 again and the result stays 1030.
    origin_ = {x - anchorX_ + origin_.Left, y - anchorY_ + origin_.Top};
    return origin_;
}

void WindowDrag::Release(FloatArea area, int button) {
    if (area == FloatArea::FormatBar || area == FloatArea::CloseBar) return;
    // Letting go of another button over the free area does not end a drag that the left one holds.
    if (area == FloatArea::Window && button != LeftButton) return;
    dragging_ = false;
}

}  // namespace corrector
