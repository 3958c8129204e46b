#include "platform/winapi/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace winapi {
namespace {

struct LoopState {
    std::function<void()> pump;
    std::function<uint32_t()> ms;
    std::function<double()> tod;
    std::function<void()> pause;
};

LoopState& State() {
    static LoopState s;
    return s;
}

}  // namespace

void PumpMessages() {
    if (State().pump) State().pump();
}

void SetMessagePump(std::function<void()> pump) {
    State().pump = std::move(pump);
}

uint32_t TimeGetTime() {
    if (State().ms) return State().ms();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

double TimeOfDaySeconds() {
    if (State().tod) return State().tod();
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::time_t t = ts.tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

void SetMillisecondClock(std::function<uint32_t()> clock) {
    State().ms = std::move(clock);
}
void SetTimeOfDayClock(std::function<double()> clock) {
    State().tod = std::move(clock);
}

void PollPause(int32_t atMostMs) {
    if (State().pause) {
        State().pause();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(atMostMs, 1, 10)));
}

void SetPollPause(std::function<void()> pause) {
    State().pause = std::move(pause);
}

}  // namespace winapi
