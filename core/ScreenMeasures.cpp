/*
 * Supplies screen measures through one replaceable source. ScreenMetrics hands out the registered
 * source, or a built-in one whose base-class methods answer with fixed values for a 1024 by 768
 * screen. A derived source that overrides only some methods inherits these answers for the rest.
 */
#include "core/ScreenMeasures.h"

namespace core {

namespace {
// Held but not owned: a source must be unregistered, by passing nullptr, before it is destroyed.
ScreenMetricsSource* registered = nullptr;
constexpr float DefaultTwipsPerPixel = 15.0f;
constexpr int32_t DefaultScreenWidth = 1024;
constexpr int32_t DefaultScreenHeight = 768;
}  // namespace

bool ScreenMetricsSource::TwipsPerPixel(float& x, float& y) {
    x = y = DefaultTwipsPerPixel;
    return true;
}

bool ScreenMetricsSource::ScreenWidthTwips(float& width) {
    // 1024 pixels at 15 twips each give 15360 twips.
    width = DefaultScreenWidth * DefaultTwipsPerPixel;
    return true;
}

bool ScreenMetricsSource::Metric(int index, int32_t& value) {
    switch (index) {
        case SmCxScreen:
            value = DefaultScreenWidth;
            return true;
        case SmCyScreen:
            value = DefaultScreenHeight;
            return true;
        case SmCxVScroll:
            value = 17;
            return true;
        case SmCyCaption:
            value = 19;
            return true;
        case SmCxBorder:
        case SmCyBorder:
            value = 1;
            return true;
        case SmCyFixedFrame:
            value = 3;
            return true;
        case SmCyMenu:
            value = 19;
            return true;
        case SmCxFrame:
        case SmCyFrame:
            value = 4;
            return true;
        case SmCxEdge:
        case SmCyEdge:
            value = 2;
            return true;
        default:
            // The output is left untouched for an unlisted index.
            return false;
    }
}

ScreenMetricsSource& ScreenMetrics() {
    static ScreenMetricsSource builtIn;
    return registered ? *registered : builtIn;
}

void SetScreenMetricsSource(ScreenMetricsSource* source) {
    registered = source;
}

}  // namespace core
