/*
 * Builds pages from a head, a body under test and an end, and checks two separate things about
 * them: whether ParseQuickBodyPage takes the page by itself, and whether a Document loads the same
 * tree with quick body reading on as with it off. ReadDirectly calls the parser alone and answers
 * the first question. QuickTreeOf goes through Document::Load and gives a text to compare for the
 * second. A page that the direct reading declines must still load to the same tree, so the second
 * check is made for declined pages too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/QuickBody.h"
#include "platform/html/tests/TreeDump.h"

using namespace html;

namespace {

const std::string QuickHead =
    "<HTML><meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-Type\"><HEAD>\r\n"
    "<STYLE>\r\nspan.t\r\n\t{color:#0000FF;}\r\n</STYLE>\r\n</HEAD><BODY STYLE=\"font-size:10pt\" "
    "bgColor=\"#FFFFFF\">\r\n";

std::string QuickTreeOf(const std::string& page, bool quick) {
    Document d(65001);
    // The switch must be set before Load, since Load does the reading. 65001 is the code page
    // number of UTF-8, so the multi-byte letters in the cases are read as UTF-8.
    d.SetQuickBodyReading(quick);
    d.Load(page, 65001);
    std::string out;
    htmltest::DumpTree(d.DocumentElement(), 0, out);
    return out + d.DocumentElement()->OuterHtml();
}

// The allocations of one direct reading, given back at its end.
struct QuickTestArena {
    std::vector<void*> blocks;
    // Runs when ReadDirectly returns, after the result was compared with null, so no pointer into
    // the tree outlives its memory.
    ~QuickTestArena() {
        for (void* b : blocks) std::free(b);
    }
    static void* Take(void* self, size_t size) {
        // malloc(0) may give null, which would look like a failed allocation, so an empty request
        // still asks for one byte.
        void* b = std::malloc(size ? size : 1);
        static_cast<QuickTestArena*>(self)->blocks.push_back(b);
        return b;
    }
    // Does nothing on purpose: the destructor frees each block once, and freeing here as well
    // would free it twice.
    static void Keep(void*, void*) {}
};

bool ReadDirectly(const std::string& page) {
    QuickTestArena arena;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &QuickTestArena::Take;
    options.deallocator = &QuickTestArena::Keep;
    // Handed back to Take as its first argument, which is how a static function finds this arena.
    options.userdata = &arena;
    std::string skeleton;
    return ParseQuickBodyPage(options, page, skeleton) != nullptr;
}

struct QuickCase {
    const char* what;
    std::string body;
    bool direct;  // read without the general parser
    // A case with three values gets QuickHead; the cases about the body tag itself give a fourth
    // value that replaces it.
    std::string head = QuickHead;
};

}  // namespace

// A body of plain blocks is read directly and gives the tree the general
// parser gives; anything the direct reading does not know goes to the general
// parser, with the same tree.
TEST(QuickBody, PlainBlocksGiveTheGeneralParsersTree) {
    const QuickCase cases[] = {
        {"source-view lines",
         "<DIV id=FirstDiv><SPAN class=t>&lt;?xml version=\"1.0\"?&gt;</SPAN></DIV>\r"
         "<DIV style=\"MARGIN-LEFT: 5px\"><SPAN class=t>&lt;p<FONT  class=n> id=</FONT><FONT "
         "class=v>\"x\"</FONT>&gt;</SPAN>Text &amp; more\xC2\xA0"
         "and \xD0\x96\xE2\x80\xB9 "
         "\xF0\x9F\x98\x80<SPAN class=t>&lt;/p&gt;</SPAN></DIV>\r<DIV><B>&lt;b&gt;</B></DIV>",
         true},
        {"line ends and blanks", "\r\n\r<DIV>\t</DIV>\n \r<B>\r\n</B><DIV> x \r\n y </DIV>\r\n ",
         true},
        {"references and ampersands", "<DIV>&quot;&apos;&nbsp;&lt;&gt;&amp; & ; &. a&</DIV>&",
         true},
        {"nested formatting",
         "<FONT class=a><FONT class=a><FONT class=a><FONT class=a>x</FONT>y</FONT></FONT></FONT>"
         "<B><DIV>x</DIV>y</B><SPAN><DIV><B>z</B></DIV></SPAN>"
         "<SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter 1</B></FONT></DIV>"
         "</SPAN>",
         true},
        {"attribute forms",
         "<DIV hidden><SPAN ID=a STYLE='b c' class=\"\">x</SPAN><SPAN class = t\tid=q>y</SPAN>"
         "<FONT face=\"A\" hidden>z</FONT></DIV>",
         true},
        {"an empty body", "", true},
        {"another tag", "<DIV>a</DIV><P>x</P><BR><I>y</I>", false},
        {"misnested formatting", "<B><FONT>x</B>y</FONT>", false},
        {"an unclosed block", "<DIV><B>x</DIV>y", false},
        {"a stray end tag", "<DIV>x</SPAN></DIV>", false},
        {"a named reference", "<DIV>&copy; &AMP;</DIV>", false},
        {"a reference without its semicolon", "<DIV>&ltx &amp</DIV>", false},
        {"a numeric reference", "<DIV>&#65;&#x42;</DIV>", false},
        {"a comment", "<DIV>x<!-- c --></DIV>", false},
        {"a self-closing tag", "<DIV/><SPAN class=t/>", false},
        {"a repeated attribute", "<DIV a=1 A=2>x</DIV>", false},
        {"a reference in a value", "<DIV title=\"a&amp;b\">x</DIV>", false},
        {"a line end in a tag", "<DIV\nid=a>x</DIV>", false},
        {"a quote in an unquoted value", "<DIV id=a\"b>x</DIV>", false},
        {"no blank after a value", "<DIV id=\"a\"class=b>x</DIV>", false},
        {"a blank in an end tag", "<DIV>x</DIV >", false},
        {"a longer tag name", "<DIVX>x</DIVX><Bx>y</Bx>", false},
        {"a C1 control", "<DIV>a\xC2\x85z</DIV>", false},
        {"a noncharacter", "<DIV>a\xEF\xBF\xBEz</DIV>", false},
        {"malformed UTF-8", "<DIV>a\xC3(z\xE0\x80\x80</DIV>", false},
        {"a form feed", "<DIV>a\fb</DIV>", false},
        {"the body tag inside the style", "<DIV>x</DIV>", false,
         "<HTML><HEAD><STYLE>b{}<BODY x></STYLE></HEAD><BODY>"},
        {"text before the body tag", "<DIV>x</DIV>", false, "<HTML>text<BODY id=b>"},
        {"a body tag that holds the page's end", "", false, "<HTML><BODY title=\"x"},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The end is added to every case. In the last one the quote opened in title is never
        // closed, so the added end tags fall inside the attribute value.
        const std::string page = c.head + c.body + "</BODY></HTML>";
        EXPECT_EQ(ReadDirectly(page), c.direct);
        EXPECT_EQ(QuickTreeOf(page, true), QuickTreeOf(page, false));
    }
}

// Only a page that ends as the program ends it is read directly.
TEST(QuickBody, OnlyThePagesOwnEndIsReadDirectly) {
    EXPECT_TRUE(ReadDirectly(QuickHead + "<DIV>x</DIV></BODY></HTML>"));
    // Each tail differs from the exact end in one way: bytes after it, lower case letters, nothing
    // at all, or another tag in its place.
    for (const std::string tail : {"</BODY></HTML>\r\n", "</body></html>", "", "</DIV>"}) {
        SCOPED_TRACE(tail);
        const std::string page = QuickHead + "<DIV>x</DIV>" + tail;
        EXPECT_FALSE(ReadDirectly(page));
        EXPECT_EQ(QuickTreeOf(page, true), QuickTreeOf(page, false));
    }
}
