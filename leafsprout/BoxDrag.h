#pragma once
// The page window's mouse rules: which element a point hits, how a drag of a
// line or handle resizes the box, how a drag on the page picture moves it,
// and how the border strips move the frameless window. Positions are twips.
#include <optional>

#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"

namespace leafsprout {

enum class HitKind { Background, Element, Picture, Strip };
enum class Strip { Top, Left, Right, Bottom };

struct HitTarget {
    HitKind Kind = HitKind::Background;
    CropElement Element = CropElement::LnT;
    Strip Side = Strip::Top;
    bool operator==(const HitTarget&) const = default;
};

// The rectangle of a strip in a window of that size (the bottom one is hidden).
BoxRect StripRect(Strip side, float windowWidth, float windowHeight);
// What lies under a point of the window: handles over lines, lines over the
// picture, the three visible strips over everything.
HitTarget HitTest(float x, float y, float windowWidth, float windowHeight);
// The point inside all four lines: the pointer offers to move the box.
bool InsideCropLines(float x, float y);

// One resize step of an element: (x, y) relative to the element's top-left.
BoxRect ResizeStep(CropElement element, const BoxRect& box, float x, float y);
// One move step: (x, y) and the anchor in picture coordinates.
BoxRect MoveStep(const BoxRect& box, float x, float y, float anchorX, float anchorY);

enum class MouseButton { Left, Right, Middle };

// The drag state of the page window. Points are window twips; window
// positions are screen twips.
class PageWindowDrag {
  public:
    void Press(const HitTarget& target, MouseButton button, float x, float y, float windowLeft,
               float windowTop);
    // leftOnly: the left button alone is down. Returns the window's new
    // position when the window moves.
    struct Position {
        float Left = 0, Top = 0;
    };
    std::optional<Position> Move(const HitTarget& target, bool leftOnly, float x, float y);
    void Release(const HitTarget& target, MouseButton button);

    bool BoxDragActive() const { return boxDragActive_; }
    bool WindowMoveActive() const { return windowMoveActive_; }

  private:
    void ResizeElement(CropElement element, float x, float y);
    void MoveBox(float x, float y);
    Position MoveWindow(const HitTarget& target, float x, float y);

    bool boxDragActive_ = false;
    float dragAnchorX_ = 0, dragAnchorY_ = 0;
    bool windowMoveActive_ = false;
    float moveStartLeft_ = 0, moveStartTop_ = 0;
    float moveGrabX_ = 0, moveGrabY_ = 0;
};

}  // namespace leafsprout
