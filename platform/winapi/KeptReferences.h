#pragma once
// The program keeps a letter that its single-byte code page lacks as a
// decimal numeric character reference ("&#322;" for the Polish small l with
// stroke): book texts, and the program's paths of files whose names hold such
// letters. These are the references' primitives, read the same way wherever
// a text goes to Unicode (a window, the file system, a Unicode file).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace winapi {

// Reads a decimal reference ("&#" digits ";") at text[pos]: its number and
// length, or false for anything else (hexadecimal, no ";", no digits).
bool ReadReference(std::string_view text, size_t pos, uint32_t& number, size_t& length);
// The code point a reference names (128-159 read as the HTML standard reads them).
char32_t ReferencedCodePoint(uint32_t number);
// The length of the decimal reference at text[pos] when the character it
// names is one that a text keeps as a reference, else 0: a letter or sign
// from U+00A0 on, but no soft hyphen, invisible format character, surrogate,
// private-use character (the document model holds its markers there) or
// non-character.
size_t KeptReferenceLength(std::string_view text, size_t pos);
// True when the text holds a reference that KeptReferenceLength keeps.
bool HoldsKeptReference(std::string_view text);

// One pass over the text: `piece(bytes)` for each run between the references
// that KeptReferenceLength keeps, `reference(codePoint)` for each of them.
template <class Piece, class Reference>
void WalkKeptReferences(std::string_view text, Piece&& piece, Reference&& reference) {
    size_t copied = 0;
    for (size_t amp = text.find("&#"); amp != std::string_view::npos;
         amp = text.find("&#", copied > amp ? copied : amp + 1)) {
        uint32_t number = 0;
        size_t length = 0;
        if (KeptReferenceLength(text, amp) == 0 || !ReadReference(text, amp, number, length))
            continue;
        piece(text.substr(copied, amp - copied));
        reference(ReferencedCodePoint(number));
        copied = amp + length;
    }
    piece(text.substr(copied));
}

// A byte string of the code page (0: the system's page; 65001: UTF-8) as
// UTF-8, each kept reference read as its character; other references stay
// as written.
std::string KeptReferencesToUtf8(std::string_view text, int32_t codePage = 0);

}  // namespace winapi
