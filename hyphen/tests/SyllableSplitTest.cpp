/*
 * Checks where words may part, at a line's end and with soft hyphens, by turning UTF-8 literals
 * into single-byte text, running the splitters and comparing a readable form of the result.
 * Letters are ten pixels wide and an added hyphen five, so the expected widths can be worked out
 * by hand. The alphabet and the line widths are shared state: a test chooses its language before
 * it splits and puts back what it changed. The first group leaves that to a fixture, the later one
 * does it in the test bodies.
 */
#include <gtest/gtest.h>

#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "hyphen/tests/Cp1251Text.h"

namespace {

using hyphentest::Cp;
using hyphentest::Utf;

// The alphabet and line widths set here outlive a test, so TearDown resets them; otherwise Russian
// rules and these widths would carry over into whatever runs next in the same process.
class SyllableSplit : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::SetHyphenationAlphabetFor("Russian");
        Widths.fill(10);
        Widths['-'] = 5;
        Widths[' '] = 5;
        hyphen::LineWidths().HyphenWidth = 5;
        hyphen::LineWidths().SpaceWidth = 5;
    }
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
    }

    hyphen::WidthTable Widths{};
};

// NextPos is the index in the word where the next line resumes. An added hyphen counts in
// LineWidth but not in NextPos: "моло-" gives position 4 and width 4 x 10 + 5 = 45.
struct LineCase {
    const char* Word;
    int MaxWidth;
    const char* Line;
    int NextPos;
    int LineWidth;
};

TEST_F(SyllableSplit, LineEndBoundaries) {
    // A limit of 1000 would hold each of these words whole, yet the splitter still breaks at the
    // last allowed place. At 30 pixels "моло-" would need 45, so the break falls back to "мо-" at
    // 25.
    const LineCase cases[] = {
        {"молоко", 1000, "моло-", 4, 45},
        {"молоко", 30, "мо-", 2, 25},
        {"касса", 1000, "кас-", 3, 35},
        {"майор", 1000, "май-", 3, 35},
        {"большой", 1000, "боль-", 4, 45},
        {"строительство", 60, "строи-", 5, 55},
        {"(слово)", 1000, "(сло-", 4, 45},
        // After its own hyphen the word breaks with no hyphen width counted.
        {"кто-нибудь", 50, "кто-", 4, 35},
    };
    for (const LineCase& c : cases) {
        const std::string word = Cp(c.Word);
        std::string line;
        const hyphen::LineSplitResult r =
            hyphen::SplitWordAtLineEnd(line, {word, 0, 0, 0, &Widths, c.MaxWidth});
        EXPECT_EQ(Utf(line), c.Line) << c.Word;
        EXPECT_EQ(r.NextPos, c.NextPos) << c.Word;
        EXPECT_EQ(r.LineWidth, c.LineWidth) << c.Word;
    }
}

// When a word cannot be broken, the start position 7 comes back unchanged and the line loses its
// trailing space together with that space's five pixels: 25 - 5 = 20. The words fail for different
// reasons: no room beside the 25 pixels already used, a length of 210 letters despite ample width,
// no allowed place in "оно", and a single vowel in "столб".
TEST_F(SyllableSplit, WordKeptForTheNextLine) {
    std::string longWord;
    for (int i = 0; i < 105; ++i) longWord += Cp("ма");
    const std::string cases[] = {Cp("молоко"), longWord, Cp("оно"), Cp("столб")};
    const int maxWidths[] = {20, 100000, 1000, 1000};
    for (size_t k = 0; k < std::size(cases); ++k) {
        std::string line = "ab ";
        const hyphen::LineSplitResult r =
            hyphen::SplitWordAtLineEnd(line, {cases[k], 25, 7, 3, &Widths, maxWidths[k]});
        EXPECT_EQ(line, "ab") << k;
        EXPECT_EQ(r.NextPos, 7) << k;
        EXPECT_EQ(r.LineWidth, 20) << k;
    }
}

