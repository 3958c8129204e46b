#pragma once
// Splitting one word between syllables by the letter-class rules: at the last
// boundary that still fits a line, or with a soft hyphen at every boundary.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hyphen/LetterClasses.h"

namespace hyphen {

// One width in pixels per single-byte character code.
using WidthTable = std::array<std::uint8_t, 256>;

// The widths every line fitter sets before it fits a book; they stay set
// until the next fitter overwrites them.
struct LineFittingWidths {
    std::int16_t SpaceWidth = 0;
    std::int16_t HyphenWidth = 0;
    std::int16_t NoBreakSpaceWidth = 0;
    std::int16_t FirstLineIndentWidth = 0;
    std::int16_t WidthToLastBlank = 0;
};
LineFittingWidths& LineWidths();
void ResetLineWidths();

constexpr char SoftHyphen = '\xAD';

// A word with the letter class of each letter, 1-based as the splitting rules
// count; positions past either end read as Other.
struct ClassedWord {
    std::string_view Text;
    std::vector<short> Classes;
    int Length = 0;
    int Vowels = 0;
    int LastVowel = 0;

    char Ch(int pos) const { return pos >= 1 && pos <= Length ? Text[pos - 1] : '\0'; }
    short Cls(int pos) const {
        return pos >= 1 && pos <= Length ? Classes[static_cast<size_t>(pos)]
                                         : static_cast<short>(Other);
    }
};
ClassedWord Classify(std::string_view word);

// Whether the word may take a hyphen after its letter `k` (1-based): only
// between two syllables, so a word of one syllable never. Every splitter of
// the suite asks it before it takes a break that adds a hyphen, whatever its
// own walk over the letters.
bool IsSyllableBreak(const ClassedWord& word, int k);

struct LineSplitRequest {
    std::string_view Word;
    int WidthBefore = 0;    // width of the line up to and including the blank
    int WordStart = 0;      // position of that blank in the paragraph
    int LineLenBefore = 0;  // length of the line including that blank
    const WidthTable* Widths = nullptr;
    int MaxWidth = 0;
    bool KeepThTogether = true;  // the English rule keeping "t" and "h" on one line
};

struct LineSplitResult {
    int LineWidth = 0;
    int NextPos = 0;
};

// Cuts `line` back to before the word and drops its trailing blank.
LineSplitResult KeepWordOnNextLine(std::string& line, const LineSplitRequest& request);
// Appends the first part of the word that fits (with a hyphen unless it ends
// at a mark) to `line`, or keeps the word for the next line.
LineSplitResult SplitWordAtLineEnd(std::string& line, const LineSplitRequest& request);

// As SplitWordAtLineEnd for a word holding tags: split on its letters, the
// tags kept whole (without the "th" rule). Nothing when the word holds 100 tags
// or more. Sets the hyphen, blank and no-break space widths from the table.
std::optional<LineSplitResult> SplitTaggedWordAtLineEnd(std::string& line,
                                                        const LineSplitRequest& request);

std::string SoftHyphenateWord(std::string_view word);
std::string SoftHyphenateTaggedWord(std::string_view word);

}  // namespace hyphen
