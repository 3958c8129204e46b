/*
 * String edits made in place on the caller's text, and a number formatter that does not ask the
 * locale.
 */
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

void EnsureCharsetMeta(std::string& html, int codePage) {
    // FindText counts from 1, so 0 is "not found"; a "charset=" anywhere in the page leaves it
    // unchanged.
    if (core::FindText(html, "charset=", 1, 1) != 0) return;
    const std::string charset = codePage == 65001 ? "utf-8" : "windows-" + std::to_string(codePage);
    html.insert(0, "<META http-equiv=Content-Type content=\"text/html; charset=" + charset + "\">");
}

}  // namespace iliad
