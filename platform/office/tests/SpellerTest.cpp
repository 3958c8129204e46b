/*
 * Checks that words and spelling errors come out with positions counted in characters, whatever
 * the code page of the text. Splitting is compared directly with tables of expected positions. The
 * other tests go through a speller from CreateSpeller, in one order: add a document, insert text,
 * call SetSpellingChecked(false), then read the errors. Two tests put a FakeSpeller in place first
 * and set its word list or installed state; the Hunspell tests use real dictionaries and fail,
 * rather than skip, where these are not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/office/FakeSpeller.h"
#include "platform/office/Speller.h"
#include "platform/winapi/CodePages.h"

namespace office {
namespace {

const std::vector<std::string> RussianAndEnglish = {"ru_RU", "en_US"};

constexpr int32_t Cp1251 = 1251;

// Turns a UTF-8 literal of this source into 1251, where one byte is one character, so the expected
// positions can be counted straight off the letters.
std::string Bytes(const char* utf8) {
    return winapi::Utf8ToSingleByte(utf8, Cp1251);
}

TEST(SplitTextWords, WordsAndPositions) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> words;  // start, length
    };
    // Positions count every character, also those in no word. In "One, two.\r\nthree" the comma
    // and blank take 3 and 4, so "two" starts at 5; the full stop, CR and LF take 8 to 10, so
    // "three" starts at 11. In the soft hyphen case the inner hyphen counts towards the length of
    // 7, while the one at the end, at 7, belongs to no word but still pushes "word" to 9.
    const Case cases[] = {
        {"blanks and marks", "One, two.\r\nthree", {{0, 3}, {5, 3}, {11, 5}}},
        {"apostrophe between letters", "don't 'quoted'", {{0, 5}, {7, 6}}},
        {"a run with a digit is no word", "abc 4th x2 ok", {{0, 3}, {11, 2}}},
        {"Cyrillic letters of the code page", Bytes("молоко и мёд"), {{0, 6}, {7, 1}, {9, 3}}},
        {"soft hyphens inside kept, at the end left out", "mis\xADpel\xAD word", {{0, 7}, {9, 4}}},
        {"hyphen parts apart", "well-known", {{0, 4}, {5, 5}}},
    };
    // UTF-8 (code page 65001): the same words, counted in characters.
    const Case utf8Cases[] = {
        {"Cyrillic letters of UTF-8", "молоко и мёд", {{0, 6}, {7, 1}, {9, 3}}},
        {"a soft hyphen inside a UTF-8 word", "мо\u00ADлоко «да»", {{0, 7}, {9, 2}}},
    };
    for (const Case& c : utf8Cases) {
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const TextWord& w : SplitTextWords(c.text, winapi::Utf8CodePage))
            got.emplace_back(w.Start, w.Length);
        EXPECT_EQ(got, c.words) << c.name;
    }
    for (const Case& c : cases) {
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const TextWord& w : SplitTextWords(c.text, Cp1251))
            got.emplace_back(w.Start, w.Length);
        EXPECT_EQ(got, c.words) << c.name;
    }
}

TEST(FakeSpeller, ErrorsCountCharactersOfTheTextAsHandedIn) {
    // The fake is not handed to CreateSpeller: it works by being alive, so it has to be declared
    // before the speller is made.
    FakeSpeller fake;
    // A word not listed here is an error. "text" is listed so that the line inserted first adds no
    // error of its own.
    fake.State.Words = {"a", "good", "text"};
    fake.State.Suggestions["bda"] = {"bad", "bid"};
    auto speller = CreateSpeller(Cp1251, RussianAndEnglish);
    ASSERT_NE(speller, nullptr);
    // No document: nothing to check.
    speller->InsertBefore("bda");
    EXPECT_TRUE(speller->SpellingErrors().empty());

    speller->AddDocument();
    speller->InsertBefore("text\r\n");
    // This goes in front of the "text" line, not after it: "a" is at 0, "good" at 2 to 5, the soft
    // hyphen at 6, the blank at 7 and "bda" at 8. Appended, "bda" would start at 14; with the soft
    // hyphen uncounted, at 7.
    speller->InsertBefore("a good\xAD bda ");
    speller->SetSpellingChecked(false);
    const std::vector<SpellingError> errors = speller->SpellingErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "bda");
    EXPECT_EQ(errors[0].Start, 8);
    // The soft hyphen went out before the word was tested.
    EXPECT_NE(std::find(fake.State.Tested.begin(), fake.State.Tested.end(), "good"),
              fake.State.Tested.end());
    EXPECT_EQ(speller->GetSpellingSuggestions("bda"), (std::vector<std::string>{"bad", "bid"}));

    speller->ClearDocument();
    speller->SetSpellingChecked(false);
    EXPECT_TRUE(speller->SpellingErrors().empty());
    speller->Quit();
    // After Quit the speller takes no new document, so this call has to leave it without one.
    speller->AddDocument();
    EXPECT_FALSE(speller->HasDocument());
}

TEST(FakeSpeller, NotInstalledMakesNothing) {
    FakeSpeller fake;
    // Set after the fake is made but before CreateSpeller, which answers null when nothing is
    // installed, so callers have to test the result.
    fake.State.Installed = false;
    EXPECT_EQ(CreateSpeller(Cp1251, RussianAndEnglish), nullptr);
}

// The installed dictionaries: loading both takes a fraction of a second.
// The same text in a single-byte code page and in UTF-8 (Kyr's view): the
// words and their places are characters, never bytes.
TEST(HunspellSpeller, FlagsMisspeltWordsOfBothAlphabets) {
    // The braces give both values the type int32_t, as a loop over a braced list needs a single
    // element type.
    for (const int32_t codePage : {Cp1251, int32_t{winapi::Utf8CodePage}}) {
        SCOPED_TRACE(codePage);
        const auto bytes = [codePage](const char* utf8) { return Utf8ToBookText(utf8, codePage); };
        auto speller = CreateSpeller(codePage, RussianAndEnglish);
        ASSERT_NE(speller, nullptr) << "the Hunspell dictionaries are not installed";
        speller->AddDocument();
        speller->InsertBefore(bytes("малако мо\u00ADлоко mispeled word\r\nмолоко «сдесь»"));
        speller->SetSpellingChecked(false);
        const std::vector<SpellingError> errors = speller->SpellingErrors();
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_EQ(errors[0].Text, bytes("малако"));
        EXPECT_EQ(errors[0].Start, 0);
        EXPECT_EQ(errors[1].Text, "mispeled");
        // Six letters and a blank, then seven characters with the soft hyphen and a blank, make
        // 15. In UTF-8 the same place is byte 28, so a byte count would show here.
        EXPECT_EQ(errors[1].Start, 15);
        EXPECT_EQ(errors[2].Text, bytes("сдесь"));
        EXPECT_EQ(errors[2].Start, 38);

        const std::vector<std::string> english = speller->GetSpellingSuggestions("mispeled");
        EXPECT_NE(std::find(english.begin(), english.end(), "misspelled"), english.end());
        // A Cyrillic word is answered from the Russian dictionary, in the code page.
        const std::vector<std::string> russian = speller->GetSpellingSuggestions(bytes("малоко"));
        EXPECT_NE(std::find(russian.begin(), russian.end(), bytes("молоко")), russian.end());
        // The suggestions for the English word hold no Russian one, though the speller has both
        // dictionaries.
        EXPECT_EQ(std::find(english.begin(), english.end(), bytes("молоко")), english.end());
    }
}

// A book of each language is checked with that language's dictionary, in
// the working page (the Latin letters it lacks kept as references) and in
// its own page: its words are not cut at their accented letters, its own
// words pass, a misspelt one is found whole and answered with its letters.
TEST(HunspellSpeller, EveryLanguageIsCheckedWithItsOwnDictionary) {
    // Each text ends with its one misspelt word, with nothing after it: the expected start below
    // is taken from the last blank. The other words have to be known to the dictionary, or more
    // than one error is found.
    const struct {
        const char* dictionary;
        int32_t ownPage;
        const char *text, *misspelt, *suggestion;
    } books[] = {
        {"de_DE", 1252,
         "Die M\u00E4dchen tr\u00E4umen \u00FCber gro\u00DFe Stra\u00DFen. Schneewitchen",
         "Schneewitchen", "Schneewittchen"},
        {"fr_FR", 1252, "L'\u00E9l\u00E8ve a trouv\u00E9 la for\u00EAt tr\u00E8s belle. \u00E9col",
         "\u00E9col", "\u00E9cole"},
        {"es_ES", 1252, "El ni\u00F1o espa\u00F1ol corr\u00EDa por el coraz\u00F3n. camion",
         "camion", "cami\u00F3n"},
        {"pl_PL", 1250,
         "Ty jeste\u015B jak zdrowie, ile ci\u0119 trzeba ceni\u0107. \u0142\u0105kka",
         "\u0142\u0105kka", "\u0142\u0105ka"},
        {"cs_CZ", 1250, "Babi\u010Dka m\u011Bla syna a dv\u011B dcery. \u0159emesnik",
         "\u0159emesnik", "\u0159emeslnic"},
    };
    for (const auto& b : books)
        for (const int32_t codePage : {Cp1251, b.ownPage}) {
            SCOPED_TRACE(std::string(b.dictionary) + " in " + std::to_string(codePage));
            auto speller = CreateSpeller(codePage, {b.dictionary});
            ASSERT_NE(speller, nullptr) << b.dictionary << " is not installed";
            speller->AddDocument();
            speller->InsertBefore(Utf8ToBookText(b.text, codePage));
            speller->SetSpellingChecked(false);
            const std::vector<SpellingError> errors = speller->SpellingErrors();
            std::string flagged;
            // Gathers all flagged words, so that a failing count names the words wrongly reported.
            for (const SpellingError& e : errors) flagged += BookTextToUtf8(e.Text, codePage) + " ";
            ASSERT_EQ(errors.size(), 1u) << flagged;
            EXPECT_EQ(BookTextToUtf8(errors[0].Text, codePage), b.misspelt);
            const std::string utf8Text = b.text;
            size_t characters = 0;
            // Steps through the UTF-8 text one character at a time up to the byte after the last
            // blank. For the French text that is byte 43 but character 38, as five accented
            // letters before it take two bytes each.
            for (size_t pos = 0; pos < utf8Text.rfind(' ') + 1; ++characters)
                winapi::DecodeUtf8(utf8Text, pos);
            // The same number is expected in both pages: a letter kept as a reference in 1251
            // takes several bytes there but counts as one character.
            EXPECT_EQ(errors[0].Start, static_cast<int32_t>(characters));
            std::vector<std::string> suggestions;
            // The word is asked for as the speller reported it, in the book's code page, and the
            // answers are turned back to UTF-8 to compare. "camion" is plain ASCII, but its
            // suggestion has an accented letter that 1251 lacks.
            for (const std::string& s : speller->GetSpellingSuggestions(errors[0].Text))
                suggestions.push_back(BookTextToUtf8(s, codePage));
            EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), b.suggestion),
                      suggestions.end())
                << ::testing::PrintToString(suggestions);
        }
}

}  // namespace
}  // namespace office
