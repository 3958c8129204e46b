#pragma once
// Typographic characters put into the editor's view at its selection: a pair
// of marks around the selected text, one character after it, characters by
// their Unicode numbers, or a non-breaking space.
#include <string>
#include <vector>

#include "platform/html/Dom.h"

namespace kyr {

// The pair kinds with their marks (UTF-8), by the window's button names.
struct SpecialPair {
    const char* Kind;
    int OpenCode, CloseCode;  // ANSI codes
};
const std::vector<SpecialPair>& SpecialPairs();
// The single characters with their ANSI codes, by the window's button names.
struct SpecialSingle {
    const char* Name;
    int Code;
};
const std::vector<SpecialSingle>& SpecialSingles();

// The character of an ANSI code, as UTF-8.
std::string AnsiCharacter(int code);
// The characters a Unicode field asks for, as UTF-8: parts between single
// spaces whose leading number, rounded, lies in 1..0x10FFFF; others skipped.
std::string CharactersFromUnicodeField(const std::string& field);

// kind: a pair kind, "UserAscii" (with the field's text) or "Nbsp".
void CorrectorInsertSpecialCharacters(html::Document& doc, const std::string& kind,
                                      const std::string& userText);
void CorrectorInsertSpecialSingleCharacter(html::Document& doc, int code);

}  // namespace kyr
