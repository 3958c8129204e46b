#pragma once
// The services the Kavo Reader export lends to lower folders, bound at the
// program's start.
#include <string>

#include "editops/EditopsHooks.h"
#include "lrf/LrsAdvancedWriter.h"

namespace reader2 {

// The reader program's own message on an output file that it holds open.
class ReaderFileInUse final : public lrf::IOutputFileInUse {
  public:
    void ShowFileOpenInReaderMessage(const std::string& path) override;
};

// The second reader's own test of an empty text, for the save tidying.
class VisibleTextTest final : public editops::IVisibleTextTest {
  public:
    bool HasNoVisibleText(const std::string& text, bool removeNbsp, bool removeLineEnds) override;
};

void BindReaderServices();

}  // namespace reader2
