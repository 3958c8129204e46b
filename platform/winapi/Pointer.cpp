/*
 * Forwards the pointer calls to one host shared by the whole program, held as a bare pointer: its
 * owner must reset it before destroying the host.
 */
#include "platform/winapi/Pointer.h"

namespace winapi {
namespace {
IPointerHost*& HostSlot() {
    static IPointerHost* host = nullptr;
    return host;
}
}  // namespace

void SetPointerHost(IPointerHost* host) {
    HostSlot() = host;
}

IPointerHost* PointerHost() {
    return HostSlot();
}

bool GetCursorPos(ScreenPoint& point) {
    return HostSlot() && HostSlot()->GetCursorPos(point);
}

bool SetCursorPos(const ScreenPoint& point) {
    return HostSlot() && HostSlot()->SetCursorPos(point);
}

}  // namespace winapi
