/*
 * Gives the program one source for the present moment and turns dates into text. Today() answers
 * FixedNow when it is set, else the system's local time, and the short date, date with time and
 * time texts are all formatted from it, so fixing the clock changes them together.
 */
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
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

std::string FormatToday(const char* pattern) {
    return FormatDateTime(Today(), pattern);
}

}  // namespace

std::string FormatDateTime(const DateTime& when, const std::string& pattern) {
    std::tm local{};
    local.tm_year = when.Year - 1900;
    local.tm_mon = when.Month - 1;
    local.tm_mday = when.Day;
    local.tm_hour = when.Hour;
    local.tm_min = when.Minute;
    local.tm_sec = when.Second;
    // The day of the week and of the year, from the date.
    std::tm day = local;
    // Noon read as UTC keeps clock changes from moving the date. Without this step "%a" and "%j"
    // would show the zeros of an empty std::tm.
    day.tm_hour = 12;
    if (timegm(&day) != -1) {
        local.tm_wday = day.tm_wday;
        local.tm_yday = day.tm_yday;
    }
    char text[96] = {};
    std::strftime(text, sizeof text, pattern.c_str(), &local);
    return text;
}

std::string ShortDateText() {
    return FormatToday(Clock().ShortDatePattern.c_str());
}

std::string DateTimeText() {
    return FormatToday("%x %X");
}

std::string TimeText() {
    return FormatToday("%X");
}

}  // namespace core
