/*
 * Checks the text and files that make up a book page: the signature block, the page head, blank
 * and new books, the error log and the line layout of saved source. Most tests compare strings or
 * files in the fixture's temporary folder. The tests at the end load a live document, which the
 * code under test reaches through the FileDoc hook. Expected texts are compared byte for byte in
 * many places, so line ends and the case of tags matter.
 */
#include "bookdoc/BookPages.h"
#include "bookdoc/tests/Html0Fixture.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/html/TextRange.h"
#include "textlib/HtmlTextState.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;

// The removal of unsigned-looking blocks hangs on this sentence, so it has to match the text that
// AppendSignatureBlock writes.
const std::string Sentence = "This file was created with Foliocrafter program";
const std::string LastPar = "<DIV id=LastPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
std::string Para(const std::string& t) {
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + t + "</DIV>\r\n";
}

TEST_F(Html0Test, SignatureBlockForms) {
    std::string signedBook = Para("text");
    AppendSignatureBlock(signedBook, true);
    EXPECT_EQ(signedBook, Para("text") + "<BR><SPAN id=FCSIGN>\r\n<DIV align=center>" + Sentence +
                              "</DIV>\r\n<DIV align=center>" + core::ContactAddress +
                              "</DIV>\r\n<DIV align=center>16.12.2026</DIV>\r\n</SPAN>\r\n" +
                              LastPar + "\r\n");
    std::string flat = "x";
    AppendSignatureBlock(flat, false);
    // Without line formatting a single line end is left in the whole text, the one before the
    // closing span.
    EXPECT_EQ(core::CountSubstring(flat, "\r\n", true), 1);
    EXPECT_NE(flat.find("</DIV>\r\n</SPAN>" + LastPar), std::string::npos);
}

TEST_F(Html0Test, RemoveSignatureBlock) {
    const std::string book = Para("one") + Para("two");
    // The form without a span: three centred lines holding the sentence, an address and a day.
    const std::string oldLines =
        "<DIV align=center>" + Sentence + "</DIV>\r\n" +
        "<DIV align=center>me@there</DIV>\r\n<DIV align=center>1.1.2005</DIV>\r\n";
    struct Case {
        const char* what;
        std::string text, expected;
    };
    // A complete span is cut out alone, so the break before it and the last paragraph stay.
    // Without a complete span the sentence itself is looked for, and the cut runs from its line to
    // the end of the text, taking closing tags or a kept description along. That happens only when
    // nothing like book text follows; a quoted sentence with paragraphs or further centred titles
    // after it is left untouched.
    const Case cases[] = {
        {"unsigned", book, book},
        {"span in lower case",
         book + "<BR><span ID=fcsign>\r\n<DIV align=center>" + Sentence + "</DIV>\r\n</span>\r\n" +
             LastPar,
         book + "<BR>\r\n" + LastPar},
        {"span without its closing tag: cut at the line",
         book + "<SPAN id=FCSIGN>\r\n" + oldLines + LastPar, book + "<SPAN id=FCSIGN>\r\n"},
        {"old centred lines at the end", book + oldLines + "</BODY></HTML>", book},
        {"bare sentence in its own paragraph at the end",
         book + "<P align=center>" + Sentence + "</P>", book},
        {"quoted sentence with book text after it", book + Para("He said: " + Sentence) + book,
         book + Para("He said: " + Sentence) + book},
        {"quoted centred line in the middle", book + oldLines + book + book,
         book + oldLines + book + book},
        {"quoted centred line followed by a centred title",
         book + oldLines + "<DIV align=center>A</DIV><DIV align=center>B</DIV>",
         book + oldLines + "<DIV align=center>A</DIV><DIV align=center>B</DIV>"},
        {"signature with the kept description after it",
         book + oldLines + "<SPAN id=Fb2Description><DIV>about</DIV></SPAN>", book},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        RemoveSignatureBlock(t);
        EXPECT_EQ(t, c.expected) << c.what;
    }
}

