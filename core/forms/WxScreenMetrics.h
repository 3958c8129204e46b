#pragma once
// The screen's size from the real display. Without it the program took the
// classic 1024 x 768 desktop for any screen, and placed its windows by that
// (the corrector beside a main window at the right edge of a wider screen
// stood over the main window's menus).
#include "core/ScreenMeasures.h"

namespace core {

class WxScreenMetrics : public ScreenMetricsSource {
  public:
    bool ScreenWidthTwips(float& width) override;
    bool Metric(int index, int32_t& value) override;
};

// Makes WxScreenMetrics the program's screen measures.
void InstallWxScreenMetrics();

}  // namespace core
