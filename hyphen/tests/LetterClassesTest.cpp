/*
 * Pins down how a byte is classed as a letter and where a word may be split, for several
 * languages. Both answers depend on a global alphabet, so each check first selects its language
 * with SetHyphenationAlphabetFor.
 */
#include <gtest/gtest.h>

#include "hyphen/LetterClasses.h"

namespace {

// Code is an int so that bytes above 127 can be written as plain numbers; the test casts it to
// char.
struct ClassCase {
    const char* Language;
    int Code;
    short Expected;
};

// The same byte changes class with the language: 252 is Other in French, Special in English and
// Vowel in Czech. The mixed spellings of "German" and "English" show that the case of the name
// doesn't matter.
TEST(LetterClasses, ClassPerLanguageAndCode) {
    const ClassCase cases[] = {
        {"French", 235, hyphen::Consonant},  {"French", 239, hyphen::Consonant},
        {"French", 252, hyphen::Other},      {"German", 223, hyphen::Vowel},
        {"german", 223, hyphen::Vowel},      {"english", 252, hyphen::Special},
        {"english", 233, hyphen::Consonant}, {"Russian", 224, hyphen::Vowel},
        {"Spanish", 243, hyphen::Vowel},     {"Spanish", 241, hyphen::Consonant},
        {"Polish", 179, hyphen::Consonant},  {"Czech", 248, hyphen::Consonant},
        {"Czech", 252, hyphen::Vowel},       {"English", 'y', hyphen::Consonant},
        {"English", 'j', hyphen::Vowel},     {"English", 173, hyphen::Sign},
        {"English", '"', hyphen::Sign},      {"English", '5', hyphen::Other},
        {"English", ' ', hyphen::Other},
    };
    for (const ClassCase& c : cases) {
        hyphen::SetHyphenationAlphabetFor(c.Language);
        EXPECT_EQ(hyphen::GetLetterClass(static_cast<char>(c.Code)), c.Expected)
            << c.Language << " " << c.Code;
    }
}

TEST(LetterClasses, EmptyStringIsConsonant) {
    hyphen::SetHyphenationAlphabetFor("English");
    EXPECT_EQ(hyphen::GetLetterClass(std::string()), hyphen::Consonant);
}

// The order of the calls is the point here: each check follows a switch from another language, so
// leftovers would show up as a class other than Other.
TEST(LetterClasses, SpecialSetNeverCarriedOverFromThePreviousBook) {
    hyphen::SetHyphenationAlphabetFor("Russian");
    hyphen::SetHyphenationAlphabetFor("French");
    EXPECT_EQ(hyphen::GetLetterClass('\xFC'), hyphen::Other);
    hyphen::SetHyphenationAlphabetFor("Polish");
    EXPECT_EQ(hyphen::GetLetterClass('\xDA'), hyphen::Other);
}

struct SplitCase {
    const char* Language;
    int Position;
    const char* Letter;
    bool Allowed;
};

// The rule depends on position and letter case: English refuses "f" at 3 but allows it at 4, and
// allows "F" at 3. Spanish refuses lower-case "l" and "r" only.
TEST(LetterClasses, SplitAllowed) {
    const SplitCase cases[] = {
        {"English", 3, "f", false}, {"English", 4, "f", true},  {"English", 3, "F", true},
        {"Russian", 3, "f", true},  {"Spanish", 5, "l", false}, {"Spanish", 2, "r", false},
        {"Spanish", 2, "L", true},  {"Spanish", 2, "R", true},  {"Spanish", 2, "s", true},
    };
    for (const SplitCase& c : cases) {
        hyphen::SetHyphenationAlphabetFor(c.Language);
        EXPECT_EQ(hyphen::IsSplitAllowed(c.Position, c.Letter), c.Allowed)
            << c.Language << " " << c.Position << " " << c.Letter;
    }
}

}  // namespace
