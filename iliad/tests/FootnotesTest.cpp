/*
 * Checks how the notes of a book are found and turned into footnotes for Word and for OpenDozevi.
 * EnsureNoteBlock comes first in that chain: it wraps the notes at the end of a book in a
 * NoteBlock span or reports why it cannot. The two builders take such blocks out of the html,
 * rewrite the links to them in place and return the footnote list as a separate string. The tests
 * therefore compare both the returned list and the changed html, and look at the failure flag
 * where notes cannot be located.
 */
#include <string>

#include "core/StringHelpers.h"
#include "iliad/IliadFootnotes.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/html/Dom.h"

namespace iliadtest {
namespace {

using iliad::EnsureNoteBlock;

// Holds both shapes of a note. The first has its number in a DIV of its own before the text, the
// second an empty anchor inside the text's DIV. Only the first gives a footnote that starts with a
// number, "1&nbsp;Note one."
const std::string NoteBook =
    "<DIV align=justify>Text<A href=\"#n1\">1</A> and<A href=\"#n2\">2</A>.</DIV>"
    "<SPAN id=NoteBlock><DIV align=center><A name=n1>1</A></DIV>"
    "<DIV align=justify>Note one.</DIV>"
    "<DIV align=justify><A name=n2></A>Note two.</DIV></SPAN><DIV>after</DIV>";

// Text enough that notes at the end lie in the book's last tenth.
std::string LongText() {
    // Sixty paragraphs of 53 characters make 3180. With 68 characters of links before them and 92
    // of notes after, the notes start at 3248 of 3340, past the last tenth's start at 3006.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "<DIV align=justify>Some words of the book here.</DIV>";
    return text;
}

// Both helpers clear failed_ before the call, so it tells about the latest build only. They change
// the html passed in, so a test must assign it anew before another build.
class FootnotesTest : public IliadTest {
  protected:
    std::string Word(std::string& html, const std::string& size = "10pt", bool italic = false) {
        failed_ = false;
        return iliad::MakeWordFootnotes(html, {"", italic, size}, failed_);
    }
    std::string OpenDozevi(std::string& html, const std::string& size = "10pt") {
        failed_ = false;
        return iliad::MakeOpenDozeviFootnotes(html, {"", false, size}, failed_);
    }
    bool failed_ = false;
};

// The results pinned here: 1 when a block was marked, 0 when the book already has one, -1 when no
// link leads to a note, and -2 when notes exist but their block cannot be bounded. The html
// changes only with 1.
TEST_F(FootnotesTest, EnsureNoteBlockFindsOrRefusesTheNotes) {
    const std::string text = LongText();
    const std::string notes =
        "<DIV align=justify><A name=n1>1</A> One.</DIV><DIV align=justify><A name=n2>2</A> "
        "Two.</DIV>";
    const std::string links =
        "<DIV align=justify>See<A href=\"#n1\">1</A>, <A href=\"#n2\">2</A></DIV>";
    struct Case {
        std::string book;
        int32_t result;
        std::string marked;  // the book afterwards, when it changes
    };
    // An empty third field means that the book must come back unchanged. A block marked here
    // closes with </SPAe>, while one that the book brought along closes with </SPAN>.
    const Case cases[] = {
        {"<DIV>no links at all</DIV>", -1, ""},
        {"<SPAN id=NoteBlock><A href=\"#n1\">x</A> name=n1</SPAN>", 0, ""},
        {"<A name=x href=\"#q\">", -1, ""},
        // Links whose targets do not exist.
        {links + text, -1, ""},
        // The first note stands before the last tenth of the book.
        {links + notes + text, -2, ""},
        // More than 400 characters follow the last note, and no span.
        {links + text + notes + std::string(401, 'w'), -2, ""},
        // Notes at the end: the block runs to the span after them.
        {links + text + notes + "<SPAN id=FCSIGN>s</SPAN>", 1,
         links + text + "<SPAN id=NoteBlock>" + notes + "</SPAe><SPAN id=FCSIGN>s</SPAN>"},
        // ... or to the end of the body, or of the text.
        {links + text + notes + "</BODY></HTML>", 1,
         links + text + "<SPAN id=NoteBlock>" + notes + "</SPAe></BODY></HTML>"},
        {links + text + notes, 1, links + text + "<SPAN id=NoteBlock>" + notes + "</SPAe>"},
    };
    for (const Case& c : cases) {
        // Works on a copy, since the call edits its argument and the original is needed for the
        // comparison and the failure text.
        std::string html = c.book;
        EXPECT_EQ(EnsureNoteBlock(html), c.result) << c.book.substr(0, 200);
        EXPECT_EQ(html, c.marked.empty() ? c.book : c.marked) << c.book.substr(0, 200);
    }
}

TEST_F(FootnotesTest, EnsureNoteBlockAsksTheBookDocumentWhereTheBlockStarts) {
    // The notes stand in paragraphs of their own kind: the text around them
    // does not tell where they begin.
    const std::string book = "<DIV align=justify>See<A href=\"#n1\">1</A></DIV>" + LongText() +
                             "<P><A name=n1>1</A> One.</P>";
    std::string html = book;
    EXPECT_EQ(EnsureNoteBlock(html), -2);  // no document
    html::Document doc;
    doc.Load("<HTML><BODY>" + book + "</BODY></HTML>");
    // The hook hands out a pointer to the local doc, so it is valid only until the test body ends.
    // TearDown resets the hooks before the next test.
    bookdoc::LiveDocHooks().FileDoc.Bind([&doc] { return &doc; });
    html = book;
    EXPECT_EQ(EnsureNoteBlock(html), 1);
    EXPECT_NE(html.find("<SPAN id=NoteBlock><P><A name=n1>1</A> One.</P></SPAe>"),
              std::string::npos)
        << html.substr(html.size() - 100);
}

TEST_F(FootnotesTest, WordFootnotesAndTheirReferences) {
    // The NoteBlock disappears from the page, and each link gets the note's id as its
    // mso-footnote-id and a target prefixed with "__".
    std::string html = NoteBook;
    EXPECT_EQ(
        Word(html),
        "<div style='mso-element:footnote-list; font-size:10pt'>"
        "<div style='mso-element:footnote' id=n1><DIV align=justify>1&nbsp;Note one.</DIV></div>"
        "<div style='mso-element:footnote' id=n2><DIV align=justify>Note two.</DIV></div></div>");
    EXPECT_EQ(html,
              "<DIV align=justify>Text<A style='mso-footnote-id:n1' href=\"#__n1\">1</A> and"
              "<A style='mso-footnote-id:n2' href=\"#__n2\">2</A>.</DIV><DIV>after</DIV>");
    html = NoteBook;
    EXPECT_EQ(
        Word(html, "", true),
        "<div style='mso-element:footnote-list'><I>"
        "<div style='mso-element:footnote' id=n1><DIV align=justify>1&nbsp;Note one.</DIV></div>"
        "<div style='mso-element:footnote' id=n2><DIV align=justify>Note two.</DIV></div>"
        "</I></div>");
    EXPECT_FALSE(failed_);
}

TEST_F(FootnotesTest, OpenDozeviNumbersThroughTheBlocksAndMovesShortLinkTexts) {
    // Exactly at the limit: with 70 characters the text stays in the anchor, while the short "1"
    // and "3" move behind it and leave a space inside.
    const std::string longText(70, 'x');
    // The third link's text is marked up and ends in a space. It comes out as plain "3", so tags
    // and the outer blank are dropped when a text is moved.
    std::string html = "<DIV align=justify>a<A href=\"#n1\">1</A> b<A href=\"#n2\">" + longText +
                       "</A> c<A href=\"#n3\"><B>3</B> </A></DIV>"
                       "<SPAN id=NoteBlock><DIV align=justify><A name=n1></A>One.</DIV>"
                       "<DIV align=justify><A name=n2></A>Two.</DIV></SPAN><DIV>mid</DIV>"
                       "<SPAN id=NoteBlock><DIV align=justify><A name=n3></A>Three.</DIV></SPAN>";
    // Two blocks stand in the html, with ordinary text between them. The numbers run on from 2 to
    // 3 across them, both blocks are cut out, and "mid" stays where it was.
    const std::string notes = OpenDozevi(html, "");
    auto footnote = [](const std::string& n, const std::string& text) {
        return "<DIV1 id=\"sdfootnote" + n +
               "\"><DIV1 CLASS=\"sdfootnote\"><A CLASS=\"sdfootnotesym\" NAME=\"sdfootnote" + n +
               "sym\" HREF=\"#sdfootnote" + n + "anc\"></A></DIV1><DIV align=justify>" + text +
               "</DIV></DIV1>";
    };
    EXPECT_EQ(notes, "<DIV>" + footnote("1", "One.") + footnote("2", "Two.") +
                         footnote("3", "Three.") + "</DIV>");
    auto anchor = [](const std::string& n) {
        return "<A CLASS=\"sdfootnoteanc\" NAME=\"sdfootnote" + n + "anc\" HREF=\"#sdfootnote" + n +
               "sym\" SDFIXED>";
    };
    // A link text of 70 characters or more stays inside the anchor.
    EXPECT_EQ(html, "<DIV align=justify>a" + anchor("1") + " </A>1 b" + anchor("2") + longText +
                        "</A> c" + anchor("3") + " </A>3</DIV><DIV>mid</DIV>");
    html = NoteBook;
    // The first 31 characters are the opening DIV with its style, 28 long, and the beginning of
    // the first footnote.
    EXPECT_EQ(OpenDozevi(html).substr(0, 31), "<DIV style=\"font-size:10pt\"><DI");
}

TEST_F(FootnotesTest, AHundredLinksOfANoteBecomeReferences) {
    std::string links;
    // One link more than the limit: the first 100 are turned into references and the last one
    // keeps its plain "#n1" target.
    for (int i = 0; i < 101; ++i) links += "<A href=\"#n1\">1</A>";
    std::string html =
        "<DIV align=justify>" + links +
        "</DIV><SPAN id=NoteBlock><DIV align=justify><A name=n1></A>One.</DIV></SPAN>";
    Word(html);
    EXPECT_EQ(core::CountSubstring(html, "href=\"#__n1\"", true), 100);
    EXPECT_TRUE(html.ends_with("href=\"#__n1\">1</A><A href=\"#n1\">1</A></DIV>")) << html;
}

TEST_F(FootnotesTest, BlocksWithoutNotesStayAsPlainText) {
    std::string html =
        "<DIV>a</DIV><SPAN id=NoteBlock><DIV align=justify><FONT color=#ff0000>Plain</FONT> "
        "words.</DIV></SPAN><DIV>b</DIV>";
    // No note anchor in the block means an empty list. The text then stays in the page, without
    // the span around it and without its FONT tags.
    EXPECT_EQ(Word(html), "");
    EXPECT_EQ(html, "<DIV>a</DIV><DIV align=justify>Plain words.</DIV><DIV>b</DIV>");
    // A note block that holds another span ends at that span's end.
    html = "<SPAN id=NoteBlock><DIV><A name=n1></A>One <SPAN id=x>in</SPAN> out</DIV></SPAN>";
    Word(html);
    // The block is cut up to the first </SPAN>, the inner one, so the rest of the outer span is
    // left behind in the page.
    EXPECT_EQ(html, " out</DIV></SPAN>");
}

TEST_F(FootnotesTest, NotesThatCannotBeFoundFailTheBuilder) {
    // The note stands near the start with 60 paragraphs after it, which is the -2 case of
    // EnsureNoteBlock. The builder then returns an empty list and sets the flag.
    std::string html =
        "<DIV align=justify>See<A href=\"#n1\">1</A></DIV><DIV><A name=n1>1</A> "
        "One.</DIV>" +
        LongText();
    const std::string before = html;
    EXPECT_EQ(Word(html), "");
    EXPECT_TRUE(failed_);
}

TEST_F(FootnotesTest, EveryNoteOfALargeBlockBecomesAFootnote) {
    std::string links, notes;
    for (int i = 1; i <= 6000; ++i) {
        const std::string n = std::to_string(i);
        links += "<A href=\"#n" + n + "\">" + n + "</A> ";
        // Each note takes two DIVs, number and text, so a correct build gives 6000 footnotes and
        // not 12000.
        notes += "<DIV align=center><A name=n" + n + ">" + n +
                 "</A></DIV><DIV align=justify>Note " + n + ".</DIV>";
    }
    std::string html =
        "<DIV align=justify>" + links + "</DIV><SPAN id=NoteBlock>" + notes + "</SPAN>";
    const std::string footnotes = Word(html);
    // The closing quote in the pattern keeps the enclosing "footnote-list" element out of the
    // count.
    EXPECT_EQ(core::CountSubstring(footnotes, "mso-element:footnote'", true), 6000);
    EXPECT_NE(footnotes.find("id=n6000><DIV align=justify>6000&nbsp;Note 6000.</DIV></div>"),
              std::string::npos);
    EXPECT_EQ(html.find("NoteBlock"), std::string::npos);
    EXPECT_EQ(core::CountSubstring(html, "mso-footnote-id", true), 6000);
}

}  // namespace
}  // namespace iliadtest
