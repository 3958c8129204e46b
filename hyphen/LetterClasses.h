#pragma once
// Letter classes of the hyphenation language: the sets are byte strings in the
// book's own single-byte code page, searched exactly and case-sensitively.

#include <string>

namespace hyphen {

enum LetterClass : short { Other = -1, Vowel = 0, Consonant = 1, Sign = 2, Special = 3 };

struct HyphenationAlphabet {
    std::string Language;
    std::string VowelSet;
    std::string ConsonantSet;
    std::string SignSet;
    std::string SpecialSet;
    std::string ClosingMarks;
    std::string OpeningMarks;
    std::string WordEndMarks;
};
HyphenationAlphabet& Alphabet();
void ResetAlphabet();

// Fills the alphabet for the language name (exact case; any name other than
// the five with their own row takes the Russian row).
void SetHyphenationAlphabetFor(const std::string& language);
// Fills the alphabet for the language of the current book file.
void SetHyphenationAlphabet();

short GetLetterClass(const std::string& character);
short GetLetterClass(char character);
bool IsSplitAllowed(int position, const std::string& letter);

}  // namespace hyphen
