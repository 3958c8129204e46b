#pragma once
// The corrector's side of the editing operations: its markup builders, the
// floating toolbar's mirror, the element browser, the block search and the
// clipboard reading, passed in at start-up.
#include "editops/EditopsHooks.h"

namespace corrector {

class CorrectorWork final : public editops::ICorrectorWork {
  public:
    void SetCorrectorMirrorText(const std::string& text) override;
    void RunMarkupBuilder(const editops::MarkupBuilderCall& call, std::string& html) override;
    void ReformatElementByType(std::string& html, const std::string& elementOuterHtml) override;
    void GetElementMarkup(const std::string& elementOuterHtml, std::string& opening,
                          std::string& closing) override;
    std::string GetClipboardForPaste(std::string& kind) override;
    void RefreshElementBrowser() override;
    int32_t FindBlockIndexAtPoint(html::Document& doc, int32_t x, int32_t y,
                                  std::string& direction) override;
};

}  // namespace corrector
