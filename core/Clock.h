#pragma once
// Today's date as the program sees it: the system clock, or a date a test
// fixes, and the date as the system writes a short date.
#include <optional>
#include <string>

#include "core/FileOperations.h"

namespace core {

struct ClockState {
    // When set, Today() answers this date and time.
    std::optional<DateTime> FixedNow = {};
    // The system's short-date pattern (strftime); this port writes day, month
    // and year with dots.
    std::string ShortDatePattern = "%d.%m.%Y";
};

ClockState& Clock();
void ResetClock();

DateTime Today();
// Today's date in the short-date pattern.
std::string ShortDateText();
// A date and time in a strftime pattern.
std::string FormatDateTime(const DateTime& when, const std::string& pattern);
// Now as the system writes a date with its time ("%x %X": 12/17/26 19:20:33).
std::string DateTimeText();
// Now's time of day as the system writes it ("%X": 19:20:33).
std::string TimeText();

}  // namespace core
