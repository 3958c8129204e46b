/*
 * Checks how an element is cut at its line break marks into separately marked paragraphs. Styles
 * open at a break are closed at the end of the line and opened again on the next, which
 * BalanceLineStyleTags handles one line at a time through a LineStyleState. Each line is also
 * formatted as a possible title, and TitleTrack gathers the count and the last position.
 */
#include "convert/WordLineBreaks.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

using WordLineBreaksTest = WordTest;

// The style and break marks of the work text, the same characters that the cleaning tests expect.
const std::string B = "\x14", Bc = "\x15", I = "\x16", Ic = "\x17", Br = "\x19";

TEST_F(WordLineBreaksTest, LinesKeepTheirStyles) {
    // Styles close from the inside out and reopen from the outside in: italic with bold inside
    // ends as bold end, italic end, and the next line starts with italic, then bold. A stray end
    // mark stays on its line and is not carried over.
    struct Case {
        const char* Name;
        std::string Element;
        std::string Written;
    } cases[] = {
        {"bold across a break", B + "one" + Br + "two" + Bc,
         Marked(B + "one" + Bc) + Marked(B + "two" + Bc)},
        {"bold inside italic", I + "a" + B + "b" + Br + "c" + Bc + "d" + Ic,
         Marked(I + "a" + B + "b" + Bc + Ic) + Marked(I + B + "c" + Bc + "d" + Ic)},
        {"styles closed on their line", B + "a" + Bc + Br + "b",
         Marked(B + "a" + Bc) + Marked("b")},
        {"stray italic end", "a" + Ic + Br + "b", Marked("a" + Ic) + Marked("b")},
        {"empty line gives nothing", "a" + Br + Br + "b", Marked("a") + Marked("b")},
        {"blank line gives a break", "a" + Br + "  " + Br + "b",
         Marked("a") +
             "\x01"
             "BR\x02" +
             Marked("b")},
    };
    for (const Case& c : cases) {
        std::string element = c.Element, out;
        TitleTrack track;
        int32_t next = 0;
        ASSERT_TRUE(SplitParagraphAtLineBreaks(
            element, {{WordElementKind::Paragraph, 0, true, false}, 10, 20}, track, out, next))
            << c.Name;
        EXPECT_EQ(out, c.Written) << c.Name;
        // The element's end, 20, plus 4, whatever the number of lines.
        EXPECT_EQ(next, 24);
    }
}

TEST_F(WordLineBreaksTest, BalancingTakesOnlyLowerCaseTags) {
    // Balanced holds marks, but Carried holds lower-case tags, the form the function itself reads.
    // A style closed within the line is not carried: after "<i>a<b>b</b>" only the italic is.
    struct Case {
        const char* Name;
        std::string Line;
        std::string Balanced;
        std::string Carried;
    } cases[] = {
        {"capital bold is not balanced", "<B>a", "<B>a", ""},
        {"stray end changes nothing", "a</i>b", "a" + Ic + "b", ""},
        {"open bold is closed and carried", "x<b>a", "x" + B + "a" + Bc, "<b>"},
        {"nested order kept", "<i>a<b>b", I + "a" + B + "b" + Bc + Ic, "<i><b>"},
        {"closed inner, open outer", "<i>a<b>b</b>", I + "a" + B + "b" + Bc + Ic, "<i>"},
    };
    for (const Case& c : cases) {
        // A new state for each case, as it would otherwise bring in the styles of the line before.
        LineStyleState state;
        std::string line = c.Line;
        BalanceLineStyleTags(line, state);
        EXPECT_EQ(line, c.Balanced) << c.Name;
        EXPECT_EQ(state.CarriedPrefix, c.Carried) << c.Name;
    }
}

TEST_F(WordLineBreaksTest, ElementWithoutBreaksIsLeftToTheCaller) {
    std::string element = "plain", out;
    TitleTrack track;
    // A value set beforehand, to show that a false return leaves the position unwritten.
    int32_t next = 7;
    EXPECT_FALSE(SplitParagraphAtLineBreaks(element, {{}, 1, 5}, track, out, next));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(next, 7);
    EXPECT_EQ(element, "plain");
}

TEST_F(WordLineBreaksTest, EachLineIsFormattedAtItsOwnPosition) {
    // Last is the start, 100, plus the text up to the end of the last title line, breaks not
    // counted: "ab" and "cde" give 100 + 2 + 3 = 105. An empty line before or after a break is no
    // title.
    struct Case {
        std::string Element;
        int16_t Titles;
        int32_t Last;
    } cases[] = {{"ab" + Br + "cde", 2, 105}, {"ab" + Br, 1, 102}, {Br + "cde", 1, 103}};
    for (const Case& c : cases) {
        std::string element = c.Element, out;
        TitleTrack track;
        int32_t next = 0;
        SplitParagraphAtLineBreaks(element, {{WordElementKind::Title, 0, false, true}, 100, 110},
                                   track, out, next);
        EXPECT_EQ(track.TitleCount, c.Titles) << out;
        EXPECT_EQ(track.LastTitlePosition, c.Last) << out;
    }
}

}  // namespace
}  // namespace convert::testing