// Saving a signed book again and again is played through here: each round takes the old block out
// before a new one is added, so the signature must not pile up.
TEST_F(Html0Test, SignatureRemovedAndAppendedLeavesExactlyOne) {
    std::string t = Para("text");
    AppendSignatureBlock(t, true);
    for (int i = 0; i < 3; ++i) {
        RemoveSignatureBlock(t);
        AppendSignatureBlock(t, true);
    }
    EXPECT_EQ(core::CountSubstring(t, "<SPAN id=FCSIGN>", true), 1);
    EXPECT_EQ(core::CountSubstring(t, Sentence, true), 1);
    // The break before the old block and the old last paragraph stay.
    EXPECT_EQ(t.rfind(Para("text") + "<BR>\r\n" + LastPar, 0), 0u);
}

TEST_F(Html0Test, PageHeads) {
    const std::string body =
        "<BODY style=\"FONT-WEIGHT:bold; FONT-SIZE:245px; MARGIN-BOTTOM:0; LINE-HEIGHT:1.2; "
        "FONT-FAMILY:Arial\" text=#111111 bgColor=#EEEEEE>\r\n";
    // With the flag before the charset set, only the body tag is made and the charset does not
    // appear. With it cleared, the same body tag follows the HTML and meta lines.
    EXPECT_EQ(MakeHtmlBodyHeader("#EEEEEE", "#111111", "245px", "Arial", false, "bold", "0", "1.2",
                                 true, "koi8-r"),
              body);
    EXPECT_EQ(
        MakeHtmlBodyHeader("#EEEEEE", "#111111", "245px", "Arial", false, "bold", "0", "1.2", false,
                           "koi8-r"),
        "<HTML>\r\n<meta content=\"text/html; charset=koi8-r\" http-equiv=\"Content-Type\">\r\n" +
            body);
}

TEST_F(Html0Test, PageFiles) {
    // An empty path writes the standard blank page with one indented paragraph. The clipboard page
    // below, named by its path, gets a body with nothing in it.
    ASSERT_TRUE(MakeBlankPageFile(""));
    EXPECT_EQ(Read("FoliocrafterBlank.htm"),
              "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV></BODY></HTML>");
    ASSERT_TRUE(MakeBlankPageFile(P("FcClipEmpty.htm")));
    EXPECT_EQ(Read("FcClipEmpty.htm"), "<HTML><BODY></BODY></HTML>");

    // The old content shows that an existing new-book file is replaced, not kept or appended to.
    Write("NewBook.html0", "old");
    ASSERT_TRUE(MakeEmptyBookFile());
    const std::string book = Read("NewBook.html0");
    EXPECT_EQ(book.rfind("<HTML>\r\n<meta content=\"text/html; charset=windows-1251\"", 0), 0u);
    EXPECT_NE(book.find("MARGIN-BOTTOM:245px; LINE-HEIGHT:normal; FONT-FAMILY:Times New Roman\" "
                        "text=#000000 bgColor=#FFFFFF>\r\n<DIV id=FirstPar align=justify>"
                        "&nbsp;&nbsp;&nbsp;&nbsp;Start to type here</DIV>\r\n" +
                        LastPar + "\r\n</BODY></HTML>"),
              std::string::npos);
    // In the Russian interface the invitation is Russian, in the book's code page.
    core::Settings().RusHelp = true;
    ASSERT_TRUE(MakeEmptyBookFile());
    // The literal is converted to the ANSI code page first, because the file holds single-byte
    // text and the source literal would not match it.
    EXPECT_NE(Read("NewBook.html0").find(core::AnsiText("Начните печатать здесь</DIV>")),
              std::string::npos);
}

TEST_F(Html0Test, ErrorLogIsCreatedAndAppended) {
    core::FileOperation(0, core::Core().ErrorLogFile);
    core::WriteErrorLog("first");
    core::WriteErrorLog("second");
    // The exact comparison holds only if the log starts out empty; each call then adds its text
    // and one line end.
    EXPECT_EQ(Log(), "first\r\nsecond\r\n");
}

