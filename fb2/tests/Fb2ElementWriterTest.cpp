/*
 * Gives HTML_FB2_WriteElement single pieces of a converted book body and compares the FB2 element
 * it writes for each kind, such as title, poem or epigraph. The pieces carry one-character marks
 * for strong, emphasis and line breaks, which Marks puts in from readable brackets. The result
 * arrives twice, appended to the output and in the piece itself, and links to dropped anchors are
 * recorded in the shared state behind Fb2(). Three helpers for anchors, empty lines and italics
 * are also called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fb2/Fb2ElementWriter.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

// The body conversion's marks written readably: [ ] strong, { } emphasis,
// | a line break.
std::string Marks(std::string text) {
    // Each sign is swapped for one mark on the caller's copy. These five characters therefore
    // can't stand for themselves in a row of the table.
    for (char& c : text) {
        switch (c) {
            case '[':
                c = fb2::StrongOpenMark;
                break;
            case ']':
                c = fb2::StrongCloseMark;
                break;
            case '{':
                c = fb2::EmphasisOpenMark;
                break;
            case '}':
                c = fb2::EmphasisCloseMark;
                break;
            case '|':
                c = fb2::EmptyLineMark;
                break;
            default:
                break;
        }
    }
    return text;
}

// Piece and Written are both in the readable form and go through Marks before use. Kind is the
// name given to the writer, and BookForLibrary the option set before the call.
struct WriterCase {
    const char* Name;
    const char* Kind;
    bool BookForLibrary;
    const char* Piece;
    const char* Written;
};

// Anchors come as escaped cite text and hand their id to the element that is written; in a cite
// the id may even come from the text author's line. Empty lines divide a poem into stanzas only
// between verses: A, three breaks, B gives two stanzas, while breaks before A or after B add none.
// A title made only of breaks comes out as a single break, without title element or id.
const std::vector<WriterCase> WriterCases = {
    {"empty paragraph is one empty line", "paragraph", false, "<p></p>", "|"},
    {"empty paragraph keeps its anchor id", "paragraph", true,
     "<p>&lt;cite id=\"a1\"&gt;&lt;/cite&gt;</p>", "<p id=\"a1\"></p>"},
    {"only inline marks write nothing", "paragraph", false, "<p>[]{}</p>", ""},
    {"blanks squeezed, marks kept", "paragraph", false, "<p>Hello   {world}</p>",
     "<p>Hello {world}</p>"},
    {"an anchor names its paragraph without the option too", "paragraph", false,
     "<p>&lt;cite id=\"a1\"&gt;&lt;/cite&gt;Text</p>", "<p id=\"a1\">Text</p>"},
    {"italics around a whole title stay", "title", false,
     "<SPAN id=title><p>{Whole title}</p></SPAN>", "<title><p>{Whole title}</p></title>"},
    {"italics inside a title stay", "title", false, "<SPAN id=title><p>A {middle} B</p></SPAN>",
     "<title><p>A {middle} B</p></title>"},
    {"strong never stays in a title", "title", false, "<p>[Strong] title</p>",
     "<title><p>Strong title</p></title>"},
    {"title of line breaks loses its id", "title", true,
     "<p>&lt;cite id=\"t1\"&gt;&lt;/cite&gt;||</p>", "|"},
    {"title takes its anchor id", "title", true, "<p>&lt;cite id=\"t1\"&gt;&lt;/cite&gt;One</p>",
     "<title><p id=\"t1\">One</p></title>"},
    {"italic subtitle keeps its emphasis", "subtitle", false, "<p>{Italic sub}</p>",
     "<subtitle>{Italic sub}</subtitle>"},
    {"subtitle holding a picture is the picture", "subtitle", false,
     "<p>&LT;image l:href=\"#pic_1.jpg\"/&GT;</p>", "&LT;image l:href=\"#pic_1.jpg\"/&GT;"},
    {"poem A, empty, B: two stanzas", "verse", false, "<SPAN id=verse><p>A</p>|<p>B</p></SPAN>",
     "<poem><stanza><v>A</v></stanza><stanza><v>B</v></stanza></poem>"},
    {"poem empty, A, B, empty: one stanza", "verse", false,
     "<SPAN id=verse>|<p>A</p><p>B</p>|</SPAN>", "<poem><stanza><v>A</v><v>B</v></stanza></poem>"},
    {"runs of empty poem lines give one break", "verse", false,
     "<SPAN id=verse><p>A</p>|||<p>B</p></SPAN>",
     "<poem><stanza><v>A</v></stanza><stanza><v>B</v></stanza></poem>"},
    {"text author follows the last stanza", "verse", false,
     "<SPAN id=verse><p>A</p>|<p>B</p><SPAN id=txtaut><p>Poet</p></SPAN></SPAN>",
     "<poem><stanza><v>A</v></stanza><stanza><v>B</v></stanza>"
     "<text-author>Poet</text-author></poem>"},
    {"epigraph with its text author", "epigraph", false,
     "<SPAN id=epigraph><p>Words</p><SPAN id=txtaut><p>Who</p></SPAN></SPAN>",
     "<epigraph><p>Words</p><text-author>Who</text-author></epigraph>"},
    {"cite takes the text author's anchor id", "cite", true,
     "<SPAN id=cite><p>Words</p><SPAN id=txtaut><p>&lt;cite id=\"c9\"&gt;&lt;/cite&gt;Who</p>"
     "</SPAN></SPAN>",
     "<cite id=\"c9\"><p>Words</p><text-author>Who</text-author></cite>"},
    {"text author vanishes in an annotation", "annotation", false,
     "<SPAN id=annotation><p>Text</p><SPAN id=txtaut><p>Who</p></SPAN></SPAN>",
     "<annotation><p>Text</p></annotation>"},
    {"a lone text author is paragraphs", "txtaut", false,
     "<SPAN id=txtaut><p>Poet</p><p>Year</p></SPAN>", "<p>Poet</p><p>Year</p>"},
    {"a block of nothing writes nothing", "epigraph", false, "<SPAN id=epigraph><p> </p></SPAN>",
     ""},
    {"an unknown kind keeps the piece", "other", false, "<p>x</p>", "<p>x</p>"},
};

class Fb2ElementWriter : public fb2test::Fb2Fixture {};

TEST_F(Fb2ElementWriter, WritesEachKindOfPiece) {
    for (const WriterCase& c : WriterCases) {
        // The option stays set between calls, so each row sets it, also when it is false.
        SetBookForLibrary(c.BookForLibrary);
        std::string piece = Marks(c.Piece);
        // Text already in the output shows that the writer appends and doesn't replace.
        std::string out = "before";
        fb2::HTML_FB2_WriteElement(piece, out, c.Kind);
        EXPECT_EQ(out, "before" + Marks(c.Written)) << c.Name;
        // The piece is rewritten in place to the same text that was appended, so it must be a
        // fresh string for each row.
        EXPECT_EQ(piece, Marks(c.Written)) << c.Name;
    }
}

// A paragraph can carry one id only. The first anchor gives it, and the second is removed with a
// note that links to it should go to the first, so they still find their paragraph.
TEST_F(Fb2ElementWriter, TwoAnchorsGiveTheFirstIdAndOneRedirect) {
    SetBookForLibrary(true);
    std::string piece =
        "<p>&lt;cite id=\"a1\"&gt;&lt;/cite&gt;Text &lt;cite id=\"a2\"&gt;&lt;/cite&gt;more</p>";
    std::string out;
    fb2::HTML_FB2_WriteElement(piece, out, "paragraph");
    EXPECT_EQ(out, "<p id=\"a1\">Text more</p>");
    // The two lists run in parallel: an entry in one belongs to the entry at the same index in the
    // other. The quotes and the # are part of the entries.
    EXPECT_EQ(fb2::Fb2().LinkRedirectFrom, std::vector<std::string>{"\"#a2\""});
    EXPECT_EQ(fb2::Fb2().LinkRedirectTo, std::vector<std::string>{"\"#a1\""});

    // Without the option as well: the file has no other place for an anchor.
    SetBookForLibrary(false);
    // The two texts after the piece are the start and the end of an anchor tag. The call returns
    // a3 and notes a redirect for a4.
    EXPECT_EQ(fb2::GetFirstCiteId("&lt;cite id=\"a3\"&gt;&lt;cite id=\"a4\"&gt;", "&lt;cite ",
                                  "&gt;", true),
              "a3");
    // One redirect is left from the paragraph above and one is new; switching the option off
    // neither clears the list nor stops the recording.
    EXPECT_EQ(fb2::Fb2().LinkRedirectFrom.size(), 2u);
}

TEST_F(Fb2ElementWriter, LineWithBrOnlyAndEnclosingItalic) {
    EXPECT_TRUE(fb2::LineWithBrOnly(Marks(" | |")));
    // Blanks between breaks are allowed, but at least one break is needed: blanks alone are not a
    // line of breaks.
    EXPECT_FALSE(fb2::LineWithBrOnly("  "));
    EXPECT_FALSE(fb2::LineWithBrOnly(Marks("|x")));
    // The marks go only when the emphasis covers the whole text, where a full stop after it
    // doesn't count. Emphasis on just a part, at the start or further in, stays. The first row
    // also loses its leading blank.
    const std::vector<std::pair<std::string, std::string>> italics = {
        {" {All of it}", "All of it"},
        {"{All of it}.", "All of it."},
        {"{Most} of it", "{Most} of it"},
        {"Not {at} start", "Not {at} start"},
    };
    for (const auto& [before, after] : italics) {
        std::string text = Marks(before);
        fb2::RemoveEnclosingItalic(text);
        EXPECT_EQ(text, Marks(after)) << before;
    }
}

}  // namespace
