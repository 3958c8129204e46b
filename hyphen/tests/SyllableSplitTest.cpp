#include <gtest/gtest.h>

#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "hyphen/tests/Cp1251Text.h"

namespace {

using hyphentest::Cp;
using hyphentest::Utf;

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

struct LineCase {
    const char* Word;
    int MaxWidth;
    const char* Line;
    int NextPos;
    int LineWidth;
};

TEST_F(SyllableSplit, LineEndBoundaries) {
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
    for (const SoftCase& c : cases) {
        EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp(c.Word))), c.Plain) << c.Word;
        EXPECT_EQ(Utf(hyphen::SoftHyphenateTaggedWord(Cp(c.Word))), c.Tagged) << c.Word;
    }
    EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp("строительство"))).substr(0, 9), "стро|");
}

// English words never part two vowels in a row, at a line's end or with a
// soft hyphen; Russian ones may.
TEST_F(SyllableSplit, EnglishKeepsVowelPairsTogether) {
    hyphen::SetHyphenationAlphabetFor("English");
    for (const char* word : {"books", "clean", "cleaning", "bookshelves", "reader"}) {
        const std::string soft = hyphen::SoftHyphenateWord(word);
        for (size_t i = 1; i + 1 < soft.size(); ++i)
            if (soft[i] == hyphen::SoftHyphen) {
                EXPECT_FALSE(hyphen::GetLetterClass(soft[i - 1]) == hyphen::Vowel &&
                             hyphen::GetLetterClass(soft[i + 1]) == hyphen::Vowel)
                    << Utf(soft);
            }
        for (int width = 20; width <= 200; width += 10) {
            std::string line;
            hyphen::SplitWordAtLineEnd(line, {word, 0, 0, 0, &Widths, width});
            const size_t hyphen = line.find('-');
            if (hyphen == std::string::npos || hyphen == 0) continue;
            EXPECT_FALSE(hyphen::GetLetterClass(line[hyphen - 1]) == hyphen::Vowel &&
                         hyphen::GetLetterClass(word[hyphen]) == hyphen::Vowel)
                << line << " of " << word;
        }
    }
    EXPECT_EQ(hyphen::SoftHyphenateWord("books"), "books");
    EXPECT_EQ(hyphen::SoftHyphenateWord("clean"), "clean");
    hyphen::SetHyphenationAlphabetFor("Russian");
    EXPECT_EQ(Utf(hyphen::SoftHyphenateWord(Cp("майор"))), "май|ор");
}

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
