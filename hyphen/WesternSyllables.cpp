#include "hyphen/WesternSyllables.h"

#include <string>
#include <string_view>
#include <vector>

#include "hyphen/LetterClasses.h"

namespace hyphen {
namespace {

enum class Tongue { Other, German, Spanish, French };

Tongue Current() {
    const std::string& language = Alphabet().Language;
    if (language == "German") return Tongue::German;
    if (language == "Spanish") return Tongue::Spanish;
    if (language == "French") return Tongue::French;
    return Tongue::Other;
}

// The small letter of a Windows-1252 letter.
unsigned char Low(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 0x20);
    return u;
}

bool IsLetterAt(const ClassedWord& w, int p) {
    const short c = w.Cls(p);
    return c == Vowel || c == Consonant || c == Special;
}

// "j" and "ß" stand in the vowel set for every language, but sound as
// consonants in these three.
bool IsVowelAt(const ClassedWord& w, int p) {
    if (w.Cls(p) != Vowel) return false;
    const unsigned char c = Low(w.Ch(p));
    return c != 'j' && c != 0xDF;
}

std::string Lowered(const ClassedWord& w, int from, int to) {
    std::string out;
    for (int p = from; p <= to; ++p) out += static_cast<char>(Low(w.Ch(p)));
    return out;
}

// The consonants from `p` to `end` that sound as one, counted from `p`.
int UnitLength(Tongue t, const ClassedWord& w, int p, int end) {
    if (t == Tongue::German && p + 2 <= end && Lowered(w, p, p + 2) == "sch") return 3;
    if (p + 1 > end) return 1;
    static const std::vector<std::string_view> german = {"ch", "ck", "ph", "th", "rh"};
    static const std::vector<std::string_view> spanish = {"ch", "ll", "rr"};
    static const std::vector<std::string_view> french = {"ch", "ph", "gn", "th"};
    const auto& groups = t == Tongue::German ? german : t == Tongue::Spanish ? spanish : french;
    const std::string two = Lowered(w, p, p + 1);
    for (std::string_view g : groups)
        if (two == g) return 2;
    return 1;
}

struct Unit {
    int Start = 0;
    std::string Letters;
};

std::vector<Unit> Units(Tongue t, const ClassedWord& w, int from, int to) {
    std::vector<Unit> units;
    for (int p = from; p <= to;) {
        const int n = UnitLength(t, w, p, to);
        units.push_back({p, Lowered(w, p, p + n - 1)});
        p += n;
    }
    return units;
}

// A consonant and an "l" or "r" after it that open a Spanish or French
// syllable together ("tr", "bl"; not "tl").
bool IsOnset(Tongue t, const std::string& first, const std::string& second) {
    if (t == Tongue::German || (second != "l" && second != "r")) return false;
    if (second == "l" && (first == "t" || first == "d")) return false;
    static const std::string_view singles = "pbfvtdcgk";
    if (first.size() == 1) return singles.find(first[0]) != std::string_view::npos;
    return t == Tongue::French && (first == "ch" || first == "ph" || first == "th");
}

// Two vowels that sound apart: in Spanish two strong ones, or one with its
// stress mark ("po-eta", "pa-ís"); the vowel pairs of the others stay.
bool IsHiatus(Tongue t, const ClassedWord& w, int k) {
    if (t != Tongue::Spanish) return false;
    static const std::string_view apart = "aeo\xE1\xE9\xF3\xED\xFA";
    return apart.find(static_cast<char>(Low(w.Ch(k)))) != std::string_view::npos &&
           apart.find(static_cast<char>(Low(w.Ch(k + 1)))) != std::string_view::npos;
}

// The consonants that may open a German syllable after a prefix.
bool IsGermanOnset(const std::string& letters) {
    static const std::vector<std::string_view> onsets = {
        "st", "sp", "sch", "schr", "schl", "schw", "schm", "schn", "str", "spr", "spl",
        "pl", "pr", "bl",  "br",   "tr",   "dr",   "kr",   "kl",   "gr",  "gl",  "fr",
        "fl", "zw", "kn",  "gn",   "pf",   "pfl",  "pfr",  "wr",   "chr"};
    for (std::string_view o : onsets)
        if (letters == o) return true;
    return false;
}

// The end of a German prefix at the cluster `from`..`to` when what follows
// it there opens a syllable ("Ge-stalt", "ver-stehen"); 0 when none.
int GermanPrefixEnd(const ClassedWord& w, int first, int from, int to) {
    static const std::vector<std::string_view> prefixes = {"ge", "be", "ver", "vor", "zer", "ent"};
    for (std::string_view prefix : prefixes) {
        const int end = first + static_cast<int>(prefix.size()) - 1;
        if (end < from - 1 || end >= to || Lowered(w, first, end) != prefix) continue;
        const std::string rest = Lowered(w, end + 1, to);
        if (UnitLength(Tongue::German, w, end + 1, to) == to - end || IsGermanOnset(rest))
            return end;
    }
    return 0;
}

// The one place the consonants `from`..`to` between two vowels part at.
int ClusterBreak(Tongue t, const ClassedWord& w, int first, int from, int to) {
    if (t == Tongue::German) {
        const int prefix = GermanPrefixEnd(w, first, from, to);
        if (prefix != 0) return prefix;
    }
    const std::vector<Unit> units = Units(t, w, from, to);
    if (units.size() == 1) return from - 1;
    const Unit& last = units.back();
    const Unit& before = units[units.size() - 2];
    return IsOnset(t, before.Letters, last.Letters) ? before.Start - 1 : last.Start - 1;
}

}  // namespace

bool IsWesternHyphenation() {
    return Current() != Tongue::Other;
}

bool WesternSyllableBreak(const ClassedWord& w, int k) {
    const Tongue t = Current();
    if (!IsLetterAt(w, k) || !IsLetterAt(w, k + 1)) return false;
    int first = k, last = k + 1;
    while (first > 1 && IsLetterAt(w, first - 1)) --first;
    while (last < w.Length && IsLetterAt(w, last + 1)) ++last;
    // Neither part a single letter.
    if (k - first + 1 < 2 || last - k < 2) return false;
    if (IsVowelAt(w, k) && IsVowelAt(w, k + 1)) return IsHiatus(t, w, k);
    int from = IsVowelAt(w, k) ? k + 1 : k;
    while (from - 1 >= first && !IsVowelAt(w, from - 1)) --from;
    int to = IsVowelAt(w, k + 1) ? k : k + 1;
    while (to + 1 <= last && !IsVowelAt(w, to + 1)) ++to;
    // The consonants must stand between two vowels of the word.
    if (from - 1 < first || to + 1 > last) return false;
    return k == ClusterBreak(t, w, first, from, to);
}

}  // namespace hyphen
