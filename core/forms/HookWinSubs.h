#pragma once
// Window hooks: a sink receives the move, size and moving notifications of a
// window before the window handles them, and passes on what it wants passed on
// with CallOldWindowProc.
#include <wx/toplevel.h>

#include <cstdint>

namespace core {

inline constexpr int32_t WM_MOVE = 3;
inline constexpr int32_t WM_SIZE = 5;
inline constexpr int32_t WM_MOVING = 0x216;

class IHookSink {
  public:
    virtual ~IHookSink() = default;
    // The window, the message, its two parameters and the result. lParam
    // carries the new position (WM_MOVE: x low word, y high word) or size.
    virtual void WindowProc(intptr_t& /*hwnd*/, int32_t& /*message*/, intptr_t& /*wParam*/,
                            intptr_t& /*lParam*/, intptr_t& result) {
        result = 0;
    }
};

// The handle of a window as the hook calls know it.
intptr_t WindowHandle(wxWindow* window);

void HookWindow(wxWindow* window, IHookSink* sink);
void UnhookWindow(wxWindow* window);
// Lets the window handle the message as it would without the hook.
intptr_t CallOldWindowProc(intptr_t hwnd, int32_t message, intptr_t wParam, intptr_t lParam);

}  // namespace core
