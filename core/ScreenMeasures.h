#pragma once
// Where the screen measures come from. The window layer registers a source
// that asks the real display; without one the classic desktop values below
// stand in, so that headless programs and tests get sensible sizes.
#include <cstdint>

namespace core {

// The system metric numbers the start-up reads.
enum SystemMetric : int {
    SmCxScreen = 0,
    SmCyScreen = 1,
    SmCxVScroll = 2,
    SmCyCaption = 4,
    SmCxBorder = 5,
    SmCyBorder = 6,
    SmCyFixedFrame = 8,
    SmCyMenu = 15,
    SmCxFrame = 32,
    SmCyFrame = 33,
    SmCxEdge = 45,
    SmCyEdge = 46,
};

class ScreenMetricsSource {
  public:
    virtual ~ScreenMetricsSource() = default;
    // False when the value cannot be read; the definition then keeps its value.
    virtual bool TwipsPerPixel(float& x, float& y);
    virtual bool ScreenWidthTwips(float& width);
    virtual bool Metric(int index, int32_t& value);
};

// The registered source (the built-in one when nothing or nullptr is set).
ScreenMetricsSource& ScreenMetrics();
void SetScreenMetricsSource(ScreenMetricsSource* source);

}  // namespace core
