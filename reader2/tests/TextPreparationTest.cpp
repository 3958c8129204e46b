/*
 * Checks the steps that turn book text into what the page writer takes: arranging the whole text,
 * testing for visible text, converting annotations, rewriting links and building the description
 * page. Most of these are fed strings directly and compared with the exact output. The description
 * page is different, as it is found through the global session and current book file, so its
 * fixture sets those up in a temporary folder and clears the global state afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "reader2/BookTextPreparation.h"
#include "reader2/tests/ReaderFixture.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace {

using reader2::ArrangeHtml0ForReader;
using reader2::HasNoVisibleText;
using reader2::RewriteLinkForReader;

using TextPreparationTest = reader2test::ReaderTest;

std::string Arranged(std::string text, bool dropPageBreaks = false) {
    return ArrangeHtml0ForReader(text, dropPageBreaks);
}

TEST_F(TextPreparationTest, EveryHtml0ElementComesOutAsThePageWriterKnowsIt) {
    // One sample holds many kinds of element together. The document frame, font tags, placeholders
    // and end markers vanish, former_title becomes title, the link loses its style attribute, and
    // the table cell turns into a justified paragraph indented by four no-break spaces. The
    // signature loses its tags but keeps its text, and a CR tag closes the result.
    const std::string book =
        "<!doctype html>\r\n<HTML><meta http-equiv=Content-Type content=\"text/html; "
        "charset=windows-1252\">\r\n<BODY bgColor=#ffffff><BASEFONT face=Serif size=3>"
        "<Pagewalker pos=1>\r\n<BCONTENTS><InsertBookContentHere></BCONTENTS>"
        "<SPAN id=former_title><DIV align=center><FONT size=5>One</FONT></DIV></SPAN>\r\n"
        "<SPAN id=subtitle><DIV align=center>Sub</DIV></SPAN>"
        "<SPAN id=epigraph><DIV align=justify>Epi</DIV></SPAN>"
        "<SPAN id=poem><DIV align=left>Verse</DIV></SPAN>"
        "<SPAN id=textauthor><DIV align=right>Author</DIV></SPAN>"
        "<SPAN id=cite><DIV align=justify>Cited</DIV></SPAN>"
        "<DIV align=justify>a &amp; b &lt; c&nbsp;d  <B></B>e <I></I>f</DIV> <DIV align=justify>"
        "<A style=\"COLOR: blue\" href=\"#n1\">1</A> <IMG src=\"p.png\"></DIV><HR>"
        "<TABLE><TR><TD>cell</TD></TR></TABLE>"
        "&lt;InsertBookContentHere_From_Word&gt;<FCSIGN>sign</FCSIGN></FB2TEXTEND>"
        "<SPAN id=FB2TEXTEND></SPAN><DIV id=LastPar align=justify></DIV></BODY></BASEFONT></HTML>";
    EXPECT_EQ(Arranged(book),
              "<SPAN id=title><DIV align=center>One</DIV></SPAN>"
              "<SPAN id=subtitle><DIV align=center>Sub</DIV></SPAN>"
              "<SPAN id=epigraph><DIV align=justify>Epi</DIV></SPAN>"
              "<SPAN id=poem><DIV align=left>Verse</DIV></SPAN>"
              "<SPAN id=textauthor><DIV align=right>Author</DIV></SPAN>"
              "<SPAN id=cite><DIV align=justify>Cited</DIV></SPAN>"
              // the empty bold and italic pairs become blanks after the squeeze
              "<DIV align=justify>a &amp; b &lt; c&nbsp;d  e  f</DIV><DIV align=justify>"
              "<A href=\"#n1\">1</A> <IMG src=\"p.png\"></DIV><HR>"
              "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;cell</DIV>"
              "sign<CR/>");
}

TEST_F(TextPreparationTest, EdgeCasesOfTheArrangement) {
    // The rows fix the limits of the clean-up. A kept line break turns into a blank inside and
    // outside tables, the declaration is matched in any letter case, but a lower-case body tag is
    // left in place. Horizontal rules, which stand for page breaks, go only when dropPageBreaks is
    // set.
    struct Case {
        const char* name;
        std::string in;
        bool dropPageBreaks;
        std::string out;
    } cases[] = {
        {"kept line break outside a table", "<DIV>a<BR id=KeepBr>b</DIV>", false, "<DIV>a b</DIV>"},
        {"kept line break inside a table", "<TABLE><TR><TD>a<BR id=KeepBr>b</TD></TR></TABLE>",
         false, "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;a b</DIV>"},
        {"declaration in any case", "<!DocType HTML PUBLIC><DIV>x</DIV>", false, "<DIV>x</DIV>"},
        {"a lower-case body tag stays", "<body><DIV>x</DIV>", false, "<body><DIV>x</DIV>"},
        {"page breaks kept", "<DIV>x</DIV><HR><DIV>y</DIV>", false, "<DIV>x</DIV><HR><DIV>y</DIV>"},
        {"page breaks dropped", "<DIV>x</DIV><HR><DIV>y</DIV>", true, "<DIV>x</DIV><DIV>y</DIV>"},
        {"references stay", "<DIV>a &amp; b &lt; c &gt; d&nbsp;e</DIV>", false,
         "<DIV>a &amp; b &lt; c &gt; d&nbsp;e</DIV>"},
        {"word placeholder in its escaped form",
         "<DIV>x</DIV>&lt;InsertBookContentHere_From_Word&gt;<InsertFb2ContentHere>", false,
         "<DIV>x</DIV>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Arranged(c.in, c.dropPageBreaks), c.out) << c.name;
}

TEST(TextTests, VisibleText) {
    // With ignoreNbsp off, the written-out no-break reference counts as text, yet the two-byte
    // UTF-8 form counts as blank. With it on, a text of such references and blanks is empty too.
    struct Case {
        std::string text;
        bool ignoreNbsp, empty;
    } cases[] = {
        {"", false, true},          {" \t\r\n", false, true},
        {"\xC2\xA0 ", false, true},  // the UTF-8 no-break space
        {"\xA0", false, false},      // the single byte is text
        {"&nbsp;", false, false},   {"&nbsp; &nbsp;", true, true},
        {" x ", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasNoVisibleText(c.text, c.ignoreNbsp), c.empty) << c.text << " " << c.ignoreNbsp;
}

TEST(TextTests, AnnotationsBecomeOneBlockOfParagraphs) {
    // Bold tags and the angle quotes are dropped, while the ampersand and less-than references
    // stay escaped. The border between two DIVs becomes a paragraph end, a CR tag and a paragraph
    // start. The result has no outer paragraph tags of its own, so it is balanced only when set
    // inside a paragraph.
    EXPECT_EQ(
        reader2::AnnotationToLrsText(
            "<DIV align=justify>One <B>&laquo;two&raquo;</B></DIV><DIV>a &amp; b &lt; c</DIV>"),
        "One two</P><CR/><P>a &amp; b &lt; c");
}

struct LinkCase {
    const char* name;
    std::string book;
    std::string target, own, targetId, ownId;
    bool rewritten;
    std::string newLink, result;
};

TEST(LinkTests, LinksAreRewrittenWhereTheyStand) {
    // An ordinary link is cut down to its first word and the rest follows as plain text. A link to
    // a contents entry keeps its whole text. If the link is itself a contents entry, its own name
    // tag goes in front and the text is wrapped against underlining. Without a closing tag the
    // call fails and strips the book's links, including the complete one before it.
    const LinkCase cases[] = {
        {"two words: the first is linked", "x <A href=\"#n1\">two words</A> y", "n1", "", "n1", "",
         true, "<A href=\"#n1\">two</A> words", "x <A href=\"#n1\">two</A> words y"},
        {"an empty link takes the next word", "x <A href=\"#n1\"></A>word<B>z</B>", "n1", "", "n1",
         "", true, "<A href=\"#n1\">word</A>", "x <A href=\"#n1\">word</A><B>z</B>"},
        {"a leading blank goes before the link", "<A href=\"#n1\"> one</A>", "n1", "", "n1", "",
         true, " <A href=\"#n1\">one</A>", " <A href=\"#n1\">one</A>"},
        {"to a contents entry: all of it linked", "<A href=\"#FcToc_1\">Chapter One</A>", "FcToc_1",
         "", "FcToc_1", "", true, "<A href=\"#FcToc_1\">Chapter One</A>",
         "<A href=\"#FcToc_1\">Chapter One</A>"},
        {"from a contents entry: not underlined", "<A name=FcToc_1>Chapter One</A>",
         "FcRev_FcToc_1", "FcToc_1", "FcRev_FcToc_1", "FcToc_1", true,
         "<A name=FcToc_1><A href=\"#FcRev_FcToc_1\"><NoU>Chapter One</A></NoU>",
         "<A name=FcToc_1><A href=\"#FcRev_FcToc_1\"><NoU>Chapter One</A></NoU>"},
        {"both contents ids", "<A href=\"#FcToc_2\">A B</A>", "FcToc_2", "FcToc_1", "FcToc_2",
         "FcToc_1", true, "<A name=FcToc_1><A href=\"#FcToc_2\"><NoU>A B</A></NoU>",
         "<A name=FcToc_1><A href=\"#FcToc_2\"><NoU>A B</A></NoU>"},
        {"no closing tag: every link goes", "<A href=\"#a\">x</A> <A href=\"#n1\">y", "n1", "",
         "n1", "", false, "", "x y"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string book = c.book, newLink;
        // The last link is the one to rewrite. This matters in the row without a closing tag,
        // where an earlier, complete link stands in front of it.
        const int32_t at = static_cast<int32_t>(book.rfind("<A"));
        int32_t after = -1;
        EXPECT_EQ(
            RewriteLinkForReader(book, newLink, c.target, c.own, after, at, c.targetId, c.ownId),
            c.rewritten);
        EXPECT_EQ(newLink, c.newLink);
        EXPECT_EQ(book, c.result);
        if (c.rewritten) {
            // after must point just behind the new text, so that a scan can go on from there. In
            // the first row the link starts at 2 and the new text is 27 long, which gives 29, the
            // blank before y. It is left unchecked after a failed call.
            EXPECT_EQ(after, at + static_cast<int32_t>(newLink.size()));
        }
    }
}

TEST(LinkTests, TheLinkAtThePositionIsRewrittenNotAnEarlierCopy) {
    const std::string link = "<A href=\"#n1\">see here</A>";
    std::string book = "<DIV>" + link + "</DIV><DIV>" + link + "</DIV>", newLink;
    int32_t after = 0;
    // Both copies are identical, so a search by the link's text would find the first. The expected
    // book shows that just the copy at the given position changes.
    const int32_t second = static_cast<int32_t>(book.rfind("<A"));
    ASSERT_TRUE(RewriteLinkForReader(book, newLink, "n1", "", after, second, "n1", ""));
    EXPECT_EQ(book, "<DIV>" + link + "</DIV><DIV><A href=\"#n1\">see</A> here</DIV>");
}

class DescriptionPageTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // The description is looked up from these two globals: for novel.html0 in this folder, the
        // file read is novelDescription.html0, the name WriteDescription uses.
        core::Session().BookFolder = folder_.Path();
        core::CurrentBookFile() = folder_ / "novel.html0";
        Options().Dashes = "";
    }
    // The charset and the book file set by a test are global, so they are cleared here before the
    // next test runs, and ahead of the base class's own clean-up.
    void TearDown() override {
        core::CurrentBookFile().clear();
        textlib::ResetTextLib();
        textlib::ResetHtmlText();
        ReaderTest::TearDown();
    }
    // Returns nothing because an ASSERT macro leaves the function it stands in with a plain
    // return. A failed write therefore ends this helper and marks the test as failed, but the test
    // body runs on.
    void WriteDescription(const std::string& text) {
        ASSERT_TRUE(core::WriteWholeFile(folder_ / "novelDescription.html0", text));
    }
};

TEST_F(DescriptionPageTest, TheKeptDescriptionBecomesTheLastPage) {
    EXPECT_EQ(reader2::MakeDescriptionPage(), "");  // no kept description
    WriteDescription(
        "<HTML><fb2_description><DIV align=justify> <FONT color=red>Title:</FONT>  "
        "<A href=\"#x\">A &amp; B</A> &laquo;q&raquo; &lt;i&gt;</DIV>\r\n<DIV></DIV>"
        "<DIV align=center> Genre<BR></DIV></fb2_description></HTML>");
    // Only what stands between the description markers is used, behind a page break and a fixed
    // title. Font and link tags go, runs of blanks shrink to one, the empty DIV disappears, and
    // justified alignment is dropped while centred stays.
    EXPECT_EQ(reader2::MakeDescriptionPage(),
              "<PgBr><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><CR/>"
              "<DIV>Title: A &amp; B q &lt;i&gt;</DIV><DIV align=center>Genre</DIV>");
}

TEST_F(DescriptionPageTest, WithoutItsMarkersTheFileIsUsedWhole) {
    WriteDescription("<DIV>Plain</DIV>");
    EXPECT_EQ(reader2::MakeDescriptionPage(),
              "<PgBr><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><CR/>"
              "<DIV>Plain</DIV>");
}

TEST_F(DescriptionPageTest, NumericReferencesOutsideTheCyrillicPageGiveNoPage) {
    WriteDescription("<DIV>&#1040;</DIV>");
    // The file stays the same and only the charset changes between the two calls. Reference 1040
    // is the Cyrillic capital A, which windows-1251 holds as byte C0; under windows-1252 the whole
    // page comes back empty.
    textlib::TextLib().OwnDocumentCharset = "windows-1252";
    EXPECT_EQ(reader2::MakeDescriptionPage(), "");
    textlib::TextLib().OwnDocumentCharset = "windows-1251";
    EXPECT_EQ(reader2::MakeDescriptionPage(),
              "<PgBr><SPAN id=title><DIV align=center>Vuvider Book Description</DIV></SPAN><CR/>"
              "<DIV>\xC0</DIV>");
}

}  // namespace
