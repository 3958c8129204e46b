#include "pictures/PictureFit.h"

#include <cmath>

namespace pictures {

int32_t RoundPixels(float value) {
    // The default rounding mode of the floating-point unit goes half to even.
    return static_cast<int32_t>(std::nearbyint(value));
}

PictureSize FitHeightFirst(PictureSize size, float ratio, PictureSize box) {
    if (size.Height > box.Height) {
        size.Height = box.Height;
        size.Width = size.Height * ratio;
    }
    if (size.Width > box.Width) {
        size.Width = box.Width;
        size.Height = size.Width / ratio;
    }
    return size;
}

PictureSize FitWidthFirst(PictureSize size, float ratio, PictureSize box) {
    if (size.Width > box.Width) {
        size.Width = box.Width;
        size.Height = size.Width / ratio;
    }
    if (size.Height > box.Height) {
        size.Height = box.Height;
        size.Width = size.Height * ratio;
    }
    return size;
}

PictureSize FillWidth(float ratio, PictureSize box) {
    PictureSize size{box.Width, box.Width / ratio};
    if (size.Height > box.Height) {
        size.Height = box.Height;
        size.Width = size.Height * ratio;
    }
    return size;
}

PictureSize GrowThenFit(PictureSize size, float ratio, PictureSize minimum, PictureSize box) {
    if (size.Width < minimum.Width) {
        size.Width = minimum.Width;
        size.Height = size.Width / ratio;
    }
    if (size.Height < minimum.Height) {
        size.Height = minimum.Height;
        size.Width = size.Height * ratio;
    }
    return FitWidthFirst(size, ratio, box);
}

ColourReduction PictureColourReduction(const std::string& setting) {
    if (setting == "b&w") return BlackAndWhite;
    if (setting == "true") return {0, 0, 0};
    for (const char* count : {"4", "8", "16", "32", "64", "128", "256"})
        if (setting == count) return {std::stoi(setting), 0, 0};
    return {64, 0, 1};
}

}  // namespace pictures
