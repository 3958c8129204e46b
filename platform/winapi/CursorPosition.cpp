#include "platform/winapi/CursorPosition.h"

namespace winapi {

namespace {

class KeptPosition : public ICursorPosition {
  public:
    ScreenPoint Get() override { return at_; }
    void Set(ScreenPoint at) override { at_ = at; }

  private:
    ScreenPoint at_;
};

ICursorPosition*& Installed() {
    static ICursorPosition* cursor = nullptr;
    return cursor;
}

}  // namespace

ICursorPosition& CursorPosition() {
    static KeptPosition standIn;
    return Installed() ? *Installed() : standIn;
}

void SetCursorPositionService(ICursorPosition* cursor) {
    Installed() = cursor;
}

}  // namespace winapi
