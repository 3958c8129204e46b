#include "iliad/IliadText.h"

#include <charconv>

#include "core/StringHelpers.h"

namespace iliad {

void JoinLineEnds(std::string& text) {
    core::ReplaceAll(text, "\r\n ", " ");
    core::ReplaceAll(text, "\r\n", "");
}

std::string ShortestDecimal(float value) {
    char buffer[64];
    const auto done =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (done.ec != std::errc()) return "0";
    return std::string(buffer, done.ptr);
}

}  // namespace iliad
