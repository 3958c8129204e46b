/*
 * Formats the current day in the system's local time zone, reading the clock anew on each call.
 */
#include "core/DateText.h"

#include <ctime>

namespace core {

std::string ShortDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

}  // namespace core
