#pragma once
// The editing operations' side of the html0 routines: what those routines
// hand on about a book text, done by this folder's own routines.
#include <cstdint>
#include <string>

#include "bookdoc/Html0Dialect.h"

namespace editops {

class Html0Editing final : public bookdoc::IHtml0Editing {
  public:
    void RemoveTemporaryAnchors(std::string& html) override;
    void ReplaceTablesWithParagraphs(std::string& html) override;
    std::string RelocateImgTagPicture(core::BookSession& book, const std::string& imgTag,
                                      int32_t& counter, const std::string& prefix) override;
};

}  // namespace editops
