/*
 * Runs book text through the section builder and compares the resulting FB2 markup, mostly as
 * whole strings. Two roads are covered: the library road, and the normal road, which also adds
 * credit lines at the end. Some inputs reach the builder through global FB2 state, such as whether
 * the text already has section marks and what the heading author, title and picture are, so a test
 * sets these before the call. The body title, the split at epigraphs and the escaping of control
 * characters are also called directly, and each edits its string in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2Sections.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

class Fb2Sections : public fb2test::Fb2Fixture {
  protected:
    // The text is taken by value because the builder rewrites its argument; the changed copy is
    // the result. A library value of 1 selects the library road, 0 the normal one.
    std::string Run(std::string text, int library, int multi = 0) {
        fb2::OptionBoxes boxes;
        boxes.BookForLibrary = library;
        boxes.MultiEmptyLines = multi;
        fb2::Fb2InsertSections(text, boxes);
        return text;
    }
};

struct SectionCase {
    const char* Name;
    // Goes into HasSectionMarks before the run. When false, the builder makes the sections itself
    // from titles and epigraphs; when true, it works with the section tags already in the body.
    bool Marks;
    const char* Body;
    const char* Result;  // on the library road
};

TEST_F(Fb2Sections, LibraryRoadStructure) {
    // The expected strings end at the last section, with no closing body tag. Two blanks stand
    // before that last closing tag in the cases without marks and are absent in those with marks.
    // Where marks leave sections open, the missing tags are counted: two opened and none closed
    // gives two closing tags.
    const std::vector<SectionCase> cases = {
        {"no titles: one section", false, "<p>a</p> <p>b</p>",
         "<body><section><p>a</p><p>b</p>  </section>"},
        {"text before the first title has its own section", false,
         "<p>pre</p><title><p>T</p></title><p>a</p>",
         "<body><section><p>pre</p></section><section><title><p>T</p></title><p>a</p>  "
         "</section>"},
        {"a book starting with a title", false, "<title><p>T</p></title><p>a</p>",
         "<body><section><title><p>T</p></title><p>a</p>  </section>"},
        {"two titles in a row merge", false,
         "<title><p>A</p></title><empty-line/><title><p>B</p></title><p>x</p>",
         "<body><section><title><p>A</p><empty-line/><p>B</p></title><p>x</p>  </section>"},
        {"epigraph after a paragraph opens a section, after a title stays", false,
         "<title><p>T</p></title><epigraph><p>E</p></epigraph><p>a</p>"
         "<epigraph><p>F</p></epigraph><p>b</p>",
         "<body><section><title><p>T</p></title><epigraph><p>E</p></epigraph><p>a</p></section>"
         "<section><epigraph><p>F</p></epigraph><p>b</p>  </section>"},
        {"empty sections go", true,
         "<section><title><p>T</p></title><p>a</p></section><section></section>"
         "<section><empty-line/></section>",
         "<body><section><title><p>T</p></title><p>a</p></section>"},
        {"a title-only section gets one empty line", true,
         "<section><title><p>T</p></title></section><section><p>a</p></section>",
         "<body><section><title><p>T</p></title><empty-line/></section><section><p>a</p>"
         "</section>"},
        {"marks without a stored closing string close every section", true,
         "<section><p>a</p><section><title><p>T</p></title><p>b</p>",
         "<body><section><p>a</p><section><title><p>T</p></title><p>b</p></section></section>"},
        {"text before the first mark gets a section", true, "<p>a</p><section><p>b</p></section>",
         "<body><section><p>a</p></section><section><p>b</p></section>"},
        {"references survive, a bare & is escaped, controls are blanks", false,
         "<p>Tom &amp; Jerry &#8470; &#x41; a & b\tc</p>",
         "<body><section><p>Tom &amp; Jerry &#8470; &#x41; a &amp; b c</p>  </section>"},
    };
    for (const SectionCase& c : cases) {
        // Global state, so it is set for each case, also when false; otherwise a case would
        // inherit the value of the one before.
        fb2::Fb2().HasSectionMarks = c.Marks;
        EXPECT_EQ(Run(c.Body, 1), c.Result) << c.Name;
    }
}

TEST_F(Fb2Sections, NormalRoadEmptyLinesAndCreditLines) {
    const std::string empty = "<empty-line/>";
    // Pairs of run length and lines kept when multiple empty lines are allowed. Up to three stay
    // as they are, but four come down to two and five to three, so a longer run can keep fewer
    // lines than a shorter one.
    const std::vector<std::pair<int, int>> runs = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 3}};
    for (const auto& [run, kept] : runs) {
        std::string lines;
        for (int i = 0; i < run; ++i) lines += empty;
        const std::string result = Run("<p>a</p>" + lines + "<p>b</p>", 0, 1);
        std::string expected;
        for (int i = 0; i < kept; ++i) expected += empty;
        // Searched for rather than compared whole, because the normal road adds the credit lines
        // after the text.
        EXPECT_NE(result.find("<p>a</p>" + expected + "<p>b</p>"), std::string::npos)
            << run << ": " << result;
        // With the option off, a run of any length tested here, one to five, becomes a single
        // empty line.
        const std::string squeezed = Run("<p>a</p>" + lines + "<p>b</p>", 0, 0);
        EXPECT_NE(squeezed.find("<p>a</p><empty-line/><p>b</p>"), std::string::npos) << run;
    }
    // The blank after a leading hyphen becomes a no-break space, byte A0 in Windows-1251, so the
    // dash stays with the first word of the speech.
    const std::string book = Run("<p>- Yes.</p>", 0);
    EXPECT_EQ(book,
              "<body><section><p>-\xA0Yes.</p><empty-line/>"
              "<subtitle>This file was created</subtitle>"
              "<subtitle>with Foliocrafter program</subtitle><subtitle>" +
                  std::string(core::ContactAddress) + "</subtitle><subtitle>" +
                  core::ShortDateText() + "</subtitle>  </section>");
    EXPECT_EQ(Run("<p>x</p>", 1).find("This file was created"), std::string::npos);
}

TEST_F(Fb2Sections, BodyTitleAndHeadingPicture) {
    fb2::Fb2().HeadingAuthor = "Author";
    fb2::Fb2().HeadingTitle = "Title";
    fb2::Fb2().HeadingPictureTaken = true;
    const std::string result = Run("<p><image l:href=\"#pic_1.jpg\"/></p><p>a</p>", 0);
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // result begins with the string. The picture has left its paragraph and stands before the
    // title, and an empty line opens the title.
    EXPECT_EQ(result.rfind("<body><image l:href=\"#pic_1.jpg\"/><title><empty-line/><p>Author</p>"
                           "<empty-line/><p>Title</p></title><section>",
                           0),
              0u)
        << result;
    // The stored title lacks the empty line that follows the picture in the text.
    EXPECT_EQ(fb2::Fb2().BodyTitle, "<title><p>Author</p><empty-line/><p>Title</p></title>");

    fb2::Fb2().HeadingPictureTaken = false;
    fb2::Fb2().HeadingAuthor.clear();
    std::string text = "<section><p>a</p>";
    // With no author there is neither an author paragraph nor a separating empty line. The call
    // puts the body tag in front itself.
    fb2::Fb2AddBodyTitle(text);
    EXPECT_EQ(text, "<body><title><p>Title</p></title><section><p>a</p>");
}

TEST_F(Fb2Sections, SplitAtEpigraphsInMemory) {
    std::string text =
        "<section><title><p>T</p></title><p>a</p><epigraph><p>E</p></epigraph><p>b</p>"
        "<section><title><p>U</p></title><p>c</p></section></section>";
    // The section's title stays directly in it, and what follows is cut into subsections: a, the
    // epigraph, b. The epigraph's section gets an empty line, having no text of its own. The
    // nested section U has no epigraph and is unchanged.
    fb2::Fb2SplitSectionsAtEpigraphs(text);
    EXPECT_EQ(text,
              "<section><title><p>T</p></title><section><p>a</p></section><section><epigraph><p>E"
              "</p></epigraph><empty-line/></section><section><p>b</p></section><section><title>"
              "<p>U</p></title><p>c</p></section></section>");
    std::string untitled = "<p>a</p>";
    fb2::Fb2SplitSectionsAtEpigraphs(untitled);
    EXPECT_EQ(untitled, "<p>a</p>");
}

}  // namespace

// The control characters and the held angle brackets are written out, a bare
// ampersand escaped and a character reference kept, also side by side and at
// both ends of the text, with the text between them as it was.
TEST(Fb2ControlChars, EscapedAndReplacedAcrossTheText) {
    const std::string lt(1, fb2::LessThanHold), gt(1, fb2::GreaterThanHold);
    // The first byte of the control character case is a literal of its own because a hex escape
    // takes in all hex digits after it, and the "a" is one. "&#;" has no digits and the last
    // "&amp" no semicolon, so neither counts as a reference and both ampersands are escaped. CR
    // and LF are kept, while a tab becomes a blank.
    struct Case {
        std::string Text, Result;
    } cases[] = {
        {"plain text\r\n", "plain text\r\n"},
        {"\x01"
         "a\tb\x1F",
         " a b "},
        {"&" + lt + gt + "&", "&amp;&lt;&gt;&amp;"},
        {"AT&T &#8212; &#x41; &#; &amp", "AT&amp;T &#8212; &#x41; &amp;#; &amp;amp"},
        {"x" + lt + "p" + gt + "y", "x&lt;p&gt;y"},
        {"", ""},
    };
    for (Case& c : cases) {
        fb2::Fb2RemoveControlChars(c.Text);
        EXPECT_EQ(c.Text, c.Result);
    }
}
