#pragma once
// The special-characters palette's inserters: quotation pairs around the
// book's selection, single typographic characters after it, the no-break
// space and the characters of typed codes. They act on the book document of
// the editor and leave the caret right after what they put in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

namespace corrector {

// One grid button: a pair key (with the blanks between its two marks in the
// caption), or the code of the single character it puts in.
struct PaletteButton {
    const char* Name;
    const char* Key;  // "" for a single-character button
    int16_t Code;     // the single character's, or the opening mark's code
    int16_t CloseCode;
    int16_t Blanks;
};
// The 25 buttons, row by row.
const std::vector<PaletteButton>& PaletteButtons();
// A button's caption in UTF-8, built from its codes.
std::string PaletteCaption(const PaletteButton& button);

// The characters of the code field (UTF-8): items split at single blanks,
// each read as a decimal number rounded half to even. 32-126 and 128-255 are
// characters of the code page given; other values are UTF-16 code units,
// taken only when printable and no surrogate. Everything else is dropped:
// control codes would put the editor's own markers into the book.
std::string CodeFieldText(const std::string& codes, int32_t codePage = winapi::AnsiCodePage);
// The code page whose characters the field's codes up to 255 name: that of
// the book's language (the chosen one, or with "auto" the one the book's text
// shows), as the system of its reader has them, so that 233 is "é" in an
// English book; the ANSI page without a book file. A letter that the book's
// own page lacks goes into it as its character reference.
int32_t CodeFieldCodePage();

// The pair keys, "Nbsp" and "UserAscii" (with the codes typed); false when
// nothing was put in (a picture selected, no printable code).
bool CorrectorInsertSpecialCharacters(html::Document* doc, const std::string& key,
                                      const std::string& codes);
bool CorrectorInsertSpecialSingleCharacter(html::Document* doc, int16_t code);

}  // namespace corrector
