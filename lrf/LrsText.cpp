/*
 * Turns book text into what LRS source can hold and reads character references back into single
 * bytes. LrsReferenceLength does the recognising; EscapeLrsText leans on it to tell a finished
 * reference from a bare ampersand, and LrsReferenceByte decodes a reference already cut out with
 * its '&' and ';'. The functions share no state, so they may be called in any order.
 */
#include "lrf/LrsText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"

namespace lrf {
namespace {

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Takes the '&' at `pos` for granted and counts up to and including the ';': "&amp;" gives 5,
// while "&amp" without its end gives 0. Names are not looked up, so any run of letters passes.
size_t LrsReferenceLength(std::string_view text, size_t pos) {
    size_t i = pos + 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        size_t digits = i;
        while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                       : std::isdigit(static_cast<unsigned char>(text[i]))))
            ++i;
        if (i == digits) return 0;
    } else {
        size_t letters = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        if (i == letters) return 0;
    }
    return i < text.size() && text[i] == ';' ? i + 1 - pos : 0;
}

unsigned char LrsReferenceByte(std::string_view reference, int codePage) {
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, byte] : Named)
        if (reference == name) return static_cast<unsigned char>(byte);
    if (reference.size() < 4 || reference[1] != '#') return '?';
    bool hex = reference[2] == 'x' || reference[2] == 'X';
    // Drops "&#" or "&#x" in front and the ';' behind: "&#x26;" has 6 characters, so 2 are taken
    // from index 3, and "26" in hex is 38, the '&'.
    const std::string_view digits = reference.substr(hex ? 3 : 2, reference.size() - (hex ? 4 : 3));
    uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return '?';
    const auto codePoint = static_cast<char32_t>(value);
    if (codePoint < 128) return codePoint == 0 ? '?' : static_cast<unsigned char>(codePoint);
    // The wanted page is tried first, the Windows page second; a negative result means that the
    // page has no such character.
    int byte = winapi::CodePointToByte(codePage, codePoint);
    if (byte < 0) byte = winapi::CodePointToByte(winapi::AnsiCodePage, codePoint);
    return byte < 0 ? '?' : static_cast<unsigned char>(byte);
}

std::string EscapeLrsText(const std::string& text, bool keepReferences) {
    constexpr auto Quotes = winapi::MarkupQuotes::Double;
    if (!keepReferences) return winapi::EscapeMarkup(text, Quotes);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t done = 0;
    for (size_t i = text.find('&'); i != std::string::npos; i = text.find('&', i + 1)) {
        const size_t n = LrsReferenceLength(text, i);
        if (n == 0) continue;
        winapi::AppendEscapedMarkup(out, std::string_view(text).substr(done, i - done), Quotes);
        out.append(text, i, n);
        done = i + n;
        // The next search starts at i + 1, just behind the kept reference.
        i = done - 1;
    }
    winapi::AppendEscapedMarkup(out, std::string_view(text).substr(done), Quotes);
    return out;
}

std::string MakeLrsBookId(const std::string& typedId) {
    std::string id;
    for (char c : typedId)
        if (IsAsciiAlnum(c)) id += c;
    if (id.empty() || id == "FB") return "FB" + core::RandomAlnumString(13, false);
    if (id.rfind("FB", 0) != 0) id = "FB" + id;
    // Cut last, so that an added "FB" counts towards the 16.
    if (id.size() > 16) id.resize(16);
    return id;
}

}  // namespace lrf
