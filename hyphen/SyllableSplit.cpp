#include "hyphen/SyllableSplit.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "hyphen/LetterClasses.h"
#include "hyphen/WesternSyllables.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

constexpr int MaxWalk = 200;
constexpr char ShortI = '\xE9';
constexpr char CapitalShortI = '\xC9';

bool IsVC(short c) {
    return c == Vowel || c == Consonant;
}

bool HasShortIRule(const ClassedWord& w, int i) {
    const char c = w.Ch(i + 2);
    return Alphabet().Language == "Russian" && (c == ShortI || c == CapitalShortI) &&
           w.Cls(i + 3) == Vowel && w.Cls(i + 1) != Sign;
}

bool IsDoubledConsonant(const ClassedWord& w, int i) {
    return w.Ch(i + 1) == w.Ch(i + 2) && w.Cls(i + 1) == Consonant && w.Cls(i + 2) == Consonant &&
           w.Cls(i + 3) == Consonant && IsSplitAllowed(i + 2, std::string(1, w.Ch(i + 2)));
}

// Patterns P1 to P4, shared by every splitter.
bool MatchesBasePatterns(short c0, short c1, short c2, short c3) {
    return (c0 == Vowel && c1 == Consonant && c2 == Consonant && c3 != Sign) ||
           (c0 == Consonant && c1 == Vowel && c2 == Consonant && c3 == Vowel) ||
           (c0 == Consonant && c1 == Vowel && c2 == Vowel && c3 == Consonant) ||
           (c1 == Special && c2 != Sign && c3 != Sign);
}

bool MatchesLinePatterns(short c0, short c1, short c2, short c3) {
    return MatchesBasePatterns(c0, c1, c2, c3) ||
           (c1 == Consonant && c2 == Consonant && c3 == Vowel) ||
           (c1 == Vowel && c2 == Vowel && c3 == Vowel);
}

bool MatchesSoftPatterns(short c0, short c1, short c2, short c3) {
    return MatchesBasePatterns(c0, c1, c2, c3) || (c1 == c2 && IsVC(c1) && c3 != Sign);
}

int W(const WidthTable& t, char c) {
    return t[static_cast<std::uint8_t>(c)];
}

