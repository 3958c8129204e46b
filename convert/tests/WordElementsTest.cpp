#include "convert/WordElements.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

using WordElementsTest = WordTest;

// An id is turned into a name and other attributes go. A removed web link takes one escaped end
// with it, the next one after it, so a second end further on stays. A kept web link gets a # in
// front of its address.
TEST_F(WordElementsTest, LinksBecomeEscapedMarkup) {
    struct Case {
        const char* Name;
        int WebLinksOff;
        std::string Element;
        std::string Escaped;
    } cases[] = {
        {"no attributes the book keeps", 1, "<a style=x>t&lt;/A&gt;", "&lt;A&gt;t&lt;/A&gt;"},
        {"bookmark keeps its name unquoted", 1, "<a name=\"_Toc1\">t", "&lt;A name=_Toc1&gt;t"},
        {"link with an id", 1, "<a href=\"#n1\" id=r1>1&lt;/A&gt;",
         "&lt;A href=\"#n1\" name=r1&gt;1&lt;/A&gt;"},
        {"web link goes with its escaped end", 1,
         "a <a href=\"http://e.org/\">site&lt;/A&gt; b&lt;/A&gt;", "a site b&lt;/A&gt;"},
        {"ftp link goes too", 1, "<a href=ftp://e.org>f&lt;/A&gt;", "f"},
        {"web link kept", 0, "<a href=\"http://e.org/\">site&lt;/A&gt;",
         "&lt;A href=\"#http://e.org/\"&gt;site&lt;/A&gt;"},
        {"the same tag twice", 1, "<a name=x>1 <a name=x>2", "&lt;A name=x&gt;1 &lt;A name=x&gt;2"},
        {"a tag without its end stays", 1, "x <a name=x", "x <a name=x"},
    };
    for (const Case& c : cases) {
        // Set for each case, because the setting decides whether http and ftp links survive.
        core::Settings().RemoveWebLinksIn = c.WebLinksOff;
        std::string element = c.Element;
        EscapeLinksAndPictures(element);
        EXPECT_EQ(element, c.Escaped) << c.Name;
    }
}

TEST_F(WordElementsTest, PicturesAreRelocatedOncePerTag) {
    std::string element =
        "<img width=5 src=\"a_files/image001.png\"> x <img width=5 "
        "src=\"a_files/image001.png\"> <img src=b.gif>";
    EscapeLinksAndPictures(element);
    EXPECT_EQ(element,
              "&lt;IMG src=\"a_files/image001.png\"&gt; x &lt;IMG src=\"a_files/image001.png\"&gt; "
              "&lt;IMG src=b.gif&gt;");
    // Three tags but only two different texts: a repeated tag is relocated once, and both copies
    // receive the result. The counter grows in the same way.
    EXPECT_EQ(relocated.size(), 2u);
    EXPECT_EQ(WordPipeline().ImportPictureCounter, 2);

    // A tag the relocation drops goes.
    editing.dropPictures = true;
    element = "a<img src=x.png>b";
    EscapeLinksAndPictures(element);
    EXPECT_EQ(element, "ab");
}

TEST_F(WordElementsTest, LooseTextBecomesMarkedParagraphs) {
    // The first two characters open and close a paragraph, and the third is a line break inside
    // it.
    const std::string p = "\x03", e = "\x04", br = "\x19";
    struct Case {
        const char* Name;
        std::string Text;
        // Three blanks before a break count as an empty line and keep the break inside their
        // paragraph; twelve blanks are a piece of their own and lose it. Blanks alone write
        // nothing.
        std::string Written;
    } cases[] = {
        {"blanks only", "   \xA0&nbsp; ", ""},
        {"one piece", "word", p + "word" + e},
        {"empty line then a word", "   " + br + "word", p + "   " + br + e + p + "word" + e},
        {"long blank piece stays a piece", std::string(12, ' ') + br + "w",
         p + std::string(12, ' ') + e + p + "w" + e},
    };
    for (const Case& c : cases) {
        std::string text = c.Text, out;
        WriteLooseTextAsParagraphs(text, out);
        EXPECT_EQ(out, c.Written) << c.Name;
    }
}

TEST_F(WordElementsTest, KeptTableIsEscapedAndPlain) {
    // Of all the attributes only border is left. The two paragraphs of a cell are joined by a
    // break with the id KeepBr, and the th tags keep their lower case.
    std::string table =
        "<table class=MsoTableGrid border=1 cellpadding=0><tbody><tr style='h'><td width=20 "
        "valign=top><p class=MsoNormal>one<o:p></o:p></p> <p>two</p></td><th>h</th></tr>"
        "</tbody></table>";
    EXPECT_EQ(TableToEscapedHtmlTable(table),
              "&lt;TABLE border=1&gt;&lt;TBODY&gt;&lt;TR&gt;&lt;TD&gt;one&lt;BR id=KeepBr&gt;two"
              "&lt;/TD&gt;&lt;th&gt;h&lt;/th&gt;&lt;/TR&gt;&lt;/TBODY&gt;&lt;/TABLE&gt;");
}

TEST_F(WordElementsTest, PlainLine) {
    std::string text = "<p class=x><b>A</b>&nbsp; &quot;x  B </p>";
    EXPECT_EQ(HtmlToPlainLine(text), "A x B");
    // The line is both returned and left in the argument. Runs of blanks shrink to one and the
    // quote disappears.
    EXPECT_EQ(text, "A x B");
}

}  // namespace
}  // namespace convert::testing
