/*
 * Answers screen size queries from the real display and leaves other metrics, or a display without
 * a usable size, to the base class.
 */
#include "core/forms/WxScreenMetrics.h"

#include <wx/gdicmn.h>

namespace core {

bool WxScreenMetrics::ScreenWidthTwips(float& width) {
    float x = 0, y = 0;
    int32_t pixels = 0;
    if (!TwipsPerPixel(x, y) || !Metric(SmCxScreen, pixels)) return false;
    // At 15 twips per pixel, a width of 1920 pixels gives 28800 twips.
    width = static_cast<float>(pixels) * x;
    return true;
}

bool WxScreenMetrics::Metric(int index, int32_t& value) {
    if (index != SmCxScreen && index != SmCyScreen)
        return ScreenMetricsSource::Metric(index, value);
    const wxSize screen = wxGetDisplaySize();
    const int pixels = index == SmCxScreen ? screen.x : screen.y;
    if (pixels <= 0) return ScreenMetricsSource::Metric(index, value);
    value = pixels;
    return true;
}

void InstallWxScreenMetrics() {
    static WxScreenMetrics screen;
    SetScreenMetricsSource(&screen);
}

}  // namespace core
