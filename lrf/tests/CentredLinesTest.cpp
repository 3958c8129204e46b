/*
 * Checks how a text is broken to LrfTextWidth in two ways: WriteCentredLrsLines writes lines
 * padded with leading blanks into the body, and BreakTextWithCR returns one string with line break
 * tags. Both measure with character widths, so the expected results follow from the widths given
 * above the tests. The width is global state and is set before each call.
 */
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "lrf/LrsCentredLines.h"
#include "lrf/WidthTables.h"
#include "lrf/tests/LineWriterFixture.h"

namespace {

using Lines = std::vector<std::string>;

class CentredLines : public lrftest::LineWriterTest {
  protected:
    // Words of two letters with single blanks between them, so Words(3) is "ab ab ab".
    static std::string Words(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += i == 0 ? "ab" : " ab";
        return text;
    }
};

std::string Pad(size_t blanks, const std::string& text) {
    return std::string(blanks, ' ') + text;
}

std::string Bold(const std::string& text) {
    return "<Bold>" + text + "</Bold>";
}

// Title widths: bold letters 12 px and the body blank 5 px, both times 0.95;
// two blanks round to 10 px.
TEST_F(CentredLines, TitlesAreBrokenAndCentred) {
    struct Case {
        const char* name;
        std::string text;
        const char* style;
        int width;
        int16_t links;
        Lines lines;
    };
    const std::string link = "<Ahref=\"#n1\">note</A>";
    // A line gets one leading blank for each full 10 px of free width. "the end" has six letters
    // of 11.4 px and a blank of 4.75 px, 73.15 px in all; of 200 px 126.85 stay free, which gives
    // 12 blanks. Tags have no width: "note here" gets 10 blanks with the button and without it.
    const Case cases[] = {
        {"one line", "the end", "title", 200, 0, {Bold(Pad(12, "the end"))}},
        {"two lines, each centred",
         "one two three",
         "title",
         100,
         0,
         {Bold(Pad(2, "one two")), Bold(Pad(4, "three"))}},
        {"a caption in the paragraph style keeps the title widths",
         "the end",
         "paragraph",
         200,
         0,
         {Pad(12, "the end")}},
        {"links stay with links on, as buttons",
         link + " <I>here</I>",
         "subtitle",
         200,
         1,
         {Bold(Pad(10,
                   "<CharButton refobj=\"but_1\"><EmpLine emplineposition=\"after\" "
                   "emplinetype=\"solid\">note</EmpLine></CharButton> here"))}},
        {"links go with links off",
         link + " <I>here</I>",
         "subtitle",
         200,
         0,
         {Bold(Pad(10, "note here"))}},
        {"with no link every tag goes",
         "<I>note</I> <U>here</U>",
         "subtitle",
         200,
         1,
         {Bold(Pad(10, "note here"))}},
        {"an empty title is one empty line", "<I> </I>", "title", 200, 0, {""}},
        {"a word wider than the line is cut, the pieces not centred",
         "abcdefghij",
         "subtitle",
         50,
         0,
         {Bold("abcd"), Bold("efgh"), Bold(Pad(2, "ij"))}},
        {"a line narrower than a character takes one each",
         "ab",
         "subtitle",
         3,
         0,
         {Bold("a"), Bold("b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, so that BodyLines gives the lines of this case alone.
        StartPage();
        core::Settings().LrfLinks = c.links;
        lrf::Lrf().LrfTextWidth = c.width;
        lrf::WriteCentredLrsLines(c.text, c.style);
        EXPECT_EQ(BodyLines(), c.lines);
    }
}

TEST_F(CentredLines, LongTextsAreWrittenWhole) {
    // One word takes 22.8 px and two take 50.35 px, so a width of 30 puts each of the 150 words on
    // its own line. The 7.2 px left over are too few for a leading blank.
    lrf::Lrf().LrfTextWidth = 30;
    lrf::WriteCentredLrsLines(Words(150), "subtitle");
    const Lines lines = BodyLines();
    EXPECT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines.back(), Bold("ab"));
}

// The loaded table's own widths: letters 10 px, the blank 5 px.
TEST_F(CentredLines, CoverTextsBrokenWithLineBreaks) {
    struct Case {
        std::string text;
        int width;
        bool before, after;
        std::string broken;
    };
    // "one two" takes 65 px and fits into 70, while "three" would bring the line to 120. Blanks at
    // a break are dropped, also when there are two. A text with nothing but blanks and tags gives
    // an empty string, even if breaks before and after are asked for.
    const Case cases[] = {
        {"<B>the end</B>", 200, false, false, "the end"},
        {" one two three ", 70, false, false, "one two<CR/>three"},
        {"one two three", 70, true, true, "<CR/>one two<CR/>three<CR/>"},
        {"one  two", 40, false, false, "one<CR/>two"},
        {"ab", 3, false, false, "a<CR/>b"},
        {"<I> </I>", 70, true, true, ""},
    };
    // Loaded before the first call, since the texts are measured with the table in use and not
    // with the title widths.
    lrf::LoadWidthTableForStyle("paragraph");
    for (const Case& c : cases) {
        lrf::Lrf().LrfTextWidth = c.width;
        EXPECT_EQ(lrf::BreakTextWithCR(c.text, c.before, c.after), c.broken) << c.text;
    }
    // A word takes 20 px and two take 45, so 150 words need 149 breaks.
    lrf::Lrf().LrfTextWidth = 25;
    const std::string broken = lrf::BreakTextWithCR(Words(150), false, false);
    EXPECT_EQ(core::CountSubstring(broken, "<CR/>", true), 149);
    EXPECT_EQ(broken.substr(broken.size() - 7), "<CR/>ab");
}

}  // namespace