TEST_F(Html0Test, SavedSourceFormatters) {
    std::string t =
        "<SPAN \r\nid=title><DIV \r\nalign=center>T  &lt;x&gt;</DIV></SPAN>\r\n\r\n<H2 "
        "\r\nid=BookTitle>B</H2> <BR>x";
    // Line ends inside tags are removed, double blanks shrink to one and empty lines go. The
    // escaped angle brackets become the single bytes 8B and 9B, so they cannot be mistaken for
    // tags.
    FormatSavedHtmlLines(t);
    EXPECT_EQ(t,
              "<SPAN id=title><DIV align=center>T \x8Bx\x9B</DIV>\r\n</SPAN>\r\n<H2 "
              "id=BookTitle>B</H2>\r\n<BR>\r\nx");

    std::string keep = "&lt;<SPAN id=verse>a</SPAN>";
    // Here the entity stays as it is, and only line ends are added around the span's start and end
    // tags.
    AddLineEndsAtElements(keep, true);
    EXPECT_EQ(keep, "&lt;\r\n<SPAN id=verse>a\r\n</SPAN>\r\n");

    // The byte A0 is written out as its entity, and the plain blank before the second closing tag
    // is dropped. The hex escape ends at the "<"; a letter from a to f or a digit right after it
    // would be read as part of the number.
    std::string src = " <DIV>a\xA0</DIV><DIV>&nbsp; </DIV>";
    EXPECT_EQ(FormatHtml0SourceLines(src), " \r\n<DIV>a&nbsp;</DIV>\r\n<DIV>&nbsp;</DIV>");
}

// Heading end tags of either case stand on lines of their own; a last one
// without its ">" stays as it is.
TEST_F(Html0Test, HeadingEndsOnLinesOfTheirOwn) {
    struct Case {
        std::string text, out;
    } cases[] = {
        {"a</h2>b", "a\r\n</h2>\r\nb"},
        {"<H2>T</H2 id=x>x</HR>y", "<H2>T\r\n</H2 id=x>\r\nx\r\n</HR>\r\ny"},
        {"</H1></h1>", "\r\n</H1>\r\n</h1>\r\n"},
        {"a</H2>b</H2", "a\r\n</H2>\r\nb</H2"},
        {"plain", "plain"},
    };
    // The end tag is taken up to its ">", so "</H2 id=x>" moves as a whole, and "</HR>" is treated
    // the same way. Two end tags in a row share one line end, with no empty line between them.
    for (const Case& c : cases) {
        std::string text = c.text;
        AddLineEndsAtElements(text, true);
        EXPECT_EQ(text, c.out) << c.text;
    }
}

class LiveBookTest : public Html0Test {
  protected:
    html::Document doc;
    LiveBookTest() {
        // The hook captures this fixture and returns its member, so it may be called only while
        // the fixture lives.
        LiveDocHooks().FileDoc = [this] { return &doc; };
    }
};

TEST_F(LiveBookTest, AnchorStylesGo) {
    doc.Load(
        "<HTML><BODY><A name=a1 style=\"COLOR: blue\">x</A><A href=\"#a1\" "
        "style=\"COLOR: red\">y</A></BODY></HTML>",
        1251);
    // Only the style of the named anchor goes, so of the two colours just the link's is left.
    RemoveAnchorStyles();
    const std::string body = doc.Body()->InnerHtml();
    EXPECT_EQ(body.find("blue"), std::string::npos);
    EXPECT_NE(body.find("red"), std::string::npos);  // a link, not a named anchor
}

TEST_F(LiveBookTest, SelectedPicturePath) {
    Write("cover pic.jpg", "jpeg");
    // The picture's source is relative, so the book folder has to be set before its path can be
    // worked out.
    core::Session().BookFolder = dir.Path();
    doc.Load(
        "<HTML><BODY><DIV>text</DIV><DIV align=center><IMG src=\"cover%20pic.jpg\"></DIV>"
        "<DIV><IMG src=\"gone.jpg\"></DIV></BODY></HTML>",
        1251);
    auto images = doc.Images();
    ASSERT_EQ(images.Length(), 2);
    html::GetSelection(&doc).SelectControl(images.Item(0));
    // The "%20" is decoded to a blank, the name is joined to the book folder, and the path is
    // returned because that file exists. The second picture has no file and gives an empty string.
    EXPECT_EQ(GetSelectedPicturePath(), P("cover pic.jpg"));
    html::GetSelection(&doc).SelectControl(images.Item(1));
    EXPECT_EQ(GetSelectedPicturePath(), "");
    // This selects text and not a picture, which gives an empty string as well, as does having no
    // document.
    html::GetSelection(&doc).SelectRange(0, 3);
    EXPECT_EQ(GetSelectedPicturePath(), "");
    LiveDocHooks().FileDoc = [] { return nullptr; };
    EXPECT_EQ(GetSelectedPicturePath(), "");
}

}  // namespace
}  // namespace bookdoc
