#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/winapi/StringKit.h"
#include "textlib/BookPatterns.h"

namespace textlib {
namespace {

// A chapter of prose long enough that no two headings stand close.
std::string Prose(int paragraphs) {
    std::string text;
    for (int i = 0; i < paragraphs; ++i)
        text +=
            "The road went on over the hill, and the traveller went on with it\r\n"
            "until the evening came down over the valley below him.\r\n\r\n";
    return text;
}

// What the patterns say of each line that they name, by its text.
std::map<std::string, PatternLine> Said(const std::string& text) {
    std::map<std::string, PatternLine> said;
    const BookPatternLines marks = FindBookPatterns(text);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const auto mark = marks.find(at);
        if (mark != marks.end()) said.emplace(text.substr(at, end - at), mark->second);
        at = end + 2;
    }
    return said;
}

TEST(BookPatterns, AHeadingShapeThatCountsUpIsTheBooksWithTheNameBelowIt) {
    std::string text = "Title\r\n\r\n";
    const std::vector<std::string> names = {"Perdido", "Guiado", "Un di\xE1logo", "Adi\xF3s"};
    for (size_t i = 0; i < names.size(); ++i)
        text += "-" + std::string(i == 3 ? "IV" : std::string(i + 1, 'I')) + "-\r\n\r\n" +
                names[i] + "\r\n\r\n" + Prose(3);
    const auto said = Said(text);
    for (const char* heading : {"-I-", "-II-", "-III-", "-IV-"}) {
        ASSERT_TRUE(said.count(heading)) << heading;
        EXPECT_EQ(said.at(heading), PatternLine::Heading) << heading;
    }
    for (const std::string& name : names) {
        ASSERT_TRUE(said.count(name)) << name;
        EXPECT_EQ(said.at(name), PatternLine::Name) << name;
    }
}

// The contents list above the chapters names them packed together: its
// lines are text, the chapters below headings; a year alone is text where
// the book numbers no heading by a number alone; a verse line that opens
// with "I" is no heading's number.
TEST(BookPatterns, TheContentsListAYearAndAVerseLineAreNoHeadings) {
    std::string text = "CONTENTS\r\n\r\n";
    for (int i = 1; i <= 4; ++i) text += "Letter " + std::to_string(i) + "\r\n\r\n";
    // The book's title over its first chapter, right below the list.
    text += "\r\n\r\nTHE BOOK\r\n\r\n(Trade Mark)\r\n\r\n";
    for (int i = 1; i <= 4; ++i)
        text += "Letter " + std::to_string(i) + "\r\n\r\n" + Prose(2) +
                "And I, no other prayer.\r\n\r\n";
    text += "1902\r\n";
    const BookPatternLines marks = FindBookPatterns(text);
    std::vector<PatternLine> letters;
    for (size_t at = text.find("Letter "); at != std::string::npos;
         at = text.find("Letter ", at + 1))
        letters.push_back(marks.count(at) ? marks.at(at) : PatternLine::Name);
    const std::vector<PatternLine> expected = {
        PatternLine::Text,    PatternLine::Text,    PatternLine::Text,    PatternLine::Text,
        PatternLine::Heading, PatternLine::Heading, PatternLine::Heading, PatternLine::Heading};
    EXPECT_EQ(letters, expected);
    const auto said = Said(text);
    EXPECT_EQ(said.count("And I, no other prayer."), 0u);
    ASSERT_TRUE(said.count("1902"));
    EXPECT_EQ(said.at("1902"), PatternLine::Text);
}

// A contents list of the chapters' names and pages, the book's title below
// it, then the first chapter: the chapter is the first heading of its shape.
TEST(BookPatterns, TheFirstChapterBelowTheContentsListAndTheTitleIsAHeading) {
    std::string text = "CONTENTS\r\n\r\n";
    for (const char* entry : {"I. THE ROAD    11", "II. THE HILL    40", "III. THE TOWN    77"})
        text += std::string(entry) + "\r\n\r\n";
    text += "\r\n\r\nTHE LITTLE COLONEL'S HERO\r\n\r\n(Trade Mark)\r\n\r\n\r\n";
    for (const char* chapter : {"CHAPTER I.", "CHAPTER II.", "CHAPTER III."})
        text += std::string(chapter) + "\r\n\r\n" + Prose(3);
    const auto said = Said(text);
    for (const char* chapter : {"CHAPTER I.", "CHAPTER II.", "CHAPTER III."}) {
        ASSERT_TRUE(said.count(chapter)) << chapter;
        EXPECT_EQ(said.at(chapter), PatternLine::Heading) << chapter;
    }
}

// After a heading word a number with a name and one without are one shape:
// every BOOK line is a heading alike.
TEST(BookPatterns, AHeadingWordsNumberWithOrWithoutItsNameIsOneShape) {
    std::string text;
    for (const char* book : {"BOOK I. INSCRIPTIONS", "BOOK II.", "BOOK III.",
                             "BOOK IV. CHILDREN OF ADAM", "BOOK V. CALAMUS"})
        text += std::string(book) + "\r\n\r\n" + Prose(3);
    const auto said = Said(text);
    for (const char* book : {"BOOK I. INSCRIPTIONS", "BOOK II.", "BOOK III.",
                             "BOOK IV. CHILDREN OF ADAM", "BOOK V. CALAMUS"}) {
        ASSERT_TRUE(said.count(book)) << book;
        EXPECT_EQ(said.at(book), PatternLine::Heading) << book;
    }
}

// Numbers that do not count up (a page's number here and there, a list's
// figures in any order) make no heading shape.
TEST(BookPatterns, NumbersThatDoNotCountUpMakeNoShape) {
    std::string text;
    for (const char* n : {"7.", "3.", "12.", "5."}) text += std::string(n) + "\r\n\r\n" + Prose(3);
    for (const auto& [line, kind] : Said(text)) EXPECT_NE(kind, PatternLine::Heading) << line;
}

// A heading word with its number in words ("Księga pierwsza", the letter
// the code page lacks as a reference) is the book's shape when it recurs
// with another number each time and opens no line of the text; a word that
// opens sentences too ("Then") is none however often it stands so.
TEST(BookPatterns, AHeadingNumberedInWordsIsTheBooksWhenItsWordOpensNoText) {
    const std::vector<std::string> books = {
        "Ksi&#281;ga pierwsza. Gospodarstwo", "Ksi&#281;ga druga. Zamek",
        "Ksi&#281;ga trzecia. Umizgi", "Ksi&#281;ga czwarta. Dyplomatyka i &#322;owy"};
    std::string text;
    for (const std::string& book : books) text += book + "\r\n\r\n" + Prose(3);
    for (const char* line : {"Then came", "Then went", "Then slept"})
        text += std::string(line) + "\r\n\r\n" + Prose(2) +
                "Then he rose and went on his way again.\r\n\r\n";
    const auto said = Said(text);
    for (const std::string& book : books) {
        ASSERT_TRUE(said.count(book)) << book;
        EXPECT_EQ(said.at(book), PatternLine::Heading) << book;
    }
    for (const char* line : {"Then came", "Then went", "Then slept"})
        EXPECT_EQ(said.count(line), 0u) << line;
    // The same words twice are no count of parts.
    std::string twice = text;
    winapi::ReplaceAll(twice, "druga", "pierwsza");
    winapi::ReplaceAll(twice, "czwarta", "trzecia");
    EXPECT_EQ(Said(twice).count(books[0]), 0u);
    // A number in words with the Windows-1251 "\xB8" in it is one word.
    std::string cantos;
    for (const char* canto : {"\xCF\xE5\xF1\xED\xFC \xEF\xE5\xF0\xE2\xE0\xFF",
                              "\xCF\xE5\xF1\xED\xFC \xE2\xF2\xEE\xF0\xE0\xFF",
                              "\xCF\xE5\xF1\xED\xFC \xF7\xE5\xF2\xE2\xB8\xF0\xF2\xE0\xFF"})
        cantos += std::string(canto) + "\r\n\r\n" + Prose(3);
    const auto sung = Said(cantos);
    ASSERT_TRUE(sung.count("\xCF\xE5\xF1\xED\xFC \xF7\xE5\xF2\xE2\xB8\xF0\xF2\xE0\xFF"));
    EXPECT_EQ(sung.at("\xCF\xE5\xF1\xED\xFC \xF7\xE5\xF2\xE2\xB8\xF0\xF2\xE0\xFF"),
              PatternLine::Heading);
}

// In a book of paragraphs, a heading that its contents list names in the
// same words is Listed: where it stands the paragraphs tell (the list's
// entry or the chapter); a number alone there is text as before.
TEST(BookPatterns, AHeadingTheContentsListNamesInItsWordsIsListed) {
    std::vector<std::string> paragraphs = {"Title", "CONTENTS"};
    for (int i = 1; i <= 4; ++i) paragraphs.push_back("Chapter " + std::to_string(i));
    for (int i = 1; i <= 4; ++i) {
        paragraphs.push_back("Chapter " + std::to_string(i));
        for (int p = 0; p < 3; ++p)
            paragraphs.push_back(
                "The road went on over the hill, and the traveller went on with it until the "
                "evening came down over the valley below him.");
    }
    paragraphs.push_back("1902");
    const auto kinds = FindParagraphPatterns(paragraphs);
    for (const char* key : {"chapter1", "chapter4"}) {
        ASSERT_TRUE(kinds.count(key)) << key;
        EXPECT_EQ(kinds.at(key), PatternLine::Listed) << key;
    }
    ASSERT_TRUE(kinds.count("1902"));
    EXPECT_EQ(kinds.at("1902"), PatternLine::Text);
}

// Years from and to at a poem's end number nothing, whatever the book's
// headings; a line of other figures is no such span.
TEST(BookPatterns, YearsFromAndToAreText) {
    std::string text = "1\r\n\r\n" + Prose(3) + "2\r\n\r\n" + Prose(3) + "3\r\n\r\n" + Prose(3);
    for (const char* line : {"1817\x97"
                             "1822",
                             "1820 - 21", "12-14", "1817\x97"})
        text += std::string(line) + "\r\n\r\n" + Prose(1);
    const auto said = Said(text);
    for (const char* span : {"1817\x97"
                             "1822",
                             "1820 - 21"}) {
        ASSERT_TRUE(said.count(span)) << span;
        EXPECT_EQ(said.at(span), PatternLine::Text) << span;
    }
    EXPECT_EQ(said.at("1"), PatternLine::Heading);
    for (const char* other : {"12-14", "1817\x97"}) EXPECT_FALSE(said.count(other)) << other;
}

// A play's speeches open with their speakers' names in capitals: a speech
// broken off after a word in capitals ("JOHN. I\x97") is text, while the
// acts stay headings and a name that opens one line only ("ACT II.", a
// heading's word and numeral) tells nothing.
TEST(BookPatterns, ASpeechOpenedByItsSpeakersNameIsText) {
    std::string text = "THE LANTERN KEEPER\r\n\r\n";
    for (const char* act : {"ACT I.", "ACT II.", "ACT III."}) {
        text += std::string(act) + "\r\n\r\n";
        for (int i = 0; i < 3; ++i)
            text +=
                "JOHN. The wind is rising again, and the glass is falling fast.\r\n"
                "OLD TOM. Then we shall keep the lamp burning and wait for the morning.\r\n";
    }
    text += "JOHN. I\x97\r\nOLD TOM. A\x97\r\nMARY. One speech alone.\r\n";
    const auto said = Said(text);
    for (const char* speech : {"JOHN. I\x97", "OLD TOM. A\x97"}) {
        ASSERT_TRUE(said.count(speech)) << speech;
        EXPECT_EQ(said.at(speech), PatternLine::Text) << speech;
    }
    for (const char* act : {"ACT I.", "ACT II.", "ACT III."}) {
        ASSERT_TRUE(said.count(act)) << act;
        EXPECT_EQ(said.at(act), PatternLine::Heading) << act;
    }
    EXPECT_FALSE(said.count("MARY. One speech alone."));
}

TEST(BookPatterns, RomanNumeralsAreReadOnlyAsTheyAreSpelled) {
    const std::map<std::string, int> cases = {
        {"I", 1},       {"IV", 4},   {"IX", 9}, {"XIV", 14}, {"XLIX", 49}, {"LXXXIX", 89},
        {"CXXVI", 126}, {"IIII", 0}, {"VX", 0}, {"IC", 0},   {"", 0},      {"ABC", 0}};
    for (const auto& [numeral, value] : cases) EXPECT_EQ(RomanValue(numeral), value) << numeral;
}

}  // namespace
}  // namespace textlib
