/*
 * Checks how the author, title, series and annotation of a book are read from a loaded HTML page.
 * The fixture hands its own document to the readers through the FileDoc hook, so a test first
 * loads a body and then calls them without passing a document. The book's charset is shared state
 * that changes the author's result, so tests set it where it matters and the fixture puts it back.
 * The last test needs no document, as it moves headings within a plain string.
 */
#include <gtest/gtest.h>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/LiveDocument.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace bookdoc {
namespace {

// Author and Title are plain pointers, which + cannot join with each other, so a body made of both
// wraps one in std::string.
const char* const Author = "<H2 id=BookAuthor align=center>Anna Lind</H2>";
const char* const Title = "<H2 id=BookTitle align=center>Quiet Harbour</H2>";

std::string Subtitle(const std::string& text) {
    return "<SPAN id=subtitle><DIV align=center><FONT color=#007373>" + text +
           "</FONT></DIV></SPAN>";
}
std::string ChapterTitle(const std::string& text) {
    return "<SPAN id=title><DIV align=center><FONT color=#001950>" + text + "</FONT></DIV></SPAN>";
}
std::string Par(const std::string& text) {
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
}

class MetadataTest : public ::testing::Test {
  protected:
    MetadataTest() {
        ResetBookMaker();
        MakerServices().Use(nullptr);
        // The hook captures this fixture, so the destructor has to reset it before doc is gone.
        LiveDocHooks().FileDoc = [this] { return &doc; };
    }
    ~MetadataTest() override {
        ResetBookMaker();
        MakerServices().Use(nullptr);
        ResetLiveDocHooks();
        textlib::BookCharset() = charset;
    }
    void Load(const std::string& body) {
        doc.Load("<HTML><HEAD><META content=\"text/html; charset=windows-1251\"></HEAD><BODY>" +
                     body + "</BODY></HTML>",
                 1251);
    }
    html::Document doc{1251};
    // Copied before the constructor's body or a test can change the charset; the destructor writes
    // this copy back.
    const std::string charset = textlib::BookCharset();
};

TEST_F(MetadataTest, AuthorAndTitleHeadings) {
    Load(std::string("<H2 id=BookAuthor align=center>Anna<BR>Lind</H2>") + Title + Par("text"));
    // A line break inside the heading joins its lines with nothing between.
    EXPECT_EQ(GetBookAuthorText(), "AnnaLind");
    EXPECT_EQ(GetBookTitleText(), "Quiet Harbour");
    std::string box = "typed";
    // GetBookTitle writes the heading into the box, replacing what was typed there.
    EXPECT_EQ(GetBookTitle(box), "Quiet Harbour");
    EXPECT_EQ(box, "Quiet Harbour");

    // Without an author heading the first H2, being the title, gives nothing:
    // the box's own text is cleaned and returned.
    Load(std::string(Title) + Par("text"));
    EXPECT_EQ(GetBookAuthorText(), "");
    textlib::BookCharset() = "Win1252";
    box = "  Anna &amp; <B>Lind</B> ";
    // GetBookAuthor leaves the box alone: the entity, the tags and the spare blanks are missing
    // only from the returned text.
    EXPECT_EQ(GetBookAuthor(box), "Anna Lind");
    EXPECT_EQ(box, "  Anna &amp; <B>Lind</B> ");
    // A box of blanks alone comes back as it is, not as an empty string.
    box = "   ";
    EXPECT_EQ(GetBookAuthor(box), "   ");

    // Plain H2 headings without ids: first the author, second the title.
    Load("<H2>Anna Lind</H2><H2>Quiet Harbour</H2>");
    EXPECT_EQ(GetBookAuthorText(), "Anna Lind");
    EXPECT_EQ(GetBookTitleText(), "Quiet Harbour");
}

TEST_F(MetadataTest, AuthorOfCyrillicAndWesternBooks) {
    Load("<H2 id=BookAuthor align=center>Anna Maria Lind, Olof Berg</H2>" + std::string(Title));
    std::string box;
    // Under Win1251 the result stops before the comma and names one author; under Win1252 the
    // whole heading comes back.
    textlib::BookCharset() = "Win1251";
    EXPECT_EQ(GetBookAuthor(box), "Anna Maria Lind");
    textlib::BookCharset() = "Win1252";
    EXPECT_EQ(GetBookAuthor(box), "Anna Maria Lind, Olof Berg");
}

// A Polish, a Spanish and a Czech book in the working page keep the letters
// it lacks as their references in the author and the title, as the book's
// text does: the boxes that show them show the letters.
TEST_F(MetadataTest, AuthorAndTitleKeepEveryLetter) {
    for (const char* charset : {"Win1251", "Win1252"}) {
        textlib::BookCharset() = charset;
        Load(
            "<H2 id=BookAuthor align=center>Adam Mickiewicz, Bo&#380;ena N&#283;mcov&#225;</H2>"
            "<H2 id=BookTitle align=center>Pan Tadeusz: ksi&#281;ga &#321;&#261;k. "
            "&#209;and&#250;</H2>" +
            Par("text"));
        EXPECT_EQ(GetBookTitleText(), "Pan Tadeusz: ksi&#281;ga &#321;&#261;k. &#209;and&#250;");
        std::string box;
        EXPECT_EQ(GetBookTitle(box), "Pan Tadeusz: ksi&#281;ga &#321;&#261;k. &#209;and&#250;");
        // Only the first name is checked, because the charset decides whether the part after the
        // comma is kept. GetBookAuthorText gives the whole heading under both charsets.
        EXPECT_NE(GetBookAuthor(box).find("Adam Mickiewicz"), std::string::npos);
        EXPECT_EQ(GetBookAuthorText(), "Adam Mickiewicz, Bo&#380;ena N&#283;mcov&#225;");
    }
}

TEST_F(MetadataTest, SeriesStatementAboveAndBelowTheFirstTitle) {
    struct Case {
        const char* name;
        std::string body;
        std::string subtitle;
    };
    // A statement counts only in round brackets and only above the first chapter title. Where the
    // book has no chapter title, one that follows ordinary text still counts.
    const Case cases[] = {
        {"under the book title",
         Author + std::string(Title) + Subtitle("(Harbour Tales - 3)") + Par("a") +
             ChapterTitle("One") + Par("b"),
         "(Harbour Tales - 3)"},
        {"under the first chapter title",
         Author + std::string(Title) + Par("a") + ChapterTitle("One") +
             Subtitle("(Harbour Tales - 3)") + Par("b"),
         ""},
        {"no chapter title", Author + std::string(Title) + Par("a") + Subtitle("(Tales 2)"),
         "(Tales 2)"},
        {"not in brackets",
         Author + std::string(Title) + Subtitle("Harbour Tales 3") + ChapterTitle("One"), ""},
        {"no subtitle", Author + std::string(Title) + ChapterTitle("One"), ""},
    };
    for (const Case& c : cases) {
        Load(c.body);
        EXPECT_EQ(GetBookSubtitle(), c.subtitle) << c.name;
    }
}

TEST_F(MetadataTest, SeriesNameNumberAndShortTag) {
    struct Case {
        std::string subtitle, name, number, tag;
    };
    // The number may follow a dash, a blank or a tab. The tag takes the small first letters of the
    // name's words and then the number, so "Harbour Tales - 3" gives h, t and 3, while a leading
    // "The" adds no letter. Without a number the last word adds none either: "(Harbour Tales)"
    // gives "(h)" and "(x)" gives no tag. A missing closing bracket yields nothing at all.
    const Case cases[] = {
        {"(Harbour Tales - 3)", "Harbour Tales", "3", "(ht3)"},
        {"(Harbour Tales 3)", "Harbour Tales", "3", "(ht3)"},
        {"(Harbour-12)", "Harbour", "12", "(h12)"},
        {"(Long Harbour-12)", "Long Harbour", "12", "(lh12)"},
        {"(Harbour Tales)", "Harbour Tales", "", "(h)"},
        {"(The Harbour 3)", "The Harbour", "3", "(h3)"},
        {"(Harbour\t4)", "Harbour", "4", "(h4)"},
        {"(x)", "x", "", ""},
        {"(Harbour", "", "", ""},
        {"(.,)", ".,", "", ""},
    };
    for (const Case& c : cases) {
        Load(Author + std::string(Title) + Subtitle(c.subtitle) + ChapterTitle("One"));
        // The old values show that both outputs are overwritten, even when no name or number is
        // found.
        std::string name = "old", number = "old";
        GetSeriesFromSubtitle(name, number);
        EXPECT_EQ(name, c.name) << c.subtitle;
        EXPECT_EQ(number, c.number) << c.subtitle;
        EXPECT_EQ(MakeSeriesShortTag(), c.tag) << c.subtitle;
    }
}

TEST_F(MetadataTest, AnnotationTextAndParagraphs) {
    Load(Author + std::string(Title) + "<SPAN id=annotation>" + Par("First part&nbsp;of it.") +
         Par("") + Par("Second <B>part</B>.") + "</SPAN>" + Par("text"));
    // Each paragraph keeps its indent as blanks; the empty one stays a line.
    EXPECT_EQ(GetAnnotationText(), "First part of it.\r\n    \r\n    Second part.\r\n");
    // Unlike the plain text, this form drops the indents and the empty paragraph, and wraps each
    // remaining one in a p element.
    EXPECT_EQ(GetAnnotationParagraphs(), "<p>First part of it.</p>\r\n<p>Second part.</p>\r\n");
    Load(Author);
    EXPECT_EQ(GetAnnotationText(), "");
    EXPECT_EQ(GetAnnotationParagraphs(), "");
    // Having no document at all gives empty strings too, the same as a page without the headings.
    LiveDocHooks().FileDoc = [] { return nullptr; };
    EXPECT_EQ(GetBookAuthorText(), "");
    EXPECT_EQ(GetBookSubtitle(), "");
}

TEST(MetadataText, HeadingsMovedToTheTop) {
    std::string html = std::string("<P>a</P>") + Title + "<P>b</P>" + Author + "<P>c</P>";
    // The author ends up above the title although it stood below it; the other paragraphs keep
    // their order.
    MoveBookTitleAuthorToTop(html);
    EXPECT_EQ(html, std::string(Author) + Title + "<P>a</P><P>b</P><P>c</P>");
    std::string plain = "<P>a</P>";
    MoveBookTitleAuthorToTop(plain);
    EXPECT_EQ(plain, "<P>a</P>");
}

}  // namespace
}  // namespace bookdoc
