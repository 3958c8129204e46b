/*
 * Splits the word that overflows a line at the last syllable break that still fits. Classify gives
 * the letters their classes; SyllableWalk then goes from the first letter on, adding widths and
 * replacing its recorded split with each later one it accepts. HyphenateLrsWord moves the result
 * into the cursor, so that the scan goes on at the first letter left over. A word that is too
 * short, too long or without a split ends the line at its last blank instead. Letters count from
 * 1.
 */
#include "lrf/LrsHyphenation.h"

#include <algorithm>

#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "lrf/LrfState.h"

namespace lrf {
namespace {

using hyphen::Consonant;
using hyphen::Other;
using hyphen::Sign;
using hyphen::Special;
using hyphen::Vowel;

// Past this letter the walk gives up on the word.
constexpr int MostLettersWalked = 200;
// The Windows-1251 bytes of й and Й, tested only when the alphabet's language is Russian.
constexpr char ShortI = '\xE9';
constexpr char CapitalShortI = '\xC9';

// Position -1 means that no split was taken. CutWidth becomes the cursor's width, from which the
// line is later justified, so it counts the hyphen when one is added.
struct RecordedSplit {
    int Position = -1;  // letters kept on the line
    bool Hyphen = true;
    int CutWidth = 0;
};

// The walk over the letters with the running width (whole pixels, the
// hyphen's width included while no mark has taken it off).
class SyllableWalk {
  public:
    SyllableWalk(const hyphen::ClassedWord& word, const hyphen::WidthBlock& widths, int textWidth,
                 int startWidth)
        : word_(word), widths_(widths), textWidth_(textWidth), width_(startWidth) {}
    // False when the word is longer than the walk goes.
    bool Run();
    const RecordedSplit& Split() const { return split_; }

  private:
    // Where char is signed, the cast keeps bytes from 0x80 up from indexing below the table.
    int W(int k) const { return widths_[static_cast<unsigned char>(word_.Ch(k))]; }
    bool Fits(int width) const { return width <= textWidth_; }
    // A break that adds a hyphen is taken only between syllables.
    void Record(int position, int cutWidth, bool withHyphen) {
        // A refused position leaves the earlier split in force; an accepted one overwrites it, so
        // the last one taken is the nearest to the edge.
        if (withHyphen && !hyphen::IsSyllableBreak(word_, position)) return;
        split_ = {position, withHyphen, cutWidth};
    }
    void RecordIfFits(int position, int width) {
        if (Fits(width)) Record(position, width, true);
    }
    bool BreakAtMark(int k);
    int ApplyRules(int k);
    bool SyllablePattern(int k) const;
    void SyllableSplit(int k);

