#include <gtest/gtest.h>

#include <algorithm>

#include "platform/office/FakeSpeller.h"
#include "platform/office/Speller.h"
#include "platform/winapi/CodePages.h"

namespace office {
namespace {

constexpr int32_t Cp1251 = 1251;

std::string Bytes(const char* utf8) {
    return winapi::Utf8ToSingleByte(utf8, Cp1251);
}

TEST(SplitTextWords, WordsAndPositions) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> words;  // start, length
    };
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
    FakeSpeller fake;
    fake.State.Words = {"a", "good", "text"};
    fake.State.Suggestions["bda"] = {"bad", "bid"};
    auto speller = CreateSpeller(Cp1251);
    ASSERT_NE(speller, nullptr);
    // No document: nothing to check.
    speller->InsertBefore("bda");
    EXPECT_TRUE(speller->SpellingErrors().empty());

    speller->AddDocument();
    speller->InsertBefore("text\r\n");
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
    speller->AddDocument();
    EXPECT_FALSE(speller->HasDocument());
}

TEST(FakeSpeller, NotInstalledMakesNothing) {
    FakeSpeller fake;
    fake.State.Installed = false;
    EXPECT_EQ(CreateSpeller(Cp1251), nullptr);
}

// The installed dictionaries: loading both takes a fraction of a second.
// The same text in a single-byte code page and in UTF-8 (Kyr's view): the
// words and their places are characters, never bytes.
TEST(HunspellSpeller, FlagsMisspeltWordsOfBothAlphabets) {
    for (const int32_t codePage : {Cp1251, int32_t{winapi::Utf8CodePage}}) {
        SCOPED_TRACE(codePage);
        const auto bytes = [codePage](const char* utf8) { return Utf8ToBookText(utf8, codePage); };
        auto speller = CreateSpeller(codePage);
        ASSERT_NE(speller, nullptr) << "the Hunspell dictionaries are not installed";
        speller->AddDocument();
        speller->InsertBefore(bytes("малако мо\u00ADлоко mispeled word\r\nмолоко «сдесь»"));
        speller->SetSpellingChecked(false);
        const std::vector<SpellingError> errors = speller->SpellingErrors();
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_EQ(errors[0].Text, bytes("малако"));
        EXPECT_EQ(errors[0].Start, 0);
        EXPECT_EQ(errors[1].Text, "mispeled");
        EXPECT_EQ(errors[1].Start, 15);
        EXPECT_EQ(errors[2].Text, bytes("сдесь"));
        EXPECT_EQ(errors[2].Start, 38);

        const std::vector<std::string> english = speller->GetSpellingSuggestions("mispeled");
        EXPECT_NE(std::find(english.begin(), english.end(), "misspelled"), english.end());
        // A Cyrillic word is answered from the Russian dictionary, in the code page.
        const std::vector<std::string> russian = speller->GetSpellingSuggestions(bytes("малоко"));
        EXPECT_NE(std::find(russian.begin(), russian.end(), bytes("молоко")), russian.end());
        EXPECT_EQ(std::find(english.begin(), english.end(), bytes("молоко")), english.end());
    }
}

}  // namespace
}  // namespace office
