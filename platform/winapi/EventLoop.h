#pragma once
// The event-loop services that waits and runners use: processing pending
// window messages, the millisecond counters and the time of day. A GUI program
// installs its own pump (the window toolkit's); without one, pumping does
// nothing, which is what headless tools and tests need. Clocks can be replaced
// by tests.
#include <cstdint>
#include <functional>

namespace winapi {

// Processes the pending window messages once.
void PumpMessages();
void SetMessagePump(std::function<void()> pump);

// Milliseconds of the system's counter (wraps around after 2^32 ms).
uint32_t TimeGetTime();
// Seconds since midnight, local time (0 <= t < 86400), with fractions.
double TimeOfDaySeconds();

// Replaces the clocks (an empty function restores the real one).
void SetMillisecondClock(std::function<uint32_t()> clock);
void SetTimeOfDayClock(std::function<double()> clock);

// A short pause between two polls, so that a wait does not burn a core; no
// longer than the wait has left (10 ms at most).
void PollPause(int32_t atMostMs = 10);
void SetPollPause(std::function<void()> pause);

}  // namespace winapi
