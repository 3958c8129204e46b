/*
 * Checks the rewriting of a book's HTML before export, and the helpers that link notes back to
 * their references or lift parts such as subtitle, author and description link out of the text.
 * The arranging step edits a string in place, steered by two things: the shared output settings
 * and a row of flags for the target format. Tests therefore set the settings first, then call with
 * a fresh copy of the text. The link and extraction helpers also edit in place, and where they
 * take or return positions these count from 1.
 */
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/tests/Html0Fixture.h"
#include "core/StringHelpers.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;

// The baseline row. Even with all seven flags off, tables, blanks and empty paragraphs are still
// tidied, so a test can tell these steps from the ones a format adds.
const ExportArrangeFlags NothingExtra{false, false, false, false, false, false, false};

TEST_F(Html0Test, ArrangeTablesFollowTheOutputSettings) {
    const std::string book =
        "<DIV>a</DIV><TABLE><TBODY><TR><TD>cell</TD> <TD>two</TD></TR></TBODY></TABLE><DIV>b</DIV>";
    auto& s = core::Settings();
    // With both settings on, removal wins and no cell text is left; conversion shows once removal
    // is switched off below.
    s.RemoveTablesOut = 1;
    s.ConvertTablesToTextOut = 1;
    std::string t = book;
    ArrangeHtmlForExport(t, NothingExtra);
    EXPECT_EQ(t, "<DIV>a</DIV><DIV>b</DIV>");

    s.RemoveTablesOut = 0;
    t = book;
    ArrangeHtmlForExport(t, NothingExtra);
    // The cells of a row are joined by a blank into one justified paragraph that starts with a
    // single nbsp.
    EXPECT_EQ(t, "<DIV>a</DIV><DIV align=justify>&nbsp;cell two</DIV><DIV>b</DIV>");

    // The fake notes the call and leaves the text alone, which proves that conversion goes through
    // the replaceable editing interface.
    struct Tables : IHtml0Editing {
        bool called = false;
        void ReplaceTablesWithParagraphs(std::string&) override { called = true; }
    } tables;
    core::UsingImplementer<IHtml0Editing> passed(Html0Editing(), tables);
    t = book;
    ArrangeHtmlForExport(t, NothingExtra);
    EXPECT_TRUE(tables.called);
}

TEST_F(Html0Test, ArrangeParagraphsLinksPicturesAndCharacters) {
    std::string t =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV><DIV "
        "align=justify>&nbsp;&nbsp;&nbsp;&nbsp;"
        "One \r\ntwo<A style=\"COLOR: blue\" href=\"#x\">l</A><IMG src=p.jpg>\x01\t\x1F</DIV>"
        "<DIV align=justify> </DIV><B></B><DIV id=LastPar align=justify>&nbsp;</DIV>";
    ArrangeHtmlForExport(t, NothingExtra);
    // Runs of nbsp shrink to one, a line break inside a sentence collapses into the blank before
    // it, and the link loses its style. A paragraph of nothing but blanks becomes a BR. The
    // control characters stay with this row.
    EXPECT_EQ(t,
              "<BR><DIV align=justify>&nbsp;One two<A href=\"#x\">l</A><IMG src=p.jpg>\x01\t\x1F"
              "</DIV><BR> ");

    auto& s = core::Settings();
    s.RemoveBookmarksOut = 1;
    s.RemovePicturesOut = 1;
    t = "<DIV>x<A href=\"#x\">l</A><IMG src=p.jpg>\x01\t\x1F\r\n</DIV>";
    ArrangeHtmlForExport(t, ExportRows::PalmDoc);
    // The link goes but its text stays, while the picture goes entirely. The PalmDoc row also
    // drops the control characters, tab included, yet keeps the carriage return and line feed.
    EXPECT_EQ(t, "<DIV>xl\r\n</DIV>");
}

// The word processor's content marker goes in every form a book holds it:
// escaped as the view writes it, and with its brackets held as the
// characters 139 and 155 as a saved book holds them; a bracketed word of the
// book's own stays.
TEST_F(Html0Test, ArrangeRemovesTheWordContentMarkerInEveryForm) {
    const char* const forms[] = {
        "&lt;InsertBookContentHere_From_Word&gt;", "&lt;insertbookcontenthere_from_word&gt;",
        "\x8BInsertBookContentHere_From_Word\x9B", "\x8BINSERTBOOKCONTENTHERE_FROM_WORD\x9B",
        "<InsertBookContentHere_From_Word>"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        // The literal is split after the first escape because b is a hex digit and would otherwise
        // be read as part of it.
        const std::string words =
            "<DIV>a \x8B"
            "b\x9B c</DIV>";
        // The marker follows a word in the same kind of brackets, so a removal that took any
        // bracketed text would fail here.
        std::string t = words + form + "<DIV>d</DIV>";
        ArrangeHtmlForExport(t, NothingExtra);
        EXPECT_EQ(t, words + "<DIV>d</DIV>");
    }
}

