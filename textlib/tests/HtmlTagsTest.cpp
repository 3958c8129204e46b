/*
 * Pins the tag-level helpers: reading attributes, finding elements and spans, cutting blocks and
 * blanks out, and filtering attributes and outside loads. Positions in GetHtmlElement and
 * core::FindText count from 1, as do the slots GetElementsById fills. Where a function edits its
 * argument, each row is copied first. RemoveBlanksBetweenTags is also compared, on random input,
 * with a plainer multi-pass version built here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"

using namespace textlib;

// Values come back converted: a width of "120px" gives "120", an href gives the part after "#", a
// file URL becomes a decoded path. A property inside style can be asked for by name and keeps its
// unit. The name needs a character before it, so "width=5 x" finds nothing, and an unclosed quote
// gives an empty value.
TEST(HtmlTags, GetAttributeValue) {
    const std::string img = "<IMG src=\"my pic.jpg\" width=120px border=0>";
    struct Case {
        std::string tag, name;
        std::string value;
    } cases[] = {
        {img, "src", "my pic.jpg"},
        {img, "width", "120"},
        {img, "height", ""},
        {img, "src=", ""},  // a quoted value with a blank is refused by the name= form
        {"<IMG src=\"pic.jpg\" width=12>", "src=", "pic.jpg"},
        {"<IMG border=0 src=pic.jpg>", "src", "pic.jpg"},
        {"<A href=\"other.htm#note5\">", "href", "note5"},
        {"<INPUT id=v value=a\"b\">", "value", "a\"b\""},
        {"<INPUT id=v name=a\"b\">", "name", "ab"},
        {"<SPAN style=\"COLOR: red; FONT-SIZE: 12px\">", "COLOR", "red"},
        {"<SPAN style=\"FONT-SIZE: 12px\">", "FONT-SIZE", "12px"},
        {"width=5 x", "width", ""},  // the name at the very start
        {"<TD width=50%>", "width", "50%"},
        {"<IMG src='a%20b.png'>", "src", "a b.png"},
        {"<IMG src=\"file:///C:/My%20Books/a.jpg\">", "src", "C:\\My Books\\a.jpg"},
        {"<IMG src=\"a.jpg>", "src", ""},  // no closing quote
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAttributeValue(c.tag, c.name, false), c.value) << c.tag << " " << c.name;
    // With the last argument true, letter case counts and src does not find SRC.
    EXPECT_EQ(GetAttributeValue("<IMG SRC=a.jpg>", "src", true), "");
}

// Each value goes to the index its name has in the list. A missing attribute leaves its slot
// untouched, so a caller who reuses the vector must clear it to tell old values from new.
TEST(HtmlTags, GetTagAttributes) {
    std::vector<std::string> values = {"old", "old"};
    GetTagAttributes("<IMG src=\"a.jpg\" width=10>", {"src", "height"}, values);
    EXPECT_EQ(values[0], "a.jpg");
    EXPECT_EQ(values[1], "old");
    GetTagAttributes("<IMG width=10>", {"width"}, values);
    EXPECT_EQ(values[0], "10");
}

// The start marker "<DIV" has no ">", so tags with attributes match. Without nesting the first
// "</DIV>" ends the element: 22 characters, end 24. With nesting the inner pair is skipped: 31
// characters, end 33. The end is thus the position just past the element.
TEST(HtmlTags, GetHtmlElementFollowsNesting) {
    const std::string html = "x<DIV a><DIV b>in</DIV>out</DIV>y";
    struct Case {
        bool nested;
        std::string element;
    } cases[] = {{false, "<DIV a><DIV b>in</DIV>"}, {true, "<DIV a><DIV b>in</DIV>out</DIV>"}};
    for (const auto& c : cases) {
        int32_t start = 1, end = 0;
        std::string element, text;
        GetHtmlElement(html, "<DIV", "</DIV>", start, end, element, text, true, true, c.nested,
                       true);
        EXPECT_EQ(element, c.element);
        EXPECT_EQ(start, 2);
        EXPECT_EQ(end, static_cast<int32_t>(2 + c.element.size()));
    }
    int32_t start = 1, end = 0;
    std::string element, text;
    GetHtmlElement("<P>a&nbsp; <B>b</B>  </P>", "<P>", "</P>", start, end, element, text, true,
                   true, false, true);
    EXPECT_EQ(text, "a b");
    GetHtmlElement("no tags", "<P>", "</P>", start, end, element, text, true, true, false, true);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    // start is also where the search begins, so the -1 left by the failed call has to be replaced.
    // An unclosed element is told apart from a missing one: start stays and end becomes 0.
    start = 1;
    GetHtmlElement("<P>open", "<P>", "</P>", start, end, element, text, true, true, false, true);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(element, "");
}

TEST(HtmlTags, ElementsById) {
    EXPECT_EQ(GetHtmlElementById("a<SPAN id=title>T</SPAN>", "title", true),
              "<SPAN id=title>T</SPAN>");
    EXPECT_EQ(GetHtmlElementById("a<SPAN id=x>T</SPAN>", "title", true), "");

    std::string html;
    // Each element carries its number in both width and text, so slot i must show i - 1.
    for (int i = 0; i < 250; ++i)
        html += "<SPAN id=note width=" + std::to_string(i) + ">N&amp;" + std::to_string(i) +
                " <B>b</B></SPAN>\r\n";
    int32_t count = 0;
    std::vector<std::string> results;
    GetElementsById(html, "note", count, "InnerText", false, results, true);
    // Ends the test on a wrong count, before results[250] could be read out of range.
    ASSERT_EQ(count, 250);  // no cap on the number of results
    EXPECT_EQ(results[1], "N 0 b");
    EXPECT_EQ(results[250], "N 249 b");
    GetElementsById(html, "note", count, "width", true, results, true);
    ASSERT_EQ(count, 250);
    EXPECT_EQ(results[7], "6");
    GetElementsById(html, "note", count, "innerHTML", false, results, true);
    EXPECT_EQ(results[1], "N&amp;0 <B>b</B>");
}

TEST(HtmlTags, SpansAndMarkers) {
    // The search begins past the first "[", so the second span is found, markers included.
    EXPECT_EQ(GetSpanBetweenMarkers("ab[x]c[y]", "[", "]", 4, true), "[y]");
    EXPECT_EQ(GetSpanBetweenMarkers("ab[x", "[", "]", 1, true), "");
    EXPECT_EQ(GetTagAtPosition("a<B id=1>b", 5), "<B id=1>");
    EXPECT_EQ(GetTagAtPosition("a<B id=1>b", 0), "");

    struct Case {
        std::string text, out;
    } cases[] = {
        {"a[1]b[2]c", "a#b#c"},
        {"[1]b[2]c", "[1]b[2]c"},  // a start marker at the first character stops the work
        {"a[1b", "a[1b"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceMarkedSpans(text, "[", "]", "#", true);
        EXPECT_EQ(text, c.out);
    }
}

// maxBlocks limits how many blocks are matched with nesting. The rest is cut from a start tag to
// the next end tag, unless noFallback is set: with a limit of 1, "<S>4<S>5</S>" goes from the
// second block and the 6 stays. The same cut takes over when the tags do not balance.
TEST(HtmlTags, RemoveTagBlocks) {
    struct Case {
        std::string text;
        int16_t maxBlocks;
        bool noFallback;
        std::string out;
    } cases[] = {
        {"a<S>1<S>2</S>3</S>b<S>4</S>c", 500, false, "abc"},
        {"a<s>1</S>b", 500, false, "ab"},
        // One block honoured with nesting, the rest by plain span removal.
        {"a<S>1<S>2</S>3</S>b<S>4<S>5</S>6</S>c", 1, false,
         "ab6c"},  // an end tag without its start goes too
        {"a<S>1<S>2</S>3</S>b<S>4</S>c", 1, true, "ab<S>4</S>c"},
        {"a<S>1<S>2</S>b", 500, false, "ab"},  // unbalanced: span removal
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        RemoveTagBlocks(text, "<S>", "</S>", false, c.maxBlocks, 200, c.noFallback);
        EXPECT_EQ(text, c.out) << c.text;
    }
}

TEST(HtmlTags, EmptyAfterTagStripAndBlanksBetweenTags) {
    EXPECT_TRUE(IsEmptyAfterTagStrip("<DIV>&nbsp;</DIV>"));
    // Encoded tags and line breaks count as nothing, just like real tags.
    EXPECT_TRUE(IsEmptyAfterTagStrip("&lt;B&gt;\r\n"));
    EXPECT_FALSE(IsEmptyAfterTagStrip("<DIV>x</DIV>"));

    // exact makes letter case count for the inline tags that keep their blanks, so "</b>" is then
    // no match for "</B>" and its blank goes. paragraphEnd false keeps a blank before "</p>". An
    // opening A or FONT tag keeps the blank before it, not the one after.
    struct Case {
        std::string text;
        bool exact, paragraphEnd;
        std::string out;
    } cases[] = {
        {"<DIV> <DIV>", true, true, "<DIV><DIV>"},
        {"</B> <DIV>", true, true, "</B> <DIV>"},
        {"<DIV>\b<DIV>", true, true, "<DIV> <DIV>"},
        {"</b> <DIV>", true, true, "</b><DIV>"},
        {"</b> <DIV>", false, true, "</b> <DIV>"},  // letter case kept
        {"<P>x </p>", true, false, "<P>x </p>"},
        {"<DIV> <A href=x>", true, true, "<DIV> <A href=x>"},
        {"<DIV> <a href=x>", false, true, "<DIV> <a href=x>"},
        {"<DIV> <a href=x>", true, true, "<DIV><a href=x>"},
        {"<DIV> </p> <DIV> <DIV>", true, false, "<DIV> </p><DIV><DIV>"},
        {"<DIV> </p>", true, true, "<DIV></p>"},
        {"<DIV> </P>", false, false, "<DIV></P>"},  // the closing paragraph only as written
        {"<SUP> <FONT size=1> <BR>", true, true, "<SUP> <FONT size=1><BR>"},
        {"> <", true, true, "><"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        RemoveBlanksBetweenTags(text, c.exact, c.paragraphEnd);
        EXPECT_EQ(text, c.out) << c.text;
    }
}

namespace {

// The blanks between tags removed as repeated searches do it: each inline
// tag's neighbouring blanks protected in turn, then every "> <" replaced.
std::string BlanksBetweenTagsByPasses(std::string text, bool exact, bool paragraphEnd) {
    const int mode = exact ? 0 : 1;
    // FindText answers 0 for no match, else a position from 1, so p - 1 is the index of the match.
    // When the tag comes first, its length leads on to the blank: in "<B> <I>" p is 1 and the
    // blank has index 3. One character replaces one, so positions further on still hold.
    auto protect = [&](const std::string& tag, bool before, int m) {
        const std::string sought = before ? " " + tag : tag + " ";
        for (size_t p = core::FindText(text, sought, 1, m); p != 0;
             p = core::FindText(text, sought, p + sought.size(), m))
            text[before ? p - 1 : p - 1 + tag.size()] = '\b';
    };
    for (const char* tag : {"<B>", "</B>", "<I>", "</I>", "<SUP>", "</SUP>", "<SUB>", "</SUB>",
                            "<U>", "</U>", "</A>", "</FONT>"}) {
        protect(tag, true, mode);
        protect(tag, false, mode);
    }
    // Exact whatever the mode, so "</P>" gets no protection here.
    if (!paragraphEnd) protect("</p>", true, 0);
    // Without a ">" the search also finds opening tags that carry attributes.
    protect("<A", true, mode);
    protect("<FONT", true, mode);
    // Protected blanks are backspaces by now and do not match, so turning them back has to come
    // after this step. Backspaces that were in the text from the start come out as blanks too.
    text = core::ReplaceText(text, "> <", "><");
    std::replace(text.begin(), text.end(), '\b', ' ');
    return text;
}

}  // namespace

// One pass gives what the repeated searches give, on random runs of tags,
// blanks and protected blanks in either letter case.
TEST(HtmlTags, BlanksBetweenTagsMatchRepeatedPasses) {
    // Lone brackets, double blanks and ready-made backspaces take the comparison beyond
    // well-formed tags.
    const std::vector<std::string> pieces = {
        "<B>",   "</b>",  "<i>", "</FONT>", "<font x>", "<a href>", "</A>", "</p>", "</P>",
        "<DIV>", "<SUP>", " ",   "  ",      "\b",       "x",        "<",    ">"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        for (const bool exact : {true, false})
            for (const bool paragraphEnd : {true, false}) {
                std::string once = text;
                RemoveBlanksBetweenTags(once, exact, paragraphEnd);
                EXPECT_EQ(once, BlanksBetweenTagsByPasses(text, exact, paragraphEnd))
                    << "'" << text << "' exact " << exact << " paragraph end " << paragraphEnd;
            }
    }
}

// Tags are passed without their angle brackets. An address is judged with blanks, tabs, letter
// case and references undone: " JaVa\tScript:x" and "java&#115;cript:x" both cost the tag its
// href, while the same word in alt stays. A loses even a plain colour style; IMG keeps its style
// unless a script form is in it. A data: address stays for a picture and goes for text/html.
TEST(HtmlTags, KeepSafeTagAttributes) {
    struct Case {
        std::string tag, out;
    } cases[] = {
        {"IMG src=\"a.jpg\" onerror=\"alert(1)\" width=10 style=\"border: 0\"",
         "IMG src=\"a.jpg\" width=10 style=\"border: 0\""},
        {"A href=\"javascript:alert(1)\" name=n onclick=x", "A name=n"},
        {"A href=\" JaVa\tScript:x\"", "A"},
        {"A href=\"#note1\" style=\"color: red\"", "A href=\"#note1\""},
        {"IMG src=x.png style=\"width: expression(alert(1))\"", "IMG src=x.png"},
        {"IMG SRC='b.gif' ALT=\"a picture\" /", "IMG SRC='b.gif' ALT=\"a picture\""},
        {"B class=x", "B class=x"},
        {"IMG alt=\"caf&#233; javascript:\" src=\"data:image/png;base64,AA\"",
         "IMG alt=\"caf&#233; javascript:\" src=\"data:image/png;base64,AA\""},
        {"A href=\"data:text/html,x\" id=i", "A id=i"},
        {"IMG src=\"C:\\pics\\a.jpg\" style=\"background: url(java\\73 cript:x)\"",
         "IMG src=\"C:\\pics\\a.jpg\""},
        {"A href=\"java&#115;cript:x\"", "A"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeepSafeTagAttributes(c.tag), c.out) << c.tag;
}

// A page from outside keeps its text and its own pictures; whatever would
// load from another place or navigate away goes, and the pictures of other
// places are named.
TEST(HtmlTags, RemoveOutsideLoadsKeepsTheTextAndTheOwnPictures) {
    // Relative addresses below the page stay; a leading "/" or "..", even written "%2e%2e", a
    // drive or a scheme makes a picture an outside one. Frames and objects lose their tags but
    // keep the text inside. The href of an A stays, since it loads nothing until followed.
    struct Case {
        std::string html, out;
        // Sources of the removed img tags, as written and in page order. Other removals, such as
        // backgrounds, frames and style sheets, are not listed.
        std::vector<std::string> leftOut;
    } cases[] = {
        {"<P>a<IMG src=pic.png>b<img src=\"sub/p2.jpg\" width=3/></P>",
         "<P>a<IMG src=pic.png>b<img src=\"sub/p2.jpg\" width=3/></P>",
         {}},
        {"<P>a<IMG src=\"http://host/x.png\">b<img src=/etc/passwd>c<img src='../up.png'>"
         "<img src=\"file:///etc/group\"><img src=\"C:\\\\x.png\"><img src=%2e%2e/y.png></P>",
         "<P>abc</P>",
         {"http://host/x.png", "/etc/passwd", "../up.png", "file:///etc/group", "C:\\\\x.png",
          "%2e%2e/y.png"}},
        {"<P>a<iframe src=\"file:///etc/group\">fallback</iframe><object data=x.svg>o</object>"
         "<embed src=e.png type=\"image/png\"><applet code=A>p</applet>b</P>",
         "<P>afallbackopb</P>",
         {}},
        {"<head><base href=\"http://host/\"><meta http-equiv=\"Refresh\" content=\"0; "
         "url=http://h\">"
         "<meta charset=utf-8><link rel=stylesheet href=\"http://h/s.css\">"
         "<link rel=stylesheet href=own.css></head>",
         "<head><meta charset=utf-8><link rel=stylesheet href=own.css></head>",
         {}},
        {"<style>@import url(http://h/i.css); @import \"own.css\"; @import '//h/x.css';\n"
         "body{background:url( 'http://h/b.png' )} p{background:url(own.png)}</style>",
         "<style> @import \"own.css\"; \nbody{background:none} p{background:url(own.png)}</style>",
         {}},
        {"<TD background=\"http://h/b.png\" style=\"background: url(/etc/x.png) red\">c</TD>"
         "<A href=\"http://h/page\">link</A><script src=\"http://h/s.js\"></script>",
         "<TD style=\"background: none red\">c</TD><A href=\"http://h/page\">link</A>",
         {}},
        {"<P\fstyle=\"background:url(http://h/b.png)\">a<img\fsrc=\"http://h/x.png\"></P>",
         "<P style=\"background:none\">a</P>",
         {"http://h/x.png"}},
    };
    for (auto& c : cases) {
        std::string html = c.html;
        EXPECT_EQ(RemoveOutsideLoads(html), c.leftOut) << c.html;
        EXPECT_EQ(html, c.out) << c.html;
    }
}

// Script elements go with their content, while other elements lose just the attributes concerned.
// In "<IMG/src=a.jpg/onerror=z>" the unquoted value runs up to the ">", so "/onerror=z" is part of
// src and stays.
TEST(HtmlTags, RemoveActiveContentKeepsTheMarkup) {
    struct Case {
        std::string html, out;
    } cases[] = {
        {"<TABLE onclick=x border=1><TR><TD ONMOUSEOVER=\"go()\" width=40>a</TD></TR></TABLE>",
         "<TABLE border=1><TR><TD width=40>a</TD></TR></TABLE>"},
        {"<TD>a<SCRIPT>alert(1)</SCRIPT>b</TD><script type=x>y</script>", "<TD>ab</TD>"},
        {"<TD background=\"javascript:x()\" style=\"color: red\">c</TD>",
         "<TD style=\"color: red\">c</TD>"},
        {"<A href=\"javascript:x\" onclick=y name=n>d</A><IMG src=a.jpg onerror=z>",
         "<A name=n>d</A><IMG src=a.jpg>"},
        // A quoted ">" does not end the tag early.
        {"<TD title=\"a>b\" onclick=\"x\">e</TD>", "<TD title=\"a>b\">e</TD>"},
        {"<TD title=x>plain</TD> 1 < 2", "<TD title=x>plain</TD> 1 < 2"},
        // Form feeds and "/" part attributes, as the view's engine reads them.
        {"<TD\fonclick=x\fwidth=40>f</TD><IMG/src=a.jpg/onerror=z>",
         "<TD width=40>f</TD><IMG src=a.jpg/onerror=z>"},
        {"<svg\fonload=go()>g</svg>", "<svg>g</svg>"},
    };
    for (auto& c : cases) {
        std::string html = c.html;
        RemoveActiveContent(html);
        EXPECT_EQ(html, c.out) << c.html;
    }
}
