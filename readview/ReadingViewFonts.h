#pragma once
// The reading view's side of the font window: the base font goes onto the
// shown book, and the temporary bookmark, the page numbers and the scroll bar
// follow the new text height.
#include <string>

#include "corrector/FontWindow.h"

namespace readview {

class ReadingViewFonts final : public corrector::IBaseFontView {
  public:
    void SetBaseFontFace(const std::string& face) override;
    void SetBaseFontSize(const std::string& sizeKeyword) override;
    void SetTempBookmark() override;
    void StartTempBookmarkTimer() override;
    void FormatReaderPageNumber(bool place) override;
    void MeasureBookViewHeight() override;
    void UpdatePageNumbers() override;
    void SetScrollBarRange() override;
};

}  // namespace readview
