#pragma once
// Design positions of the cleaner's windows are in twips; the screen's twips
// per pixel come from the start-up measures (15 on a common screen). Texts
// cross to the toolkit as UTF-8.
#include <wx/wx.h>

#include <cmath>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/forms/WxText.h"

namespace cleaner {

inline float TwipsPerPixelX() {
    return core::Globals().TwipsPerPixelX > 0 ? core::Globals().TwipsPerPixelX : 15.0f;
}
inline float TwipsPerPixelY() {
    return core::Globals().TwipsPerPixelY > 0 ? core::Globals().TwipsPerPixelY : 15.0f;
}
inline int Px(int twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}
// A stored window position in twips as whole pixels at the given twips per
// pixel (15 while it is not measured).
inline int Pixels(float twips, float perPixel) {
    return static_cast<int>(perPixel > 0 ? twips / perPixel : twips / 15);
}
inline wxPoint At(int left, int top) {
    return {Px(left), Px(top)};
}
inline wxSize Sized(int width, int height) {
    return {Px(width), Px(height)};
}
// The short names the cleaner's windows use for the core's text bridge.
inline wxString U(const std::string& s) {
    return core::Utf8ToWx(s);
}
inline std::string Utf8(const wxString& s) {
    return core::WxToUtf8(s);
}

}  // namespace cleaner
