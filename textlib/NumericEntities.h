#pragma once
// Byte strings to decimal numeric character references ("&#" number ";") and
// back. Two readings of the number exist: as a Unicode code point (the
// reference numbered 1040 is the letter А), used by the HTML-derived formats,
// and as a byte value of the working code page, used by the IMP and Hiebook
// formats, which write byte values. Every routine is one pass over the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace textlib {

// The decoding shared with the entity conversions of HTML.
// Reads a decimal reference ("&#" digits ";") at text[pos]: its number and
// length, or false for anything else (hexadecimal, no ";", no digits).
bool ReadReference(std::string_view text, size_t pos, uint32_t& number, size_t& length);
// The code point a reference names (128-159 read as the HTML standard reads them).
char32_t ReferencedCodePoint(uint32_t number);
// The byte of the referenced character in a code page; false when the page lacks it.
bool DecodeIntoCodePage(uint32_t number, int32_t codePage, std::string& out);
// The length of the decimal reference at text[pos] when the character it
// names is one that a book keeps as a reference, else 0: a letter or sign
// from U+00A0 on, but no soft hyphen, invisible format character, surrogate,
// private-use character (the document model holds its markers there) or
// non-character. Imported Unicode text reaches the book's code page with the
// letters the page lacks written so; the passes that clear away the entity
// runs an import could not decode leave these.
size_t KeptReferenceLength(std::string_view text, size_t pos);
// A byte string of the code page as UTF-8, where each reference that
// KeptReferenceLength keeps is read as its letter (other references stay as
// written): a Unicode file written from the book carries the letters
// themselves.
std::string CodePageTextToUtf8(std::string_view text, int32_t codePage);
// True when the text holds a reference that KeptReferenceLength keeps.
bool HoldsKeptReference(std::string_view text);

// A character that a code page lacks, as text of any page: its nearest Latin
// letters (NearestLatinLetters), or "?" for a character without any.
std::string NearestLettersOrMark(char32_t codePoint);
// What a format that holds only the bytes of a code page writes for a
// character the page lacks.
using LackedCharacter = std::string (*)(char32_t codePoint);
// A character the page lacks kept as its decimal reference, as the book
// keeps it: a text taken into another page and back comes back the same.
std::string KeptAsReference(char32_t codePoint);
// The text of a format that holds only the bytes of `codePage` (0: the
// system's page): each reference that KeptReferenceLength keeps becomes its
// character in the page, or, where the page lacks it, what `lacked` writes
// for it: never a blank or the reference's own text. Other references stay.
std::string KeptReferencesInCodePage(std::string_view text, int32_t codePage,
                                     LackedCharacter lacked = NearestLettersOrMark);

// The one code page whose letters a book needs, for a format that holds a
// single page: the book's text is bytes of `bookPage` (0: the system's page)
// with the letters that page lacks kept as references. Windows-1251 when its
// Cyrillic letters are at least as many as its accented Latin ones; else the
// Western page those letters need (Windows-1250 when more of them are letters
// of that page alone, else Windows-1252): a book with no Cyrillic letter is
// written in a Western page.
int32_t LettersCodePage(std::string_view text, int32_t bookPage = 0);
// The book's text (bytes of `bookPage`, 0: the system's page, with kept
// references) in the bytes of `codePage` alone: each character the page holds
// as its byte, each one it lacks as `lacked` writes it; other references stay.
std::string TextInCodePage(std::string_view text, int32_t bookPage, int32_t codePage,
                           LackedCharacter lacked = NearestLettersOrMark);

// The book's text, in the book language's page, in the page its own letters
// need (LettersCodePage): what a one-page device format holds. The page
// chosen is left in `codePage` when given.
std::string BookTextInLettersPage(std::string_view text, int32_t* codePage = nullptr,
                                  LackedCharacter lacked = NearestLettersOrMark);

// Every byte above 127 becomes the reference of its byte value; "&nbsp;"
// becomes "&#160;"; NUL characters go. Written back and returned.
std::string ExtendedAsciiToByteEntities(std::string& text);

// The text's bytes, read in `codePage`, with every character above 128
// written as the reference of its code point. False, and the text unchanged,
// when the code page cannot be converted.
bool CodePageToUnicodeEntities(std::string& text, int32_t& codePage);

// References of characters the book's code page (the book language's) holds
// become those bytes, read as Unicode code points (the references 128-159
// as the HTML standard reads them: 150 is the en dash). "&#160;" becomes
// "&nbsp;", "&#173;" goes, "&amp;" and "&#38;" become "&". Decoded once: the
// result is not decoded again, so "&amp;#1040;" gives "&#1040;". References
// below 127, hexadecimal ones and characters the code page lacks stay.
std::string HtmlUnicodeEntitiesToCp1251(std::string& text);

// The same decoding for the Cyrillic letters (1040-1103, 1025, 1105) and the
// references 127-191 but 168 and 184; "&#160;" becomes "&nbsp;". Every other
// reference stays.
std::string CyrillicEntitiesToCp1251(std::string& text);

// References 127-255 become the byte of that value; "&#160;" becomes a blank.
std::string ByteEntitiesToExtendedAscii(std::string& text);

}  // namespace textlib
