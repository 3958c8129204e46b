#pragma once
// The page window's function keys: F2 to F12 reach the tools window's
// commands and the single-page box; every other key does nothing.
#include <cstdint>

namespace leafsprout {

inline constexpr int16_t KeyF1 = 112;

void HandleFunctionKey(int16_t keyCode);

}  // namespace leafsprout
