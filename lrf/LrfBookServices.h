#pragma once
// The LRF books' services as the program gives them: the picture makers,
// the desktop's opener and what the open book says of itself. Not final: a
// test derives from it to watch one call and keep the others real.
#include "lrf/LrfState.h"

namespace lrf {

class LrfBookServices : public ILrfBookServices {
  public:
    bool MakeLrfThumbnail(const std::string& coverPath) override;
    bool MakeLrfCoverImage(const std::string& coverPath, int32_t& width, int32_t& height) override;
    bool OpenMadeBook(const std::string& bookPath) override;
    int32_t CurrentCodePage() override;
    std::string AnnotationText() override;
    std::string BookLanguageCode() override;
};

}  // namespace lrf
