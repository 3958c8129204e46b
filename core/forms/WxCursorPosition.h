#pragma once
// The mouse cursor's screen position through wxWidgets.
#include "platform/winapi/CursorPosition.h"

namespace core {

class WxCursorPosition : public winapi::ICursorPosition {
  public:
    winapi::ScreenPoint Get() override;
    void Set(winapi::ScreenPoint at) override;
};

// Makes WxCursorPosition the platform's cursor.
void InstallWxCursorPosition();

}  // namespace core
