#pragma once
// The tags of the eReader markup (PML): a backslash and a letter, some with a
// digit or a second letter (\X2, \Sp, \Fn), \aNNN and \UXXXX character
// escapes, "\\" for a backslash, and a quoted argument after "=" (\m="a.png").
// The compiler and the unpacker read the text through the same scanner.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace palmdb {

struct PmlTag {
    size_t At = 0;   // the backslash
    size_t End = 0;  // just after the tag and its argument
    std::string Name;
    std::string_view Argument;  // the quoted value, or the digits of \a and \U
};

// The first tag at or after `from`; false when the text holds no more. A
// backslash at the very end is a tag with an empty name.
bool NextPmlTag(std::string_view pml, size_t from, PmlTag& tag);

// A chapter tag: \x (level 0), \X0 to \X4, \C0 to \C4 and \C; -1 for others.
int PmlChapterLevel(const std::string& name);

// The byte of a \aNNN escape (its three digits), -1 when they give none.
int PmlEscapedByte(std::string_view digits);

// How PmlPlainText writes the \a and \U escapes: as their characters in the
// ANSI page (one the page lacks as its character reference), or as a name of
// the compiled book holds them: \aNNN as the byte NNN, \U as its byte in the
// ANSI page or "?".
enum class PmlEscapes { AsCharacters, AsNameBytes };

// The lines of the text the chapter tags (\x, \X0 to \X4) hold, as
// PmlPlainText writes them, trimmed, in the order of the text.
std::vector<std::string> PmlChapterLines(std::string_view pml);

// PML as plain text in the ANSI code page: tags out, escapes as told, hidden
// text dropped, page breaks and rules as line ends.
std::string PmlPlainText(std::string_view pml, PmlEscapes escapes = PmlEscapes::AsCharacters);

}  // namespace palmdb
