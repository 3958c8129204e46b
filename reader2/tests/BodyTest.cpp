/*
 * Checks how book HTML becomes the pages and text blocks of an LRS body, mostly by comparing whole
 * strings. The fixture turns headers, footers and contents off and pins the text width; tests
 * about contents turn them on again. Its helper converts a copy of the input and hides the closing
 * signature block, so the expected strings show just what the input caused. Page and block ids are
 * counted in shared writer state, so a test that compares ids must start from fresh state. The
 * last two tests call the line-end step and the string helpers directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader2/LrsBody.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

// Opening tag of the first page. It matches only while the page counter is fresh, as the number is
// part of the id.
const std::string P1 = "<Page pagestyle=\"ps_gen\" objid=\"pg_1\">";
// Opening tag of a block. One style name fills both style attributes, n is the block's running
// number in the book, and space is whatever must stand right before the tag, such as the
// BlockSpace of an epigraph.
std::string Block(const std::string& style, int n, const std::string& space = "") {
    return space + "<TextBlock textstyle=\"ts_" + style + "\" objid=\"tb_" + std::to_string(n) +
           "\" blockstyle=\"bs_" + style + "\">";
}

class BodyTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        Options().PageHeaders = 0;
        Options().PageFooters = 0;
        Options().Toc = 0;
        // Long titles are broken to fit this width, so the expected line breaks depend on it.
        State().ReaderTextWidth = 564;
    }
    // The body with the signature block that closes it shown as "SIGN".
    static std::string Body(std::string text) {
        reader2::ConvertHtml0ToLrsPages(text);
        const size_t sign = text.find("<TextBlock textstyle=\"ts_sign\"");
        // 12 is the length of "</TextBlock>", so the replaced range runs from the opening tag
        // through the end of its close.
        if (sign != std::string::npos)
            text.replace(sign, text.find("</TextBlock>", sign) + 12 - sign, "SIGN");
        return text;
    }
};

// Block numbers run on from page to page, while a page that is dropped still uses up its number:
// with the middle page gone, the blocks are tb_1 and tb_2 but the pages pg_1 and pg_3.
TEST_F(BodyTest, ElementsBecomeTextBlocksOfTheirStyle) {
    // Each case is a name for the trace, the HTML and the exact body. For the squeezed run, "a"
    // brings one CR of its own and four empty paragraphs add two more, so three stand before "b".
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"loose text only", "Hello world",
         P1 + Block("p", 1) + "<P>Hello world</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"two paragraphs share a block, an anchor starts one",
         "<DIV>One</DIV><DIV>Two</DIV><DIV><A name=n1></A>Three</DIV>",
         P1 + Block("p", 1) + "<P>One</P><CR/><P>Two</P><CR/></TextBlock>" + Block("p", 2) +
             "<P>Three</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a title span's centred paragraph is the title; a free one a subtitle",
         "<SPAN id=title><DIV align=center>Chapter</DIV></SPAN><DIV align=center>Free</DIV>",
         P1 + Block("tit", 1) + "<P>Chapter</P><CR/></TextBlock>" + Block("subtit", 2) +
             "<P>Free</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"runs of empty paragraphs squeezed",
         "<DIV>a</DIV><DIV></DIV><DIV></DIV><DIV></DIV><DIV></DIV><DIV>b</DIV>",
         P1 + Block("p", 1) + "<P>a</P><CR/><CR/><CR/><P>b</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a page of line breaks vanishes, its number unused",
         "<DIV>a</DIV><HR><DIV></DIV><DIV></DIV><HR><DIV>b</DIV>",
         P1 + Block("p", 1) + "<P>a</P></TextBlock></Page>" +
             "<Page pagestyle=\"ps_gen\" objid=\"pg_3\">" + Block("p", 2) +
             "<P>b</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a text author split off an epigraph",
         "<SPAN id=epigraph><DIV>Epi one</DIV><DIV>Epi two</DIV><SPAN id=txtaut><DIV><I>Author"
         "</I></DIV></SPAN></SPAN>",
         P1 + Block("epig", 1, "<BlockSpace xspace=\"28\"/>") +
             "<Italic><P>Epi one</P><CR/><P>Epi two</P></Italic><CR/></TextBlock>" +
             Block("txtaut", 2, "<BlockSpace xspace=\"56\"/>") +
             "<P>Author</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a no-break space paragraph stays, a blank one is a line break",
         "<DIV>&nbsp;</DIV><DIV> </DIV><DIV>x</DIV>",
         P1 + Block("p", 1) + "<P>&nbsp;</P><CR/><CR/><P>x</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"an unclosed element takes the rest", "<DIV>open<DIV>inner</DIV>",
         P1 + Block("p", 1) + "<P>open<P>inner</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a '<' without '>' ends the scan", "<DIV>a</DIV>b < c",
         P1 + Block("p", 1) + "<P>a</P><CR/><P>b </P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"the last character of loose text is kept", "<DIV>a</DIV>b",
         P1 + Block("p", 1) + "<P>a</P><CR/><P>b</P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"inline tags",
         "<DIV><B>b</B> <I>i</I> <SUP>1</SUP> <SUB>2</SUB> <U>u</U> <STRONG>s</STRONG></DIV>",
         P1 + Block("p", 1) +
             "<P><Bold>b</Bold> <Italic>i</Italic> <Sup>1</Sup> <Sub>2</Sub> <Span "
             "textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">u"
             "</EmpLine></Span> <Bold>s</Bold></P><CR/></TextBlock>SIGN\r\n</Page>"},
        {"headings of the book author and title",
         "<H2 id=BookAuthor align=center>Jane</H2><H2 align=center><B>Book</B></H2>",
         P1 + Block("baut", 1) + "Jane<CR/><CR/></TextBlock>" + Block("front", 2) +
             "Book<CR/><CR/></TextBlock>SIGN\r\n</Page>"},
        {"a dropped span keeps its text", "<SPAN id=notes><DIV>Note</DIV></SPAN>",
         P1 + Block("p", 1) + "<P>Note</P><CR/></TextBlock>SIGN\r\n</Page>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the ids at 1 again for the next case; the width is then set anew, since it lives
        // in the same state.
        reader2::ResetReaderWriter();
        State().ReaderTextWidth = 564;
        EXPECT_EQ(Body(c.in), c.out);
    }
    // Empty input stays empty: no page and no signature block are made, so the helper that looks
    // for one is not needed.
    std::string empty;
    reader2::ConvertHtml0ToLrsPages(empty);
    EXPECT_EQ(empty, "");
}

// One title is checked in two places: on the page it is broken into two paragraphs, in the
// contents it stays one label with the blank between its words.
TEST_F(BodyTest, TitlesFeedTheContentsAndBreakWhenLong) {
    Options().Toc = 1;
    Options().TocOpt = "all";
    const std::string title = "<SPAN id=title><DIV align=center><B>" + std::string(20, 'A') + " " +
                              std::string(20, 'B') + "</B></DIV></SPAN>";
    const std::string body =
        Body(title + "<SPAN id=subtitle><DIV align=center>* * *</DIV></SPAN><DIV>x</DIV>");
    // 12 points: 28 px, 14.28 a character, a capital 20 wide: 20 capitals, a
    // blank and 7 more pass 564. The bold of the whole title is the style's.
    EXPECT_NE(body.find(Block("tit", 1) + "<P>" + std::string(20, 'A') + "</P><CR/><P>" +
                        std::string(20, 'B') + "</P><CR/></TextBlock>"),
              std::string::npos)
        << body;
    // The whole text is compared, so this also shows that the "* * *" subtitle left no entry, even
    // in the "all" mode.
    EXPECT_EQ(State().TocEntriesText, "<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">" +
                                          std::string(20, 'A') + " " + std::string(20, 'B') +
                                          "</TocLabel>\r\n");
}

// A poem whose books came in as subtitles, far below the page's title: the
// short and full contents list each book as a title, a separator none, nor
// the book's own subtitle above its first title.
TEST_F(BodyTest, HeadingSubtitlesFeedTheShortAndFullContents) {
    const auto subtitle = [](const std::string& text) {
        return "<SPAN id=subtitle><DIV align=center><B>" + text + "</B></DIV></SPAN>";
    };
    // The 400 letters put "Book One" further down than the 300 positions within which TocLabelTest
    // still admits a subtitle, so nearness to the page start does not explain its entry.
    const std::string text = subtitle("A Tale in Verse") +
                             "<SPAN id=title><DIV align=center><B>Invocation</B></DIV></SPAN>" +
                             std::string("<DIV>") + std::string(400, 'x') + "</DIV>" +
                             subtitle("Book One") + "<DIV>x</DIV>" + subtitle("* * *") +
                             "<DIV>x</DIV>" + subtitle("Book Two") + "<DIV>x</DIV>";
    for (const char* mode : {"short", "full"}) {
        SCOPED_TRACE(mode);
        Options().Toc = 1;
        Options().TocOpt = mode;
        // Entries pile up in the state. Without this the second mode could pass on labels left by
        // the first.
        State().TocEntriesText.clear();
        Body(text);
        const std::string& toc = State().TocEntriesText;
        // The angle brackets tie the match to a whole label, so a longer label that merely
        // contains the words would not count.
        for (const char* heading : {">Invocation<", ">Book One<", ">Book Two<"})
            EXPECT_NE(toc.find(heading), std::string::npos) << heading << toc;
        EXPECT_EQ(toc.find("* * *"), std::string::npos) << toc;
        EXPECT_EQ(toc.find("A Tale"), std::string::npos) << toc;
    }
}

// The step edits the string in place and puts tags on lines of their own. The break already inside
// the ImageBlock is kept single, not doubled.
TEST_F(BodyTest, LineEndsLayTheFinishedPagesOut) {
    std::string pages = P1 + Block("p", 1) + "<P>a</P><CR/></TextBlock>" +
                        "<ImageBlock x0=\"0\">\r\n</ImageBlock></Page>";
    reader2::InsertLrsLineEnds(pages);
    // Every page after one empty line.
    EXPECT_EQ(pages, "\r\n\r\n" + P1 + "\r\n" + Block("p", 1) +
                         "\r\n<P>a</P>\r\n<CR/>\r\n</TextBlock>\r\n<ImageBlock x0=\"0\">\r\n"
                         "</ImageBlock>\r\n</Page>\r\n");
}

// These helpers work on plain strings, so no fixture or records are needed.
TEST(BodyPieces, ElementsReadToTheirMatchingClose) {
    size_t end = 0;
    const std::string text = "x<SPAN id=a><SPAN id=b>in</SPAN>out</SPAN>after";
    // Reading starts at the '<' at index 1. The inner SPAN's close is matched to the inner SPAN,
    // so the result runs on to the outer close.
    EXPECT_EQ(reader2::ReadElementToClose(text, 1, end, "<SPAN", "</SPAN>"),
              "<SPAN id=a><SPAN id=b>in</SPAN>out</SPAN>");
    // The end position is where the matching close begins, not the place after it; a caller that
    // goes on from there still has the close tag ahead.
    EXPECT_EQ(end, text.find("</SPAN>after"));
    std::string piece = "<B> <P>Title</P></B>";
    // Emphasis goes only when it encloses the whole piece. The blank inside it stays, and in the
    // next piece the bold ends before the text does, so nothing changes.
    reader2::DropEnclosingEmphasis(piece, true, false);
    EXPECT_EQ(piece, " <P>Title</P>");
    piece = "<B>Bold</B> and not";
    reader2::DropEnclosingEmphasis(piece, true, false);
    EXPECT_EQ(piece, "<B>Bold</B> and not");
    piece = "<P>a</P><SPAN id=txtaut><P><I>Who</I></P></SPAN>";
    // The span is cut out of the piece and returned, with the italics inside it removed.
    EXPECT_EQ(reader2::ExtractTextAuthorSpan(piece), "<SPAN id=txtaut><P>Who</P></SPAN>");
    EXPECT_EQ(piece, "<P>a</P>");
}

}  // namespace
