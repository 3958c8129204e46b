#pragma once
// The mouse cursor's position on the screen: read and set. The window toolkit
// installs the real cursor at start-up; without it a stand-in keeps the last
// position set, which is what headless tests need.
namespace winapi {

struct ScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class ICursorPosition {
  public:
    virtual ~ICursorPosition() = default;
    virtual ScreenPoint Get() = 0;
    virtual void Set(ScreenPoint at) = 0;
};

// The cursor in use (never null); null restores the stand-in.
ICursorPosition& CursorPosition();
void SetCursorPositionService(ICursorPosition* cursor);

inline ScreenPoint GetCursorPos() {
    return CursorPosition().Get();
}
inline void SetCursorPos(ScreenPoint at) {
    CursorPosition().Set(at);
}

}  // namespace winapi
