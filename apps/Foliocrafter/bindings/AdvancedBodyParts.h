#pragma once
// What the advanced LRF body writer asks of the program: the kept FB2
// description page and the picture makers. The start-up passes one in
// (BindLrfExport).
#include "lrf/LrsBodyHooks.h"

namespace mainwin {

class AdvancedBodyParts final : public lrf::ILrsBodyParts {
  public:
    void AddFb2DescriptionPage(std::string& html) override;
    bool MakeLrfPicture(const std::string& source, float& width, float& height,
                        const std::string& output, float minimum) override;
    void GetPictureSize(const std::string& path, float& width, float& height) override;
};

}  // namespace mainwin