TEST_F(SyllableSplit, SoftHyphens) {
    struct SoftCase {
        const char* Word;
        const char* Plain;
        const char* Tagged;
    };
    // The tagged splitter lets the soft sign stand at a boundary.
    const SoftCase cases[] = {
        {"молоко", "мо|ло|ко", "мо|ло|ко"},
        {"касса", "кас|са", "кас|са"},
        {"майор", "май|ор", "май|ор"},
        {"большой", "большой", "боль|шой"},
        {"оно", "оно", "оно"},
        {"столб", "столб", "столб"},
        {"мо&ло", "мо&ло", "мо&ло"},
    };
    // Both splitters get the same input, so their differences stand out: only "большой" comes out
    // differently, and an ampersand leaves "мо&ло" whole in both.
    for (const SoftCase& c : cases) {
        EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp(c.Word))), c.Plain) << c.Word;
        EXPECT_EQ(Utf(hyphen::SoftHyphenateTaggedWord(Cp(c.Word))), c.Tagged) << c.Word;
    }
    // substr counts UTF-8 bytes: four Cyrillic letters take two each and the mark takes one, which
    // makes nine.
    EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp("строительство"))).substr(0, 9), "стро|");
}

// English words never part two vowels in a row, at a line's end or with a
// soft hyphen; Russian ones may.
TEST_F(SyllableSplit, EnglishKeepsVowelPairsTogether) {
    hyphen::SetHyphenationAlphabetFor("English");
    for (const char* word : {"books", "clean", "cleaning", "bookshelves", "reader"}) {
        const std::string soft = hyphen::SoftHyphenateWord(word);
        // These bounds leave a neighbour on both sides of the inspected character, so soft[i - 1]
        // and soft[i + 1] stay inside the word.
        for (size_t i = 1; i + 1 < soft.size(); ++i)
            if (soft[i] == hyphen::SoftHyphen) {
                EXPECT_FALSE(hyphen::GetLetterClass(soft[i - 1]) == hyphen::Vowel &&
                             hyphen::GetLetterClass(soft[i + 1]) == hyphen::Vowel)
                    << Utf(soft);
            }
        for (int width = 20; width <= 200; width += 10) {
            std::string line;
            hyphen::SplitWordAtLineEnd(line, {word, 0, 0, 0, &Widths, width});
            // The line began empty, so the index of the hyphen equals the number of letters kept,
            // and word[hyphen] is the first letter left over. The variable shares its name with
            // the namespace, but a name before :: is looked up only among namespaces and types, so
            // hyphen::Vowel still resolves.
            const size_t hyphen = line.find('-');
            // Without a hyphen there is no break to judge, and index 0 would make line[hyphen - 1]
            // read before the string.
            if (hyphen == std::string::npos || hyphen == 0) continue;
            EXPECT_FALSE(hyphen::GetLetterClass(line[hyphen - 1]) == hyphen::Vowel &&
                         hyphen::GetLetterClass(word[hyphen]) == hyphen::Vowel)
                << line << " of " << word;
        }
    }
    EXPECT_EQ(hyphen::SoftHyphenateWord("books"), "books");
    EXPECT_EQ(hyphen::SoftHyphenateWord("clean"), "clean");
    // Choosing another language must replace the English rules at once, with no reset in between.
    hyphen::SetHyphenationAlphabetFor("Russian");
    EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp("майор"))), "май|ор");
}

// A soft hyphen goes directly after the last letter of its syllable, so it lands before a tag that
// follows, not behind it. Attribute text is copied without marks, and an entity leaves the whole
// word unsplit.
TEST_F(SyllableSplit, TaggedWordKeepsItsTagsInPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"мо<b>ло</b>ко", "мо|<b>ло|</b>ко"},
        {"<i>молоко</i>", "<i>мо|ло|ко</i>"},
        {"<a href=x><b>молоко</b></a>", "<a href=x><b>мо|ло|ко</b></a>"},
        {"<b>мо&amp;ло</b>", "<b>мо&amp;ло</b>"},
    };
    for (const auto& [word, expected] : cases) {
        EXPECT_EQ(Utf(hyphen::SoftHyphenateTaggedWord(Cp(word))), expected) << word;
    }
}

}  // namespace

