#pragma once
// Typography of a book text: typographic characters made plain, blanks
// around punctuation, ellipses and quotation-mark runs, a letter-spaced
// chapter word written solid.
#include <cstdint>
#include <string>

namespace textlib {

// Escaped angles become the single angle quotes 139 and 155, no-break spaces
// blanks (or "&nbsp;" with `keepNbsp`), dashes "-", soft hyphens go, the
// typographic references of quotes and dashes are decoded, "--" and "=="
// become "-", tabs blanks. Written back and returned.
std::string ReplaceNonStandardSymbols(std::string& text, bool keepNbsp);

// Blanks squeezed, no blank before closing or after opening marks, the
// ellipsis character as "...", backslashes as "/", guillemet runs squeezed.
void FixPunctuationSpacing(std::string& text);

// Blanks squeezed (`squeeze`); with the "clean book garbage" setting (or
// `spacingOnly`) the spacing of punctuation; unless `spacingOnly`, ellipses,
// quotation-mark runs (unless `keepQuotes`), guillemets and separator lines.
// Markup is left alone: only the text between tags changes. With
// `anglesAreBrackets` the single angle marks 139 and 155 are the book's
// literal brackets: they keep their blanks and their runs.
void CorrectPunctuation(std::string& text, bool squeeze, bool spacingOnly, bool keepQuotes,
                        bool anglesAreBrackets = false);

// What the single angle marks 139 and 155 of a text under import stand for:
// true (the book's literal brackets) when its import held at least half of
// them so (`held` of them), false (its own single guillemets) otherwise.
bool AngleMarksAreBrackets(const std::string& text, int32_t held);

// The letter-spaced Russian word for chapter, any letter case, written solid.
void JoinSpacedChapterWord(std::string& text);

}  // namespace textlib
