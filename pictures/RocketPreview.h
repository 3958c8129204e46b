#pragma once
// The Rocket eBook's view of one picture: dithered black and white at its
// display size, framed by its border and placed by its alignment and spacing
// on the 320 x 480 screen, with a warning for each side that does not fit.
// The layout of the preview window is a function of the sizes; the window
// applies it. Paths are program paths.
#include <cstdint>
#include <string>

#include "pictures/PictureFit.h"

namespace pictures {

inline constexpr int RocketScreenWidth = 320;
inline constexpr int RocketScreenHeight = 480;
inline constexpr int RocketPreviewMargin = 10;
inline constexpr int RocketPreviewWidth = 2 * RocketPreviewMargin + RocketScreenWidth + 8;
// The smallest picture box.
inline constexpr int RocketSmallestSide = 32;

struct RocketPreviewRequest {
    std::string Picture = {};
    // Display size; 1 or less asks for the picture's own size.
    float Width = 0;
    float Height = 0;
    // "left" and "right" in any case; anything else centres.
    std::string Alignment = {};
    int16_t Border = 0;
    int16_t HSpace = 0;
    int16_t VSpace = 0;
};

// The display size, or the own size when either side is 1 or less.
PictureSize RocketShownSize(float width, float height, PictureSize own);
// Every picture but a PNG gets the image layer's step before reduction.
bool RocketPreReduction(const std::string& picture);

// What the window measures of itself, in pixels of its client area.
struct RocketWindowMetrics {
    int ClientWidth = 0;
    int StatusTop = 0;
    int Text1Width = 0;
    int Text2Width = 0;
};

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct RocketLayout {
    int WindowWidth = 0, WindowHeight = 0;
    PixelRect LeftStrip = {}, TopStrip = {}, RightStrip = {}, BottomStrip = {};
    // The picture box's size, at least 32 x 32: the caller's new display size.
    float Width = 0, Height = 0;
    PixelRect Frame = {}, Pic = {};
    bool WidthWarning = false, HeightWarning = false;
    int Text1Left = 0, Text2Left = 0;
    std::string StatusText = {};
};

int RocketPreviewHeight(int statusBarHeight);

// The window's layout for a request whose size is the shown size.
RocketLayout LayOutRocketPreview(const RocketPreviewRequest& request,
                                 const RocketWindowMetrics& metrics);

// The picture resized to the shown size (which comes back in the request),
// dithered to black and white and written as a BMP work file in TmpOut, whose
// path is returned; "" when the picture is missing or cannot be read.
std::string MakeRocketPreviewBitmap(RocketPreviewRequest& request);

}  // namespace pictures
