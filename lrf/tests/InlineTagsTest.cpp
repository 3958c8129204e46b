/*
 * Checks how inline tags are kept right while body text is cut into lines, and two passes that
 * remove or rename tags in a whole text. The line tests work on state in lrf::Lrf(): the tags open
 * in the paragraph, those carried to the next line, and the bold depth, which decides the loaded
 * width table. The passes need no fixture.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "lrf/InlineTags.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrsBodyText.h"
#include "lrf/WidthTables.h"
#include "lrf/tests/LrfFixture.h"

namespace {

using lrftest::LrfTest;

class InlineTags : public LrfTest {
  protected:
    // Styles are turned on after the base class's own setup, so that nothing there overwrites the
    // value.
    void SetUp() override {
        LrfTest::SetUp();
        core::Settings().LrfStyles = 1;
    }
};

TEST_F(InlineTags, LinesMadeSelfContained) {
    struct Case {
        const char* name;
        int16_t styles, links;
        const char* carried;
        std::vector<std::string> openInParagraph;
        const char* line;
        const char* written;
        const char* carriedAfter;
    };
    const Case cases[] = {
        {"example",
         1,
         0,
         "<I>",
         {"<B>"},
         "one <B>two</I> three",
         "<I>one <B>two</B></I><B> three</B>",
         "<B>"},
        {"crossed", 1, 0, "", {}, "<B><I>a</B>b</I>", "<B><I>a</I></B><I>b</I>", ""},
        {"unmatched closing", 1, 0, "", {}, "a</I> b", "a b", ""},
        {"closing matched nowhere", 1, 0, "", {}, "<B>a</I>b</B>", "<B>ab</B>", ""},
        {"open at end, paragraph closed", 1, 0, "", {}, "<I>a b", "<I>a b</I>", ""},
        {"open at end, carried",
         1,
         0,
         "",
         {"<I>"},
         "<SUP>x <I>a",
         "<SUP>x <I>a</I></SUP>",
         "<SUP><I>"},
        {"attributes kept", 1, 0, "", {"<I>"}, "<P align=x>a", "<P align=x>a</P>", "<P align=x>"},
        {"link spans the line end",
         1,
         1,
         "",
         {"<I>"},
         "<A href=\"#n1\">[1] <I>a",
         "<A href=\"#n1\">[1] <I>a</I>",
         "<I>"},
        {"link tag balanced with links off",
         1,
         0,
         "",
         {},
         "<A href=\"#n1\">a",
         "<A href=\"#n1\">a</A>",
         ""},
        {"styles off", 0, 0, "<I>", {"<I>"}, "a</B> <I>b", "a</B> <I>b", "<I>"},
        {"no tags, nothing carried", 1, 0, "", {}, "plain", "plain", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first, so that no tags of the previous row mix in and the values set
        // below stand.
        lrf::ResetLrsTagStacks();
        core::Settings().LrfStyles = c.styles;
        core::Settings().LrfLinks = c.links;
        lrf::Lrf().LrsCarriedTags = c.carried;
        lrf::Lrf().oTagsL = c.openInParagraph;
        std::string line = c.line;
        lrf::BalanceLrsLineTags(line);
        EXPECT_EQ(line, c.written);
        EXPECT_EQ(lrf::Lrf().LrsCarriedTags, c.carriedAfter);
    }
}

TEST_F(InlineTags, OpenTagsAndBoldDepth) {
    lrf::PrepareLrsLayout();
    struct Step {
        const char* tag;
        std::vector<std::string> open;
        int bold;
    };
    // The steps build on one state, so their order counts. A closing tag takes away the last open
    // one of its kind; with none open it changes nothing, and the depth stays at 0.
    const Step steps[] = {
        {"</B>", {}, 0},
        {"<I>", {"<I>"}, 0},
        {"<B>", {"<I>", "<B>"}, 1},
        {"<I>", {"<I>", "<B>", "<I>"}, 1},
        {"<SPAN>", {"<I>", "<B>", "<I>"}, 1},
        {"</I>", {"<I>", "<B>"}, 1},
        {"</B>", {"<I>"}, 0},
        {"</B>", {"<I>"}, 0},
        {"<u>", {"<I>"}, 0},
    };
    for (const Step& s : steps) {
        lrf::UpdateOpenTags(s.tag);
        EXPECT_EQ(lrf::Lrf().oTagsL, s.open) << s.tag;
        EXPECT_EQ(lrf::Lrf().LrsBoldDepth, s.bold) << s.tag;
        EXPECT_EQ(LoadedStyle(), s.bold > 0 ? 1 : 0) << s.tag;
    }
}

TEST_F(InlineTags, BreakAtTheBlankRestoresTheBoldDepthAndTable) {
    lrf::PrepareLrsLayout();
    lrf::UpdateOpenTags("<B>");
    lrf::SaveTagStateAtBlank();
    // "bold</B> plain" overflows after the closing tag: the line breaks at
    // the blank before it and the tag is met again on the next line.
    lrf::UpdateOpenTags("</B>");
    EXPECT_EQ(LoadedStyle(), 0);
    // List, depth and table have to come back together: with the plain table still loaded, the
    // bold word moved to the next line would be measured with the wrong widths.
    lrf::RestoreTagStateAtBlank();
    EXPECT_EQ(lrf::Lrf().LrsBoldDepth, 1);
    EXPECT_EQ(LoadedStyle(), 1);
    lrf::UpdateOpenTags("</B>");
    EXPECT_EQ(lrf::Lrf().LrsBoldDepth, 0);
    EXPECT_EQ(LoadedStyle(), 0);
    EXPECT_TRUE(lrf::Lrf().oTagsL.empty());
}

}  // namespace

// The tags a pass refuses go, compacted where the text stands; the text
// between tags, a tag left open at the end and a text without tags stay.
TEST(StripTagsExcept, RemovesRefusedTagsInPlace) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"<P>a<B>b</B>c</P>", "<P>abc</P>"},
        {"<B>x</B>", "x"},
        {"<P><B></B></P>", "<P></P>"},
        {"plain text", "plain text"},
        {"a<B>b<P", "ab<P"},
        {"<B>a</B><P>b<U>c", "a<P>b<U>c"},
        {"<P>" + std::string(300, 'w') + "<I>" + std::string(300, 'v') + "</I></P>",
         "<P>" + std::string(300, 'w') + std::string(300, 'v') + "</P>"},
    };
    for (Case& c : cases) {
        std::string text = c.text;
        // True keeps the tag. It comes with its brackets, and testing just the start lets a P with
        // attributes through.
        lrf::StripTagsExcept(text, [](std::string_view tag) {
            return tag.starts_with("<P") || tag == "</P>" || tag == "<U>";
        });
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The style tags of the body renamed in one pass give what the rows give one
// after the other, on texts of tag pieces put together at random (tags cut
// short, tags inside tags, renamed forms already there, a rename of the same
// length).
TEST(RenameLrsTags, GivesWhatTheRowsInTurnGive) {
    static constexpr core::ReplaceRow Rows[] = {{"<B>", "<Bold>"},
                                                {"</B>", "</Bold>"},
                                                {"<SUB>", "<Sub>"},
                                                {"</SUB>", "</Sub>"},
                                                {"<U>", "<Span a=\"5\"><EmpLine b=\"c\">"},
                                                {"</U>", "</EmpLine></Span>"}};
    // Loose brackets and letters can join into a whole tag or leave one unfinished.
    const std::string_view pieces[] = {"<B>", "</B>", "<SUB>", "</SUB>", "<U>", "</U>",   "<",
                                       ">",   "B",    "/",     "SUB",    "U",   "<Bold>", " x"};
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        std::string expected = text;
        core::ReplaceRowsInTurn(expected, Rows);
        // Copied, and written in the string's own room.
        std::string renamed = text, inRoom = text;
        // Gives spare capacity for growth: a lone U tag of 3 characters gets 3 * 4 + 32 = 44 and
        // needs 27 once renamed.
        inRoom.reserve(text.size() * 4 + 32);
        lrf::RenameLrsTags(renamed, Rows);
        lrf::RenameLrsTags(inRoom, Rows);
        EXPECT_EQ(renamed, expected) << "'" << text << "'";
        EXPECT_EQ(inRoom, expected) << "'" << text << "'";
    }
}
