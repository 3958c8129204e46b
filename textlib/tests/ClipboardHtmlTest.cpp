/*
 * Runs HTML fragments through FormatClipboardHtml, which rewrites its string in place, and
 * compares the whole result with paragraphs built from Par, Empty and Title. Most cases go through
 * Format, which sets up the global settings and the text library state before the call and puts
 * the settings back after it. The last test calls the formatter directly, because it needs state
 * that Format would reset.
 */
#include <gtest/gtest.h>

#include "DefaultSettings.h"
#include "core/SettingsStore.h"
#include "textlib/ClipboardHtml.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

using namespace textlib;

namespace {

// Left open on purpose: a case appends its text and then "</DIV>".
const std::string Par = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string Empty = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";

std::string Title(const std::string& text) {
    return "<SPAN id=title><DIV align=center><FONT color=#001950><B>" + text +
           "</B></FONT></DIV></SPAN>";
}

// The settings are global, so defaults come first, then the one option under test. They are
// restored afterwards, or a case with keepEmptyLines 1 would change later tests.
std::string Format(std::string html, int16_t keepEmptyLines = 0) {
    RestoreDefaultSettings();
    core::Settings().KeepEmptyLinesOnPaste = keepEmptyLines;
    ResetHtmlText();
    ResetTextLib();
    FormatClipboardHtml(html);
    RestoreDefaultSettings();
    return html;
}

}  // namespace

TEST(ClipboardHtml, FormatsParagraphsAndTitles) {
    struct Case {
        std::string html;
        int16_t keepEmptyLines;
        std::string out;
    } cases[] = {
        {"<H1>Chapter</H1>\r\n<P>One.</P>\r\n<P>Two.</P>", 0,
         Title("Chapter") + Par + "One.</DIV>" + Par + "Two.</DIV>"},
        {"<P>One.</P>\r\n<P>Two.</P>", 1, Par + "One.</DIV>" + Empty + Par + "Two.</DIV>" + Empty},
        {"<P>One.</P>\r\n<P>Two.</P>", 0, Par + "One.</DIV>" + Par + "Two.</DIV>"},
        {"<P>a</P>\r\n<P align=center>Centre</P>\r\n<P>b</P>", 0,
         Par + "a</DIV>" + Title("Centre") + Par + "b</DIV>"},
        {"<P>a <STRONG>bold</STRONG> <b>x</b> <EM>it</EM></P>", 0,
         Par + "a <B>bold</B> x <I>it</I></DIV>"},
        {"<H1>Only heading</H1>", 0, Par + "Only heading</DIV>"},
        {" <P> </P>\r\n&nbsp;<BR> ", 0, ""},
        {"a<BR><BR><BR><BR>b", 0, Par + "a</DIV>" + Empty + Par + "b</DIV>"},
        {"<P>&lt;B&gt; shown</P>", 0,
         Par + "\x8B"
               "B\x9B shown</DIV>"},
        {"x<BR>- said he", 0, Par + "x</DIV>" + Par + "-&nbsp;said he</DIV>"},
        {"<SPAN>s</SPAN><FONT color=red>f</FONT><TABLE><TR><TD>t</TD></TR></TABLE>", 0,
         Par + "sft</DIV>"},
        {"<HEAD><TITLE>h</TITLE></HEAD><!-- c --><FORM>f</FORM><SCRIPT>s</SCRIPT>text &copy;", 0,
         Par + "text \xA9</DIV>"},
    };
    // Four breaks in a row give one empty paragraph even with keepEmptyLines 0, and a heading with
    // nothing after it becomes an ordinary paragraph, not a title.
    for (const auto& c : cases) EXPECT_EQ(Format(c.html, c.keepEmptyLines), c.out) << c.html;
}

TEST(ClipboardHtml, PicturesAndLinksKeepOnlySafeAttributes) {
    EXPECT_EQ(Format("<IMG src=\"a.jpg\" onerror=\"alert(1)\" width=10><A href=\"#n\" "
                     "onmouseover=\"x()\">note</A> <A href=\"javascript:evil()\">bad</A> "
                     "<APPLET code=x>z</APPLET>"),
              Par + "<IMG src=\"a.jpg\" width=10><A href=\"#n\">note</A> <A>bad</A> z</DIV>");
}

TEST(ClipboardHtml, EmptyParagraphFollowsTheEditor) {
    ResetHtmlText();
    std::string html = "a<BR><BR>b";
    // Set after ResetHtmlText and passed straight to FormatClipboardHtml, since Format resets that
    // state again.
    HtmlText().EmptyParagraphMarkup = "<DIV align=justify>\x7F</DIV>";
    FormatClipboardHtml(html);
    EXPECT_EQ(html, Par + "a</DIV><DIV align=justify>\x7F</DIV>" + Par + "b</DIV>");
    ResetHtmlText();
}
