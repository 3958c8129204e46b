#include "core/forms/HookWinSubs.h"

#include <map>

namespace core {
namespace {

struct Hook {
    IHookSink* sink = nullptr;
    bool hooked = false;
    bool passOn = false;  // set by CallOldWindowProc during the sink's call
};

std::map<intptr_t, Hook>& Hooks() {
    static std::map<intptr_t, Hook> hooks;
    return hooks;
}

intptr_t Pack(int low, int high) {
    return static_cast<intptr_t>((static_cast<uint32_t>(high & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(low & 0xFFFF));
}

void Deliver(wxWindow* window, int32_t message, intptr_t lParam, wxEvent& event) {
    auto it = Hooks().find(WindowHandle(window));
    if (it == Hooks().end() || !it->second.hooked || !it->second.sink) {
        event.Skip();
        return;
    }
    Hook& hook = it->second;
    hook.passOn = false;
    intptr_t hwnd = it->first, wParam = 0, result = 0;
    int32_t msg = message;
    hook.sink->WindowProc(hwnd, msg, wParam, lParam, result);
    // The window's own handling runs only when the sink passed the message on.
    event.Skip(hook.passOn);
}

}  // namespace

intptr_t WindowHandle(wxWindow* window) {
    return reinterpret_cast<intptr_t>(window);
}

void HookWindow(wxWindow* window, IHookSink* sink) {
    Hook& hook = Hooks()[WindowHandle(window)];
    hook.sink = sink;
    if (hook.hooked) return;
    hook.hooked = true;
    window->Bind(wxEVT_MOVE, [window](wxMoveEvent& e) {
        Deliver(window, WM_MOVE, Pack(e.GetPosition().x, e.GetPosition().y), e);
    });
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& e) {
        Deliver(window, WM_SIZE, Pack(e.GetSize().x, e.GetSize().y), e);
    });
    window->Bind(wxEVT_MOVING, [window](wxMoveEvent& e) {
        Deliver(window, WM_MOVING, Pack(e.GetPosition().x, e.GetPosition().y), e);
    });
}

void UnhookWindow(wxWindow* window) {
    auto it = Hooks().find(WindowHandle(window));
    if (it != Hooks().end()) it->second.hooked = false;
}

intptr_t CallOldWindowProc(intptr_t hwnd, int32_t, intptr_t, intptr_t) {
    auto it = Hooks().find(hwnd);
    if (it != Hooks().end()) it->second.passOn = true;
    return 0;
}

}  // namespace core
