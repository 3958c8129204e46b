#pragma once
// The conversion routines' steps done by the folders above them: the
// importers' plain-text engine (for the open book's extension) and kept
// description, the editing operations' style-sheet check, the picture maker.
#include <string>

#include "convert/ConvertServices.h"

namespace mainwin {

class ConversionSteps final : public convert::IConversionSteps {
  public:
    std::string ConvertTxtToHtml0(const convert::TxtEngineRequest& engine) override;
    void CheckCssFilesOfHtml(const std::string& path) override;
    void InsertFb2Description(std::string& html, bool markCentred) override;
    bool ConvertPictureToSizedPng(const std::string& source, const std::string& target, float width,
                                  float height) override;
};

}  // namespace mainwin
