#include "platform/winapi/KeptReferences.h"

#include "platform/winapi/CodePages.h"
#include "platform/winapi/UnicodeUnits.h"

namespace winapi {
namespace {

bool IsKeptAsReference(char32_t cp) {
    if (cp < 0xA0 || cp == 0xAD || cp > 0x10FFFF || IsSurrogate(cp)) return false;
    const bool invisible = (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
    const bool privateUse = (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
    const bool nonCharacter = (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
    return !invisible && !privateUse && !nonCharacter && cp != ReplacementCharacter;
}

}  // namespace

bool ReadReference(std::string_view text, size_t pos, uint32_t& number, size_t& length) {
    size_t i = pos + 2;
    uint32_t n = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (digits < 9) n = n * 10 + static_cast<uint32_t>(text[i] - '0');
        ++digits;
        ++i;
    }
    if (digits == 0 || digits > 9 || i >= text.size() || text[i] != ';') return false;
    number = n;
    length = i + 1 - pos;
    return true;
}

char32_t ReferencedCodePoint(uint32_t number) {
    if (number >= 128 && number <= 159) {
        const char32_t* cp1252 = SingleByteTable(1252);
        if (cp1252) return cp1252[number];
    }
    return number;
}

size_t KeptReferenceLength(std::string_view text, size_t pos) {
    uint32_t number = 0;
    size_t length = 0;
    if (text.compare(pos, 2, "&#") != 0 || !ReadReference(text, pos, number, length)) return 0;
    return IsKeptAsReference(ReferencedCodePoint(number)) ? length : 0;
}

bool HoldsKeptReference(std::string_view text) {
    for (size_t amp = text.find("&#"); amp != std::string_view::npos;
         amp = text.find("&#", amp + 1))
        if (KeptReferenceLength(text, amp) > 0) return true;
    return false;
}

std::string KeptReferencesToUtf8(std::string_view text, int32_t codePage) {
    const int32_t page = codePage == 0 ? AnsiCodePage : codePage;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    WalkKeptReferences(
        text,
        [&](std::string_view bytes) {
            out += page == Utf8CodePage ? std::string(bytes) : SingleByteToUtf8(bytes, page);
        },
        [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

}  // namespace winapi