TEST_F(Html0Test, ArrangeFlagsRemoveTheirTagGroups) {
    const std::string book =
        "<HTML><BODY text=#000000><BASEFONT size=3><Pagewalker1 x><SPAN id=cite><FONT color=red>"
        "<DIV style=\"MARGIN: 0\">c</DIV></FONT></SPAN><HR><SPAN id=former_title>t</SPAN>"
        "</BASEFONT></BODY></HTML>";
    struct Case {
        ExportArrangeFlags flags;
        std::string expected;
    };
    // The two format rows differ: VuviderBook drops fonts and rules but keeps the spans, while
    // MsReaderLit keeps fonts and rules but drops the spans and leaves their text. Both drop the
    // page tags and turn the styled DIV into a justified one. Without flags, the one change is the
    // id former_title becoming title.
    const Case cases[] = {
        {NothingExtra,
         "<HTML><BODY text=#000000><BASEFONT size=3><Pagewalker1 x><SPAN id=cite>"
         "<FONT color=red><DIV style=\"MARGIN: 0\">c</DIV></FONT></SPAN><HR>"
         "<SPAN id=title>t</SPAN></BASEFONT></BODY></HTML>"},
        {ExportRows::VuviderBook,
         "<SPAN id=cite><DIV align=justify>c</DIV></SPAN>"
         "<SPAN id=former_title>t</SPAN>"},
        {ExportRows::MsReaderLit, "<FONT color=red><DIV align=justify>c</DIV></FONT><HR>t"},
    };
    for (const auto& c : cases) {
        std::string t = book;
        ArrangeHtmlForExport(t, c.flags);
        EXPECT_EQ(t, c.expected);
    }
}

