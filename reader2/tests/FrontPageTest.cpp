/*
 * Checks the pages that come before the text, and the signature block. MakeFrontPage receives the
 * book and the texts of the window's boxes by reference, returns the page and cuts out of the book
 * what it has moved there; in header mode it fills two texts of the writer state instead. The
 * cover and the signature are built without the book, from the picture's size and the page
 * orientation, and from the clock. Expected markup is mostly compared whole, so ids, attribute
 * order and line ends all count.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader2/FrontPage.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::MakeFrontPage;
using reader2::ReaderBookBoxes;

class FrontPageTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
        // The page geometry is not computed in these tests, so the width that centring and line
        // breaking work with is set by hand. It must follow the base set-up, which resets the
        // writer state.
        State().ReaderTextWidth = 564;
    }
};

// The two blanks in the author's name are deliberate: the front page shows one. The last DIV is
// ordinary text and must outlive the move.
const std::string FrontMatterBook =
    "<DIV id=BookAuthor align=center>Jane  Doe</DIV><DIV id=BookTitle align=center>The "
    "Book</DIV><SPAN id=subtitle><DIV align=center>(a novel)</DIV></SPAN>"
    "<SPAN id=annotation><DIV>About &amp; it.</DIV><DIV>More.</DIV></SPAN><DIV>Text</DIV>";

TEST_F(FrontPageTest, AuthorTitleSubtitleAndAnnotationMoveToTheFrontPage) {
    std::string book = FrontMatterBook;
    // Box and book differ so that the source of each line shows. The author line is the book's
    // \"Jane  Doe\", not the box's \"J. Doe\", while the title line is the box's title less its
    // series tag. The annotation's &amp; is already escaped and must not be escaped again.
    ReaderBookBoxes boxes{
        .BookAuthorB = "J. Doe", .BookTitleB = "The Book [Saga 1]", .TitleSeriesTag = " [Saga 1]"};
    EXPECT_EQ(
        MakeFrontPage(book, false, boxes),
        "<Page pagestyle=\"ps_front\" objid=\"pg_front\">\r\n"
        "<BlockSpace xspace=\"0\" yspace=\"100\"/>\r\n"
        "<TextBlock textstyle=\"ts_baut\" objid=\"tb_front_baut\" blockstyle=\"bs_baut\">\r\n"
        "<P>Jane Doe</P><CR/><CR/>\r\n"
        "</TextBlock>\r\n"
        "<TextBlock textstyle=\"ts_front\" objid=\"tb_front_btit\" blockstyle=\"bs_front\">\r\n"
        "<P>The Book</P><CR/><CR/>\r\n"
        "</TextBlock>\r\n"
        "<TextBlock textstyle=\"ts_subtit_front\" objid=\"tb_front_sub\" "
        "blockstyle=\"bs_subtit_front\">\r\n"
        "<P>(a novel)</P><CR/><CR/>\r\n"
        "</TextBlock>\r\n"
        "<BlockSpace xspace=\"17\"/>\r\n"
        "<TextBlock textstyle=\"ts_annot_front\" objid=\"tb_front_annot\" "
        "blockstyle=\"bs_annot_front\">\r\n"
        "<P>About &amp; it.</P><CR/><P>More.</P><CR/>\r\n"
        "</TextBlock>\r\n"
        "</Page>");
    EXPECT_EQ(book, "<DIV>Text</DIV>");
}

TEST_F(FrontPageTest, EdgeCasesOfTheFrontPage) {
    // An empty inPage or keptInBook is found at position 0 of any string, even an empty one, so in
    // such rows that check cannot fail and the others decide. The row with the title \"[S]\" and
    // the tag \" [S] \" shows that blanks around the tag do not matter: nothing is left of the
    // title, and the page says \"untitled\" although the book has a title of its own.
    struct Case {
        const char* name;
        ReaderBookBoxes boxes;
        int skip;
        bool made;
        std::string inPage, keptInBook;
    } cases[] = {
        {"an empty author box leaves the book's author",
         {.BookTitleB = "T"},
         0,
         true,
         "<Page pagestyle=\"ps_front\" objid=\"pg_front\">\r\n"
         "<BlockSpace xspace=\"0\" yspace=\"100\"/>\r\n<TextBlock textstyle=\"ts_front\"",
         "<DIV id=BookAuthor align=center>Jane  Doe</DIV>"},
        {"a title of the series tag alone",
         {.BookTitleB = "[S]", .TitleSeriesTag = " [S] "},
         0,
         true,
         "<P>untitled</P>",
         "Jane  Doe"},
        {"skip front page keeps both",
         {.BookAuthorB = "A", .BookTitleB = "T"},
         1,
         false,
         "",
         "<DIV id=BookTitle align=center>The Book</DIV>"},
        {"nothing to show", {}, 0, false, "", "The Book"},
        {"window texts are escaped",
         {.BookTitleB = "A & <B>"},
         0,
         true,
         "<P>A &amp; &lt;B&gt;</P>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options().SkipFrontPage = static_cast<int16_t>(c.skip);
        // MakeFrontPage changes the book it is given, so each case needs its own copy.
        std::string book = FrontMatterBook;
        ReaderBookBoxes boxes = c.boxes;
        const std::string page = MakeFrontPage(book, false, boxes);
        EXPECT_EQ(!page.empty(), c.made);
        EXPECT_NE(page.find(c.inPage), std::string::npos) << page;
        EXPECT_NE(book.find(c.keptInBook), std::string::npos) << book;
    }
}

TEST_F(FrontPageTest, LongCentredAuthorsBreakIntoLines) {
    // With an empty book the author comes from the box. \"Alexander Sergeyevich\" has 3 wide and
    // 18 narrow characters, 3 * 27.13 + 18 * 19.38 = 430.23 px; \" Pushkin\" would add 170.54 and
    // pass 564, so the line breaks before it. \"Pushkin and Mikhail\" takes 399.22, and \"
    // Yuryevich\" with 209.30 more would not fit either.
    std::string book;
    ReaderBookBoxes boxes{.BookAuthorB =
                              "Alexander Sergeyevich Pushkin and Mikhail Yuryevich "
                              "Lermontov"};
    const std::string page = MakeFrontPage(book, false, boxes);
    // 16 points: 38 px, a character 19.38 wide, a capital or blank 27.13.
    EXPECT_NE(page.find("<P>Alexander Sergeyevich</P><CR/><P>Pushkin and Mikhail</P><CR/>"
                        "<P>Yuryevich Lermontov</P><CR/><CR/>"),
              std::string::npos)
        << page;
}

TEST_F(FrontPageTest, HeaderModeOnlyHandsOverTheTexts) {
    std::string book = FrontMatterBook;
    // Here the author is the box's even though the book has one, trimmed of its line end, and the
    // title keeps its series tag. The book must come back unchanged.
    ReaderBookBoxes boxes{
        .BookAuthorB = "J. Doe\r\n", .BookTitleB = " The Book [S]", .TitleSeriesTag = " [S]"};
    EXPECT_EQ(MakeFrontPage(book, true, boxes), "");
    EXPECT_EQ(State().HeaderAuthorText, "J. Doe");
    EXPECT_EQ(State().HeaderTitleText, "The Book [S]");
    EXPECT_EQ(book, FrontMatterBook);
}

TEST_F(FrontPageTest, CoverPagesCentreThePicture) {
    // In portrait the side is (584 - w) / 2 and the top (754 - h) / 2: a picture of 300 x 400 gets
    // 142 and 177. In landscape the two halves change places: 400 x 300 gives 92 and 227, and 227
    // becomes the side.
    struct Case {
        const char* orientation;
        int w, h;
        int side, top;
    } cases[] = {{"portrait", 584, 754, 0, 0},
                 {"portrait", 300, 400, 142, 177},
                 {"landscape", 400, 300, 227, 92},
                 {"portrait", 301, 401, 142, 176}};  // 141.5 and 176.5 to the even
    for (const Case& c : cases) {
        Options().PageOrientation = c.orientation;
        const std::string s = std::to_string(c.side), t = std::to_string(c.top);
        const std::string w = std::to_string(c.w), h = std::to_string(c.h);
        EXPECT_EQ(reader2::MakeCoverPage(c.w, c.h),
                  "<Page pagestyle=\"ps_cov\" objid=\"pg_cov\" evensidemargin=\"" + s +
                      "\" oddsidemargin=\"" + s + "\">\r\n<ImageBlock x0=\"0\" y0=\"0\" x1=\"" + w +
                      "\" y1=\"" + h + "\" xsize=\"" + w + "\" ysize=\"" + h +
                      "\" refstream=\"streem_cov\" objid=\"im_cov\" topskip=\"" + t +
                      "\" sidemargin=\"" + s +
                      "\" blockstyle=\"bs_cov\">\r\n</ImageBlock>\r\n"
                      "</Page>\r\n\r\n");
    }
}

TEST_F(FrontPageTest, TheSignatureCarriesTheDate) {
    // The date line is stable only because the fixture fixes the clock. It is written day, month,
    // year, with leading zeros.
    EXPECT_EQ(reader2::MakeSignatureBlock(),
              "<TextBlock textstyle=\"ts_sign\" objid=\"tb_sign\" blockstyle=\"bs_sign\">\r\n"
              "<CR/><P>This file was created with Foliocrafter program</P><CR/>\r\n"
              "<P>foliocrafter@example.org</P><CR/>\r\n"
              "<P>04.05.2026</P><CR/>\r\n"
              "</TextBlock>\r\n");
}

}  // namespace
