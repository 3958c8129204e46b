#pragma once
// The lit import's pages through the conversion pipeline, under the open
// book's name: the conversion pipeline does the work, the main window's state
// names the book.
#include <string>
#include <vector>

#include "importers/ImportersHooks.h"

namespace mainwin {

class LitPageConversion final : public importers::ILitPageConversion {
  public:
    void JoinLitHtmlFiles(core::BookSession& book, const std::vector<std::string>& pages,
                          const std::string& output) override;
    // The joined pages go through the word-processor pipeline as lit.
    bool ConvertWithWordToHtml0(core::BookSession& book, const std::string& input,
                                std::string& output) override;
    std::string FormatLitHtmlAsHtml0(core::BookSession& book, std::string& html) override;
    void RebuildLitTitles(std::string& html) override;
};

}  // namespace mainwin
