#pragma once
// The opening's steps in the folders above the main window: the Book
// Cleaner's rule set, the reading view's overlays and the hyphenation at a
// load. The start-up passes one in (BindOpenSteps).
#include "mainwin/OpenBook.h"

namespace mainwin {

class ProgramOpeningWork final : public IOpeningWork {
  public:
    void ReadCleanUpFileType() override;
    void ShowHideReaderOverlays(const std::string& action,
                                const core::BookOpening& opening) override;
    void HyphenateBookOnLoad(const std::string& path, const core::BookOpening& opening) override;
};

}  // namespace mainwin
