/*
 * Checks the steps that take a book apart before a page is built: lifting out the heading, turning
 * pictures into numbered bitmaps, and making the description page. The first two edit the book
 * text they are given, so the tests check both the result and what is left of the text. Picture
 * conversions are recorded in pictures_, which shows what was tried as well as what succeeded.
 */
#include <string>
#include <vector>

#include "core/ScriptedMsgBox.h"
#include "iliad/IliadBookPieces.h"
#include "iliad/tests/IliadFixture.h"
#include "importers/Fb2Import.h"

namespace iliadtest {
namespace {

const std::string Author = "<H2 id=BookAuthor>Ivan Petrov</H2>";
const std::string Title = "<H2 id=BookTitle>The Road</H2>";
const std::string Subtitle = "<SPAN id=subtitle><DIV align=center>(Roads 2)</DIV></SPAN>";
const std::string Annotation = "<SPAN id=annotation><DIV align=justify>About.</DIV></SPAN>";
const std::string Link = importers::Fb2DescriptionLinkLine;
// Plain body text that has to survive every extraction whole.
const std::string Text = "<DIV align=justify>Text.</DIV>";

using BookPiecesTest = IliadTest;

TEST_F(BookPiecesTest, HeadingTakesItsPiecesOutOfTheBook) {
    struct Case {
        std::string book;
        // Decides only whether the link appears in the heading. The link leaves the book either
        // way: the second case passes false and gets a heading without it, and the book must still
        // be free of it afterwards.
        bool withLink;
        std::string heading;
    };
    const Case cases[] = {
        // Author and title only: exactly the two headings.
        {Author + Title + Text, false, Author + Title},
        {Author + Title + Subtitle + Link + Annotation + Text, false,
         Author + Title + Subtitle + "<BR>" + Annotation},
        {Author + Title + Subtitle + Link + Annotation + Text, true,
         Author + Title + Subtitle + "<BR>" + Link + "<BR>" + Annotation},
        // Without author and title the other pieces leave the book unseen.
        {Subtitle + Link + Annotation + Text, true, ""},
        {Title + "<BR><BR>" + Text, false, Title},
    };
    for (const Case& c : cases) {
        // A copy, because the extraction cuts the pieces out of the text it receives.
        std::string html = c.book;
        EXPECT_EQ(iliad::ExtractIliadBookHeading(html, c.withLink), c.heading) << c.book;
        EXPECT_EQ(html.find("BookAuthor"), std::string::npos);
        EXPECT_EQ(html.find("annotation"), std::string::npos) << c.book;
        EXPECT_EQ(html.find("Vuvider_Book_Description"), std::string::npos) << c.book;
        EXPECT_NE(html.find(Text), std::string::npos);
    }
}

TEST_F(BookPiecesTest, PicturesBecomeNumberedGreyPictures) {
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    BookFile("a.jpg");
    // This file exists but its conversion fails, while missing.jpg is never created. The two kinds
    // of failure must end alike, with the tag gone and the name in the message.
    BookFile("broken.jpg");
    BookFile("c.png");
    std::string html =
        "<DIV><img src=\"broken.jpg\" WIDTH=5></DIV>"
        "<IMG src=\"a.jpg\" WIDTH=100 HEIGHT=80px align=left>"
        "<IMG src=\"missing.jpg\">"
        "<IMG src=\"c.png\" width=50 height=40>x";
    iliad::MakeIliadPictures(html, "out");
    // Failed and missing pictures leave the book and take no number.
    EXPECT_EQ(html, "<DIV></DIV><IMG src=\"pic_1.bmp\" align=left><IMG src=\"pic_2.bmp\">x");
    // Three conversions for four tags: the missing file is never handed to the converter, the
    // broken one is.
    ASSERT_EQ(pictures_.size(), 3u);
    EXPECT_EQ(pictures_[0].Source, "broken.jpg");
    EXPECT_EQ(pictures_[1].FileName, "pic_1.bmp");
    // The size is passed to the converter and dropped from the tag, while align stays. "80px" is
    // read as 80.
    EXPECT_EQ(pictures_[1].Width, 100);
    EXPECT_EQ(pictures_[1].Height, 80);
    // Lower-case size attributes are not read.
    EXPECT_EQ(pictures_[2].FileName, "pic_2.bmp");
    // Zero means no size was read. The lower-case attributes are still removed from the tag.
    EXPECT_EQ(pictures_[2].Width, 0);
    EXPECT_EQ(pictures_[2].Height, 0);
    // The pictures left out are named, once, after the pass.
    EXPECT_EQ(box.Messages, std::vector<std::string>{
                                "These pictures of the book could not be made for the "
                                "iLiad and are left out of it:\r\nbroken.jpg\r\nmissing.jpg"});
    core::SetMsgBoxHost(nullptr);
}

TEST_F(BookPiecesTest, PictureWalkEdges) {
    BookFile("a.jpg");
    std::string none = "<DIV>no pictures</DIV>";
    iliad::MakeIliadPictures(none, "out");
    EXPECT_EQ(none, "<DIV>no pictures</DIV>");
    // A tag that never closes ends the walk; the rest is copied unchanged.
    std::string open = "<IMG src=\"a.jpg\">x<IMG src=\"a.jpg\" y";
    iliad::MakeIliadPictures(open, "out");
    EXPECT_EQ(open, "<IMG src=\"pic_1.bmp\">x<IMG src=\"a.jpg\" y");
    // Beyond 5000 tags the pictures stay as they are.
    std::string many;
    // One tag more than the limit, so exactly the last one must stay as it was.
    for (int i = 0; i < 5001; ++i) many += "<IMG src=\"a.jpg\">";
    iliad::MakeIliadPictures(many, "out");
    // One conversion from the unclosed text above plus 5000 from this one. Numbering starts again
    // with each call, so the last picture here is pic_5000 and not pic_5001.
    EXPECT_EQ(pictures_.size(), 5001u);
    EXPECT_NE(many.find("<IMG src=\"pic_5000.bmp\"><IMG src=\"a.jpg\">"), std::string::npos);
}

TEST_F(BookPiecesTest, DescriptionPageFromTheKeptDescription) {
    const std::string book = "<BODY>" + Link + Text + "</BODY>";
    // Without a kept description file the page is empty, even though the book has the link.
    EXPECT_EQ(iliad::MakeIliadDescriptionPage(book), "");
    BookFile("bookDescription.html0",
             "<HTML><BODY><fb2_description>\r\n<DIV align=center>Title Info</DIV>\r\n"
             "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;See <A href=\"http://x\">the   site</A>"
             "\r\n now.</DIV>\r\n</fb2_description></BODY></HTML>");
    // A title is put on top, line breaks between paragraphs go, and the leading hard spaces are
    // removed. The link gives way to its text and runs of white space shrink to one space, so "the
    // site", a line break and " now." become "the site now."
    EXPECT_EQ(iliad::MakeIliadDescriptionPage(book),
              "<SPAN id=title><DIV align=center><B>Vuvider Book Description</B></DIV></SPAN><BR>"
              "<DIV align=center>Title Info</DIV><DIV align=justify>See the site now.</DIV>");
}

}  // namespace
}  // namespace iliadtest
