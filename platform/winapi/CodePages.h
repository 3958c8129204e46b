#pragma once
// Code-page services of the platform: the system ANSI code page of this port,
// conversions between the code pages the suite reads and writes (single-byte
// pages, UTF-8 and UTF-16LE), "is this code page installed", the statistical
// UTF-16 test and the letter-case tables of the single-byte pages.
//
// Single-byte pages convert through 256-entry tables that are built once from
// iconv; UTF-8 and UTF-16 are converted by our own code. Everything works in
// memory and may be called from any thread.
#include <string>
#include <string_view>

#include "platform/winapi/UnicodeUnits.h"

namespace winapi {

// The system ANSI code page of this port.
inline constexpr int AnsiCodePage = 1251;
inline constexpr int Utf8CodePage = 65001;
// UTF-16 little-endian: its bytes are the units' low and high bytes, and the
// conversions below take it like any other page.
inline constexpr int Utf16CodePage = 1200;

// True when the code page can be converted (the platform's "GetCPInfo
// succeeds"): the single-byte pages of the suite, UTF-8 and UTF-16LE.
bool IsCodePageInstalled(int codePage);

// Bytes of a code page -> UTF-16 units. Bytes a single-byte Windows page
// leaves undefined become the C1 control of the same value, as the platform
// does; malformed UTF-8 becomes U+FFFD. `ok` (when given) is false when the
// code page cannot be converted, and the result is then empty.
std::u16string MultiByteToWideChar(int codePage, std::string_view bytes, bool* ok = nullptr);

// UTF-16 units -> bytes of a code page. A character the page lacks becomes
// `defaultChar`; `usedDefault` (when given) tells whether that happened. For
// UTF-8 a lone surrogate becomes U+FFFD. `ok` as above.
std::string WideCharToMultiByte(int codePage, std::u16string_view units, char defaultChar = '?',
                                bool* usedDefault = nullptr, bool* ok = nullptr);

// Bytes of one code page -> bytes of another, without an intermediate string
// when both are single-byte pages. Same rules as the two calls above.
std::string ConvertCodePage(std::string_view bytes, int fromCodePage, int toCodePage,
                            char defaultChar = '?', bool* usedDefault = nullptr,
                            bool* ok = nullptr);

// Unicode text (UTF-8 or UTF-16LE bytes, as `fromCodePage` says) -> bytes of
// a single-byte code page, where a character that the page lacks is written
// as its decimal numeric character reference ("&#230;") in place of a default
// character: markup made so keeps every letter. A malformed sequence or a lone
// surrogate becomes "?". Any other pair of pages converts as ConvertCodePage.
std::string UnicodeToSingleByteWithReferences(std::string_view bytes, int fromCodePage,
                                              int toCodePage);

// Byte string in a single-byte code page -> UTF-8 (a shorthand of
// ConvertCodePage; without a table the bytes are taken as Latin-1).
std::string SingleByteToUtf8(std::string_view bytes, int codePage);

// UTF-8 -> byte string in a single-byte code page. A character that the code
// page lacks becomes `defaultChar`; `usedDefault` (when given) tells whether
// that happened. Malformed UTF-8 bytes count as lacking characters.
std::string Utf8ToSingleByte(std::string_view utf8, int codePage, char defaultChar = '?',
                             bool* usedDefault = nullptr);

// Shorthands for the system ANSI code page.
inline std::string AnsiToUtf8(std::string_view bytes) {
    return SingleByteToUtf8(bytes, AnsiCodePage);
}
inline std::string Utf8ToAnsi(std::string_view utf8) {
    return Utf8ToSingleByte(utf8, AnsiCodePage);
}

// Shorthands for UTF-16LE held as bytes (two per unit): malformed UTF-8 and
// lone surrogates become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);
// Appends the UTF-16LE bytes of a UTF-8 text.
void AppendUtf8AsUtf16Le(std::string& out, std::string_view utf8);
std::string Utf16LeToUtf8(std::string_view utf16);

// The Unicode code point of each byte of a single-byte code page; nullptr when
// the code page is not a known single-byte one.
const char32_t* SingleByteTable(int codePage);

// The byte of a code point in a single-byte code page, or -1 when the page
// lacks it (or is not a single-byte page).
int CodePointToByte(int codePage, char32_t codePoint);

// Letter case within a single-byte code page: entry b is the byte of the
// lower-case (upper-case) form of the character of byte b, or b itself when
// it has none in the page. Never nullptr: an unknown page gives ASCII tables.
const unsigned char* LowerCaseTable(int codePage);
const unsigned char* UpperCaseTable(int codePage);

// Simple one-to-one case mapping of a code point (Latin, Greek, Cyrillic).
char32_t ToLowerCodePoint(char32_t cp);
char32_t ToUpperCodePoint(char32_t cp);

// The platform's statistical test for UTF-16LE text: true when the bytes look
// like UTF-16LE prose (alphabetic scripts: the high bytes stay in the few
// values of one script block and its punctuation) or begin with FF FE.
bool IsTextUnicode(std::string_view bytes);

// The iconv name of a code page number, or "" when it is not supported.
std::string CodePageIconvName(int codePage);

// Appends the UTF-8 form of a code point.
inline void AppendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, WriteUtf8(bytes, cp));
}

// What DecodeUtf8 gives for a malformed sequence unless told otherwise, and
// the character that stands for one in text.
inline constexpr char32_t MalformedUtf8 = 0xFFFFFFFF;
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

namespace detail {
// The three- and four-byte forms of DecodeUtf8.
inline char32_t DecodeLongUtf8(std::string_view text, size_t& pos, char32_t malformed) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    const size_t len = c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
    if (len == 0 || text.size() - pos < len) {
        ++pos;
        return malformed;
    }
    char32_t cp = c & (len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[pos + k]);
        if ((d & 0xC0) != 0x80) {
            ++pos;
            return malformed;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    const bool bad = len == 3 ? cp < 0x800 || IsSurrogate(cp) : cp < 0x10000 || cp > 0x10FFFF;
    if (bad) {
        ++pos;
        return malformed;
    }
    pos += len;
    return cp;
}
}  // namespace detail

// Decodes one UTF-8 sequence at text[pos] (pos < text.size()) and advances pos
// past it. A malformed sequence (a byte that cannot start one, a missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF)
// gives `malformed` and advances one byte. Inline: the document model decodes
// every character of a book through it.
inline char32_t DecodeUtf8(std::string_view text, size_t& pos, char32_t malformed = MalformedUtf8) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    if (c >= 0xC2 && c < 0xE0) {
        if (pos + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[pos + 1]);
            if ((d & 0xC0) == 0x80) {
                pos += 2;
                return (static_cast<char32_t>(c & 0x1F) << 6) | (d & 0x3F);
            }
        }
        ++pos;
        return malformed;
    }
    return detail::DecodeLongUtf8(text, pos, malformed);
}

// True when the whole text is well-formed UTF-8 (shortest forms, no
// surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace winapi
