#include "platform/office/SuiteInput.h"

#include <cstdint>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"

namespace office {
namespace {

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number and length of the numeric reference at html[at] ("&#233;",
// "&#xE9;"); a length of 0 for anything else.
size_t ReferenceAt(std::string_view html, size_t at, uint32_t& number) {
    size_t i = at + 2;
    const bool hex = i < html.size() && (html[i] == 'x' || html[i] == 'X');
    if (hex) ++i;
    const size_t digits = i;
    number = 0;
    while (i < html.size() && i - digits < 8 && DigitValue(html[i], hex) >= 0)
        number = number * (hex ? 16 : 10) + static_cast<uint32_t>(DigitValue(html[i++], hex));
    if (i == digits || i >= html.size() || html[i] != ';') return 0;
    return i + 1 - at;
}

// What the standard reads for the reference's number; "" to keep it.
std::string StandardForm(uint32_t number) {
    if (number >= 160 && number <= 255)
        return std::string("&") + winapi::Latin1EntityName(number) + ";";
    if (number < 128 || number > 159) return "";
    const char32_t* cp1252 = winapi::SingleByteTable(1252);
    // The bytes that Windows-1252 leaves undefined are read as they are.
    if (!cp1252 || cp1252[number] < 256) return "";
    return "&#" + std::to_string(static_cast<uint32_t>(cp1252[number])) + ";";
}

}  // namespace

std::string WithReferencesTheSuiteReads(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    size_t copied = 0;
    for (size_t at = html.find("&#"); at != std::string_view::npos; at = html.find("&#", at + 1)) {
        uint32_t number = 0;
        const size_t length = ReferenceAt(html, at, number);
        const std::string form = length ? StandardForm(number) : "";
        if (form.empty()) continue;
        out.append(html, copied, at - copied);
        out += form;
        copied = at + length;
    }
    out.append(html, copied, std::string_view::npos);
    return out;
}

}  // namespace office
