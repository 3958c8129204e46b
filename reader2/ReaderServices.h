#pragma once
// The services the Kavo Reader export lends to lower folders, bound at the
// program's start.
#include "editops/EditopsHooks.h"

namespace reader2 {

// The second reader's own test of an empty text, for the save tidying.
class VisibleTextTest final : public editops::IVisibleTextTest {
  public:
    bool HasNoVisibleText(const std::string& text, bool removeNbsp, bool removeLineEnds) override;
};

void BindReaderServices();

}  // namespace reader2