// A pair's width is held in one byte.
int PairWidth(const WidthTable& t, const ClassedWord& w, int i) {
    return (W(t, w.Ch(i + 1)) + W(t, w.Ch(i + 2))) & 0xFF;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool IsEnglish() {
    return Alphabet().Language == "English";
}

// Two letters English writes for one sound: never parted.
bool EnglishDigraph(char a, char b) {
    static constexpr std::string_view Pairs[] = {"th", "ch", "sh", "ph", "wh", "gh", "ck"};
    const char pair[] = {Lower(a), Lower(b)};
    for (std::string_view p : Pairs)
        if (p == std::string_view(pair, 2)) return true;
    return false;
}

// A consonant with "r" or "l" that opens the next syllable ("dr" of
// "hun-dred", "pl" of "peo-ple").
bool EnglishOnset(const ClassedWord& w, int k) {
    const char a = Lower(w.Ch(k)), b = Lower(w.Ch(k + 1));
    return std::string_view("bcdfgkptw").find(a) != std::string_view::npos &&
           (b == 'r' || b == 'l') && w.Cls(k + 2) == Vowel;
}

// The rest of the word after position k is only consonants and a silent "e",
// "ed" or "es" ("as-ked", "ti-mes"); "-ted", "-ded" and a final "-le" sound.
bool SilentRest(const ClassedWord& w, int k) {
    // The word's letters end before the marks that close it ("course,").
    int end = w.Length;
    while (end > k && !IsVC(w.Cls(end))) --end;
    int p = k + 1;
    while (p <= end && w.Cls(p) == Consonant) ++p;
    if (p > end || Lower(w.Ch(p)) != 'e') return false;
    const int after = end - p;
    if (after > 1) return false;
    const char last = Lower(w.Ch(end));
    if (after == 1 && last != 'd' && last != 's') return false;
    const char before = Lower(w.Ch(p - 1));
    if (after == 0 && before == 'l' && p - 2 > k) return false;
    if (after == 1 && last == 'd' && (before == 't' || before == 'd')) return false;
    return true;
}

// Position k lies in the consonants after an "e" that ends a syllable as
// the silent "e" of "some" in "something" does: the break goes after the "e".
bool AfterSyllableEndingE(const ClassedWord& w, int k) {
    int v = k;
    while (v >= 1 && w.Cls(v) == Consonant) --v;
    return v < k && v >= 3 && Lower(w.Ch(v)) == 'e' && w.Cls(v - 1) == Consonant &&
           w.Cls(v - 2) == Vowel;
}

struct LineWalk {
    const ClassedWord& Word;
    const WidthTable& Widths;
    int MaxWidth = 0;
    int Width = 0;
    int Best = 0;
    int Recorded = 0;
    bool Hyphen = true;
    bool VowelFlag = false;
    bool BrokeAtMark = false;
    bool KeepThTogether = true;

    void Record(int best, int width, bool hyphen) {
        if (hyphen && !IsSyllableBreak(Word, best)) return;
        Best = best;
        Recorded = width;
        Hyphen = hyphen;
    }
    void RecordIfFits(int best, int width) {
        if (width <= MaxWidth) Record(best, width, true);
    }
};

// Steps 4 and 5: a break after a closing mark or before an opening mark.
bool BreakAtMark(LineWalk& walk, int i) {
    const ClassedWord& w = walk.Word;
    if (w.Cls(i) != Sign) return false;
    const HyphenationAlphabet& a = Alphabet();
    int best = 0;
    if (a.ClosingMarks.find(w.Ch(i)) != std::string::npos) {
        best = i;
    } else if (i > 1 && a.OpeningMarks.find(w.Ch(i)) != std::string::npos) {
        best = i - 1;
    } else {
        return false;
    }
    walk.Width -= LineWidths().HyphenWidth;
    walk.Record(best, walk.Width, false);
    walk.VowelFlag = false;
    walk.BrokeAtMark = true;
    return true;
}

// Steps 10 to 17 at a position whose look-ahead is inside the word; returns
// how far the walk advances beyond the next position.
int LineRulesAt(LineWalk& walk, int i) {
    const ClassedWord& w = walk.Word;
    const short c0 = w.Cls(i), c1 = w.Cls(i + 1), c2 = w.Cls(i + 2), c3 = w.Cls(i + 3);
    const int pair = PairWidth(walk.Widths, w, i);
    if (IsDoubledConsonant(w, i)) {
        if (walk.Width + pair <= walk.MaxWidth)
            walk.Record(i + 1, walk.Width + W(walk.Widths, w.Ch(i + 1)), true);
        walk.Width += pair;
        return 2;
    }
    const bool englishTh = walk.KeepThTogether && Alphabet().Language == "English" &&
                           w.Ch(i + 1) == 't' && w.Ch(i + 2) == 'h';
    if (englishTh || HasShortIRule(w, i)) {
        walk.RecordIfFits(i + 2, walk.Width + pair);
        walk.Width += pair;
        return 2;
    }
    if (i >= w.LastVowel || !MatchesLinePatterns(c0, c1, c2, c3)) return 0;
    if (c1 == Vowel && c2 == Vowel && c3 == Consonant && i + 4 <= w.Length &&
        w.Cls(i + 4) == Vowel) {
        walk.RecordIfFits(i + 2, walk.Width + pair);
        return 0;
    }
    if (c1 == Consonant && c2 == Consonant && c3 == Consonant &&
        !(i + 4 <= w.Length && w.Cls(i + 4) == Consonant))
        return 0;
    walk.RecordIfFits(i + 1, walk.Width + W(walk.Widths, w.Ch(i + 1)));
    return 0;
}

enum class StepResult { Next, Stop, GiveUp };

StepResult LineStep(LineWalk& walk, int& i, int limit) {
    const ClassedWord& w = walk.Word;
    if (walk.BrokeAtMark) walk.Width += LineWidths().HyphenWidth;
    walk.BrokeAtMark = false;
    if (i > limit) return StepResult::Stop;
    if (i > MaxWalk) return StepResult::GiveUp;
    if (i > w.Length) return StepResult::Stop;
    walk.Width += W(walk.Widths, w.Ch(i));
    if (walk.Width > walk.MaxWidth) return StepResult::Stop;
    if (BreakAtMark(walk, i)) return StepResult::Next;
    const short c0 = w.Cls(i);
    if (c0 == Vowel) walk.VowelFlag = true;
    if (c0 == Sign || c0 == Other) {
        walk.VowelFlag = false;
        return StepResult::Next;
    }
    if (i + 1 > w.Length || i + 3 > w.Length) return StepResult::Stop;
    if (w.Cls(i + 3) == Other) {
        walk.VowelFlag = false;
        return StepResult::Next;
    }
    if (w.Cls(i + 1) == Vowel) walk.VowelFlag = true;
    if (!walk.VowelFlag) return StepResult::Next;
    i += LineRulesAt(walk, i);
    return StepResult::Next;
}

enum class SoftKind { Plain, Tagged };

bool SoftPositionTaken(const ClassedWord& w, int i, SoftKind kind) {
    const short c0 = w.Cls(i);
    const bool classOk = IsVC(c0) || (kind == SoftKind::Tagged && c0 == Special);
    return classOk && w.Ch(i) != '-';
}

bool SoftLookAheadOk(const ClassedWord& w, int i, SoftKind kind) {
    if (kind == SoftKind::Tagged) return w.Cls(i) != Other && w.Cls(i + 3) != Other;
    return IsVC(w.Cls(i + 1)) && IsVC(w.Cls(i + 2)) && IsVC(w.Cls(i + 3));
}

// The boundaries (positions after which a soft hyphen goes) of one word.
std::vector<int> SoftBoundaries(const ClassedWord& w, SoftKind kind) {
    std::vector<int> out;
    // A German, Spanish or French word parts where its own rules say.
    if (IsWesternHyphenation()) {
        for (int k = 1; k < w.Length && k <= MaxWalk; ++k)
            if (IsSyllableBreak(w, k)) out.push_back(k);
        return out;
    }
    const int limit = std::min(w.LastVowel, w.Length - 3);
    bool flag = w.Cls(1) == Vowel;
    for (int i = 1; i <= w.Length && i <= MaxWalk; ++i) {
        if (!SoftPositionTaken(w, i, kind)) {
            flag = false;
            continue;
        }
        if (i + 1 > w.Length || i > limit || i + 3 > w.Length) break;
        if (!SoftLookAheadOk(w, i, kind)) continue;
        const short c0 = w.Cls(i), c1 = w.Cls(i + 1), c2 = w.Cls(i + 2), c3 = w.Cls(i + 3);
        if (c1 == Vowel) flag = true;
        if (!flag) continue;
        if (IsDoubledConsonant(w, i) || HasShortIRule(w, i)) {
            const int at = IsDoubledConsonant(w, i) ? i + 1 : i + 2;
            if (IsSyllableBreak(w, at)) out.push_back(at);
            i += 2;
            continue;
        }
        if (i >= w.LastVowel) break;
        if (kind == SoftKind::Plain && c2 == Consonant && c3 == Consonant) continue;
        if (MatchesSoftPatterns(c0, c1, c2, c3) && IsSyllableBreak(w, i + 1)) out.push_back(i + 1);
    }
    return out;
}

bool LeftWhole(const ClassedWord& w) {
    return w.Length < 4 || w.Vowels < 2 || w.Text.find('&') != std::string_view::npos;
}

struct PlacedTag {
    std::string Text;
    int Place = 0;  // the plain position of the letter it stands before
};

struct TaggedWord {
    std::string Plain;
    std::vector<PlacedTag> Tags;
};

TaggedWord TakeWordTagsOut(std::string_view word) {
    TaggedWord t;
    size_t pos = 0;
    size_t lastClose = std::string_view::npos;
    while (pos < word.size()) {
        const size_t open = word.find('<', pos);
        const size_t close = open == std::string_view::npos ? open : word.find('>', open);
        if (close == std::string_view::npos) break;
        t.Plain.append(word.substr(pos, open - pos));
        const std::string_view tag = word.substr(open, close - open + 1);
        if (!t.Tags.empty() && lastClose != std::string_view::npos && open == lastClose + 1)
            t.Tags.back().Text.append(tag);
        else
            t.Tags.push_back({std::string(tag), static_cast<int>(t.Plain.size()) + 1});
        lastClose = close;
        pos = close + 1;
    }
    if (pos < word.size()) t.Plain.append(word.substr(pos));
    return t;
}

std::string Rebuild(const TaggedWord& t, const std::vector<int>& boundaries) {
    std::string out;
    size_t tag = 0;
    size_t next = 0;
    const int length = static_cast<int>(t.Plain.size());
    if (tag < t.Tags.size() && t.Tags[tag].Place == 1) out += t.Tags[tag++].Text;
    for (int k = 1; k <= length; ++k) {
        out += t.Plain[k - 1];
        while (next < boundaries.size() && boundaries[next] < k) ++next;
        if (next < boundaries.size() && boundaries[next] == k) out += SoftHyphen;
        if (tag < t.Tags.size() && t.Tags[tag].Place == k + 1) out += t.Tags[tag++].Text;
    }
    while (tag < t.Tags.size()) out += t.Tags[tag++].Text;
    return out;
}

struct LineSplitPoint {
    int Best = 0;
    int Width = 0;
    bool Hyphen = true;
};

// The last break of a German, Spanish or French word that still fits the
// line: a syllable boundary with its hyphen, or a break after a closing or
// before an opening mark without one.
LineSplitPoint WesternLineSplit(const ClassedWord& w, const LineSplitRequest& request) {
    const HyphenationAlphabet& a = Alphabet();
    const int hyphen = LineWidths().HyphenWidth;
    LineSplitPoint best;
    int width = request.WidthBefore;
    for (int k = 1; k < w.Length && k <= MaxWalk; ++k) {
        width += W(*request.Widths, w.Ch(k));
        if (width > request.MaxWidth) break;
        const bool closing = w.Cls(k) == Sign && a.ClosingMarks.find(w.Ch(k)) != std::string::npos;
        const bool opening =
            w.Cls(k + 1) == Sign && a.OpeningMarks.find(w.Ch(k + 1)) != std::string::npos;
        if (closing || opening)
            best = {k, width, false};
        else if (width + hyphen <= request.MaxWidth && IsSyllableBreak(w, k))
            best = {k, width + hyphen, true};
    }
    return best;
}

// The last syllable boundary of the word that still fits the line.
LineSplitPoint FindLineSplit(std::string_view word, const LineSplitRequest& request) {
    const ClassedWord w = Classify(word);
    if (w.Length < 4 || w.Vowels < 2 || request.Widths == nullptr) return {};
    if (IsWesternHyphenation()) return WesternLineSplit(w, request);
    LineWalk walk{w, *request.Widths, request.MaxWidth};
    walk.KeepThTogether = request.KeepThTogether;
    walk.Width = request.WidthBefore + LineWidths().HyphenWidth;
    walk.VowelFlag = w.Cls(1) == Vowel;
    const int limit = std::min(w.LastVowel, w.Length - 3);
    for (int i = 1;; ++i) {
        const StepResult step = LineStep(walk, i, limit);
        if (step == StepResult::GiveUp) return {};
        if (step == StepResult::Stop) break;
    }
    return {walk.Best, walk.Recorded, walk.Hyphen};
}

constexpr size_t MostTags = 100;

// A word with tags inside: the lead up to a ">" before any "<", the tags of
// the rest with their places, the tail from a "<" left open.
struct SplitTaggedWord {
    std::string Lead = {};
    std::vector<std::pair<size_t, std::string>> Tags = {};  // 0-based place in the rest
    std::string Plain = {};
};

std::optional<SplitTaggedWord> SplitTags(std::string_view word) {
    SplitTaggedWord parts;
    const size_t close = word.find('>');
    const size_t open = word.find('<');
    if (close != std::string_view::npos && (open == std::string_view::npos || open > close)) {
        parts.Lead = std::string(word.substr(0, close + 1));
        word.remove_prefix(close + 1);
    }
    size_t pos = 0;
    for (;;) {
        const size_t lt = word.find('<', pos);
        if (lt == std::string_view::npos) break;
        const size_t gt = word.find('>', lt);
        if (gt == std::string_view::npos) break;
        parts.Plain.append(word.substr(pos, lt - pos));
        parts.Tags.emplace_back(lt, std::string(word.substr(lt, gt - lt + 1)));
        if (parts.Tags.size() >= MostTags) return std::nullopt;
        pos = gt + 1;
    }
    const size_t tail = word.find('<', pos);
    parts.Plain.append(word.substr(pos, tail == std::string_view::npos ? tail : tail - pos));
    return parts;
}

// The length of the first part in the word as written, for a split after
// `plainChars` letters: a tag starting within it joins it, one starting right
// after it begins the second part.
int TaggedSplitLength(const SplitTaggedWord& parts, int plainChars) {
    size_t k = static_cast<size_t>(plainChars);
    for (const auto& [place, tag] : parts.Tags) {
        if (place < k) k += tag.size();
    }
    return static_cast<int>(k + parts.Lead.size());
}

}  // namespace

