#pragma once
// Pauses that keep the window responsive: they process pending window
// messages while they wait.
#include <cstdint>

namespace core {

// Lets the milliseconds pass while processing window messages (at least once).
void WaitMs(int32_t milliseconds);

// The wait result of a pause that ran out of time.
inline constexpr int32_t WaitTimeout = 258;

// Waits up to the milliseconds (-1: no limit) while processing window messages.
// No object handles exist here, so the pause always ends by its time-out and
// returns WaitTimeout; 0 milliseconds processes the messages once.
int32_t WaitWithMessagePump(int32_t milliseconds);

}  // namespace core
