#pragma once
// The sizing rules of the device pictures: the four ways a picture is fitted
// into a box, the rounding to whole pixels and the colour reduction that the
// picture-colour setting asks for. Pure functions, so that each rule can be
// tried without a picture.
#include <cstdint>
#include <string>

namespace pictures {

// A size in pixels while it is computed (single precision, as the makers keep it).
struct PictureSize {
    float Width = 0;
    float Height = 0;
    bool operator==(const PictureSize&) const = default;
};

// To the nearest whole pixel, a half going to the even neighbour (50.5 -> 50,
// 51.5 -> 52).
int32_t RoundPixels(float value);

// Every rule caps with the picture's own ratio `ratio` (own width / own
// height), not the ratio of the size it starts from; a side equal to its
// bound is left alone.
PictureSize FitHeightFirst(PictureSize size, float ratio, PictureSize box);
PictureSize FitWidthFirst(PictureSize size, float ratio, PictureSize box);
// The box's width, the height from the ratio, then capped at the box's height:
// small pictures are enlarged.
PictureSize FillWidth(float ratio, PictureSize box);
// Enlarged to the minimum width, then to the minimum height, then fit width first.
PictureSize GrowThenFit(PictureSize size, float ratio, PictureSize minimum, PictureSize box);

// The arguments of the image layer's colour reduction.
struct ColourReduction {
    int32_t Count = 0;   // colours or grey levels; 1 black and white, 0 keep
    int32_t Dither = 0;  // 0 none, 5 dithered
    int32_t Grey = 0;    // 1 grey levels, 0 colours
    bool operator==(const ColourReduction&) const = default;
};

inline constexpr ColourReduction BlackAndWhite{1, 5, 1};

// The reduction of a picture-colour setting value ("b&w", "grey", "4" ...
// "256", "true"); every other value, the stored default "gray" among them,
// means 64 grey levels. Values are compared exactly.
ColourReduction PictureColourReduction(const std::string& setting);

}  // namespace pictures
