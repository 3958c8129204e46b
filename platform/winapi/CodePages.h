#pragma once
// Code-page services of the platform: the system ANSI code page of this port
// and conversions between single-byte code pages and UTF-8.
#include <string>
#include <string_view>

namespace winapi {

// The system ANSI code page of this port.
inline constexpr int AnsiCodePage = 1251;

// Byte string in a single-byte code page -> UTF-8. Bytes that the code page
// does not define become U+FFFD.
std::string SingleByteToUtf8(std::string_view bytes, int codePage);

// UTF-8 -> byte string in a single-byte code page. A character that the code
// page lacks becomes `defaultChar`; `usedDefault` (when given) tells whether
// that happened. Malformed UTF-8 bytes count as lacking characters.
std::string Utf8ToSingleByte(std::string_view utf8, int codePage, char defaultChar = '?',
                             bool* usedDefault = nullptr);

// Shorthands for the system ANSI code page.
inline std::string AnsiToUtf8(std::string_view bytes) { return SingleByteToUtf8(bytes, AnsiCodePage); }
inline std::string Utf8ToAnsi(std::string_view utf8) { return Utf8ToSingleByte(utf8, AnsiCodePage); }

// The Unicode code point of each byte of a single-byte code page (0xFFFD for an
// undefined byte); nullptr when the code page is not a known single-byte one.
const char32_t* SingleByteTable(int codePage);

// The iconv name of a code page number, or "" when it is not supported.
std::string CodePageIconvName(int codePage);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns 0xFFFFFFFF for
// a malformed sequence (pos then advances by one byte).
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace winapi
