/*
 * Checks how CleanWordHtmlMarkup turns the processor's HTML into work text, where styles and line
 * breaks are single control characters while paragraph tags stay. The outcome depends on the
 * settings and on the class lists in WordPipeline(), so tests set these before calling Clean; the
 * fixture resets them before each test. Table flattening and the restoring of ampersands are also
 * called directly.
 */
#include "convert/WordHtmlCleaning.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

class WordHtmlCleaningTest : public WordTest {
  protected:
    // Takes its text by value, so a test can clean the same page again under other settings.
    std::string Clean(std::string text) {
        CleanWordHtmlMarkup(text);
        return text;
    }
};

// Joins n copies of a piece; used to reach exact block counts.
std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST_F(WordHtmlCleaningTest, MarkupBecomesWorkText) {
    const std::string b = "\x14", bc = "\x15", i = "\x16", ic = "\x17", br = "\x19";
    // Html is the input and Work the expected result. List items become paragraphs only if their
    // start and end tags balance: two starts with one end stay as they are. Control characters
    // already in the source are dropped, since they would otherwise read as the pipeline's own
    // marks.
    struct Case {
        const char* Name;
        std::string Html;
        std::string Work;
    } cases[] = {
        {"styles and breaks", "<p class=MsoNormal><b>a</b> <i>b</i><br>\r\nc<o:p></o:p></p>",
         "<p class=MsoNormal>" + b + "a" + bc + " " + i + "b" + ic + br + " c</p>"},
        {"capital tags are not matched", "<p><B>a</B><BR>b</p>", "<p><B>a</B><BR>b</p>"},
        {"strong and em", "<p><strong>a</strong><em>b</em></p>",
         "<p>" + b + "a" + bc + i + "b" + ic + "</p>"},
        {"headings of every level", "<h1 style='x'>A</h1><h3>B</h3>", "<h>A</h><h>B</h>"},
        {"balanced list items", "<ul><li>a</li><li>b</li></ul>", "<p>a</p><p>b</p>"},
        {"unbalanced list items stay", "<ol><li>a<li>b</li></ol>", "<li>a<li>b</li>"},
        {"literal angles", "<p>a &lt; b &gt; c</p>", "<p>a \x8B b \x9B c</p>"},
        {"four hyphens become two", "<p>a----b</p>", "<p>a--b</p>"},
        {"dashes and dots", "<p>a \x97 b.. c...</p>", "<p>a - b\x85 c\x85</p>"},
        // What no character decodes to goes; a sign or letter the code page
        // lacks stays as its reference.
        {"leftover entity shapes", "<p>x&foo;y&#57344; &#8364;z&#230;</p>",
         "<p>xy &#8364;z&#230;</p>"},
        {"escaped inline markup", "<p><sup>1</sup><u>u</u><a href=\"#n\">l</a></p>",
         "<p>&lt;SUP&gt;1&lt;/SUP&gt;&lt;U&gt;u&lt;/U&gt;<a href=\"#n\">l&lt;/A&gt;</p>"},
        {"rule becomes a break", "<p>a</p><hr size=2><p>b</p>", "<p>a</p>" + br + "<p>b</p>"},
        {"scripts and forms go", "<script>x<script>y</script>z</script><form>f</form><p>a</p>",
         "<p>a</p>"},
        {"marks of the source go", "<p>a\x03\x14\x19z</p>", "<p>az</p>"},
        {"no-break spaces", "<p>a&nbsp;&nbsp;b&#160;c</p>", "<p>a b c</p>"},
    };
    core::Settings().RemoveTables = 0;
    for (const Case& c : cases) EXPECT_EQ(Clean(c.Html), c.Work) << c.Name;
}

TEST_F(WordHtmlCleaningTest, PreformattedBlocksNeedTwentyOne) {
    const std::string block = "<pre style='x'>line</pre>";
    // At 20 blocks the start tags stay and only the end tags go; one block more and each becomes a
    // paragraph that keeps its attributes. The plain elements of the next test, without
    // attributes, are joined instead.
    const std::string twenty = Clean(Repeat(block, 20));
    EXPECT_EQ(twenty, Repeat("<pre style='x'>line", 20));
    EXPECT_EQ(Clean(Repeat(block, 21)), Repeat("<p style='x'>line</p>", 21));
}

