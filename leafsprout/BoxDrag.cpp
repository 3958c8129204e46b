/*
 * Turns mouse presses, moves and releases on the page window into a changed crop box or a new
 * window position. HitTest names what lies under a point, and PageWindowDrag takes that target
 * through Press, Move and Release; Move changes nothing until Press has set a drag flag and its
 * start points. Box drags work on the shared Leaf().Boxes, where Lines is the rectangle on show
 * and CurrentBox the last used box. A window drag only hands the new position back to the caller.
 */
#include "leafsprout/BoxDrag.h"

namespace leafsprout {

namespace {

enum Edge { NoEdge, LeftEdge, RightEdge, TopEdge, BottomEdge };

// Across follows the pointer's x and Down its y; NoEdge leaves that axis as it is, so a line
// resizes one way and a corner both.
struct ElementEdges {
    Edge Across, Down;
};

ElementEdges EdgesOf(CropElement e) {
    switch (e) {
        case CropElement::LnT:
            return {NoEdge, TopEdge};
        case CropElement::LnB:
            return {NoEdge, BottomEdge};
        case CropElement::LnL:
            return {LeftEdge, NoEdge};
        case CropElement::LnR:
            return {RightEdge, NoEdge};
        case CropElement::CrTLh:
        case CropElement::CrTLv:
            return {LeftEdge, TopEdge};
        case CropElement::CrTRh:
        case CropElement::CrTRv:
            return {RightEdge, TopEdge};
        case CropElement::CrBLh:
        case CropElement::CrBLv:
            return {LeftEdge, BottomEdge};
        case CropElement::CrBRh:
        case CropElement::CrBRv:
            return {RightEdge, BottomEdge};
    }
    return {NoEdge, NoEdge};
}

// Defined even when most is below least, unlike std::clamp: a size under least gives least, a
// larger one gives most.
float Clamp(float size, float least, float most) {
    if (size < least) return least;
    if (size > most) return most;
    return size;
}

// The near edge (left or top) moves by d; the far edge stays after a clamp.
void MoveNearEdge(float& start, float& size, float d, float least, float most) {
    const float old = size;
    size = Clamp(old - d, least, most);
    // With start 100, size 500, d 300 and least 450, the wanted 200 becomes 450 and start becomes
    // 150, so the far edge is still at 600.
    start = (size == old - d) ? start + d : start - (size - old);
}

void MoveFarEdge(float& size, float d, float least, float most) {
    size = Clamp(size + d, least, most);
}

// The right and bottom edges are outside, so rectangles that touch never both claim a point and an
// empty one claims none.
bool Contains(const BoxRect& r, float x, float y) {
    return x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
}

BoxRect PictureRect(float windowWidth, float windowHeight) {
    const float ox = ImageOffsetTwipsX(), oy = ImageOffsetTwipsY();
    return {ox, oy, windowWidth - 2 * ox, windowHeight - 2 * oy};
}

}  // namespace

BoxRect StripRect(Strip side, float w, float h) {
    const float ox = ImageOffsetTwipsX(), oy = ImageOffsetTwipsY();
    switch (side) {
        case Strip::Top:
            return {0, 0, w, oy};
        case Strip::Bottom:
            return {0, h - oy, w, oy};
        case Strip::Left:
            return {0, 0, ox, h};
        case Strip::Right:
            return {w - ox, 0, ox, h};
    }
    return {};
}

// The first match wins: in a top corner the Top strip is found before Left or Right. The loop
// index is cast to CropElement, so the layout must keep the enum's order.
HitTarget HitTest(float x, float y, float w, float h) {
    for (Strip side : {Strip::Top, Strip::Left, Strip::Right})
        if (Contains(StripRect(side, w, h), x, y)) return {HitKind::Strip, CropElement::LnT, side};
    const auto layout = CropLineLayout(Leaf().Boxes.Lines);
    // The handles lie over the lines: the later elements win.
    for (int i = CropElementCount - 1; i >= 0; --i)
        if (Contains(layout[i], x, y)) return {HitKind::Element, static_cast<CropElement>(i)};
    if (Contains(PictureRect(w, h), x, y)) return {HitKind::Picture};
    return {};
}

bool InsideCropLines(float x, float y) {
    const BoxRect& l = Leaf().Boxes.Lines;
    const ViewGeometry& g = Leaf().Geometry;
    return x > l.Left + g.LineThicknessX && x < l.Left + l.Width - g.LineThicknessX &&
           y > l.Top + g.LineThicknessY && y < l.Top + l.Height - g.LineThicknessY;
}

// Steps add up because the element travels with its edge: after an unclamped step of x = 30 the
// same pointer position reads 0 against the element's new corner.
BoxRect ResizeStep(CropElement element, const BoxRect& box, float x, float y) {
    const ViewGeometry& g = Leaf().Geometry;
    const ElementEdges edges = EdgesOf(element);
    BoxRect r = box;
    if (edges.Across == LeftEdge) MoveNearEdge(r.Left, r.Width, x, g.MinBoxWidth, g.MaxBoxWidth);
    if (edges.Across == RightEdge) MoveFarEdge(r.Width, x, g.MinBoxWidth, g.MaxBoxWidth);
    if (edges.Down == TopEdge) MoveNearEdge(r.Top, r.Height, y, g.MinBoxHeight, g.MaxBoxHeight);
    if (edges.Down == BottomEdge) MoveFarEdge(r.Height, y, g.MinBoxHeight, g.MaxBoxHeight);
    return r;
}

// Nothing here limits the position, so the box can leave the picture; only its size is sure to
// stay.
BoxRect MoveStep(const BoxRect& box, float x, float y, float anchorX, float anchorY) {
    return {box.Left + (x - anchorX), box.Top + (y - anchorY), box.Width, box.Height};
}

void PageWindowDrag::Press(const HitTarget& target, MouseButton button, float x, float y,
                           float windowLeft, float windowTop) {
    if (button != MouseButton::Left) return;
    if (target.Kind == HitKind::Element || target.Kind == HitKind::Picture) {
        boxDragActive_ = true;
        // The lines may be showing a stored box, so CurrentBox takes their rectangle first and the
        // resize starts from what the user sees.
        ReadBackLines();
        dragAnchorX_ = x;
        dragAnchorY_ = y;
    } else if (target.Kind == HitKind::Strip && target.Side != Strip::Bottom) {
        windowMoveActive_ = true;
        moveStartLeft_ = windowLeft;
        moveStartTop_ = windowTop;
        moveGrabX_ = x;
        moveGrabY_ = y;
    }
}

std::optional<PageWindowDrag::Position> PageWindowDrag::Move(const HitTarget& target, bool leftOnly,
                                                             float x, float y) {
    if (!leftOnly) return std::nullopt;
    if (target.Kind == HitKind::Element && boxDragActive_) ResizeElement(target.Element, x, y);
    if (target.Kind == HitKind::Picture && boxDragActive_) MoveBox(x, y);
    if (target.Kind == HitKind::Strip && windowMoveActive_) return MoveWindow(target, x, y);
    return std::nullopt;
}

void PageWindowDrag::Release(const HitTarget& target, MouseButton button) {
    if (button != MouseButton::Left) return;
    if (target.Kind == HitKind::Strip) {
        windowMoveActive_ = false;
        return;
    }
    boxDragActive_ = false;
    // On the background only the position is taken over and CurrentBox keeps its size; on an
    // element or the picture the whole rectangle is.
    if (target.Kind == HitKind::Background) {
        Leaf().Boxes.CurrentBox.Left = Leaf().Boxes.Lines.Left;
        Leaf().Boxes.CurrentBox.Top = Leaf().Boxes.Lines.Top;
    } else {
        ReadBackLines();
    }
}

void PageWindowDrag::ResizeElement(CropElement element, float x, float y) {
    PlaceCropLines(ResizeStep(element, Leaf().Boxes.CurrentBox, x, y));
    // The next step starts from CurrentBox, so it must receive this result, clamping included.
    ReadBackLines();
    ShowBoxSize();
}

void PageWindowDrag::MoveBox(float x, float y) {
    PlaceCropLines(MoveStep(Leaf().Boxes.Lines, x, y, dragAnchorX_, dragAnchorY_));
    // The picture stays put while the box moves, so the anchor has to follow the pointer. With a
    // fixed anchor at 0, moves to 10 and then 20 would shift the box by 30.
    dragAnchorX_ = x;
    dragAnchorY_ = y;
    Leaf().Boxes.CurrentBox.Left = Leaf().Boxes.Lines.Left;
    Leaf().Boxes.CurrentBox.Top = Leaf().Boxes.Lines.Top;
}

PageWindowDrag::Position PageWindowDrag::MoveWindow(const HitTarget&, float x, float y) {
    // The point is relative to the moving window: grabbed at 100 with the window at 500, a pointer
    // at 130 gives 530, after which the pointer reads 100 again. The grab point therefore stays
    // and the start position advances.
    const Position moved{x - moveGrabX_ + moveStartLeft_, y - moveGrabY_ + moveStartTop_};
    moveStartLeft_ = moved.Left;
    moveStartTop_ = moved.Top;
    return moved;
}

}  // namespace leafsprout