ClassedWord Classify(std::string_view word) {
    ClassedWord w;
    w.Text = word;
    w.Length = static_cast<int>(word.size());
    w.Classes.assign(word.size() + 1, Other);
    for (int i = 1; i <= w.Length; ++i) {
        w.Classes[static_cast<size_t>(i)] = GetLetterClass(word[static_cast<size_t>(i - 1)]);
        if (w.Classes[static_cast<size_t>(i)] == Vowel) {
            ++w.Vowels;
            w.LastVowel = i;
        }
    }
    return w;
}

namespace {

bool IsLetter(short c) {
    return c == Vowel || c == Consonant || c == Special;
}

// The letters of the word on both sides of a break after `k`: the run between
// the dashes, apostrophes and marks that join it to other words.
struct LetterRun {
    int First = 0;
    int Last = 0;
};

LetterRun LetterRunAround(const ClassedWord& w, int k) {
    LetterRun run{k, k + 1};
    while (run.First > 1 && IsLetter(w.Cls(run.First - 1))) --run.First;
    while (run.Last < w.Length && IsLetter(w.Cls(run.Last + 1))) ++run.Last;
    return run;
}

// The English sounds of "y" and a final "e" hold in an English book and for
// the Latin words of a Russian one.
bool EnglishSounds(const ClassedWord& w, const LetterRun& run) {
    if (IsEnglish()) return true;
    if (Alphabet().Language != "Russian") return false;
    for (int p = run.First; p <= run.Last; ++p)
        if (static_cast<unsigned char>(w.Ch(p)) >= 0x80) return false;
    return true;
}

// An English "y" after a consonant sounds as a vowel ("ready", "style").
bool VowelLetter(const ClassedWord& w, const LetterRun& run, int p) {
    if (w.Cls(p) == Vowel) return true;
    return Lower(w.Ch(p)) == 'y' && p > run.First && w.Cls(p - 1) == Consonant &&
           Lower(w.Ch(p - 1)) != 'y' && EnglishSounds(w, run);
}

bool ConsonantLetter(const ClassedWord& w, const LetterRun& run, int p) {
    return p >= run.First && w.Cls(p) == Consonant && !VowelLetter(w, run, p);
}

// The "e" at `p` that ends an English word without a syllable of its own: a
// final "e" after a consonant ("horse", "judge"; not the "-le" of "little")
// or the "e" of "-ed" ("called"; not of "wanted"), after a vowel of the word.
bool SilentEnglishE(const ClassedWord& w, const LetterRun& run, int p) {
    if (Lower(w.Ch(p)) != 'e' || !ConsonantLetter(w, run, p - 1) || !EnglishSounds(w, run))
        return false;
    bool vowelBefore = false;
    for (int q = run.First; q < p - 1; ++q) vowelBefore = vowelBefore || VowelLetter(w, run, q);
    if (!vowelBefore) return false;
    const char before = Lower(w.Ch(p - 1));
    if (p == run.Last) return !(before == 'l' && ConsonantLetter(w, run, p - 2));
    return p + 1 == run.Last && Lower(w.Ch(run.Last)) == 'd' && before != 't' && before != 'd';
}

bool HasSoundedVowel(const ClassedWord& w, const LetterRun& run, int from, int to) {
    for (int p = from; p <= to; ++p)
        if (VowelLetter(w, run, p) && !SilentEnglishE(w, run, p)) return true;
    return false;
}

// The English rules within one run of letters: never inside a vowel or
// consonant pair of one sound, never before a consonant and an "e" that
// closes the syllable before it ("we-re", "so-mething"), and never before an
// ending that is no syllable.
bool EnglishSyllableBreak(const ClassedWord& w, int k) {
    const short before = w.Cls(k), after = w.Cls(k + 1);
    if (before == Vowel && after == Vowel) return false;
    if (EnglishDigraph(w.Ch(k), w.Ch(k + 1)) || EnglishOnset(w, k)) return false;
    if (before == Vowel && after == Consonant && Lower(w.Ch(k + 2)) == 'e') return false;
    return !AfterSyllableEndingE(w, k) && !SilentRest(w, k);
}

}  // namespace

