#pragma once
// The reading view's part of a load and of a resize, as the core's post-load
// handling reaches it.
#include "core/Form1Functions.h"

namespace readview {

class ReadingViewAfterLoad final : public core::IReadingViewAfterLoad {
  public:
    void ResetScrollToTop(bool forceEngineScroll) override;
    void RestoreReadingPosition() override;
    void UpdateProgressBarForPosition(double target) override;
    void StoreBookFontSettings() override;
    void StoreLoadedBookLook() override;
    void RememberReadingPosition(bool force, bool restart) override;
    void UpdatePageCovers() override;
    bool HorizontalBarShown() override;
    void SetTempBookmark(bool) override;
    void ArrangeBookScreen(bool keepPosition, bool unused, bool skipStyle) override;
};

}  // namespace readview
