#pragma once
// The mouse pointer's place on the screen, read and set. The window toolkit
// of the program installs the host; without one both calls fail.
#include <cstdint>

namespace winapi {

struct ScreenPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class IPointerHost {
  public:
    virtual ~IPointerHost() = default;
    virtual bool GetCursorPos(ScreenPoint& point) = 0;
    virtual bool SetCursorPos(const ScreenPoint& point) = 0;
};

void SetPointerHost(IPointerHost* host);
IPointerHost* PointerHost();

// False (the point unchanged) without a host.
bool GetCursorPos(ScreenPoint& point);
bool SetCursorPos(const ScreenPoint& point);

}  // namespace winapi
