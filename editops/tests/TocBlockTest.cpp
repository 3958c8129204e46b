/*
 * Checks how a contents block is built from the titles of a book and put into its text, along with
 * the anchor names and insertion points this needs. InsertTocIntoHtml changes the text in place,
 * adding an anchor to each listed title, and also returns the block it inserted, so the tests
 * examine both. The book charset and the text import state are global and affect heading and
 * placement, so the fixture sets them before a test and clears them after it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "editops/TocBlock.h"
#include "importers/TxtLineRoutines.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace editops {
namespace {

// The DIV sits directly inside the SPAN, and the tests expect an anchor to be written between
// those two tags.
std::string Title(const std::string& text) {
    return "<SPAN id=title><DIV align=center><B>" + text + "</B></DIV></SPAN>\r\n";
}
// Tags and line break add 27 bytes to n, so Filler(2100) pushes the next title 2127 bytes further
// on.
std::string Filler(size_t n) {
    return "<DIV align=justify>" + std::string(n, 'x') + "</DIV>\r\n";
}
// Moves on by one character after a match, so overlapping matches count as well: "aaa" holds "aa"
// twice.
size_t Count(const std::string& text, const std::string& sought) {
    size_t n = 0;
    for (size_t p = text.find(sought); p != std::string::npos; p = text.find(sought, p + 1)) ++n;
    return n;
}

class TocBlockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With this charset the heading is the English one; a test that needs another sets it
        // again before its call.
        textlib::BookCharset() = "Win1252";
        importers::ResetTxtLines();
    }
    void TearDown() override {
        textlib::BookCharset().clear();
        importers::ResetTxtLines();
    }
    // Titles must lie at least about 2000 bytes apart to be listed. The counter starts at 0, so
    // the first generated name is FcToc_1. The html argument is changed, and the block is
    // returned.
    std::string Run(std::string& html, const std::string& placeholder = "<InsertFb2ContentHere>") {
        int32_t counter = 0;
        return InsertTocIntoHtml(html, 2000, counter, placeholder, false, true, false);
    }
};

TEST_F(TocBlockTest, TitlesListedAndSkipped) {
    struct Case {
        const char* Name;
        std::string Html;
        std::vector<std::string> Listed;  // entry texts in order
    };
    // The first title with text is the starting reference and is never listed itself. In the third
    // case, measured from start to start, Two lies 1285 bytes after One and is skipped. Three lies
    // 2370 bytes after One and is listed, though it is just 1085 bytes after Two.
    const std::vector<Case> cases = {
        {"only the first title", "<BODY>" + Title("One") + Filler(3000), {}},
        {"second far enough", "<BODY>" + Title("One") + Filler(2100) + Title("Two"), {"Two"}},
        // Two is too close to One; Three is measured against One, not Two.
        {"close title skipped against the same reference",
         "<BODY>" + Title("One") + Filler(1200) + Title("Two") + Filler(1000) + Title("Three"),
         {"Three"}},
        // An empty title neither becomes the reference nor is listed.
        {"nbsp title skipped",
         "<BODY>" + Title("&nbsp;") + Filler(2100) + Title("One") + Filler(2100) + Title("Two"),
         {"Two"}},
        {"same markup twice",
         "<BODY>" + Title("A") + Filler(2100) + Title("Same") + Filler(2100) + Title("Same"),
         {"Same", "Same"}},
    };
    for (const Case& c : cases) {
        std::string html = c.Html;
        const std::string block = Run(html);
        std::vector<std::string> listed;
        // Group 1 is the anchor name and group 2 the entry text. The name is then looked up in the
        // book text to tie the entry to its title.
        const std::regex line("<A href=\"#(FcToc_\\d+)\">([^<]*)</A>");
        for (auto it = std::sregex_iterator(block.begin(), block.end(), line);
             it != std::sregex_iterator(); ++it) {
            listed.push_back((*it)[2]);
            // Each anchor sits inside its own title.
            EXPECT_NE(html.find("<SPAN id=title><A name=" + (*it)[1].str() + "></A><DIV"),
                      std::string::npos)
                << c.Name;
        }
        EXPECT_EQ(listed, c.Listed) << c.Name;
        // The block itself holds links, not named anchors, so this count shows that skipped titles
        // got no anchor.
        EXPECT_EQ(Count(html, "<A name="), c.Listed.size()) << c.Name;
        // Without an entry there is no block either, and the text must come back unchanged.
        if (c.Listed.empty()) EXPECT_EQ(html, c.Html) << c.Name;
    }
}

// Searching for the title's markup from the start of the text would find the first copy both
// times. The second anchor must therefore lie beyond the filler that separates the two titles.
TEST_F(TocBlockTest, SameMarkupAnchoredAtOwnPlace) {
    std::string html =
        "<BODY>" + Title("A") + Filler(2100) + Title("Same") + Filler(2100) + Title("Same");
    Run(html);
    const size_t first = html.find("<A name=FcToc_1>");
    const size_t second = html.find("<A name=FcToc_2>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_GT(second, first + 2100);
}

TEST_F(TocBlockTest, BlockPlacement) {
    const std::string titles = Title("A") + Filler(2100) + Title("B");
    struct Case {
        const char* Name;
        std::string Html;
        std::string Before;  // the text right in front of the block
        bool PlaceholderWritten;
    };
    // Gives the order of choice: the placeholder if the import state says it was written, else
    // behind the later of the two headings, whichever that is, else behind the BODY tag with its
    // attributes, else the very front. The first two cases share their text and differ in the flag
    // alone.
    const std::vector<Case> cases = {
        {"placeholder", "<BODY><H2 id=BookTitle>T</H2><InsertFb2ContentHere>" + titles,
         "<H2 id=BookTitle>T</H2>", true},
        {"placeholder not written: headings",
         "<BODY><H2 id=BookTitle>T</H2><InsertFb2ContentHere>" + titles, "<H2 id=BookTitle>T</H2>",
         false},
        {"author heading later", "<BODY><H2 id=BookTitle>T</H2><H2 id=BookAuthor>A</H2>" + titles,
         "<H2 id=BookAuthor>A</H2>", false},
        {"title heading later", "<BODY><H2 id=BookAuthor>A</H2><H2 id=BookTitle>T</H2>" + titles,
         "<H2 id=BookTitle>T</H2>", false},
        {"body", "<HTML><BODY bgcolor=white>" + titles, "<BODY bgcolor=white>", false},
        {"front", titles, "", false},
    };
    for (const Case& c : cases) {
        // The flag is global state that the insertion reads, so it has to be set before Run.
        importers::TxtLines().ContentsPlaceholderWritten = c.PlaceholderWritten;
        std::string html = c.Html;
        const std::string block = Run(html);
        ASSERT_FALSE(block.empty()) << c.Name;
        const size_t at = html.find(block);
        ASSERT_NE(at, std::string::npos) << c.Name;
        // The length is compared first because the subtraction is unsigned and would wrap if the
        // block stood closer to the front than Before is long.
        EXPECT_EQ(html.substr(0, at).size() >= c.Before.size() &&
                      html.compare(at - c.Before.size(), c.Before.size(), c.Before) == 0,
                  true)
            << c.Name << ": " << html.substr(0, at);
        // The placeholder must vanish even when the block was placed by a heading instead.
        EXPECT_EQ(html.find("<InsertFb2ContentHere>"), std::string::npos) << c.Name;
        // Searching backwards from position 0 can match at the very start only, which makes this a
        // test for the prefix.
        EXPECT_EQ(block.rfind("<SPAN id=BCONTENTS>\r\n", 0), 0u) << c.Name;
    }
}

TEST_F(TocBlockTest, HeadingWordByCharset) {
    const std::string russian = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
    struct Case {
        const char* Charset;
        std::string Insert, Place;
    };
    // The two functions differ in the English wording: one writes "of", the other "Of". Hence the
    // separate expectations.
    const std::vector<Case> cases = {
        {"Win1252", "Table of Contents", "Table Of Contents"},
        {"Win1250", "Table of Contents", "Table Of Contents"},
        {"Win1251", russian, russian},
        {"", russian, russian},
    };
    for (const Case& c : cases) {
        textlib::BookCharset() = c.Charset;
        std::string html = Title("A") + Filler(2100) + Title("B");
        EXPECT_NE(Run(html).find("<FONT color=#0000ff>" + c.Insert + "</FONT>"), std::string::npos)
            << c.Charset;
        std::string book = "x<InsertBookContentHere>y";
        // The lines must not be empty here, since without lines the placeholder is removed and no
        // heading is written.
        std::string lines = "line";
        PlaceTocBlock(book, lines, "<InsertBookContentHere>", false);
        EXPECT_NE(book.find("<FONT color=#0000ff>" + c.Place + "</FONT>"), std::string::npos)
            << c.Charset;
    }
}

TEST_F(TocBlockTest, RussianHeadingAsUtf8Bytes) {
    textlib::BookCharset() = "Win1251";
    std::string html = Title("A") + Filler(2100) + Title("B");
    int32_t counter = 0;
    // The same call as Run makes, apart from the placeholder and the fifth argument, which
    // switches the heading to UTF-8 although the book charset stays Win1251.
    const std::string block = InsertTocIntoHtml(html, 2000, counter, "", true, true, false);
    EXPECT_NE(block.find("\xD0\xA1\xD0\x9E\xD0\x94\xD0\x95\xD0\xA0\xD0\x96\xD0\x90\xD0\x9D\xD0\x98"
                         "\xD0\x95"),
              std::string::npos);
}

TEST_F(TocBlockTest, ClashSwitchesToRandomNamesForGood) {
    // FcToc_3 is already in the text. Title A is the reference, so T0 to T3 are the four listed
    // titles. T0 and T1 get the numbers 1 and 2, T2 runs into the taken 3 and gets a random name,
    // and the counter drops to -1. That value stays, so T3 gets a random name too, even though
    // FcToc_4 is free.
    std::string html = "<A name=FcToc_3></A>" + Title("A");
    for (int i = 0; i < 4; ++i) html += Filler(2100) + Title("T" + std::to_string(i));
    int32_t counter = 0;
    InsertTocIntoHtml(html, 2000, counter, "", false, true, false);
    EXPECT_EQ(counter, -1);
    std::vector<std::string> names;
    const std::regex anchor("<SPAN id=title><A name=(FcToc_[0-9a-y]+)></A>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "FcToc_1");
    EXPECT_EQ(names[1], "FcToc_2");
    for (size_t i = 2; i < 4; ++i)
        EXPECT_TRUE(std::regex_match(names[i], std::regex("FcToc_\\d{10}"))) << names[i];
}

TEST(MakeUniqueTextAnchorName, NamesTakenIgnoringCaseAndAsPrefix) {
    int32_t counter = 0;
    // FcToc_1 counts as taken by FcToc_10 (plain substring test, any case).
    EXPECT_NE(MakeUniqueTextAnchorName("<a NAME=fctoc_10>", counter, true, "FcToc_", "", 10),
              "FcToc_1");
    EXPECT_EQ(counter, -1);
    // The counter is passed by reference and the clash left it at -1, so it is set anew before
    // numbering can be shown again. With the third argument false the next number, 5, is used.
    counter = 4;
    EXPECT_EQ(MakeUniqueTextAnchorName("<A href=\"FcToc_4\">", counter, false, "FcToc_", "", 10),
              "FcToc_5");
    counter = 4;
    // The "x" ends up between the prefix and the number.
    EXPECT_EQ(MakeUniqueTextAnchorName("", counter, false, "", "x", 10), "aRan_x5");
    counter = 0;
    // A link to the name is enough to make it count as taken; no anchor of that name has to exist.
    const std::string name =
        MakeUniqueTextAnchorName("<A href=\"FcToc_1\">", counter, true, "FcToc_", "", 10);
    EXPECT_TRUE(std::regex_match(name, std::regex("FcToc_\\d{10}"))) << name;
}

TEST_F(TocBlockTest, PlaceTocBlock) {
    std::string html = "a<InsertBookContentHere>b<InsertBookContentHere>c";
    std::string lines;
    // No lines mean no contents, so both placeholders are removed and nothing takes their place.
    PlaceTocBlock(html, lines, "<InsertBookContentHere>", true);
    EXPECT_EQ(html, "abc");

    html = "a<InsertBookContentHere>b<InsertBookContentHere>c";
    // The control bytes stand in for angle brackets: \x14 and \x16 come out as opening ones, \x15
    // and \x17 as closing ones. The literal is split after \x14 because the D that follows is a
    // hex digit and would be read as part of the escape.
    lines =
        "\x14"
        "DIV\x15line\x16/DIV\x17";
    PlaceTocBlock(html, lines, "<InsertBookContentHere>", true);
    const std::string block =
        "<SPAN id=BCONTENTS>\r\n<DIV align=center><B><FONT color=#0000ff>Table Of "
        "Contents</FONT></B></DIV><BR>\r\n<DIV>line</DIV>\r\n</SPAN><BR>";
    // The lines argument is rewritten too and holds the finished block afterwards. That same block
    // replaces both placeholders.
    EXPECT_EQ(lines, block);
    EXPECT_EQ(html, "a" + block + "b" + block + "c");
}

// An id that is the target of a quoted link is taken out of its tag and becomes a named anchor at
// the start of the element's content. The blank before the id stays behind. Pictures, breaks and
// anchors keep their id, as does an element whose link has no quotes. The Tag argument sets the
// letter case of the anchor that is written.
TEST(ConvertLinkedIdsToAnchors, Table) {
    struct Case {
        const char* Name;
        std::string Html, Tag;
        bool Binary;
        std::string Expected;
    };
    const std::string link = "<A href=\"#note1\">1</A>";
    const std::vector<Case> cases = {
        {"linked span, LIT", link + "<SPAN id=\"note1\">n</SPAN>", "A", false,
         link + "<SPAN ><A name=note1></A>n</SPAN>"},
        {"linked span, word", link + "<span id=\"note1\">n</span>", "a", true,
         link + "<span ><a name=note1></a>n</span>"},
        {"unlinked id", link + "<SPAN id=\"other\">n</SPAN>", "A", false, ""},
        {"picture", link + "<IMG id=\"note1\" src=a.png>", "A", false, ""},
        {"break", link + "<BR id=\"note1\">", "A", false, ""},
        {"anchor", "<A href=\"#note1\" id=\"note1\">x</A>", "A", false, ""},
        {"unquoted link", "<A href=#note1>1</A><SPAN id=\"note1\">n</SPAN>", "A", false, ""},
        {"two linked ids",
         "<A href=\"#a\">1</A><A href=\"#b\">2</A><P id=\"a\">x</P><DIV id=\"b\">y</DIV>", "A",
         false,
         "<A href=\"#a\">1</A><A href=\"#b\">2</A><P ><A name=a></A>x</P><DIV ><A "
         "name=b></A>y</DIV>"},
        {"id text outside a tag", link + "say id=\"note1\" <SPAN id=\"note1\">n</SPAN>", "A", false,
         link + "say id=\"note1\" <SPAN ><A name=note1></A>n</SPAN>"},
    };
    for (const Case& c : cases) {
        std::string html = c.Html;
        ConvertLinkedIdsToAnchors(html, c.Tag, true, c.Binary);
        // An empty Expected means the text must come back as it went in.
        EXPECT_EQ(html, c.Expected.empty() ? c.Html : c.Expected) << c.Name;
    }
}

TEST(FindTocInsertIndex, Cases) {
    struct Case {
        const char* Name;
        std::string Body;
        const char* ExpectedId;  // the element expected, nullptr for 0
    };
    // Without a subtitle the result is 0, even if there is an annotation. With both, the
    // annotation wins in either order. A subtitle alone counts if its text starts with a bracket,
    // leading white space ignored: " (s)" is taken, "s" gives 0.
    const std::vector<Case> cases = {
        {"no subtitle, annotation", "<SPAN id=annotation>a</SPAN><DIV>x</DIV>", nullptr},
        {"no H2, annotation", "<SPAN id=annotation>a</SPAN><SPAN id=subtitle>s</SPAN>",
         "annotation"},
        {"subtitle before annotation",
         "<H2 id=BookTitle>t</H2><SPAN id=subtitle>(s)</SPAN><SPAN id=annotation>a</SPAN>",
         "annotation"},
        {"H2 after subtitle", "<SPAN id=annotation>a</SPAN><SPAN id=subtitle>s</SPAN><H2>t</H2>",
         "annotation"},
        {"subtitle in brackets", "<H2 id=BookTitle>t</H2><SPAN id=subtitle>\r\n (s)</SPAN>",
         "subtitle"},
        {"subtitle without brackets", "<H2 id=BookTitle>t</H2><SPAN id=subtitle>s</SPAN>", nullptr},
        {"title before subtitle",
         "<SPAN id=annotation>a</SPAN><H2>t</H2><SPAN id=title>x</SPAN><SPAN "
         "id=subtitle>(s)</SPAN>",
         "annotation"},
    };
    for (const Case& c : cases) {
        html::Document doc;
        doc.Load("<HTML><BODY>" + c.Body + "</BODY></HTML>");
        int32_t expected = 0;
        // The expected index is looked up by id in the same document, so elements the parser may
        // add in front do not matter.
        if (c.ExpectedId) expected = doc.GetElementById(c.ExpectedId)->SourceIndex();
        EXPECT_EQ(FindTocInsertIndex(doc), expected) << c.Name;
    }
}

}  // namespace
}  // namespace editops
