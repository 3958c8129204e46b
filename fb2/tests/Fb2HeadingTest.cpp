/*
 * Runs the heading pass over short books and compares both the text it leaves and the fields it
 * fills in the shared Fb2() state. Author heading, title heading and a series line in parentheses
 * are moved out of the text into that state. A heading picture is merely noted there, by a flag
 * and a path, and its tag stays for the picture pass, which reads the same two fields. Because
 * results live in shared state, the tables below also check or prevent carry-over from row to row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fb2/Fb2Heading.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

// The inner B tag must vanish from the stored author, as the &nbsp; of the title must become a
// plain blank.
const char Author[] = "<H2 id=BookAuthor align=center>John <B>Smith</B></H2>";
const char Title[] = "<H2 id=BookTitle align=center>The&nbsp;Book</H2>";
// The doubled blank is stored as one, while the parentheses, by which the pass knows a series
// line, are kept in the stored subtitle.
const char Series[] = "<SPAN id=subtitle><DIV align=center>( Series  3 )</DIV></SPAN>";
const char Text[] = "<DIV align=justify>Text</DIV>";

// One book with what must remain of it and the three heading fields expected afterwards; an empty
// field means that nothing was taken.
struct HeadingCase {
    const char* Name;
    std::string Book;
    std::string Left;  // the text after the pass
    const char* Author;
    const char* Title;
    const char* Subtitle;
};

class Fb2Heading : public fb2test::Fb2BookFixture {};

TEST_F(Fb2Heading, TakesAuthorTitleAndSeriesLine) {
    const std::string plainSub = "<SPAN id=subtitle><DIV align=center>Series 3</DIV></SPAN>";
    // The filler paragraph is 5 + 1000 + 6 = 1011 characters long, which puts the series line just
    // beyond the first 1000.
    const std::string farSeries = "<DIV>" + std::string(1000, 'x') + "</DIV>" + Series;
    const std::vector<HeadingCase> cases = {
        {"all three leave the text", std::string(Author) + Title + Series + Text, Text,
         "John Smith", "The Book", "( Series 3 )"},
        {"a subtitle without parentheses stays", std::string(Author) + plainSub + Text,
         plainSub + Text, "John Smith", "", ""},
        {"a series line after character 1000 stays", std::string(Title) + farSeries, farSeries, "",
         "The Book", ""},
        {"a second author heading stays", std::string(Author) + Text + Author,
         std::string(Text) + Author, "John Smith", "", ""},
        {"an empty heading stays", "<H2 id=BookAuthor> </H2>" + std::string(Text),
         "<H2 id=BookAuthor> </H2>" + std::string(Text), "", "", ""},
        {"no heading, nothing taken", Text, Text, "", "", ""},
    };
    for (const HeadingCase& c : cases) {
        // A leftover value is planted so that each row shows the pass clearing BodyTitle, even
        // where a title is found.
        fb2::Fb2().BodyTitle = "old";
        std::string book = c.Book;
        fb2::Fb2PrepareBookHeading(book);
        EXPECT_EQ(book, c.Left) << c.Name;
        // The state is not reset between rows. The row with an empty heading follows one that
        // stored "John Smith", so it would fail if the pass did not clear the old author.
        EXPECT_EQ(fb2::Fb2().HeadingAuthor, c.Author) << c.Name;
        EXPECT_EQ(fb2::Fb2().HeadingTitle, c.Title) << c.Name;
        EXPECT_EQ(fb2::Fb2().HeadingSubtitle, c.Subtitle) << c.Name;
        EXPECT_EQ(fb2::Fb2().BodyTitle, "") << c.Name;
        EXPECT_FALSE(fb2::Fb2().HeadingPictureTaken) << c.Name;
    }
}

TEST_F(Fb2Heading, FindsTheHeadingPicture) {
    // The file has to exist in the book folder, as the rows with a taken picture expect its full
    // path and not the bare name from the tag.
    const std::string path = AddPicture("cover.png", "PNG");
    const std::string img = "<IMG src=\"cover.png\">";
    struct PictureCase {
        const char* Name;
        std::string Book;
        bool Taken;
    };
    // A picture counts while it stands before the first paragraph or before the first span after
    // the heading; once both have passed, it is too late. The search also runs from the title
    // heading: in the fifth row a paragraph and a span follow the author, yet the picture after
    // the title is taken.
    const std::vector<PictureCase> cases = {
        {"before the author heading", img + Author + Text, true},
        {"before the first paragraph after it", Author + img + Text, true},
        {"after the paragraph, before the first span",
         std::string(Author) + Text + img + "<SPAN id=epigraph>e</SPAN>", true},
        {"after paragraph and span", std::string(Author) + Text + "<SPAN id=x>s</SPAN>" + img,
         false},
        {"between the headings, tested at the title",
         std::string(Author) + "<DIV>a</DIV><SPAN>b</SPAN>" + Title + img + Text, true},
        {"no picture", std::string(Author) + Text, false},
    };
    for (const PictureCase& c : cases) {
        // Clears the flag and path of the row before, so that a picture found there cannot pass
        // for one found here.
        fb2::ResetFb2Export();
        std::string book = c.Book;
        fb2::Fb2PrepareBookHeading(book);
        EXPECT_EQ(fb2::Fb2().HeadingPictureTaken, c.Taken) << c.Name;
        EXPECT_EQ(fb2::Fb2().HeadingPicturePath, c.Taken ? path : "") << c.Name;
        if (c.Book.find("<IMG") != std::string::npos) {
            EXPECT_NE(book.find("<IMG"), std::string::npos) << c.Name << ": the picture stays";
        }
    }
}

TEST_F(Fb2Heading, UnresolvedHeadingPictureStillCounts) {
    std::string book = std::string("<IMG src=\"missing.jpg\">") + Author + Text;
    fb2::Fb2PrepareBookHeading(book);
    // Flag and path are separate answers: the flag says that a picture stands at the heading, the
    // path is filled only when its file is found. Code that uses the path must therefore allow for
    // an empty one.
    EXPECT_TRUE(fb2::Fb2().HeadingPictureTaken);
    EXPECT_EQ(fb2::Fb2().HeadingPicturePath, "");
    EXPECT_EQ(book, std::string("<IMG src=\"missing.jpg\">") + Text);
}

}  // namespace
