#pragma once
// What the VuviderBook benchmarks share: an encoder that only counts the
// pictures, so that picture coding does not drown the text passes.
#include <string>

#include "fb2/Fb2Links.h"

namespace fb2bench {

class CountingEncoder : public fb2::Fb2PictureEncoder {
  public:
    bool Encode(const std::string&, const std::string&, float, float) override {
        ++count;
        return true;
    }
    int count = 0;
};

}  // namespace fb2bench
