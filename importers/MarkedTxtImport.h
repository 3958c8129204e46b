#pragma once
// The plain-text engine's marked variant: a text that still carries kept
// markup (protected tags, pictures, links) gets its book head, titles,
// epigraphs, verses and paragraphs back and is written as html0 with the
// markup kept.
#include <string>

#include "importers/TxtImport.h"

namespace importers {

// The html0 book path, or "" when the runaway guard stopped the run. The
// text is the one the plain route has protected; it is changed in place.
std::string ConvertMarkedTxtToHtml0(std::string& text, const TxtImportRequest& request);

// The engine as the plain route reaches it: the start-up passes one in.
class MarkupKeepingEngine final : public IMarkedTextEngine {
  public:
    std::string ConvertMarkedTxtToHtml0(std::string& text,
                                        const TxtImportRequest& request) override {
        return importers::ConvertMarkedTxtToHtml0(text, request);
    }
};

}  // namespace importers
