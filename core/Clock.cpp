#include "core/Clock.h"

#include <ctime>

namespace core {

ClockState& Clock() {
    static ClockState state;
    return state;
}

void ResetClock() {
    Clock() = ClockState{};
}

DateTime Today() {
    if (Clock().FixedNow) return *Clock().FixedNow;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

std::string FormatToday(const char* pattern) {
    const DateTime now = Today();
    std::tm local{};
    local.tm_year = now.Year - 1900;
    local.tm_mon = now.Month - 1;
    local.tm_mday = now.Day;
    local.tm_hour = now.Hour;
    local.tm_min = now.Minute;
    local.tm_sec = now.Second;
    char text[64] = {};
    std::strftime(text, sizeof text, pattern, &local);
    return text;
}

}  // namespace

std::string ShortDateText() {
    return FormatToday(Clock().ShortDatePattern.c_str());
}

std::string DateTimeText() {
    return FormatToday("%x %X");
}

}  // namespace core
