/*
 * Covers the text routines around import, saving and FB2 export: genre names, notes, cites, inline
 * tags, temporary anchors, scrolling to a found range and replacing from a position. Most of them
 * change a string or a work record in place, so the cases pass in a fresh copy and compare the
 * whole result. The FB2 tests share a fixture that resets settings and the own book, while the
 * tidying tests run without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "StatusWindow.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "editops/EditopsHooks.h"
#include "editops/Transforms.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

using namespace editops;

namespace {

class Fb2Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        // Set after ResetSettings, which would otherwise undo it; the notes test expects this
        // colour in its markup.
        core::Settings().NoteBlockColor = "#9400D3";
        bookdoc::ResetOwnBook();
    }
    core::TempProgramFolder dir;
};

TEST_F(Fb2Routines, GenreNames) {
    struct {
        const char* genre;
        // Only the entry before the first comma counts, without its blanks and without regard to
        // case. An empty first entry gives no name even when a second one follows.
        const char* name;
    } const cases[] = {
        {"  SF_History ", "alternative history"},
        {"Home_Cooking, detective", "home"},
        {"home", "home"},
        {" , detective", ""},
        {"unknown_genre", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Both places start from the same mark in each round, so it shows which one was written;
        // without a name the mark must survive in the loaded genre as well.
        core::Session().BookGenre = bookdoc::OwnBook().LoadedBookGenre = "kept";
        EXPECT_EQ(Fb2GenreToGenreName(c.genre), c.name) << c.genre;
        const std::string expected = *c.name ? c.name : "kept";
        // The import that asks gives the name to the session it fills.
        EXPECT_EQ(core::Session().BookGenre, "kept") << c.genre;
        EXPECT_EQ(bookdoc::OwnBook().LoadedBookGenre, expected) << c.genre;
    }
}

TEST_F(Fb2Routines, NotesBodiesBecomeOneNoteBlock) {
    const std::string a = "<body name=\"notes\"><p>one</p></body>";
    const std::string b = "<body name=\"notes\"><p>two</p></body>";
    // The notes' paragraphs as the importer's converter writes them.
    auto note = [](const std::string& text) {
        return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + text + "</DIV>";
    };
    // The two notes bodies are not neighbours: both are cut out and joined in one block, and what
    // stood between them stays in the text.
    std::string fb2 = "<body>text</body>" + a + "<x/>" + b + "</book>";
    EXPECT_EQ(ExtractFb2NotesBlock(fb2), "<BR><SPAN id=NoteBlock><FONT color=#9400D3>" +
                                             note("one") + note("two") + "</FONT></SPAN>");
    EXPECT_EQ(fb2, "<body>text</body><x/></book>");

    // An unclosed notes body stops the collection and stays.
    std::string open = "<body>t</body>" + a + "<body name=\"notes\"><p>cut";
    EXPECT_EQ(ExtractFb2NotesBlock(open),
              "<BR><SPAN id=NoteBlock><FONT color=#9400D3>" + note("one") + "</FONT></SPAN>");
    EXPECT_EQ(open, "<body>t</body><body name=\"notes\"><p>cut");

    // The search wants the name in quotes, so this body is ordinary text and stays.
    std::string none = "<body>t</body><body name=notes>x</body>";
    EXPECT_EQ(ExtractFb2NotesBlock(none), "");
    EXPECT_EQ(none, "<body>t</body><body name=notes>x</body>");
}

TEST_F(Fb2Routines, SimplifyDropsWholeSpanEmphasis) {
    struct {
        std::string in, out;
        // When set, the bytes C2 A0 become a blank; otherwise they stay. The literals break after
        // these bytes because the b that follows is a hex digit and would be read as part of the
        // escape.
        bool utf8;
    } const cases[] = {
        {"<SPAN id=title><FONT size=4><B>Chapter \r\nOne</B></FONT></SPAN>",
         "<SPAN id=title>Chapter One</SPAN>", false},
        {"<SPAN id=epigraph> <I>Words&nbsp;here</I> </SPAN>", "<SPAN id=epigraph>Words here</SPAN>",
         false},
        {"a\xC2\xA0"
         "b <B>bold</B>\r\n<SPAN id=cite>c</SPAN>",
         "a b <B>bold<SPAN id=cite>c</SPAN>", true},
        {"a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b",
         false},
    };
    for (const auto& c : cases) {
        std::string html = c.in;
        SimplifyHtmlForFb2(html, c.utf8);
        EXPECT_EQ(html, c.out) << c.in;
    }
}

TEST_F(Fb2Routines, CiteAndTextAuthorLines) {
    struct Cites : IFb2CiteIds {
        std::string GetFirstCiteId(std::string& text, const std::string& start,
                                   const std::string& end, bool, bool) override {
            EXPECT_EQ(start, "&lt;cite ");
            EXPECT_EQ(end, "&gt;");
            // Reports the id but leaves the marker in the text, so its absence from the results
            // below is the work of the routine under test.
            return text.find("&lt;cite id=c1&gt;") != std::string::npos ? std::string("c1")
                                                                        : std::string();
        }
    } cites;
    // Declared after cites and so destroyed before it: the object passed in lives at least as long
    // as its use.
    core::UsingImplementer<IFb2CiteIds> passedIn(Fb2CiteIds(), cites);
    const std::string marked = "&lt;cite id=c1&gt;Roses <B>red</B>";

    // The line's anchor names it on both roads of the export.
    Fb2CiteWork on{marked, "<v>before</v>"};
    AddFb2CiteOrTextAuthor(on, false, "v");
    // New markup is added behind what was there. The marker is gone, and the two blanks are the
    // line's own and the one left by the opening B tag.
    EXPECT_EQ(on.CiteMarkup, "<v>before</v><v id=\"c1\">Roses  red</v>");
    EXPECT_EQ(on.LineId, "");

    Fb2CiteWork plain{"no marker"};
    AddFb2CiteOrTextAuthor(plain, false, "p");
    EXPECT_EQ(plain.CiteMarkup, "<p>no marker</p>");

    Fb2CiteWork author{marked};
    AddFb2CiteOrTextAuthor(author, true, "");
    // For a text author the id goes into its own field and not into the markup, unlike the cite
    // above.
    EXPECT_EQ(author.TextAuthorId, "c1");
    EXPECT_EQ(author.TextAuthorMarkup, "<text-author>Roses  red</text-author>");
    // An id already found is kept and the line left as it is.
    author.Line = marked;
    AddFb2CiteOrTextAuthor(author, true, "");
    EXPECT_EQ(author.TextAuthorMarkup,
              "<text-author>Roses  red</text-author><text-author>" + marked + "</text-author>");
}

TEST(SaveTidying, PrepareKeepsRulesUnlessAsked) {
    const std::string html = "<HR>a \r\nb<A id=()*^^^%^*></A><DIV></DIV>c<HR>";
    fakes::StatusWindow window;
    // Each call gets its own copy, as the text is changed in place. The line break, the marked
    // anchor and the empty DIV go in both runs; the rules at the two ends go only in the second,
    // with both flags set.
    std::string kept = html;
    PrepareBookHtmlForSave(kept, false, false);
    EXPECT_EQ(kept, "<HR>a bc<HR>");
    EXPECT_EQ(window.shown, "...preparing file...");
    std::string dropped = html;
    PrepareBookHtmlForSave(dropped, true, true);
    EXPECT_EQ(dropped, "a bc");
    EXPECT_EQ(window.shown, "...preparing file...");
}

TEST(SaveTidying, TemporaryAnchorsInTheirThreeForms) {
    // Removed are the anchors with the id alone and with id and name in either order. An anchor
    // with another id stays, and so does one that has only the name.
    std::string html =
        "a<A id=()*^^^%^*></A>b<A name=$890^^@@ id=()*^^^%^*></A>c"
        "<A id=()*^^^%^* name=$890^^@@></A>d<A id=other></A><A name=$890^^@@></A>";
    RemoveTemporaryAnchors(html);
    EXPECT_EQ(html, "abcd<A id=other></A><A name=$890^^@@></A>");
}

TEST(SaveTidying, ProtectInlineStyleTags) {
    struct {
        const char* what;
        // Fields a case does not name keep their defaults: style mode is on, and the marks are the
        // escaped angle brackets.
        InlineTagProtection how;
        std::string in, out;
    } const cases[] = {
        {"style mode, keep bold",
         {.KeepItalic = false, .KeepBold = true},
         "<STRONG>bold</STRONG> and <I>it</I> <U>u</U><SUB>2</SUB><SUP>3</SUP>",
         "&lt;B&gt;bold&lt;/B&gt; and <I>it</I> &lt;U&gt;u&lt;/U&gt;&lt;SUB&gt;2&lt;/SUB&gt;"
         "&lt;SUP&gt;3&lt;/SUP&gt;"},
        {"style mode, keep italic, own marks",
         {.OpenMark = "[", .CloseMark = "]", .KeepItalic = true},
         "<EM>x</EM>&nbsp;&nbsp;<B>y</B>",
         "[I]x[/I] <B>y</B>"},
        {"wholly bold span loses span and bold",
         {.KeepBold = true},
         "  <SPAN id=epigraph><FONT color=red><B>Line</B></FONT> </SPAN> tail",
         "Line tail"},
        {"span after bold keeps its content",
         {},
         "<B>x</B> <SPAN id=cite>\r\nc\r\n</SPAN>",
         "<B>x<SPAN id=cite>c</SPAN>"},
        {"text author marked",
         {.MarkTextAuthor = true},
         "\x13"
         "a<SPAN id=txtaut>b</SPAN>",
         "a\x13<SPAN id=txtaut>b</SPAN>"},
        {"restore", {.Restore = true}, "&lt;B&gt;x &lt; y&lt;/B&gt; <I>", "<B>x < y</B> <I>"},
        {"link mode",
         {.StyleMode = false},
         "<A href=\"#n1\">note</A> <IMG src=a.png> <B>b</B>&nbsp;",
         "&lt;A href=\"#n1\"&gt;note&lt;/A&gt; &lt;IMG src=a.png&gt; <B>b</B>&nbsp;"},
    };
    for (const auto& c : cases) {
        std::string html = c.in;
        ProtectInlineStyleTags(html, c.how);
        EXPECT_EQ(html, c.out) << c.what;
    }
}

TEST(SaveTidying, ScrollFoundRangeIntoView) {
    html::Document doc;
    html::HeadlessSurface surface;  // 800 x 600, lines of 20 pixels
    doc.SetSurface(&surface);
    std::string body;
    for (int i = 0; i < 100; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
    doc.Load("<BODY>" + body + "</BODY>");
    // Starts with the range of the first line and moves only its end to the end of the last, so
    // the range covers whole lines.
    auto lines = [&](int first, int last) {
        html::TextRange a = html::CreateTextRange(&doc), b = a;
        a.MoveToElementText(doc.Body()->Children().Item(first));
        b.MoveToElementText(doc.Body()->Children().Item(last));
        a.SetEndPoint("EndToEnd", b);
        return a;
    };
    struct {
        const char* what;
        int scrollBefore, first, last, scrollAfter;
    } const cases[] = {
        {"a line at 400 comes to the middle", 0, 20, 20, 100},
        {"a line in a scrolled view", 200, 30, 30, 300},
        {"above the view comes to the middle", 1000, 20, 20, 100},
        {"half the view high stays", 0, 10, 24, 0},
        {"just under half moves", 0, 20, 33, 100},
    };
    for (const auto& c : cases) {
        // Set in each round, because the position reached by the case before would otherwise carry
        // over.
        doc.GetWindow().ScrollTo(0, c.scrollBefore);
        html::TextRange r = lines(c.first, c.last);
        ScrollFoundRangeIntoView(&r, &doc);
        EXPECT_EQ(doc.Body()->ScrollTop(), c.scrollAfter) << c.what;
    }
    // A missing range or document must simply end the call; there is no result to compare.
    ScrollFoundRangeIntoView(nullptr, &doc);
    html::TextRange r = lines(1, 1);
    ScrollFoundRangeIntoView(&r, nullptr);
}

TEST(SaveTidying, ReplaceFromPosition) {
    struct {
        // Start counts from 1, and the text before it is kept: from 5 the next match begins at 7,
        // which gives abcabcx. A count of -1 replaces all matches from there on. A start of 0
        // changes nothing.
        int32_t start, count;
        // 0 compares exactly, 1 ignores case, so ABC is found only with 1.
        int compare;
        const char* sought;
        const char* out;
    } const cases[] = {
        {1, 1, 0, "abc", "xabcabc"},    {4, 1, 0, "abc", "abcxabc"},   {5, 1, 0, "abc", "abcabcx"},
        {8, 1, 0, "abc", "abcabcabc"},  {2, -1, 0, "abc", "abcxx"},    {1, -1, 1, "ABC", "xxx"},
        {1, -1, 0, "ABC", "abcabcabc"}, {0, 1, 0, "abc", "abcabcabc"},
    };
    for (const auto& c : cases) {
        std::string text = "abcabcabc";
        ReplaceFromPosition(text, c.sought, "x", c.start, c.count, c.compare);
        EXPECT_EQ(text, c.out) << c.start << " " << c.sought;
    }
}

}  // namespace