namespace {

// The words of a German, Spanish, French and Russian book, in the book's
// code page, with their right splits: accented letters are letters, a group
// of one sound never parts ("sch", "ck", "ch", "ll", "rr", "ph"), a prefix
// keeps its own syllable, and two vowels of one sound stay together.
struct LanguageWords {
    const char* Language;
    // Used in both directions, to encode the literal and to decode the result, so it has to suit
    // the language's letters.
    int CodePage;
    std::vector<std::pair<const char*, const char*>> Words;
};

// A lone first letter is not split off ("Übun|gen", "élé|phant"), though a lone vowel inside a
// word can be ("po|e|sía").
const LanguageWords WordsOfFourLanguages[] = {
    {"German",
     1252,
     {{"Müller", "Mül|ler"},
      {"Straße", "Stra|ße"},
      {"Gottmenschen", "Gott|men|schen"},
      {"Gestalt", "Ge|stalt"},
      {"vorschreiben", "vor|schrei|ben"},
      {"Mädchen", "Mäd|chen"},
      {"Bäcker", "Bä|cker"},
      {"Fräulein", "Fräu|lein"},
      {"Gemütlichkeit", "Ge|müt|lich|keit"},
      {"Fenster", "Fens|ter"},
      {"Übungen", "Übun|gen"}}},
    {"Spanish",
     1252,
     {{"caballero", "ca|ba|lle|ro"},
      {"carretera", "ca|rre|te|ra"},
      {"corazón", "co|ra|zón"},
      {"canción", "can|ción"},
      {"muchacho", "mu|cha|cho"},
      {"señora", "se|ño|ra"},
      {"pájaro", "pá|ja|ro"},
      {"poesía", "po|e|sía"},
      {"hablaba", "ha|bla|ba"}}},
    {"French",
     1252,
     {{"préférence", "pré|fé|ren|ce"},
      {"château", "châ|teau"},
      {"fenêtre", "fe|nê|tre"},
      {"éléphant", "élé|phant"},
      {"bibliothèque", "bi|blio|thè|que"},
      {"garçon", "gar|çon"},
      {"français", "fran|çais"}}},
    {"Russian",
     1251,
     {{"молоко", "мо|ло|ко"}, {"писатель", "пи|са|тель"}, {"разговор", "раз|го|вор"}}},
};

std::string Shown(const std::string& bytes, int codePage) {
    std::string shown = bytes;
    // The mark has to be replaced while the text is still one byte per character. In UTF-8 the
    // soft hyphen is a two-byte sequence ending in 0xAD, and replacing that byte alone would leave
    // a broken character.
    for (char& c : shown)
        if (c == '\xAD') c = '|';
    return winapi::SingleByteToUtf8(shown, codePage);
}

TEST(SyllablesOfTheBooksLanguage, EveryWordPartsWhereItsLanguageSays) {
    for (const LanguageWords& language : WordsOfFourLanguages) {
        SCOPED_TRACE(language.Language);
        hyphen::SetHyphenationAlphabetFor(language.Language);
        for (const auto& [word, split] : language.Words) {
            const std::string bytes = winapi::Utf8ToSingleByte(word, language.CodePage);
            EXPECT_EQ(Shown(hyphen::SoftHyphenateWord(bytes), language.CodePage), split);
            EXPECT_EQ(Shown(hyphen::SoftHyphenateTaggedWord(bytes), language.CodePage), split);
        }
    }
    // There is no fixture to clean up here. A failed EXPECT does not leave the function, so this
    // reset is still reached.
    hyphen::ResetAlphabet();
}

// At a line's end the last of those places that fits is taken: the word of
// ten-pixel letters and a five-pixel hyphen before a line of 75 pixels.
TEST(SyllablesOfTheBooksLanguage, ALineEndTakesTheLastRightPlaceThatFits) {
    hyphen::WidthTable widths{};
    widths.fill(10);
    // The added hyphen is charged from here and not from the table, where '-' is ten like the
    // other characters. At ten pixels "Gottmen-" would need 80 and no longer fit into 75.
    hyphen::LineWidths().HyphenWidth = 5;
    hyphen::LineWidths().SpaceWidth = 5;
    const struct {
        const char* Language;
        const char* Word;
        const char* Line;
    } cases[] = {
        {"German", "Gemütlichkeit", "Gemüt-"},
        {"German", "Gottmenschen", "Gottmen-"},
        {"Spanish", "caballeros", "caballe-"},
        {"French", "bibliothèque", "biblio-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        hyphen::SetHyphenationAlphabetFor(c.Language);
        const std::string word = winapi::Utf8ToSingleByte(c.Word, 1252);
        std::string line;
        hyphen::LineSplitRequest request;
        request.Word = word;
        request.Widths = &widths;
        // The limit is inclusive: "caballe-" takes 7 x 10 + 5 = 75 and is accepted. "Gemütlich-"
        // would need 95, so that word falls back to "Gemüt-" at 55.
        request.MaxWidth = 75;
        hyphen::SplitWordAtLineEnd(line, request);
        EXPECT_EQ(winapi::SingleByteToUtf8(line, 1252), c.Line);
    }
    hyphen::ResetLineWidths();
    hyphen::ResetAlphabet();
}

}  // namespace
