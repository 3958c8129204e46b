#pragma once
// The conversion pipeline's side of the word processor, as the core's string
// helpers and the settings dialog reach it.
#include <string>

#include "core/TextServices.h"

namespace convert {

class WordProcessorWork final : public core::IWordProcessorWork {
  public:
    void StripTagsAndWordMarks(std::string& text, bool keepCode25) override;
    void CheckWordVersion() override;
};

}  // namespace convert
