/*
 * Checks the steps that shape pages around the body text: the front page, a simple page's opening,
 * line breaks, the dropping of an empty last page and the signature. These functions change their
 * input and the shared state in lrf::Lrf(), such as page heads and page number, so loops give each
 * case a new copy of the text. The line breaker is compared with a plain version that works in
 * separate passes.
 */
#include <gtest/gtest.h>

#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/ObjectFragments.h"
#include "lrf/tests/LineWriterFixture.h"
#include "mainwin/EbookMakers.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextPrimitives.h"

namespace {

class FrontPage : public lrftest::LineWriterTest {
  protected:
    // The series tag that a test sets lives outside the fixture, so it is reset here, or it would
    // join the titles of later tests.
    void TearDown() override {
        mainwin::ResetEbookMakers();
        LineWriterTest::TearDown();
    }
    void SetBoxes(const std::string& author, const std::string& title) {
        request_.Author = author;
        request_.Title = title;
    }
};

const std::string FrontOpen =
    "<Page pagestyle=\"ps_gen\" objid=\"pg_h\"><TextBlock textstyle=\"ts_h\" objid=\"tb_h0\" "
    "blockstyle=\"bs_h\"><P>";
// The spans and the annotation are what the front page writer looks for; the last DIV is body text
// that has to stay.
const std::string FrontPageBook =
    "<SPAN id=BookAuthor>Ann Lee</SPAN>\r\n<SPAN id=BookTitle>Stone</SPAN>"
    "<SPAN id=subtitle>(Part one)</SPAN><DIV id=annotation>An old tale<BR>retold</DIV>"
    "<DIV>Body text</DIV>";

// The boxes win over the HTML: the ampersand of Ann & Lee is written though the book's span has
// none. Subtitle and annotation come from the HTML, and the BR splits the annotation into two
// paragraphs, each with the indent passed as the second argument.
TEST_F(FrontPage, AuthorTitleSubtitleAndAnnotation) {
    SetBoxes("Ann & Lee\r\n", " Stone <Garden> ");
    lrf::Lrf().LrsPageTopSpace = "<BlockSpace xspace=\"20\" yspace=\"0\"/>";
    std::string html = FrontPageBook;
    const std::string front = lrf::WriteLrsFrontPage(html, "  ", request_);
    EXPECT_EQ(front,
              FrontOpen +
                  "Ann &amp; Lee<CR/><CR/>Stone &lt;Garden&gt;</P></TextBlock>"
                  "<TextBlock textstyle=\"ts_t\" objid=\"tb_t0\" blockstyle=\"bs_t\"><P><CR/>"
                  "(Part one)</P></TextBlock>"
                  "<BlockSpace xspace=\"20\" yspace=\"0\"/><TextBlock textstyle=\"ts_p\" "
                  "objid=\"tb_a\" blockstyle=\"bs_p\"><CR/><P>  <Italic>An old "
                  "tale</Italic></P><CR/><P><Italic>  retold</Italic></P><CR/></TextBlock>"
                  "</Page>");
    // The writer has cut the parts it used out of the string, so they are not written again as
    // body text.
    EXPECT_EQ(html, "<DIV>Body text</DIV>");
    EXPECT_EQ(lrf::Lrf().LrsOddPageHead, "Ann &amp; Lee");
    EXPECT_EQ(lrf::Lrf().LrsEvenPageHead, "Stone &lt;Garden&gt;");
    EXPECT_TRUE(lrf::Lrf().LrfFrontAnnotation);
    // The page width less both side margins: 560 - 2 * 20 = 520.
    EXPECT_EQ(lrf::Lrf().LrfTextWidth, 520);
}

// The series tag is added to a title, in the block and in the even page head, but not to an author
// alone. Boxes holding just blanks or line ends count as empty. With both empty, subtitle and
// annotation stay in the book, yet its line ends are taken out.
TEST_F(FrontPage, AuthorOnlyTitleWithSeriesAndNeither) {
    mainwin::EbookMakers().AddedSeriesTag = " Vol 2";
    struct Case {
        const char* name;
        std::string author, title;
        std::string block;  // the front block's text; "" for no front page
        std::string oddHead, evenHead;
    } cases[] = {
        {"author only", "Ann Lee", "", "Ann Lee", "Ann Lee", ""},
        {"a title with its series", "", "Stone Garden Vol 2", "Stone Garden", "",
         "Stone Garden Vol 2"},
        {"neither", " ", "\r\n", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoxes(c.author, c.title);
        std::string html = FrontPageBook;
        const std::string front = lrf::WriteLrsFrontPage(html, "", request_);
        if (c.block.empty()) {
            EXPECT_EQ(front, "");
            EXPECT_NE(html.find("<SPAN id=subtitle>(Part one)</SPAN>"), std::string::npos);
            EXPECT_NE(html.find("<DIV id=annotation>"), std::string::npos);
            EXPECT_EQ(html.find("\r\n"), std::string::npos);
        } else {
            // The 4 covers the closing P tag, so a block that runs on past the expected text
            // fails.
            EXPECT_EQ(front.substr(0, FrontOpen.size() + c.block.size() + 4),
                      FrontOpen + c.block + "</P>");
        }
        EXPECT_EQ(lrf::Lrf().LrsOddPageHead, c.oddHead);
        EXPECT_EQ(lrf::Lrf().LrsEvenPageHead, c.evenHead);
    }
}

TEST_F(FrontPage, LongAuthorIsBrokenWithLineBreaks) {
    // 520 px hold 34 letters and blanks of 10 and 5 px.
    SetBoxes("Abcdefghij Abcdefghij Abcdefghij Abcdefghij", "");
    // Three words and two blanks are 32 characters, within the 34; a fourth word makes 43, so the
    // break takes the place of the blank before it.
    std::string html;
    EXPECT_EQ(lrf::WriteLrsFrontPage(html, "", request_),
              FrontOpen + "Abcdefghij Abcdefghij Abcdefghij<CR/>Abcdefghij</P></TextBlock></Page>");
}

// The returned text ends inside an open paragraph, which the caller has to fill and close. With
// page numbers on, the header line and another empty paragraph come before it.
TEST_F(FrontPage, SimplePageOpener) {
    auto& settings = core::Settings();
    settings.LrfMarginTB = 7;
    const std::string start =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_3\"><BlockSpace xspace=\"20\" yspace=\"7\"/>"
        "<TextBlock textstyle=\"ts_p\" objid=\"tb_3\" blockstyle=\"bs_p\">";
    EXPECT_EQ(lrf::OpenSimpleLrsPage(3), start + "<P/><P>");
    settings.LrfPageNumbers = 1;
    EXPECT_EQ(lrf::OpenSimpleLrsPage(3),
              start + "<P/>" + lrf::MakeLrsPageHeaderLine(3) + "<P/><P>");
}

// The line breaker as nine passes over the text, which the one-pass breaker
// must match.
std::string BreakInNinePasses(std::string text) {
    const std::pair<const char*, const char*> passes[] = {
        {"<P>", "\r\n<P>"},
        {"</Page>", "\r\n</Page>\r\n"},
        {"</TextBlock>", "\r\n</TextBlock>\r\n"},
        {"<TextBlock", "\r\n<TextBlock"},
        {"<CR/>", "<CR/>\r\n"},
        {"<BlockSpace", "\r\n<BlockSpace"},
        {"<ImageBlock", "\r\n<ImageBlock"},
    };
    for (const auto& [find, by] : passes) core::ReplaceAll(text, find, by);
    // The end of a TextBlock followed by the end of a Page now has two line ends in between, and
    // one is left. The extra line end after a page is added later, or it would be collapsed too.
    textlib::CollapseRepeatedSymbol(text, "\r\n", "", true);
    core::ReplaceAll(text, "</Page>", "</Page>\r\n");
    return text;
}

TEST_F(FrontPage, LineBreaksAroundBlocks) {
    std::string example = "<P>one<CR/>two</P></TextBlock></Page>";
    lrf::BreakLrsLines(example);
    EXPECT_EQ(example, "\r\n<P>one<CR/>\r\ntwo</P>\r\n</TextBlock>\r\n</Page>\r\n\r\n");

    const std::string texts[] = {
        "",
        "plain",
        "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><BlockSpace xspace=\"20\" yspace=\"0\"/>"
        "<TextBlock objid=\"tb_1\"><P/><P>a</P><CR/><CR/></TextBlock><ImageBlock x=\"1\"/>"
        "<BlockSpace/><TextBlock objid=\"tb_1_1\"><P>b</P><CR/></TextBlock></Page>"
        "<Page objid=\"pg_2\"><TextBlock><P>c</P></TextBlock></Page>",
        "\r\n\r\n<P>x</P>\r\n\r\n\r\n</Page>\r\n<P>y<CR/>\r\n</P></Page>\r\n",
    };
    for (const std::string& text : texts) {
        std::string once = text;
        lrf::BreakLrsLines(once);
        EXPECT_EQ(once, BreakInNinePasses(text)) << text;
        // The writer breaks the body piece by piece as it writes it: every
        // cut before a "<" (down to pieces of one tag or one line end) gives
        // the same text, whether a piece's output starts a fresh string or
        // follows the last one.
        for (size_t size = 1; size <= 48; ++size) {
            // A breaker carries its state from piece to piece, so each size starts with new ones.
            // The first writes into an empty string every time and cannot look back at its output;
            // the second appends to one string.
            lrf::LrsLineBreaker apart, together;
            std::string joined, shared;
            for (size_t from = 0; from < text.size();) {
                const size_t end = textlib::PieceEndBeforeTag(text, from, size);
                const std::string_view piece = std::string_view(text).substr(from, end - from);
                std::string out;
                apart.Break(piece, out);
                joined += out;
                together.Break(piece, shared);
                from = end;
            }
            EXPECT_EQ(joined, once) << text << " in pieces of " << size;
            EXPECT_EQ(shared, once) << text << " in pieces of " << size;
        }
    }
}

// Tags, blanks, \xA0 bytes and the \x12 mark do not fill a page. The header line is disregarded
// only when page headers are on, so in the third row the same line keeps the page.
TEST_F(FrontPage, EmptyLastPageIsDropped) {
    const std::string first = "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><P>a</P></Page>";
    const std::string header =
        "<P fontsize=\"75\" fontwidth=\"75\"><Italic>2/\x12  Ann</Italic></P>";
    struct Case {
        const char* name;
        bool headers;
        std::string last;
        bool dropped;
    } cases[] = {
        {"only the header line and blanks", true,
         "<Page pagestyle=\"ps_gen\" objid=\"pg_2\"><TextBlock><P/>" + header +
             "<CR/><CR/><P/><P> \xA0</P></TextBlock></Page>",
         true},
        {"one letter", true,
         "<Page pagestyle=\"ps_gen\" objid=\"pg_2\"><TextBlock><P/>" + header +
             "<CR/><P>x</P></TextBlock></Page>",
         false},
        {"the header line counts without page headers", false,
         "<Page pagestyle=\"ps_gen\" objid=\"pg_2\"><TextBlock>" + header + "</TextBlock></Page>",
         false},
        {"the page total mark alone", false,
         "<Page pagestyle=\"ps_gen\" objid=\"pg_2\"><P>\x12</P></Page>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request_.PageHeaders = c.headers;
        // Dropping a page lowers the number from 2 to 1, so it is set again for each case.
        lrf::Lrf().LrsPageNumber = 2;
        std::string text = first + c.last;
        lrf::DropEmptyLastPage(text, request_.PageHeaders);
        EXPECT_EQ(text, c.dropped ? first : first + c.last);
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, c.dropped ? 1 : 2);
    }
    // A last page without its closing tag is left as it stands.
    std::string unclosed = first + "<Page pagestyle=\"ps_gen\" objid=\"pg_2\">";
    lrf::DropEmptyLastPage(unclosed, request_.PageHeaders);
    EXPECT_EQ(unclosed, first + "<Page pagestyle=\"ps_gen\" objid=\"pg_2\">");
}

TEST_F(FrontPage, SignatureLinesAreCentredSubtitles) {
    lrf::WriteLrsSignature();
    const auto lines = BodyLines();
    // A wrong count has to stop the test here, as the lines below are reached by index.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_NE(lines[1].find("This file was created"), std::string::npos);
    EXPECT_NE(lines[2].find("with Foliocrafter program"), std::string::npos);
    EXPECT_NE(lines[3].find(core::ContactAddress), std::string::npos);
    EXPECT_EQ(lines[3].substr(0, 7), "<Bold> ");
}

}  // namespace
