#pragma once
// Conversions of texts between code pages: the book languages' single-byte
// pages (1250, 1251, 1252), the older Cyrillic pages, UTF-8 (65001) and
// UTF-16LE, the tests that choose a conversion, numeric references for
// Unicode text, the UTF-8 mark in front of a file and the table of the UTF-8
// forms of Windows-1251.
//
// A byte string holds one byte per character (the file's bytes). A Unicode
// text, where a routine takes one, is UTF-8. Everything is converted in
// memory; a character a code page lacks becomes "?", except in the two
// conversions of imported Unicode text into the book's page below.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace textlib {

// True when the bytes look like UTF-16 text of either byte order (the
// platform's statistical test, on the bytes as they stand and turned round,
// or a byte-order mark).
bool IsUnicodeText(const std::string& text);
// True when the text holds "&#" followed by a decimal digit.
bool HasNumericEntities(const std::string& text);
// True when the text holds bytes above 127 and they form well-formed UTF-8
// (a sequence cut off at the very end of the text is allowed: callers pass
// the start of a file). Pure ASCII is not UTF-8 here: it needs no conversion.
bool IsUtf8Text(const std::string& text);
bool IsCodePageInstalled(int32_t codePage);

// The text re-encoded from the code page to Windows-1251; false, and the text
// unchanged, when the code page is not installed.
bool CodePageToCp1251(std::string& text, int32_t codePage);
// UTF-16 bytes of either byte order (a leading byte-order mark dropped, a
// trailing odd byte ignored) to the code page. Always true; an unknown code page leaves the text
// unchanged. Both conversions write a character that a single-byte page lacks as its decimal
// numeric reference ("&#230;"): the imported book keeps the letter, which the view, the search and
// the exports read as itself.
bool Utf16ToCodePage(std::string& text, int32_t codePage);
// UTF-8 bytes (a leading byte-order mark dropped) to the code page; NUL
// characters removed.
void Utf8ToCodePage(std::string& text, int32_t codePage);
// The code page's bytes to UTF-8; NUL characters removed.
void CodePageToUtf8(std::string& text, int32_t codePage);
// The UTF-16LE bytes of the text, with FF FE in front when `addMark` is true.
std::string CodePageToUtf16(const std::string& text, int32_t codePage, bool addMark);
// Where the piece that starts at `from` ends: before the last "<" of its
// first `piece` bytes, else before the next "<" after them, else at the end
// of the text. No tag and no multi-byte character is cut there.
size_t PieceEndBeforeTag(std::string_view text, size_t from, size_t piece);
// The same UTF-16LE bytes (no mark) handed to `sink` a piece at a time, each
// piece cut as PieceEndBeforeTag cuts: a book-sized text is written out
// without a whole UTF-16 copy. Stops when the sink returns false.
void CodePageToUtf16Pieces(std::string_view text, int32_t codePage,
                           const std::function<bool(std::string_view)>& sink);
// A Unicode text with every character above 128 written as "&#" + its code
// point + ";" (characters up to 128 stay single bytes).
std::string UnicodeToNumericEntities(const std::string& text);
// A Unicode text taken from the editor document made a byte string: in the
// code page when it is installed and is not the document's system code page,
// otherwise in the system ANSI code page. NUL characters removed.
void EncodeTextForCodePage(std::string& text, int32_t codePage);
// The Unicode text's bytes in the code page; false (bytes untouched) for an
// empty text.
bool StringToCodePageBytes(const std::string& text, int32_t codePage, std::vector<uint8_t>& bytes);
// The Unicode value replaced by its bytes in the code page. Nothing happens
// for an empty value, for a code page that cannot be converted, or when
// `testInstalled` is set and the page is not installed. `throughFile` gives
// the same result: no work file is used.
void UnicodeToCodePageChars(std::string& value, int32_t codePage, bool testInstalled,
                            bool throughFile);
// Rewrites the file with EF BB BF in front (a second call adds a second mark).
// True when the file exists afterwards; false for a missing file.
bool WriteUtf8Bom(const std::string& path);
// The program-wide table of the global definitions, built on first use.
const std::vector<std::string>& Cp1251ToUtf8Table();

}  // namespace textlib
