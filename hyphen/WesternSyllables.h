#pragma once
// Where a German, Spanish or French word parts between syllables (the word
// in Windows-1252 bytes). Between the vowels of two syllables a lone
// consonant opens the second; of a run of consonants only the last goes
// with it, a letter group of one sound counting as one consonant (German
// "sch", "ch", "ck"; Spanish "ch", "ll", "rr"; French "ch", "ph", "gn"), and
// in Spanish and French a consonant with an "l" or "r" after it opens the
// syllable together ("fenê-tre", "ha-blar"). Two vowels part only where
// they sound apart (a Spanish hiatus: "po-eta", "pa-ís"); a German word
// parts after its prefix ("Ge-stalt", "vor-schreiben"). Neither part is a
// single letter.
#include "hyphen/SyllableSplit.h"

namespace hyphen {

// True while the hyphenation language is one that these rules serve.
bool IsWesternHyphenation();

// Whether the word may part after its letter `k` (1-based) by these rules.
bool WesternSyllableBreak(const ClassedWord& word, int k);

}  // namespace hyphen
