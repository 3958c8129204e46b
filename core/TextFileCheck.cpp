#include "core/TextFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/FileOperations.h"
#include "platform/winapi/CodePages.h"

namespace core {
namespace {

constexpr size_t SampleBytes = 64 * 1024;
// Control characters a text may hold: tab, line feed, vertical tab, form
// feed, carriage return and the old end-of-file mark.
bool IsTextControl(unsigned char c) {
    return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 26;
}

}  // namespace

bool IsTextBookKind(const std::string& lowerExtension) {
    static const char* const kinds[] = {"txt", "htm", "html", "shtml", "html0", "fb2", "xml"};
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&](const char* k) { return lowerExtension == k; });
}

// A NUL, or more than one control character in a hundred characters.
template <typename Units>
bool HoldsControls(const Units& units) {
    size_t controls = 0;
    for (const auto unit : units) {
        // A char above 127 reads as a large number: no control.
        const auto c = static_cast<uint32_t>(unit);
        if (c == 0) return true;
        if (c < 32 && !IsTextControl(static_cast<unsigned char>(c))) ++controls;
    }
    return controls * 100 > units.size();
}

// A big-endian UTF-16 text, with its byte-order mark or without: its bytes
// swapped read as the other order's, and its characters are a text's.
bool IsBigEndianText(std::string_view bytes) {
    std::string swapped;
    swapped.reserve(bytes.size());
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) swapped += {bytes[i + 1], bytes[i]};
    if (!bytes.starts_with("\xFE\xFF") && !winapi::IsTextUnicode(swapped)) return false;
    std::u16string units = winapi::MultiByteToWideChar(winapi::Utf16CodePage, swapped);
    if (!units.empty() && units.front() == 0xFEFF) units.erase(0, 1);
    return !units.empty() && !HoldsControls(units);
}

bool LooksLikeBinary(std::string_view bytes) {
    if (bytes.empty()) return false;
    if (IsBigEndianText(bytes)) return false;
    // The statistical test takes much binary data for UTF-16 as well: such
    // a text is one only when its characters are a text's.
    if (winapi::IsTextUnicode(bytes)) {
        std::u16string units = winapi::MultiByteToWideChar(winapi::Utf16CodePage, bytes);
        if (!units.empty() && units.front() == 0xFEFF) units.erase(0, 1);
        if (!HoldsControls(units)) return false;
    }
    return HoldsControls(bytes);
}

std::string KindOfBytes(const std::string& path) {
    const std::string start = ReadFileStart(path, 8);
    if (start.starts_with("%PDF-")) return "pdf";
    // "LRF" as UTF-16LE and its terminating zero.
    if (start == std::string("L\0R\0F\0\0\0", 8)) return "lrf";
    return "";
}

bool IsBinaryTextBook(const std::string& path, const std::string& lowerExtension) {
    if (!IsTextBookKind(lowerExtension)) return false;
    const std::string start = ReadFileStart(path, static_cast<int32_t>(SampleBytes));
    // An own book file's header and its packed body and pictures are its
    // format's own: only an html0 without the header is a page of text.
    if (lowerExtension == "html0" && start.starts_with("<!fcfile")) return false;
    return LooksLikeBinary(start);
}

}  // namespace core