// A word breaks only between two syllables of its own run of letters: each
// part holds a sounded vowel, so a word of one syllable never breaks, and no
// part opens with a soft or hard sign or a Russian short "i".
bool IsSyllableBreak(const ClassedWord& w, int k) {
    if (k < 1 || k >= w.Length) return false;
    if (!IsLetter(w.Cls(k)) || !IsLetter(w.Cls(k + 1)) || w.Cls(k + 1) == Special) return false;
    const LetterRun run = LetterRunAround(w, k);
    if (!HasSoundedVowel(w, run, run.First, k) || !HasSoundedVowel(w, run, k + 1, run.Last))
        return false;
    const char next = w.Ch(k + 1);
    if (Alphabet().Language == "Russian" && (next == ShortI || next == CapitalShortI)) return false;
    if (IsWesternHyphenation()) return WesternSyllableBreak(w, k);
    // The Latin words of a Russian book break by the English rules.
    if (!EnglishSounds(w, run)) return true;
    const size_t from = static_cast<size_t>(run.First - 1);
    const ClassedWord letters =
        Classify(w.Text.substr(from, static_cast<size_t>(run.Last - run.First + 1)));
    return EnglishSyllableBreak(letters, k - run.First + 1);
}

LineFittingWidths& LineWidths() {
    static LineFittingWidths widths;
    return widths;
}

