// Common words of the two book languages with the places where each may
// break. Every hyphen in a table entry marks a place between syllables; a
// word of one syllable has none. Whatever a splitter does, a soft hyphen or
// a line's end may fall only on such a place.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "hyphen/tests/Cp1251Text.h"

namespace {

using hyphentest::Cp;
using hyphentest::Utf;

struct WordCase {
    const char* Allowed;  // the word with a hyphen at every allowed break
};

// The word without its hyphens and the positions (letters before) of each.
struct Breaks {
    std::string Word;
    std::set<size_t> After;
};

Breaks ReadCase(const std::string& allowed, char mark = '-') {
    Breaks b;
    for (char c : allowed) {
        if (c == mark)
            b.After.insert(b.Word.size());
        else
            b.Word += c;
    }
    return b;
}

std::string Shown(const std::string& word, size_t at) {
    return Utf(word.substr(0, at)) + "-" + Utf(word.substr(at));
}

// Every break the three splitters take lies on an allowed place.
void CheckWord(const Breaks& b, const std::string& label) {
    for (const bool tagged : {false, true}) {
        const std::string soft =
            tagged ? hyphen::SoftHyphenateTaggedWord(b.Word) : hyphen::SoftHyphenateWord(b.Word);
        size_t letters = 0;
        for (char c : soft) {
            if (c != hyphen::SoftHyphen) {
                ++letters;
                continue;
            }
            EXPECT_TRUE(b.After.count(letters))
                << (tagged ? "tagged " : "soft ") << Shown(b.Word, letters) << " of " << label;
        }
    }
    hyphen::WidthTable widths{};
    widths.fill(10);
    widths['-'] = 5;
    std::set<size_t> lineBreaks;
    for (int width = 20; width <= 10 * static_cast<int>(b.Word.size()) + 20; width += 5) {
        std::string line;
        const hyphen::LineSplitResult r =
            hyphen::SplitWordAtLineEnd(line, {b.Word, 0, 0, 0, &widths, width});
        if (r.NextPos <= 0) continue;
        const size_t at = static_cast<size_t>(r.NextPos);
        // A break right after a hyphen of the word itself adds none.
        if (b.Word[at - 1] != '-') lineBreaks.insert(at);
    }
    for (const size_t at : lineBreaks)
        EXPECT_TRUE(b.After.count(at)) << "line end " << Shown(b.Word, at) << " of " << label;
}

class SyllableTable : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::LineWidths().HyphenWidth = 5;
        hyphen::LineWidths().SpaceWidth = 5;
    }
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
    }
};

TEST_F(SyllableTable, EnglishWordsBreakOnlyBetweenSyllables) {
    hyphen::SetHyphenationAlphabetFor("English");
    // One syllable each: never split, whatever their vowel letters.
    const char* oneSyllable[] = {"said",   "were",     "could",    "through", "their",  "would",
                                 "should", "there",    "where",    "these",   "those",  "thought",
                                 "which",  "while",    "house",    "great",   "made",   "time",
                                 "named",  "times",    "asked",    "looked",  "seemed", "heard",
                                 "friend", "voice",    "quick",    "though",  "course", "school",
                                 "square", "straight", "strength", "hills",   "halls",  "horse",
                                 "bridge", "called",   "judge",    "once",    "else",   "breaths"};
    // Marks that close a word in the text change nothing.
    for (const char* word : oneSyllable)
        for (const char* mark : {"", ",", ".\"", ";"})
            CheckWord(ReadCase(std::string(word) + mark), std::string(word) + mark);
    // A hyphen on each side of a letter allows either break ("ne-v-er":
    // "ne-ver" and "nev-er").
    const char* longer[] = {
        "a-bout",   "lit-tle",   "peo-ple",    "af-ter",     "be-fore",     "o-ver",
        "ne-v-er",  "mo-th-er",  "fa-th-er",   "bro-th-er",  "o-th-er",     "wa-t-er",
        "un-der",   "a-gain",    "be-cause",   "chil-dren",  "mor-n-ing",   "an-o-th-er",
        "him-self", "no-th-ing", "some-thing", "win-dow",    "to-ge-th-er", "re-mem-ber",
        "cap-tain", "gar-den",   "yel-low",    "let-ter",    "bet-ter",     "mat-ter",
        "sud-den",  "hun-dred",  "num-ber",    "ques-tion",  "coun-try",    "teach-er",
        "wan-ted",  "hap-pened", "rea-d-ing",  "moun-tain",  "beau-ti-ful", "sis-ter",
        "un-til",   "pic-ture",  "fa-m-i-ly",  "e-ve-n-ing", "won-der-ful"};
    for (const char* allowed : longer) CheckWord(ReadCase(allowed), allowed);
    // Words joined by dashes and apostrophes break within their own letters
    // ("|" marks a place between syllables; a break right after a dash adds
    // no hyphen).
    const char* joined[] = {"sand-hills",
                            "horse-sol|diers",
                            "called--the",
                            "judge's",
                            "course\x97"
                            "and",
                            "eye|balls",
                            "she|r|iffs",
                            "hor|ses-and-carts",
                            "wan|ted--once",
                            "breaths.--\"Lit|tle"};
    for (const char* allowed : joined) CheckWord(ReadCase(allowed, '|'), allowed);
}

TEST_F(SyllableTable, RussianWordsBreakOnlyBetweenSyllables) {
    hyphen::SetHyphenationAlphabetFor("Russian");
    const char* oneSyllable[] = {"был",  "стол", "день",  "ночь",  "взгляд",
                                 "свет", "сон",  "встал", "дверь", "мост"};
    for (const char* allowed : oneSyllable) {
        const std::string word = Cp(allowed);
        CheckWord(ReadCase(word), allowed);
    }
    // Russian may part a run of consonants anywhere ("се-с-тра").
    const char* longer[] = {
        "мо-ло-ко",      "кас-са",    "май-ор",    "боль-шой",      "ска-зал",   "го-во-рил",
        "го-ло-ва",      "до-ро-га",  "ком-на-та", "де-воч-ка",     "ма-ши-на",  "пись-мо",
        "те-т-радь",     "о-к-но",    "сол-н-це",  "ба-буш-ка",     "рус-ский",  "клас-с-ный",
        "чай-ник",       "ра-бо-та",  "у-чи-тель", "ле-с-т-ни-ца",  "кре-с-ло",  "ка-ран-даш",
        "со-ба-ка",      "ко-роб-ка", "сто-рож",   "по-мо-гать",    "вре-мя",    "лю-бовь",
        "зна-ме-ни-тый", "подъ-езд",  "семь-я",    "кон-ча-е-т-ся", "ка-пи-тан", "кре-пость",
        "ме-тель",       "о-фи-цер",  "ге-не-рал", "ба-тюш-ка"};
    for (const char* allowed : longer) {
        const std::string word = Cp(allowed);
        CheckWord(ReadCase(word), allowed);
    }
    for (const char* allowed :
         {"кто-ни|будь", "ска|зал—и", "пусть-ка", "мо|ло|ко—ночь", "взгляд…", "etre", "house"})
        CheckWord(ReadCase(Cp(allowed), '|'), allowed);
}

}  // namespace
