#pragma once
// The progress bar's and the temporary anchor's services to lower folders and
// to the reading view's own hooks, bound at the program's start.
#include <cstdint>

#include "pictures/ColorPicker.h"

namespace readview {

// The progress bar as the colour picker paints it.
class PickerProgressBar final : public pictures::IReadingProgressBar {
  public:
    bool ProgressBarShown() override;
    void ShowProgressBar() override;
    void SetProgressColor(bool left, int32_t rgb) override;
};

void BindReadingBarServices();

}  // namespace readview
