/*
 * Table-driven checks of three functions that rewrite markup in place: one takes author and title
 * out of an HTML page, one strips the head and whole blocks, one closes up blanks between FB2
 * tags. The first two tests also work through shared state, HtmlText() and core::Settings(), which
 * they reset before and after.
 */
#include <gtest/gtest.h>

#include "DefaultSettings.h"
#include "core/SettingsStore.h"
#include "textlib/HtmlHead.h"
#include "textlib/HtmlTextState.h"

using namespace textlib;

// A name with initials in front splits off as the author. Without initials the whole text lands in
// the author, padded to " Poems ", and the title stays empty. An empty or unclosed title, or one
// after 1001 blanks, leaves the page unchanged.
TEST(HtmlHead, ExtractHtmlTitle) {
    struct Case {
        std::string html, out, author, title;
        bool fromHtml;
    } cases[] = {
        {"<HTML><TITLE>Orlov A.S. Poems</TITLE><BODY><H1>Orlov A.S. Poems</H1>"
         "<P>About Orlov A.S. Poems</P>",
         "<HTML><TITLE></TITLE><BODY><H1></H1><P>About Orlov A.S. Poems</P>", "Orlov A.S", "Poems",
         true},
        // The first heading differs: it stays, and so do the words elsewhere.
        {"<title>Poems</title><h2>Chapter</h2><p>poems</p>",
         "<title></title><h2>Chapter</h2><p>poems</p>", " Poems ", "", true},
        {"<TITLE>Poems</TITLE><H1>Poems</H1>", "<TITLE></TITLE><H1></H1>", " Poems ", "", true},
        {"<TITLE></TITLE><H1>x</H1>", "<TITLE></TITLE><H1>x</H1>", "", "", false},
        {"<TITLE>Open", "<TITLE>Open", "", "", false},
        {std::string(1001, ' ') + "<TITLE>Late</TITLE>",
         std::string(1001, ' ') + "<TITLE>Late</TITLE>", "", "", false},
    };
    for (const auto& c : cases) {
        ResetHtmlText();
        // With this seed, the rows expecting an empty author prove that it is cleared even when no
        // title is found.
        HtmlText().CurrentAuthor = "stale";
        std::string html = c.html;
        ExtractHtmlTitle(html);
        EXPECT_EQ(html, c.out);
        EXPECT_EQ(HtmlText().CurrentAuthor, c.author) << c.html;
        EXPECT_EQ(HtmlText().CurrentTitle, c.title);
        EXPECT_EQ(HtmlText().AuthorTitleFromHtml, c.fromHtml);
    }
    ResetHtmlText();
}

TEST(HtmlHead, RemoveHtmlHeadAndBlocks) {
    RestoreDefaultSettings();
    // The comment is cut at its first ">", so " b -->" stays; the nested forms go as one block.
    const std::string html =
        "<!DOCTYPE html><html><HEAD><title>t</title></head><body><!-- a > b -->"
        "<form><form>f</form></form>x<SCRIPT>s</script><Style>p{color:red}</style>y"
        "<table><tr><td>t</td></tr></table></body>";
    struct Case {
        int16_t removeTables;
        std::string out;
    } cases[] = {
        {1, "<html><body> b -->xy</body>"},
        {0, "<html><body> b -->xy<table><tr><td>t</td></tr></table></body>"},
    };
    for (const auto& c : cases) {
        core::Settings().RemoveTables = c.removeTables;
        std::string text = html;
        RemoveHtmlHeadAndBlocks(text, false);
        EXPECT_EQ(text, c.out);
    }
    std::string pictures =
        "<img src=a.jpg onload=steal()><a HREF=\"vbscript:x\" name=n>l</a><A href=#x>ok</A><abbr "
        "onclick=y>";
    RemoveHtmlHeadAndBlocks(pictures, false);
    EXPECT_EQ(pictures, "<img src=a.jpg><a name=n>l</a><A href=#x>ok</A><abbr onclick=y>");
    RestoreDefaultSettings();
}

// A single blank between tags goes, a double one stays. Inline tags keep their blank, except after
// "<empty-line/>", and count only as spelled: "<strong id=x>" and "<STRONG>" do not. A backspace
// comes out as a blank unless it directly follows "<empty-line/>".
TEST(HtmlHead, RemoveBlanksBetweenFb2Tags) {
    struct Case {
        std::string text, out;
    } cases[] = {
        {"</p> <p>", "</p><p>"},
        {"</strong> <emphasis>", "</strong> <emphasis>"},
        {"text <a l:href=\"#n\">", "text <a l:href=\"#n\">"},
        {"<empty-line/> <strong>", "<empty-line/><strong>"},
        {"</p>  <p>", "</p>  <p>"},
        {"<strong id=x> <p>", "<strong id=x><p>"},
        {"a\bb", "a b"},
        {"<empty-line/>\b<p> <p>", "<empty-line/><p><p>"},
        {"</p>\b<p> <sub>x", "</p> <p> <sub>x"},
        {"<p> <annotation> </p>", "<p> <annotation></p>"},
        {"<p> <STRONG>", "<p><STRONG>"},  // the tags as written
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        RemoveBlanksBetweenFb2Tags(text);
        EXPECT_EQ(text, c.out) << c.text;
    }
}