TEST_F(WordHtmlCleaningTest, LinesOfAPreformattedPassageStayTheLinesOfABlock) {
    // The processor writes one element per line: the lines between two empty
    // ones become one element, marked, with a line break between them.
    const std::string block = std::string(1, PreformattedMark);
    const std::string br(1, LineBreakMark);
    // The blank between the first two elements does not part them, so they form one block. The
    // element holding only a no-break space does: it becomes a paragraph with a blank, and the
    // next line starts a new block with its own mark.
    EXPECT_EQ(Clean("<p>Before.</p><pre>First line<o:p></o:p></pre> <pre>goes on</pre>"
                    "<pre><o:p>&nbsp;</o:p></pre><pre>second line<o:p></o:p></pre><p>After.</p>"),
              "<p>Before.</p><p>" + block + "First line" + br + "goes on</p><p> </p><p>" + block +
                  "second line</p><p>After.</p>");
    // Ten lines and more: the same blocks.
    std::string many, joined;
    // Twelve elements are fewer than the 21 needed above, yet they are converted. With no empty
    // element among them they give one paragraph with eleven breaks.
    for (int i = 0; i < 12; ++i) {
        many += "<pre>line " + std::to_string(i) + "</pre>";
        joined += (i ? br : "") + "line " + std::to_string(i);
    }
    EXPECT_EQ(Clean(many), "<p>" + block + joined + "</p>");
}

TEST_F(WordHtmlCleaningTest, TableSettings) {
    const std::string table =
        "<p>a</p><table border=1><tr><td><p>one</p></td><td>two</td></tr></table><p>b</p>";
    auto& s = core::Settings();
    // The table goes together with the text of its cells.
    s.RemoveTables = 1;
    EXPECT_EQ(Clean(table), "<p>a</p><p>b</p>");
    // Settings last through the test, so removal is switched off before the next one is tried.
    s.RemoveTables = 0;
    s.ConvertTablesToHtml = 1;
    // Only the table's tags go. The first cell keeps its own paragraph; the second had none, so
    // its text stands bare.
    EXPECT_EQ(Clean(table), "<p>a</p><p>one</p>two<p>b</p>");
    s.ConvertTablesToHtml = 0;
    EXPECT_EQ(Clean(table), table);
}

TEST_F(WordHtmlCleaningTest, FlattenFollowsNestingAndStopsAtItsLimits) {
    // The inner table sits inside a cell of the outer one, so stopping at the first end tag would
    // leave the outer table's end behind.
    std::string nested = "<table><tr><td>a<table><td>b</td></table>c</td></tr></table>!";
    FlattenHtmlTables(nested, false, 500, 200);
    EXPECT_EQ(nested, "abc!");
    // With no end tag the table's start tag stays, though the cell's tags are removed.
    std::string open = "<table><td>a</td>";
    FlattenHtmlTables(open, false, 500, 200);
    EXPECT_EQ(open, "<table>a");
    std::string deep = "<table><table>x</table></table>";
    // The last argument is 0 here, not 200, and the nested tables are left untouched.
    FlattenHtmlTables(deep, false, 500, 0);
    EXPECT_EQ(deep, "<table><table>x</table></table>");
}

TEST_F(WordHtmlCleaningTest, SpanClassesAreMatchedAsWritten) {
    // Names start at index 1, after an empty entry. The dot must match only a dot, so BoldYX stays
    // plain, and the open bracket in the other name must not be read as pattern syntax.
    WordPipeline().BoldClassList = {"", "Bold.X"};
    WordPipeline().ItalicClassList = {"", "It(a"};
    const std::string work = Clean(
        "<p><span class=Bold.X>a</span> <span class=BoldYX>b</span> <span class=It(a>c</span></p>");
    EXPECT_EQ(work,
              "<p>\x14"
              "a\x15 b \x16"
              "c\x17</p>");
    // The LIT pages get a blank before the style.
    WordPipeline().LitSource = true;
    EXPECT_EQ(Clean("<p><span class=Bold.X>a</span></p>"),
              "<p> \x14"
              "a\x15</p>");
}

TEST_F(WordHtmlCleaningTest, EmptyParagraphsKeptOnRequest) {
    const std::string page = "<p>a</p><p><o:p></o:p></p><p>b</p>";
    EXPECT_EQ(Clean(page), "<p>a</p><p></p><p>b</p>");
    // The empty paragraph stays either way; the setting adds another one behind it that holds only
    // a line break mark.
    core::Settings().WordHtmlKeepAllBreaks = 1;
    EXPECT_EQ(Clean(page), "<p>a</p><p></p><p>\x19</p><p>b</p>");
}

TEST_F(WordHtmlCleaningTest, AmpersandsOfTheTextSurvive) {
    const std::string work = Clean("<p>AT&amp;T; x &#38;y;</p>");
    // A decoded ampersand is kept as a mark because "&T;" would look like a leftover entity, and
    // those are removed, as "&foo;" is above. It may turn back into "&" only after that removal.
    EXPECT_EQ(work, "<p>AT\x1AT; x \x1Ay;</p>");
    std::string restored = work;
    RestoreTextAmpersands(restored);
    EXPECT_EQ(restored, "<p>AT&T; x &y;</p>");
}

}  // namespace
}  // namespace convert::testing
