#pragma once
// Placing a dialog relative to another window or to the screen.
#include <cstdint>
#include <vector>

namespace core {

struct FormRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

// The 21 placement modes (0..20), named as the callers name them.
enum PlacementMode : int32_t {
    LeftToRightTopToTop = 0,
    LeftToRightTopToBottom,
    LeftToLeftTopToBottom,
    LeftToRightBottomToBottom,
    LeftToLeftBottomToBottom,
    ScreenLeftTop,
    ScreenLeftBottom,
    ScreenRightTop,
    ScreenRightBottom,
    ScreenCenter,
    ScreenXorCenterVerTop,
    ScreenXorCenterVerBottom,
    ScreenVerCenterHorLeft,
    ScreenVerCenterHorRight,
    ParentCenter,
    ParentXorCenterTopToTop,
    ParentXorCenterTopToBottom,
    ParentXorCenterBottomToBottom,
    ParentVerCenterLeftToLeft,
    ParentVerCenterLeftToRight,
    ParentVerCenterRightToRight,
};

// Moves `form` (its size kept) by the mode relative to `reference` inside a
// screen of the given size (all in twips), then by dx, dy, clamped to the
// screen. False, and nothing moved, for a mode outside 0..20.
bool PlaceFormRelative(const FormRect& reference, FormRect& form, int32_t mode, float dx, float dy,
                       float screenWidth, float screenHeight);

// Where a window of this size stands inside the area hiding as little of the
// given windows as it can: beside one of them (left, right, above, below) or
// in a corner of the area, the first place that hides nothing, else the one
// that hides the least. Any unit, the same for all.
FormRect PlaceClearOf(float width, float height, const FormRect& area,
                      const std::vector<FormRect>& avoid);

}  // namespace core
