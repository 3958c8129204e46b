/*
 * Runs CleanBookMarkup over fixed and random pages to hold it to two opposite demands: leave the
 * book's own markup alone, and take out what runs or loads from elsewhere. The call rewrites its
 * string in place and returns a record with a Changed flag and the addresses of the pictures it
 * dropped. Fixed pages are compared byte for byte with a written result. Random pages have no such
 * result, so testing::GateViolation judges them, with an empty string meaning that nothing was
 * found. The tests share only constant data and can run in any order.
 */
#include <gtest/gtest.h>

#include <random>

#include "textlib/BookMarkupGate.h"
#include "textlib/tests/GateViolations.h"

namespace textlib {
namespace {

// A book of the program's own dialect, with each of its forms: the gate
// passes it byte for byte.
const std::string DialectBook =
    "<HTML>\r\n<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">\r\n"
    "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:small; MARGIN-BOTTOM:245px; LINE-HEIGHT:normal; "
    "FONT-FAMILY:Times New Roman\" text=#000000 bgColor=#FFFFFF>\r\n"
    "<DIV align=center><A id=Vuvider_Book_Description||link "
    "href=\"#Vuvider_Book_Description_Name_False\">Vuvider Book Description</A></DIV>\r\n"
    "<DIV align=center><IMG src=\"Fb2toFcIm_1.png\" align=middle></DIV>\r\n"
    "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>Ann Lee</B></FONT></H2>\r\n"
    "<SPAN id=BCONTENTS>\r\n<DIV align=center><B><FONT color=#0000ff>Contents</FONT></B></DIV>"
    "<BR>\r\n<DIV align=justify><A href=\"#fcn__1\" id=fcl__1>One</A></DIV>\r\n</SPAN><BR>\r\n"
    "<A name=FcToc_1></A><SPAN id=title><DIV align=center><FONT color=#001950><B>"
    "<A name=fcn__1 id=fcb__1>One</A></B></FONT></DIV></SPAN>\r\n"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First &#8470; line, 1 < 2 ‹tag›<BR id=KeepBr>"
    "second<SUP>2</SUP></DIV>\r\n<HR>\r\n"
    "<TABLE border=1 cellSpacing=0 width=\"100%\"><TBODY><TR><TD vAlign=top "
    "background=pics/paper.jpg>cell</TD></TR></TBODY></TABLE>\r\n"
    "<IMG style=\"WIDTH: 10px; HEIGHT: 12px\" hspace=3 src=\"FcTxtImg_1.png\" border=0 />\r\n"
    "<A href=\"http://example.org/a?b=1&amp;c=2\">web</A> <A href=\"mailto:a@b.c\">mail</A> "
    "<A href=\"chapter2.html0#x\">next</A>\r\n"
    "<SPAN id=FbSection></SPAN><SPAN id=FCSIGN><DIV align=center>signed</DIV></SPAN>\r\n"
    "<DIV id=LastPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n</BODY></HTML>";

// Guards against cleaning too much. The book holds forms that a stricter cleaner would rewrite:
// attributes without quotes, an id with "||" in it, a relative link with a fragment, and the bare
// bracket of "1 < 2". That bracket stays because a space follows it, while the table below expects
// "&lt;b" where an unfinished tag opens with a letter.
TEST(BookMarkupGate, TheDialectPassesUnchanged) {
    // The call edits its argument, so it gets a copy and the constant stays as the measure for the
    // last check.
    std::string book = DialectBook;
    const BookMarkupCleaning cleaning = CleanBookMarkup(book);
    // The flag and the bytes are checked separately, since a caller may look at the flag alone, as
    // the second pass of the random test does.
    EXPECT_FALSE(cleaning.Changed);
    // The book does have pictures, but their addresses are relative names, so none may be reported
    // as left out.
    EXPECT_TRUE(cleaning.LeftOutPictures.empty());
    EXPECT_EQ(book, DialectBook);
}

// What runs, loads from another place or leaves the book goes, read as the
// view's engine reads it; the words stay.
TEST(BookMarkupGate, LeavesNothingThatRunsOrLoads) {
    // The results are exact, down to letter case and quotes. A form feed parts attributes as a
    // space does, so "<svg\fonload" is an svg with a handler. Styles are read after decoding:
    // "&#114;" is "r", so "u&#114;l(" is a url and its value becomes "none". With the CSS escape
    // "u\72l(" the whole declaration goes and ";color:red" is left, and with "&rcub;" the whole
    // style attribute goes.
    const struct {
        // Taking a tag out must not make a new one: in "<<x>script>" the removal of "<x>" would
        // join "<" to "script>", so the first bracket becomes "&lt;". A noscript ends at the first
        // "</noscript>", even inside a quoted title, so the img behind it counts as a real tag and
        // stays without its handler. Script and iframe lose their content too, while object and
        // svg leave their words.
        std::string html, out;
    } cases[] = {
        {"<P>a<script>alert('<p>')</script>b</P>", "<P>ab</P>"},
        {"<P>a<SCRIPT type=x>if(a</b)x()</SCRIPT >b</P>", "<P>ab</P>"},
        {"<P><img src=\"x.png\" onerror=\"if(x.indexOf('a')>=0)go()\">words</P>",
         "<P><img src=\"x.png\">words</P>"},
        {"<P>a<svg onload=\"go()\"><p>in</p></svg><details ontoggle=go open>b</details></P>",
         "<P>a<p>in</p>b</P>"},
        {"<P style=\"background:url(http://h/b.png)\">t</P>", "<P style=\"background:none\">t</P>"},
        {"<svg\fonload=go()>t</svg><details open\fontoggle=go()>u</details>", "tu"},
        {"<img\fsrc=\"http://h/a.png\">v<link\frel=stylesheet\fhref=\"http://h/s.css\">", "v"},
        {"<p\fstyle=\"background:url(http://h/b.png)\">w</p>",
         "<p style=\"background:none\">w</p>"},
        {"<p style=\"background:u\\72l(http://h/b.png);color:red\">x</p>",
         "<p style=\";color:red\">x</p>"},
        {"<p style=\"background-image:image-set('http://h/b.png' 1x)\">y</p>",
         "<p style=\"background-image:none\">y</p>"},
        {"<p style=\"background:u&#114;l(http://h/b.png)\">z</p>",
         "<p style=\"background:none\">z</p>"},
        {"<p style=\"background:u&rcub;l(x)\">z</p>", "<p>z</p>"},
        {"<A href=\"javascript:go()\">a</A><A href=\" JaVa\tScRiPt:go()\">b</A>"
         "<A href=\"vbscript:x\">c</A><A href=\"file:///etc/passwd\">d</A>"
         "<A href=\"java&#115;cript:x\">e</A><A href=\"data:text/html,x\">f</A>"
         "<A href=\"/bin/sh\">g</A><A href=\"../../up.html\">h</A>",
         "<A>a</A><A>b</A><A>c</A><A>d</A><A>e</A><A>f</A><A>g</A><A>h</A>"},
        // A fragment that names a scheme, a path or another place is no
        // place in the book.
        {"<A href=\"#javascript:go()\">a</A><A href=\"# Data:text/html,x\">b</A>"
         "<A href=\"#blob:http://h/x\">c</A><A href=\"#vbscript:x\">d</A>"
         "<A href=\"#/etc/passwd\">e</A><A href=\"#\\\\h\\s\">f</A>"
         "<A href=\"#java%73cript%3Ago()\">g</A><A href=\"#//h/x\">h</A>",
         "<A>a</A><A>b</A><A>c</A><A>d</A><A>e</A><A>f</A><A>g</A><A>h</A>"},
        {"<iframe src=\"http://h/\">fallback</iframe><object data=x.svg>o</object>"
         "<embed src=e.png><base href=\"http://h/\"><form action=x><input value=v></form>",
         "o"},
        {"<head><meta http-equiv=\"refresh\" content=\"0;url=http://h\"><meta charset=utf-8>"
         "<style>@import url(own.css); @import 'http://h/i.css'; p{background:url(//h/x)}</style>"
         "</head>",
         "<head><meta charset=utf-8><style>  p{background:none}</style></head>"},
        {"<BODY onload=go() background=\"http://h/b.png\" bgColor=#FFFFFF>",
         "<BODY bgColor=#FFFFFF>"},
        {"<TD ONMOUSEOVER=\"go()\" width=40>a</TD></td onclick=x>", "<TD width=40>a</TD></td>"},
        {"<noscript><p title=\"</noscript><img src=x onerror=go()>\"></p></noscript>",
         "<img src=x>\"></p>"},
        {"a<!-- <img src=x onerror=go()> -->b<?php echo 1 ?>c</ p>d", "abcd"},
        {"<<x>script>go()<</x>/script>", "&lt;script>go()&lt;/script>"},
        {"<xmp><img src=x onerror=go()></xmp><textarea><b>t</b></textarea>",
         "&lt;img src=x onerror=go()>&lt;b>t&lt;/b>"},
        {"<p>text <b title=\"never closed>and the rest <img src=x onerror=go()>",
         "<p>text &lt;b title=\"never closed>and the rest &lt;img src=x onerror=go()>"},
        {"<P>a<image xlink:href=\"http://h/p.png\"/>b<o:p></o:p></P>", "<P>ab</P>"},
        // A title in the body is text the view would hide: its words stay.
        {"<head><title>Page</title></head><body><p>a <title>Name &amp; <i></title> b</p>",
         "<head><title>Page</title></head><body><p>a Name &amp; &lt;i> b</p>"},
        // A value's brackets become references, which the engine reads back.
        {"<IMG alt=\"a > b\" src=x.png><SPAN title='<i>'>c</SPAN>",
         "<IMG alt=\"a &gt; b\" src=x.png><SPAN title=\"&lt;i&gt;\">c</SPAN>"},
    };
    for (const auto& c : cases) {
        std::string html = c.html;
        const BookMarkupCleaning cleaning = CleanBookMarkup(html);
        // EXPECT lets the remaining rows run after a mismatch, and the printed input tells which
        // row failed.
        EXPECT_EQ(html, c.out) << c.html;
        // Holds for each row, so a page that should pass untouched can't be added to this table;
        // it belongs with the dialect book.
        EXPECT_TRUE(cleaning.Changed) << c.html;
    }
}

// A picture from another place goes as a whole tag, unlike a link, which loses its href and stays
// as "<A>".
TEST(BookMarkupGate, NamesThePicturesOfOtherPlaces) {
    std::string html =
        "<P>a<IMG src=\"http://h/web.png\">b<img src=/etc/passwd>c<IMG src=own.png>"
        "<img src=\"javascript:go()\"></P>";
    const BookMarkupCleaning cleaning = CleanBookMarkup(html);
    EXPECT_EQ(html, "<P>abc<IMG src=own.png></P>");
    // The addresses come in page order and without their quotes, whether or not the page quoted
    // them. The picture that stays, own.png, is not in the list.
    EXPECT_EQ(cleaning.LeftOutPictures,
              (std::vector<std::string>{"http://h/web.png", "/etc/passwd", "javascript:go()"}));
}

// Pieces that hostile pages are made of; the differential check joins and
// cuts them at random (the same every run) and reads the gate's result as
// the engine does.
const char* const Pieces[] = {"<p>",
                              "</p>",
                              "<img src=x onerror=go()>",
                              "<svg\fonload=go()>",
                              "<script>go()</script>",
                              "<!--",
                              "-->",
                              "--!>",
                              "<noscript>",
                              "</noscript>",
                              "<p title=\"",
                              "\"",
                              "'",
                              ">",
                              "<",
                              "</",
                              "<style>",
                              "</style>",
                              "p{background:url(http://h/)}",
                              "u\\72l(",
                              "<a href=\"",
                              "javascript:go()",
                              "http://h/x.png",
                              "<xmp>",
                              "</xmp>",
                              "<textarea>",
                              "<title>",
                              "</title>",
                              "<select><option>",
                              "<math><mi>",
                              "<table><tr><td>",
                              "<b\f/onclick=go()>",
                              "&#106;",
                              "=",
                              " ",
                              "\f",
                              "/",
                              "<![CDATA[",
                              "]]>",
                              "<?",
                              "<!DOCTYPE x>",
                              "<template>",
                              "<plaintext>",
                              "<iframe>",
                              "</iframe>",
                              "<div style=\"",
                              "background:image-set('http://h/' 1x)"};

// No script, no event handler, no element outside the book's markup and no
// address of another place in what the engine makes of any page the gate
// passed, and what passed once passes again unchanged.
TEST(BookMarkupGate, TheEngineFindsNothingActiveInWhatPasses) {
    // The fixed seed lets a failure come back on the next run. The standard fixes the numbers of
    // mt19937 but not how the distributions map them, so another standard library may build other
    // pages.
    std::mt19937 random(229);
    // Both bounds are inclusive, hence the "- 1" for the last index. A page has 1 to 24 pieces and
    // is never empty. Adding a piece widens the range and so changes the pages that the seed
    // gives.
    std::uniform_int_distribution<size_t> piece(0, std::size(Pieces) - 1), count(1, 24);
    for (int run = 0; run < 3000; ++run) {
        std::string page;
        // The length is drawn once, then one piece for each step. Pieces join with nothing between
        // them, so "<p title=\"" followed by "</noscript>" puts an end tag inside an open quote.
        for (size_t n = count(random); n > 0; --n) page += Pieces[piece(random)];
        std::string cleaned = page;
        // The returned record is ignored because a random page may rightly be changed or left as
        // it is.
        CleanBookMarkup(cleaned);
        const std::string found = testing::GateViolation(cleaned);
        // ASSERT ends the test at the first bad page. The message prints the page itself, which
        // can then be tried alone without repeating the runs before it.
        ASSERT_EQ(found, "") << "page: " << page << "\ncleaned: " << cleaned;
        std::string again = cleaned;
        // A second pass must find nothing to do: an "&lt;" written by the first pass may not be
        // escaped again, and what closed up around a removed tag may not read as a new one. The
        // copy keeps the first result intact for the message.
        ASSERT_FALSE(CleanBookMarkup(again).Changed) << "page: " << page << "\n" << cleaned;
    }
}

}  // namespace
}  // namespace textlib
