#include "core/WaitFunction.h"

#include "platform/winapi/EventLoop.h"

namespace core {

void WaitMs(int32_t milliseconds) {
    const uint32_t start = winapi::TimeGetTime();
    while (true) {
        winapi::PumpMessages();
        // Unsigned difference: the counter's wrap-around does no harm.
        if (milliseconds <= 0 ||
            winapi::TimeGetTime() - start >= static_cast<uint32_t>(milliseconds))
            return;
        winapi::PollPause();
    }
}

int32_t WaitWithMessagePump(int32_t milliseconds) {
    const uint32_t start = winapi::TimeGetTime();
    while (true) {
        winapi::PumpMessages();
        if (milliseconds >= 0 &&
            winapi::TimeGetTime() - start >= static_cast<uint32_t>(milliseconds))
            return WaitTimeout;
        winapi::PollPause();
    }
}

}  // namespace core
