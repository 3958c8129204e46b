#include "core/WaitFunction.h"

#include <algorithm>

#include "platform/winapi/EventLoop.h"

namespace core {

namespace {

// The time left of a wait begun at `start` (unsigned difference: the
// counter's wrap-around does no harm); 0 when it is over.
uint32_t Left(uint32_t start, int32_t milliseconds) {
    const uint32_t passed = winapi::TimeGetTime() - start;
    const auto wanted = static_cast<uint32_t>(milliseconds);
    return passed >= wanted ? 0 : wanted - passed;
}

// The pause between two polls ends with the wait: a wait of 5 ms is not one
// of 10.
void PauseAtMost(uint32_t left) {
    winapi::PollPause(static_cast<int32_t>(std::min<uint32_t>(left, 10)));
}

}  // namespace

void WaitMs(int32_t milliseconds) {
    const uint32_t start = winapi::TimeGetTime();
    while (true) {
        winapi::PumpMessages();
        if (milliseconds <= 0) return;
        const uint32_t left = Left(start, milliseconds);
        if (left == 0) return;
        PauseAtMost(left);
    }
}

int32_t WaitWithMessagePump(int32_t milliseconds) {
    const uint32_t start = winapi::TimeGetTime();
    while (true) {
        winapi::PumpMessages();
        const uint32_t left = milliseconds >= 0 ? Left(start, milliseconds) : 10;
        if (left == 0) return WaitTimeout;
        PauseAtMost(left);
    }
}

}  // namespace core
