/*
 * Runs FinishWordHtml0 on small pieces of work text and checks the HTML page that replaces them.
 * Control characters must become tags, runs of breaks shrink according to WordHtmlKeepAllBreaks,
 * and the title and author headings move to the top. Three tests go through Finish, which cuts the
 * book's own text out of the page; the last one looks at the whole page, from head to closing
 * tags.
 */
#include "convert/WordFinishing.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

// What one kept break looks like in the finished page. Finish relies on it too, as the same line
// stands right before the signature.
const std::string EmptyParagraphLine = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n";

class WordFinishingTest : public WordTest {
  protected:
    // The book's text between the body tag and the signature's own break.
    std::string Finish(std::string text) {
        FinishWordHtml0(text);
        const size_t body = text.find(">\r\n", text.find("<BODY"));
        // The search takes in the empty line before the signature, so that line is not counted
        // among the text's own breaks. If nothing is found the check fails but the helper goes on,
        // and substr returns the rest of the page.
        const size_t sign = text.find(EmptyParagraphLine + "<SPAN id=FCSIGN>");
        EXPECT_NE(sign, std::string::npos) << text;
        return text.substr(body + 3, sign - body - 3);
    }
};

TEST_F(WordFinishingTest, BreakRunsBySetting) {
    // With Keep at 0 each tested run leaves one empty line. At 1, runs of one to three keep their
    // length, while four breaks leave two lines and five leave three.
    struct Case {
        int Keep;
        int Run;
        int Left;
    } cases[] = {{0, 1, 1}, {0, 4, 1}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 2}, {1, 5, 3}};
    for (const Case& c : cases) {
        core::Settings().WordHtmlKeepAllBreaks = c.Keep;
        std::string empties;
        for (int i = 0; i < c.Left; ++i) empties += EmptyParagraphLine;
        EXPECT_EQ(Finish("a" + std::string(static_cast<size_t>(c.Run), '\x19') + "b"),
                  "a\r\n" + empties + "b\r\n")
            << c.Keep << " " << c.Run;
    }
}

TEST_F(WordFinishingTest, NoBreakNextToTheHeadings) {
    const std::string heading = "\x01H2 id=BookTitle align=center\x02T\x01/H2\x02";
    for (int keep : {0, 1}) {
        core::Settings().WordHtmlKeepAllBreaks = keep;
        const std::string book = Finish("x\x19\x19" + heading + "\x19\x19\x19y");
        EXPECT_EQ(book.find("<BR>"), std::string::npos) << book;
        // A backward search from position 0 can match only there, so this asks whether the book
        // starts with the heading, ahead of the x that came before it.
        EXPECT_EQ(book.rfind("<H2 id=BookTitle align=center>T", 0), 0u) << book;
        EXPECT_EQ(book.find("</H2>\r\n" + EmptyParagraphLine), std::string::npos) << book;
        EXPECT_EQ(book.find(EmptyParagraphLine + "<H2"), std::string::npos) << book;
    }
}

TEST_F(WordFinishingTest, MarksBecomeMarkup) {
    // Raw no-break spaces, as they stand in the work text; the finished page must spell them as
    // &nbsp;.
    const std::string indent(4, '\xA0');
    struct Case {
        const char* Name;
        std::string Work;
        std::string Book;
    } cases[] = {
        {"bold dialogue dash stays tied",
         "<DIV align=justify>" + indent + "\x14 -\xA0word\x15</DIV>",
         "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;<B>-&nbsp;word</B></DIV>\r\n"},
        {"dialogue dash after the indent", "<DIV align=justify>" + indent + "- word</DIV>",
         "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;-&nbsp;word</DIV>\r\n"},
        {"italic and leftover entities",
         "\x16"
         "a&foo;b&#65279;\x17",
         "<I>ab</I>\r\n"},
        // The code page lacks the letter: its reference is the book's text.
        {"a letter's reference stays", "medi&#230;val &#8212;", "medi&#230;val &#8212;\r\n"},
        {"ampersands of the text", "AT\x1AT; x &amp; y", "AT&T; x y\r\n"},
        {"pipeline markup", "\x01SPAN id=x\x02t\x01/SPAN\x02\x03\x04",
         "<SPAN id=x>t\r\n</SPAN>\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Finish(c.Work), c.Book) << c.Name;
}

TEST_F(WordFinishingTest, HeadingsMoveToTheTopAndTheBookGetsItsHead) {
    std::string text =
        "p\x01H2 id=BookTitle align=center\x02T\x01/H2\x02"
        "\x01H2 id=BookAuthor align=center\x02"
        "A\x01/H2\x02";
    // Called directly, because Finish would cut off the head and the closing tags checked below.
    FinishWordHtml0(text);
    EXPECT_EQ(text.rfind("<HTML>\r\n", 0), 0u);
    const size_t author = text.find("<H2 id=BookAuthor");
    const size_t title = text.find("<H2 id=BookTitle");
    const size_t paragraph = text.find(">p");
    EXPECT_LT(author, title);
    EXPECT_LT(title, paragraph);
    EXPECT_NE(text.find("charset=windows-1251"), std::string::npos);
    // The two closing tags are 7 characters each, so the page must end with them, with no line
    // break after.
    EXPECT_EQ(text.substr(text.size() - 14), "</BODY></HTML>");
}

}  // namespace
}  // namespace convert::testing
