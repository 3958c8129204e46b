/*
 * Checks the routines that write pages and text blocks, turn shifts into block space and break
 * long centred titles. They append to or edit a string passed in, and keep the open block, the
 * open page and the running counts in a shared state. The block and page tests are therefore
 * sequences in which each step depends on the ones before it, and clearing the string does not
 * reset the state. The title tests work on single pieces instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader2/WriterRoutines.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::AppendBlockSpaceForShift;
using reader2::BreakLongCenteredTitle;
using reader2::CloseLrsPage;
using reader2::CloseTextBlock;
using reader2::OpenLrsPage;
using reader2::OpenTextBlock;

class WriterRoutinesTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Shifts are percentages of this width, and titles are measured against it: a shift of 5
        // gives 28.2, written as 28.
        State().ReaderTextWidth = 564;
    }
};

TEST_F(WriterRoutinesTest, TextBlocksOpenContinueAndCloseByStyleAndFlag) {
    std::string out;
    OpenTextBlock(out, "Par", "5", false);
    EXPECT_EQ(out,
              "<BlockSpace xspace=\"28\"/>"
              "<TextBlock textstyle=\"ts_Par\" objid=\"tb_1\" blockstyle=\"bs_Par\">");
    out.clear();
    OpenTextBlock(out, "Par", "5", false);  // the same style goes on in the block
    EXPECT_EQ(out, "");
    EXPECT_EQ(State().LrsBlockCount, 1);
    OpenTextBlock(out, "Tit", "0", false);
    EXPECT_EQ(out,
              "</TextBlock><TextBlock textstyle=\"ts_Tit\" objid=\"tb_2\" blockstyle=\"bs_Tit\">");
    out.clear();
    // The last argument forces a new block although the style is unchanged. A shift of 0 writes no
    // block space, here as in the step before.
    OpenTextBlock(out, "Tit", "0", true);
    EXPECT_EQ(out,
              "</TextBlock><TextBlock textstyle=\"ts_Tit\" objid=\"tb_3\" blockstyle=\"bs_Tit\">");
    out.clear();
    // Neither plain text with the flag set nor a link with the flag off closes the block; the name
    // link with the flag on does. Closing empties CurrentBlockId, and that is why the later
    // CloseTextBlock adds nothing.
    reader2::CloseTextBlockBeforeLink(out, "plain text", true);
    EXPECT_EQ(out, "");
    reader2::CloseTextBlockBeforeLink(out, "<Ahref=\"#x\">x</A>", false);
    EXPECT_EQ(out, "");
    reader2::CloseTextBlockBeforeLink(out, "<Aname=n1>", true);
    EXPECT_EQ(out, "</TextBlock>");
    EXPECT_TRUE(State().CurrentBlockId.empty());
    CloseTextBlock(out);  // nothing open: nothing written
    EXPECT_EQ(out, "</TextBlock>");
}

TEST_F(WriterRoutinesTest, PagesCarryHeaderIdsAndKeepFooterListsInStep) {
    Options().PageHeaders = 1;
    Options().PageFooters = 1;
    State().HeaderTitleText = "A Book";
    std::string out;
    OpenLrsPage(out);
    const std::string tag =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_1\" oddheaderid=\"header_1\" "
        "evenheaderid=\"header_1\">";
    EXPECT_EQ(out, tag);
    EXPECT_EQ(State().PageTagList, std::vector<std::string>{tag});
    CloseLrsPage(out);  // no running title met: an empty footer text
    EXPECT_EQ(out, tag + "</Page>");
    // An empty entry is added even without a running title, so the footer list stays as long as
    // the page tag list. The second close must not add another, or the two would drift apart.
    EXPECT_EQ(State().FooterTextList, std::vector<std::string>{""});
    CloseLrsPage(out);  // already closed
    EXPECT_EQ(State().FooterTextList.size(), 1u);

    // With both options off the page tag carries no header ids and is not added to the list, but
    // the page number still goes up to 2.
    Options().PageHeaders = 0;
    Options().PageFooters = 0;
    out.clear();
    OpenLrsPage(out);
    EXPECT_EQ(out, "<Page pagestyle=\"ps_gen\" objid=\"pg_2\">");
    EXPECT_EQ(State().CurrentPageId, "pg_2");
    EXPECT_EQ(State().PageTagList.size(), 1u);
}

TEST_F(WriterRoutinesTest, BlockSpaceOfAShift) {
    std::string lrs = "x";
    AppendBlockSpaceForShift("0", lrs);
    EXPECT_EQ(lrs, "x");
    AppendBlockSpaceForShift("5", lrs);  // 28.2 goes to 28
    EXPECT_EQ(lrs, "x<BlockSpace xspace=\"28\"/>\r\n");
    // The width is read from the state at each call, so the change takes effect at once. These
    // block spaces end in a line break, unlike the one OpenTextBlock writes.
    State().ReaderTextWidth = 500;
    lrs.clear();
    AppendBlockSpaceForShift("5", lrs);    // 25 exactly
    AppendBlockSpaceForShift("0.5", lrs);  // 2.5 goes to the even 2
    EXPECT_EQ(lrs, "<BlockSpace xspace=\"25\"/>\r\n<BlockSpace xspace=\"2\"/>\r\n");
}

TEST_F(WriterRoutinesTest, LongCentredTitlesBreakAtBlanks) {
    const std::string forty = "<P>" + std::string(39, 'a') + " </P>";  // 40 wide: 560
    // Capitals count 1.4 wide: 41 of them make 574.
    const std::string fortyOne = "<P>" + std::string(20, 'A') + " " + std::string(20, 'B') + "</P>";
    // broken is the return value, and a piece that is not broken must come back unchanged. The
    // break replaces a blank with a paragraph end and start, so text without a blank stays whole
    // however long it is. A reference counts as one character, and a tag that is not closed stops
    // the break altogether.
    struct Case {
        const char* name;
        int split;
        std::string piece, alignment;
        bool broken;
        std::string expected;
    } cases[] = {
        {"fits in one line", 1, forty, "center", false, forty},
        {"one too many", 1, fortyOne, "center", true,
         "<P>" + std::string(20, 'A') + "</P><P>" + std::string(20, 'B') + "</P>"},
        {"split off", 0, fortyOne, "center", false, fortyOne},
        {"a reference counts one", 1, "<P>" + std::string(38, 'a') + " &amp;</P>", "center", false,
         "<P>" + std::string(38, 'a') + " &amp;</P>"},
        {"a reference is not cut", 1,
         "<P>" + std::string(20, 'A') + " &quot;" + std::string(19, 'B') + "&quot;</P>", "center",
         true,
         "<P>" + std::string(20, 'A') + "</P><P>&quot;" + std::string(19, 'B') + "&quot;</P>"},
        {"not centred", 1, fortyOne, "left", false, fortyOne},
        {"no blank", 1, "<P>" + std::string(41, 'a') + "</P>", "center", false,
         "<P>" + std::string(41, 'a') + "</P>"},
        {"a tag without its end", 1, "<P>" + std::string(20, 'a') + " <I" + std::string(20, 'b'),
         "center", false, "<P>" + std::string(20, 'a') + " <I" + std::string(20, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options().SplitLongTitles = static_cast<int16_t>(c.split);
        // The routine edits the piece in place and the table is const, so each row works on its
        // own copy.
        std::string piece = c.piece;
        EXPECT_EQ(BreakLongCenteredTitle(piece, 10, c.alignment), c.broken);
        EXPECT_EQ(piece, c.expected);
    }
}

TEST_F(WriterRoutinesTest, CapitalsCountWiderAndTagsTakeNoWidth) {
    Options().SplitLongTitles = 1;
    // 30 capitals are 420 px; the next word passes 564 and is carried over
    // with the tags inside it.
    std::string piece = "<SPAN id=title><P>" + std::string(30, 'A') + " bb<I>cc</I>dd " +
                        std::string(15, 'e') + "</P></SPAN>";
    // The word with the italic tags stays on the first line with its tags intact, and the fifteen
    // letters after it go to the second. The SPAN around the title is gone from the broken result.
    EXPECT_TRUE(BreakLongCenteredTitle(piece, 10, "center"));
    EXPECT_EQ(piece, "<P>" + std::string(30, 'A') + " bb<I>cc</I>dd</P><P>" + std::string(15, 'e') +
                         "</P>");
}

TEST(WriterTextTests, SeparatorsBlankMarkupAndItalicTags) {
    // One letter or digit among the separators is enough to count as text. The single byte 85, the
    // ellipsis in windows-1252, is a separator as well, and empty text has nothing besides
    // separators.
    for (const auto& [text, expected] :
         std::initializer_list<std::pair<std::string, bool>>{{"* * *", false},
                                                             {". - _ = ! |", false},
                                                             {"\x85 \x85", false},
                                                             {"", false},
                                                             {"*a*", true},
                                                             {"1", true}})
        EXPECT_EQ(reader2::HasTextBesidesSeparators(text), expected) << text;
    // Tags and blanks alone are blank markup, but a character reference counts as content.
    for (const auto& [text, expected] : std::initializer_list<std::pair<std::string, bool>>{
             {"<P> </P>", true}, {"<CR/>", true}, {"<P>x</P>", false}, {"&amp;", false}})
        EXPECT_EQ(reader2::IsBlankMarkup(text), expected) << text;
    for (const auto& [style, italic] : std::initializer_list<std::pair<std::string, bool>>{
             {"italic", true}, {"bold italic", true}, {"bold", false}, {"normal", false}}) {
        // Starting from "?" shows that the call overwrites both strings, emptying them for a style
        // without italic rather than leaving them alone.
        std::string open = "?", close = "?";
        reader2::ItalicTagsForStyle(style, open, close);
        EXPECT_EQ(open, italic ? "<Italic>" : "") << style;
        EXPECT_EQ(close, italic ? "</Italic>" : "") << style;
    }
}

}  // namespace