// The page head goes with the tags no book uses, its title and whatever else
// it holds: the text a writer keeps is the body's alone. A heading element
// of the page's own and a head that never closes stay.
TEST_F(Html0Test, ArrangeDropsThePageHeadWithTheUnusedTags) {
    struct Case {
        const char* book;
        const char* expected;
    };
    // Line breaks inside the head go with it, but the one after its closing tag stays. HEADER
    // begins with the same letters as HEAD and must not be mistaken for it.
    const Case cases[] = {
        {"<HTML><HEAD><TITLE>Ann Lee. Stone Days</TITLE></HEAD><BODY><DIV>a</DIV></BODY></HTML>",
         "<DIV>a</DIV>"},
        {"<html><head profile=x><title>t</title><META charset=windows-1251>\r\n</head>\r\n"
         "<body><DIV>a</DIV></body></html>",
         "\r\n<DIV>a</DIV>"},
        {"<HEADER>h</HEADER><DIV>a</DIV>", "<HEADER>h</HEADER><DIV>a</DIV>"},
        {"<HEAD><TITLE>t</TITLE><DIV>a</DIV>", "<HEAD><TITLE>t</TITLE><DIV>a</DIV>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        std::string t = c.book;
        ArrangeHtmlForExport(t, ExportRows::MobiPocket);
        EXPECT_EQ(t, c.expected);
    }
    // The same book under the baseline row keeps its head, so the removal depends on the format's
    // flags.
    std::string kept = cases[0].book;
    ArrangeHtmlForExport(kept, NothingExtra);
    EXPECT_EQ(kept, cases[0].book);
}

TEST_F(Html0Test, ReverseLinks) {
    struct Case {
        const char* what;
        std::string text, expected;
    };
    // A link to n1 gets an anchor FcRev_n1 in front of it, and the target's text becomes a link to
    // that name, so the reader can jump both ways. An empty target has no text to carry the link,
    // so the next word is used. Links and anchors without a partner are reduced to their text.
    const Case cases[] = {
        {"link to a present anchor, anchor gets a back-link",
         "see<A href=\"#n1\">1</A> ... <A name=n1>Note one</A>",
         "see<A name=FcRev_n1></A><A href=\"#n1\">1</A> ... "
         "<A name=n1></A><A href=\"#FcRev_n1\">Note one</A>"},
        {"empty target anchor takes the first word",
         "<A href=\"#t\">go</A><A name=t></A>two words<DIV>",
         "<A name=FcRev_t></A><A href=\"#t\">go</A><A name=t></A><A href=\"#FcRev_t\">two</A> "
         "words<DIV>"},
        {"missing target and unlinked anchor keep their text",
         "<A href=\"#gone\">dead</A> and <A name=lonely>alone</A>", "dead and alone"},
        {"a link twice with the same tag is rewritten at both places, once each",
         "<A href=\"#z\">a</A><A href=\"#z\">a</A><A name=z>Z</A>",
         "<A name=FcRev_z></A><A href=\"#z\">a</A><A name=FcRev_z></A><A href=\"#z\">a</A>"
         "<A name=z></A><A href=\"#FcRev_z\">Z</A>"},
        {"a named link keeps its name", "<A name=back href=\"#q\">x</A><A name=q>Q</A>",
         "<A name=back></A><A href=\"#q\">x</A><A name=q></A><A href=\"#FcRev_q\">Q</A>"},
        {"an unclosed tag stops nothing", "<A name=open>text", "<A name=open>text"},
        {"no links", "plain <ABBR>", "plain <ABBR>"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        MakeReverseLinks(t);
        EXPECT_EQ(t, c.expected) << c.what;
    }
}

TEST_F(Html0Test, UnwrapAndBackLinkAtAPosition) {
    std::string t = "x<A name=a>one</A> <A name=a>one</A>";
    // The text is 36 characters long, so position 40 lies past its end and the call reports
    // failure.
    EXPECT_FALSE(UnwrapLinkAt(t, "<A name=a>", 40));
    EXPECT_TRUE(UnwrapLinkAt(t, "<A name=a>", 2));
    // One call at position 2 unwraps both links, because the second has the same markup as the
    // first.
    EXPECT_EQ(t, "xone one");

    t = "<A name=a>one</A> <A name=a>one</A>";
    std::string markup;
    int32_t next = 0;
    MakeBackLinkAt(t, "<A name=a>", markup, "a", next, 1);
    // The old anchor is split in two: an empty one that keeps the name, and a link around its
    // text.
    EXPECT_EQ(markup, "<A name=a></A><A href=\"#FcRev_a\">one</A>");
    EXPECT_EQ(t, markup + " " + markup);
    // The next position is just past the first replacement: the markup has 40 characters, so it is
    // 41, the blank between the two. A caller can go on from there without meeting its own output
    // again.
    EXPECT_EQ(next, 1 + static_cast<int32_t>(markup.size()));
}

TEST_F(Html0Test, TakingPartsOutOfTheBook) {
    // Fills positions 1 to 1000, so that the subtitle after it starts too late to be accepted.
    const std::string pad(1000, 'x');
    const std::string sub = "<SPAN id=subtitle><DIV>( Vol. 1 )</DIV></SPAN>";
    std::string t = "ab" + sub + "rest";
    EXPECT_EQ(ExtractBookSubtitleSpan(t, true), sub);
    EXPECT_EQ(t, "abrest");
    t = pad + sub;  // starts at 1001
    EXPECT_EQ(ExtractBookSubtitleSpan(t, true), "");
    // A span with the right id but no parentheses around its text isn't taken, and the text stays
    // whole despite the remove flag.
    t = "<SPAN id=subtitle><DIV>Vol. 1</DIV></SPAN>";
    EXPECT_EQ(ExtractBookSubtitleSpan(t, true), "");
    EXPECT_EQ(t, "<SPAN id=subtitle><DIV>Vol. 1</DIV></SPAN>");

    // 19990 + 5 for the tag + 5 digits make exactly 20000 characters. The DIV inside starts before
    // the limit, so it is no place to cut.
    const std::string exact = std::string(19990, 'y') + "<DIV>12345";
    EXPECT_EQ(CutAtNextDiv(exact, 20000), exact);
    EXPECT_EQ(CutAtNextDiv(exact + "<div>z", 20000), exact);
    // The limit is where the search starts, not where the cut falls: the text runs on past 1 to
    // the next DIV.
    EXPECT_EQ(CutAtNextDiv("ab<DIV>c", 1), "ab");

    t = "<H2 id=BookAuthor align=center>Ivan\r\nAuthor</H2><DIV>x</DIV>";
    // The two flags are remove and text only. Text only turns the line break into a blank and
    // leaves the book alone; the next call returns the whole element as it stood and cuts it out.
    EXPECT_EQ(ExtractElementById(t, "BookAuthor", false, true), "Ivan Author");
    EXPECT_EQ(ExtractElementById(t, "BookAuthor", true, false),
              "<H2 id=BookAuthor align=center>Ivan\r\nAuthor</H2>");
    EXPECT_EQ(t, "<DIV>x</DIV>");
    EXPECT_EQ(ExtractElementById(t, "annotation", true, false), "");

    const std::string link =
        "<DIV align=center><A id=Vuvider_Book_Description||link "
        "href=\"#Vuvider_Book_Description_Name_False\">Vuvider Book Description</A></DIV>";
    t = "a" + link + "b";
    EXPECT_EQ(ExtractFb2DescriptionLink(t, true), link);
    EXPECT_EQ(t, "ab");
    // The first call has already taken the link out, so a second finds nothing.
    EXPECT_EQ(ExtractFb2DescriptionLink(t, true), "");
}

}  // namespace
}  // namespace bookdoc
