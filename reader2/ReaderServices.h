#pragma once
// The services the Kavo Reader export lends to lower folders, bound at the
// program's start.
#include <string>

#include "lrf/LrsAdvancedWriter.h"

namespace reader2 {

// The reader program's own message on an output file that it holds open.
class ReaderFileInUse final : public lrf::IOutputFileInUse {
  public:
    void ShowFileOpenInReaderMessage(const std::string& path) override;
};

void BindReaderServices();

}  // namespace reader2
