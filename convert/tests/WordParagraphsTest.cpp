/*
 * Checks how one element of a word processor's page becomes markup of the book:
 * FormatWordParagraph rewrites a string in place and the whole result is compared. The request
 * gives the element's kind, its position and two flags, while a TitleTrack carries the count and
 * place of the titles from one call to the next. Settings and the shared pipeline state steer the
 * outcome too, so the tests set them before they call. The last test gives BalanceEscapedLinks a
 * very long paragraph directly.
 */
#include "convert/WordParagraphs.h"
#include "convert/tests/WordFixture.h"

namespace convert::testing {
namespace {

// Results are compared byte for byte, so this nesting must follow the order in which the formatter
// opens and closes its tags, with a break on both sides of the heading.
std::string Heading(const std::string& id, const std::string& color, const std::string& text) {
    return M("BR") + M("SPAN id=" + id) + M("DIV align=center") + M("FONT color=" + color) +
           M("B") + text + M("/B") + M("/FONT") + M("/DIV") + M("/SPAN") + M("BR");
}
std::string Title(const std::string& text) {
    return Heading("title", "#001950", text);
}
std::string Subtitle(const std::string& text) {
    return Heading("subtitle", "#007373", text);
}
// The four 0xA0 bytes are the non-breaking spaces that indent a finished paragraph.
std::string Para(const std::string& text) {
    return "<DIV align=justify>\xA0\xA0\xA0\xA0" + text + "</DIV>";
}

const WordElementKind T = WordElementKind::Title;
const WordElementKind P = WordElementKind::Paragraph;

class WordParagraphsTest : public WordTest {
  protected:
    // Bookmarks and Contents are off so that headings come without an anchor around their text;
    // AnchorsAndContents turns them on row by row. The values are set after the base class's
    // set-up, so they are the ones the tests see.
    void SetUp() override {
        WordTest::SetUp();
        auto& s = core::Settings();
        s.WordDetectTitlesByKewords = 1;
        s.MaxWordTitleLength = 40;
        s.Bookmarks = s.Contents = false;
    }
};

TEST_F(WordParagraphsTest, WhatAnElementBecomes) {
    // One string on each side of the limit for lines in capitals: 80 still make a title, 81 do
    // not.
    const std::string caps80(80, 'A'), caps81(81, 'A');
    const std::string far = "Long ago";
    struct Case {
        const char* Name;
        WordElementKind Kind;
        // Where a mark such as \x14 stands before a letter from A to F, the literal is split in
        // two, since \x14B would be read as one longer escape.
        std::string Text;
        std::string Result;
        int16_t Titles = 1;  // titles written before
        // The distance from LastTitle can turn a title candidate into a subtitle: at 9000 "Long
        // ago" is a subtitle 1000 after the last title and a title 2000 after it. At the default
        // 100 with the last title at 0 the candidates of the table still come out as titles.
        int32_t Position = 100;
        int32_t LastTitle = 0;
        bool Forced = false;
        // With Defer a paragraph that is no title comes back in its Marked form; without it the
        // paragraph is finished at once, as the rows named "pass 2" expect.
        bool Defer = false;
        // The rows of capitals raise this to 100, so that 81 characters fail by the limit for
        // capitals and not by the general length.
        int MaxLength = 40;
        // The track is checked only where this is true; a false value makes no statement about it.
        bool TitleCounted = false;
    } cases[] = {
        {"forced heading is a title", T, "<h>Notes http: x</h>", Title("Notes http: x"), 1, 100, 0,
         true, false, 40, true},
        {"blank forced heading is a break that counts", T, "<h>\x14&lt;U&gt; &lt;/U&gt;\x15</h>",
         M("BR"), 1, 100, 0, true, false, 40, true},
        {"heading of marks only is a break", T, "<h>\x14 \x15</h>", M("BR"), 1, 100, 0, true},
        {"parenthesised first candidate", T, "(a novel)", Subtitle("(a novel)"), 0},
        {"parenthesised later candidate", T, "(a novel)", Title("(a novel)"), 1},
        {"close after a title, far in", T, far, Subtitle(far), 1, 9000, 8000},
        {"chapter word close after a title", T, A("Глава 2"), Title(A("Глава 2")), 1, 9000, 8000},
        {"far after the last title", T, far, Title(far), 1, 9000, 7000, false, false, 40, true},
        {"stars", T, "***", Subtitle("***")},
        {"stars inside", T, "a *** b", Subtitle("a *** b")},
        {"ISBN", T, "ISBN 5-01", Marked("ISBN 5-01")},
        {"OCR", T, "OCR: Vasya", Marked("OCR: Vasya")},
        {"web address", T, "see http: here", Marked("see http: here")},
        {"bold title loses its marks", T,
         "\x14"
         "Bold\x15",
         Title("Bold")},
        {"paragraph at the length limit", P, std::string(40, 'B'), Title(std::string(40, 'B'))},
        {"paragraph over the length limit", P, std::string(41, 'B'), Marked(std::string(41, 'B')),
         1, 100, 0, false, true},
        {"80 capitals", P, caps80, Title(caps80), 1, 100, 0, false, true, 100},
        {"81 capitals", P, caps81, Marked(caps81), 1, 100, 0, false, true, 100},
        {"leading dash", P, "- 1", Marked("- 1"), 1, 100, 0, false, true},
        {"lower case", P, "Abc", Marked("Abc"), 1, 100, 0, false, true},
        {"lower case by the digit", P, "2 ab", Title("2 ab")},
        {"lower case by the stars", P, "a*b*c*", Title("a*b*c*")},
        {"paragraph stars", P, "* * * x", Subtitle("* * * x")},
        {"colon at the end", P, "CHAPTER:", Marked("CHAPTER:"), 1, 100, 0, false, true},
        {"numbering characters", T, "IV", Title("IV"), 1, 9000, 8000},
        {"numbering of five characters", T, "IVXII", Subtitle("IVXII"), 1, 9000, 8000},
        {"picture alone", P, "&lt;IMG src=a&gt;",
         M("DIV align=center") + "&lt;IMG src=a&gt;" + M("/DIV")},
        {"picture with text", P, "x &lt;IMG src=a&gt; y &lt;IMG src=b&gt;",
         Marked("x  y ") + M("DIV align=center") + "&lt;IMG src=b&gt;" + M("/DIV") +
             M("DIV align=center") + "&lt;IMG src=a&gt;" + M("/DIV"),
         1, 100, 0, false, true},
        {"two link starts and one end", P, "&lt;A name=a&gt;x &lt;A name=b&gt;y&lt;/A&gt; z",
         Marked("&lt;A name=a&gt;x &lt;A name=b&gt;&lt;/A&gt;y z"), 1, 100, 0, false, true},
        {"a link end without start", P, "x&lt;/A&gt;", Marked("x"), 1, 100, 0, false, true},
        {"pass 2 paragraph", P, "Just text.", Para("Just text.")},
        {"pass 2 empty paragraph", P, "\xA0", M("BR")},
        {"pass 2 paragraph with breaks", P, "one\x19\x19two",
         Para("one") + "<BR>" + Para("two") + "<BR>"},
    };
    for (const Case& c : cases) {
        core::Settings().MaxWordTitleLength = static_cast<int16_t>(c.MaxLength);
        // The flag outlasts a call. A row that gives a subtitle would otherwise change the
        // decision for the row after it.
        WordPipeline().AfterSubtitle = false;
        TitleTrack track{c.Titles, c.LastTitle};
        std::string text = c.Text;
        // The request takes Defer before Forced, the reverse of their order in Case.
        FormatWordParagraph(text, {c.Kind, c.Position, c.Defer, c.Forced}, track);
        EXPECT_EQ(text, c.Result) << c.Name;
        if (c.TitleCounted) {
            EXPECT_EQ(track.TitleCount, c.Titles + 1) << c.Name;
            EXPECT_EQ(track.LastTitlePosition, c.Position) << c.Name;
        }
    }
}

TEST_F(WordParagraphsTest, KeywordsOfTheUserMakeTitles) {
    core::KeyWords().SpecialWords = {"", A("Сказка")};
    core::KeyWords().SpecialWordsLoaded = true;
    TitleTrack track{1, 0};
    std::string text = A("Сказка о рыбаке");
    // With the same flags the table leaves "Abc" an ordinary paragraph because of its lower case,
    // so here it is the listed word that makes the title.
    FormatWordParagraph(text, {P, 100, true, false}, track);
    EXPECT_EQ(text, Title(A("Сказка о рыбаке")));
}

TEST_F(WordParagraphsTest, SubtitleChangesTheNextDecision) {
    // After a subtitle a candidate close to the last title is a title again.
    TitleTrack track{1, 8000};
    std::string sub = "***";
    // The stars make this a subtitle by themselves, and it leaves the flag set for the next call.
    FormatWordParagraph(sub, {T, 9000, false, false}, track);
    EXPECT_TRUE(WordPipeline().AfterSubtitle);
    std::string next = "Part two";
    FormatWordParagraph(next, {T, 9100, false, false}, track);
    EXPECT_EQ(next, Title("Part two"));
    // The title has used up the flag, so the subtitle's effect reaches one heading and no further.
    EXPECT_FALSE(WordPipeline().AfterSubtitle);
}

TEST_F(WordParagraphsTest, AnchorsAndContents) {
    auto& s = core::Settings();
    struct Case {
        bool Bookmarks, Contents;
        // Either setting alone puts the anchor around the text, but only Contents adds to the
        // list. An entry loses the bold marks and the escaped tags yet keeps the blank before
        // them: "One &lt;x&gt;" is listed as "One ".
        std::string Text, Result, Contents_;
    } cases[] = {
        {true, false, "<h>One</h>", Title(M("A name=fcn__1") + "One" + M("/A")), ""},
        {false, true, "<h>\x14One &lt;x&gt;\x15</h>",
         Title(M("A name=fcn__1") + "One &lt;x&gt;" + M("/A")),
         "<DIV align=justify><A href=\"#fcn__1\">One </A></DIV>"},
        {false, true, "<h>&lt;U&gt;&lt;/U&gt;</h>",
         Title(M("A name=fcn__1") + "&lt;U&gt;&lt;/U&gt;" + M("/A")),
         "<DIV align=justify><A href=\"#fcn__1\"></A></DIV>"},
        {false, false, "<h>One</h>", Title("One"), ""},
    };
    for (const Case& c : cases) {
        s.Bookmarks = c.Bookmarks;
        s.Contents = c.Contents;
        // Counter and list live on in the pipeline state between calls. Each anchored row expects
        // the name fcn__1, so the numbering has to start again at zero.
        WordPipeline().HeadingAnchorCounter = 0;
        WordPipeline().WordContentsList.clear();
        TitleTrack track;
        std::string text = c.Text;
        FormatWordParagraph(text, {T, 10, false, true}, track);
        EXPECT_EQ(text, c.Result) << c.Text;
        EXPECT_EQ(WordPipeline().WordContentsList, c.Contents_) << c.Text;
        EXPECT_EQ(track.TitleCount, 1);
    }
}

TEST_F(WordParagraphsTest, EscapedLinksAreBalancedWithoutBacktracking) {
    // A long paragraph with many starts and one end: the old nested
    // repetition exhausted the engine here.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "&lt;A name=a" + std::to_string(i) + "&gt;word ";
    text += "&lt;/A&gt; tail";
    BalanceEscapedLinks(text);
    // Equal first and last places mean that there are not two ends; the check of the tail below
    // proves that there is one.
    EXPECT_EQ(text.find("&lt;/A&gt;"), text.rfind("&lt;/A&gt;"));
    // The single end moves to just behind the last start, number 19999. The blank after "word" and
    // the one before "tail" then stand side by side, hence two of them.
    const std::string tail = "a19999&gt;&lt;/A&gt;word  tail";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace convert::testing