    const hyphen::ClassedWord& word_;
    const hyphen::WidthBlock& widths_;
    int textWidth_ = 0;
    int width_ = 0;
    bool vowelSeen_ = false;
    bool hyphenTakenOff_ = false;
    RecordedSplit split_;
};

bool SyllableWalk::Run() {
    // Stopping three letters before the end keeps the reads up to k + 3 inside the word: eight
    // letters with the last vowel at 7 give a limit of 5.
    const int limit = std::min(word_.LastVowel, word_.Length - 3);
    vowelSeen_ = word_.Cls(1) == Vowel;
    for (int k = 1;; ++k) {
        // The hyphen that a mark took off counts again from the next letter, as a later syllable
        // break needs it.
        if (hyphenTakenOff_) width_ += widths_['-'];
        hyphenTakenOff_ = false;
        if (k > limit) return true;
        if (k > MostLettersWalked) return false;
        width_ += W(k);
        // Later letters would only add width, so the split recorded so far is final and the walk
        // has still succeeded.
        if (width_ > textWidth_) return true;
        if (BreakAtMark(k)) continue;
        const short c0 = word_.Cls(k);
        if (c0 == Vowel) vowelSeen_ = true;
        // Suspends the syllable rules until another vowel is met.
        if (c0 == Sign || c0 == Other || word_.Cls(k + 3) == Other) {
            vowelSeen_ = false;
            continue;
        }
        if (word_.Cls(k + 1) == Vowel) vowelSeen_ = true;
        // The loop's own step comes on top: a return of 2 at k = 3 resumes the walk at letter 6.
        if (vowelSeen_) k += ApplyRules(k);
    }
}

// A closing mark ends the line after it, an opening mark begins the next
// line; neither takes a hyphen.
bool SyllableWalk::BreakAtMark(int k) {
    if (word_.Cls(k) != Sign) return false;
    const hyphen::HyphenationAlphabet& a = hyphen::Alphabet();
    const char ch = word_.Ch(k);
    int position = 0;
    // A closing mark at letter 5 keeps five letters, an opening mark there keeps four. An opening
    // mark at letter 1 is passed over, since position 0 would keep nothing of the word.
    if (a.ClosingMarks.find(ch) != std::string::npos)
        position = k;
    else if (k > 1 && a.OpeningMarks.find(ch) != std::string::npos)
        position = k - 1;
    else
        return false;
    width_ -= widths_['-'];
    Record(position, width_, false);
    vowelSeen_ = false;
    hyphenTakenOff_ = true;
    return true;
}

// The language and syllable rules at letter k; returns the letters skipped.
int SyllableWalk::ApplyRules(int k) {
    const short c1 = word_.Cls(k + 1), c2 = word_.Cls(k + 2), c3 = word_.Cls(k + 3);
    const int pair = W(k + 1) + W(k + 2);
    const std::string& language = hyphen::Alphabet().Language;
    // A doubled consonant before a third one is split between the pair: k = 3 gives position 4.
    // Both letters must fit, though only the first stays.
    if (word_.Ch(k + 1) == word_.Ch(k + 2) && c1 == Consonant && c2 == Consonant &&
        c3 == Consonant && hyphen::IsSplitAllowed(k + 2, std::string(1, word_.Ch(k + 2)))) {
        if (Fits(width_ + pair)) Record(k + 1, width_ + W(k + 1), true);
        width_ += pair;
        return 2;
    }
    const bool englishTh =
        language == "English" && word_.Ch(k + 1) == 't' && word_.Ch(k + 2) == 'h';
    const char third = word_.Ch(k + 2);
    const bool russianShortI = language == "Russian" &&
                               (third == ShortI || third == CapitalShortI) && c3 == Vowel &&
                               c1 != Sign;
    // Tries the break after letter k + 2: in "another" the t and h are letters 4 and 5, so k = 3
    // tries position 5.
    if (englishTh || russianShortI) {
        RecordIfFits(k + 2, width_ + pair);
        width_ += pair;
        return 2;
    }
    // Past the last vowel the rest of the word could not form a syllable, so no split is tried
    // there.
    if (k < word_.LastVowel && SyllablePattern(k)) SyllableSplit(k);
    return 0;
}

bool SyllableWalk::SyllablePattern(int k) const {
    const short c0 = word_.Cls(k), c1 = word_.Cls(k + 1), c2 = word_.Cls(k + 2),
                c3 = word_.Cls(k + 3);
    return (c0 == Vowel && c1 == Consonant && c2 == Consonant && c3 != Sign) ||
           (c0 == Consonant && c1 == Vowel && c2 == Consonant && c3 == Vowel) ||
           (c0 == Consonant && c1 == Vowel && c2 == Vowel && c3 == Consonant) ||
           (c1 == Special && c2 != Sign && c3 != Sign) ||
           ((c0 == Consonant || c1 == Vowel) && c1 == c2 && c3 == Vowel);
}

// By default the break comes after letter k + 1: "winter", with i a vowel and n and t consonants,
// matches at k = 2 and gives "win-ter". Two vowels before a consonant and a vowel stay together,
// which moves the break to k + 2. Three consonants without a fourth give no split at this k.
void SyllableWalk::SyllableSplit(int k) {
    const short c1 = word_.Cls(k + 1), c2 = word_.Cls(k + 2), c3 = word_.Cls(k + 3);
    const bool fifth = k + 4 <= word_.Length;
    const short c4 = word_.Cls(k + 4);
    if (c1 == Vowel && c2 == Vowel && c3 == Consonant && fifth && c4 == Vowel) {
        RecordIfFits(k + 2, width_ + W(k + 1) + W(k + 2));
        return;
    }
    if (c1 == Consonant && c2 == Consonant && c3 == Consonant && !(fifth && c4 == Consonant))
        return;
    RecordIfFits(k + 1, width_ + W(k + 1));
}

}  // namespace

void HyphenateLrsWord(const std::string& word, LrsLineCursor& cursor,
                      const hyphen::WidthBlock& widths, int textWidth) {
    const hyphen::ClassedWord letters = hyphen::Classify(word);
    if (letters.Length < 4 || letters.Vowels < 2) return BreakAtLastBlank(cursor);
    const int start = RoundEven(cursor.WidthAtBlank + widths['-']);
    SyllableWalk walk(letters, widths, textWidth, start);
    // Only a reference: Run fills it, so the next condition must call Run before it reads
    // Position.
    const RecordedSplit& split = walk.Split();
    if (!walk.Run() || split.Position < 1) return BreakAtLastBlank(cursor);
    // BlankPosInLine counts the blank itself, so the cut drops the part of the word already on the
    // line and keeps the blank.
    cursor.Line.resize(std::min(cursor.BlankPosInLine, cursor.Line.size()));
    cursor.Line.append(word, 0, static_cast<size_t>(split.Position));
    if (split.Hyphen) cursor.Line += '-';
    // With the blank at 10 and three letters kept, the scan goes on at 14, the fourth letter.
    cursor.ScanPos = cursor.BlankPos + 1 + static_cast<size_t>(split.Position);
    cursor.Width = static_cast<float>(split.CutWidth);
}

}  // namespace lrf