void ResetLineWidths() {
    LineWidths() = LineFittingWidths{};
}

LineSplitResult KeepWordOnNextLine(std::string& line, const LineSplitRequest& request) {
    line.resize(static_cast<size_t>(
        std::clamp(request.LineLenBefore - 1, 0, static_cast<int>(line.size()))));
    return {request.WidthBefore - LineWidths().SpaceWidth, request.WordStart};
}

LineSplitResult SplitWordAtLineEnd(std::string& line, const LineSplitRequest& request) {
    const LineSplitPoint point = FindLineSplit(request.Word, request);
    if (point.Best < 1) return KeepWordOnNextLine(line, request);
    line.resize(
        static_cast<size_t>(std::clamp(request.LineLenBefore, 0, static_cast<int>(line.size()))));
    line.append(request.Word.substr(0, static_cast<size_t>(point.Best)));
    if (point.Hyphen) line += '-';
    return {point.Width, request.WordStart + point.Best};
}

std::optional<LineSplitResult> SplitTaggedWordAtLineEnd(std::string& line,
                                                        const LineSplitRequest& request) {
    if (request.Widths != nullptr) {
        LineWidths().HyphenWidth = (*request.Widths)['-'];
        LineWidths().SpaceWidth = (*request.Widths)[' '];
        LineWidths().NoBreakSpaceWidth = (*request.Widths)[0xA0];
    }
    const std::optional<SplitTaggedWord> parts = SplitTags(request.Word);
    if (!parts) return std::nullopt;
    if (parts->Plain.size() < 4 || textlib::IsEmptyText(parts->Plain, false, false))
        return KeepWordOnNextLine(line, request);
    LineSplitRequest plain = request;
    plain.KeepThTogether = false;
    const LineSplitPoint point = FindLineSplit(parts->Plain, plain);
    if (point.Best < 1) return KeepWordOnNextLine(line, request);
    const int k = TaggedSplitLength(*parts, point.Best);
    line.resize(
        static_cast<size_t>(std::clamp(request.LineLenBefore, 0, static_cast<int>(line.size()))));
    line.append(request.Word.substr(0, static_cast<size_t>(k)));
    if (point.Hyphen) line += '-';
    return LineSplitResult{point.Width, request.WordStart + k};
}

std::string SoftHyphenateWord(std::string_view word) {
    const ClassedWord w = Classify(word);
    if (LeftWhole(w)) return std::string(word);
    return Rebuild({std::string(word), {}}, SoftBoundaries(w, SoftKind::Plain));
}

std::string SoftHyphenateTaggedWord(std::string_view word) {
    const TaggedWord tagged = TakeWordTagsOut(word);
    const ClassedWord w = Classify(tagged.Plain);
    if (LeftWhole(w)) return std::string(word);
    const std::vector<int> boundaries = SoftBoundaries(w, SoftKind::Tagged);
    if (boundaries.empty()) return std::string(word);
    return Rebuild(tagged, boundaries);
}

}  // namespace hyphen
