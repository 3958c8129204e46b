#include <gtest/gtest.h>

#include "lrf/LrsHyphenation.h"
#include "lrf/tests/LineWriterFixture.h"
#include "platform/winapi/CodePages.h"

namespace {

class LrsHyphenation : public lrftest::LineWriterTest {
  protected:
    // The line "x " with the word after its blank (paragraph position 1),
    // every character 10 px: the running width starts at 20 + the hyphen.
    static lrf::LrsLineCursor Hyphenated(const std::string& word, int textWidth) {
        lrf::LrsLineCursor cursor;
        cursor.Line = "x " + word;
        cursor.BlankPos = 1;
        cursor.BlankPosInLine = 2;
        cursor.WidthAtBlank = 20;
        cursor.BlankWidth = 10;
        hyphen::WidthBlock widths = {};
        widths.fill(10);
        lrf::HyphenateLrsWord(word, cursor, widths, textWidth);
        return cursor;
    }
};

TEST_F(LrsHyphenation, WordsSplitNearestTheEdge) {
    struct Case {
        const char* language;
        std::string word;  // UTF-8; the alphabet's code page is 1251 or 1252
        int textWidth;
        std::string line;
        size_t scanPos;  // where the next line begins in "x " + word
    };
    const Case cases[] = {
        {"English", "beautiful", 200, "x beauti-", 8},
        // "be-" would part the vowels of one sound: no break fits that near.
        {"English", "beautiful", 85, "x", 2},
        {"Russian", "книга", 200, "x кни-", 5},
        {"Russian", "майор", 200, "x май-", 5},
        {"English", "mother", 200, "x moth-", 6},
        {"English", "mother", 65, "x", 2},
        // A Spanish "ll" is one sound: never parted.
        {"Spanish", "calle", 200, "x", 2},
        {"Spanish", "caballero", 200, "x caballe-", 9},
        {"English", "well-known", 200, "x well-", 7},
        {"English", "mama(papa)", 95, "x mama", 6},
        {"English", "mama(papa)", 200, "x mama(pa-", 9},
        {"English", "the", 200, "x", 2},
        {"English", "strength", 200, "x", 2},
        {"English", "would", 200, "x", 2},
        {"English", "beautiful", 30, "x", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " " + std::to_string(c.textWidth));
        hyphen::SetHyphenationAlphabetFor(c.language);
        const int codePage = std::string(c.language) == "Spanish" ? 1252 : 1251;
        const std::string word = winapi::Utf8ToSingleByte(c.word, codePage);
        const lrf::LrsLineCursor cursor = Hyphenated(word, c.textWidth);
        EXPECT_EQ(cursor.Line, winapi::Utf8ToSingleByte(c.line, codePage));
        EXPECT_EQ(cursor.ScanPos, c.scanPos);
    }
}

TEST_F(LrsHyphenation, LongWordsAreWalkedUpTo200Letters) {
    // Vowels at 2, 201 and 203: the walk to the last vowel passes letter 200
    // only when the word has 204 letters, and then it gives up.
    const std::string body = "ba" + std::string(198, 'b') + "aba";
    const lrf::LrsLineCursor split = Hyphenated(body, 10000);
    EXPECT_EQ(split.Line.back(), '-');
    EXPECT_GT(split.ScanPos, 100u);
    const lrf::LrsLineCursor whole = Hyphenated(body + "b", 10000);
    EXPECT_EQ(whole.Line, "x");
    EXPECT_EQ(whole.ScanPos, 2u);
}

}  // namespace
