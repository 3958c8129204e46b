/*
 * Checks the way from the bytes of a book to the HTML page of the source view. ConvertFb2XmlToHtml
 * does the whole of it in place; other tests call single steps, such as detaching the resources,
 * converting to UTF-8, adding the program's name and breaking the tags into lines. The steps leave
 * their findings (code page, binary part) in the shared kyr::Kyr() record, so the tests read both
 * the returned text and that record. Messages and the blank page are caught by the fixture's box
 * and windows.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "kyr/BookText.h"
#include "kyr/SourceView.h"
#include "kyr/tests/KyrFixture.h"
#include "textlib/CodePageConversions.h"

namespace {

using kyrtest::KyrFixture;

// A root start tag that declares the default namespace and the "l" prefix, so a book built on it
// has no undeclared prefix and gets the tree view. The tests add the end tag themselves.
const char* const Root =
    "<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\" "
    "xmlns:l=\"http://www.w3.org/1999/xlink\">";

class SourceView : public KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        // ArrangeTagLinesForView reads this list to tell which tags stay within a line. Start and
        // end tags are listed separately, and the start tags are without attributes.
        kyr::Kyr().InLineTags = {
            "</a>", "</strong>", "</emphasis>", "</style>", "</strikethrough>", "</sub>", "</sup>",
            "<a>",  "<strong>",  "<emphasis>",  "<style>",  "<strikethrough>",  "<sub>",  "<sup>"};
    }
    std::string Data(const std::string& name) { return core::ReadWholeFile(Fixture(name)); }
    // The body of the page, between the BODY start tag's line end and its end.
    static std::string Body(const std::string& page) {
        // The 3 skips ">" and the line end, so the result begins with the first "<DIV". This keeps
        // the only line feed near the start out of the text, which GoldenPage relies on when it
        // looks for '\n'.
        const size_t start = page.find(">\r\n<DIV") + 3;
        return page.substr(start, page.rfind("</BODY>") - start);
    }
    // The text is taken by value because the conversion overwrites it with the page; the caller's
    // book stays as it was.
    std::string Convert(std::string text, bool preview = false) {
        EXPECT_TRUE(kyr::ConvertFb2XmlToHtml(text, preview));
        return text;
    }
};

// A windows-1251 book with a comment, an escaped "<", a resource, in-line
// tags, empty description leaves, a no-break space and a TAB in a text.
TEST_F(SourceView, GoldenPage) {
    const std::string page = Convert(Data("view.fb2"));
    EXPECT_EQ(page, Data("view.golden.htm"));
    EXPECT_EQ(kyr::Kyr().BinaryPart,
              "<binary content-type=\"image/png\" id=\"dot.png\">iVBORw0KGgo=</binary>");
    EXPECT_EQ(kyr::Kyr().Encoding.DocCodePage, 1251);
    EXPECT_EQ(kyr::Kyr().HadNumericReferences, "False");
    // What the page must hold, looked at one by one.
    EXPECT_EQ(page.find("\r\n<DIV"), page.find("<DIV id=FirstDiv>") - 2);
    // The bytes E2 80 B9 are U+2039, which the view shows for an escaped "<" of the book's text,
    // while the brackets of real tags are written as &lt; and &gt;. Lines are parted by a bare
    // "\r" after </DIV>.
    for (const char* piece :
         {"<DIV style=\"MARGIN-LEFT: 5px\">", "<DIV style=\"MARGIN-LEFT: 10px\">",
          "<DIV style=\"MARGIN-LEFT: 15px\">", "</DIV>\r<DIV", "2 \xE2\x80\xB9 3",
          "</SPAN>\x7F<SPAN", "<SPAN class=c>&lt;!-- made by hand --&gt;</SPAN>",
          "<FONT class=n> id=</FONT><FONT class=v>\"s1\"</FONT>", "&lt;date/&gt;"})
        EXPECT_NE(page.find(piece), std::string::npos) << piece;
    EXPECT_EQ(Body(page).find('\n'), std::string::npos);
    EXPECT_EQ(page.find("iVBORw0KGgo"), std::string::npos);
}

TEST_F(SourceView, TagsWithoutHighlighting) {
    struct Case {
        const char *tagWeight, *weight;
        bool bold;
    };
    // Bold tags are marked with <B> only when they would stand out: tags "bold" in a "normal" view
    // get it, but tags "bold" in a "bold" view do not.
    for (const Case& c : {Case{"bold", "normal", true}, Case{"bold", "bold", false},
                          Case{"normal", "normal", false}}) {
        kyr::KyrSettings& s = kyr::Kyr().Settings;
        s.TagHighlighting = 0;
        s.TagFontWeight = c.tagWeight;
        s.ViewFontWeight = c.weight;
        const std::string page = Convert(Data("valid.fb2"));
        EXPECT_EQ(page.find("<HEAD>"), std::string::npos);
        EXPECT_EQ(page.find("SPAN class=t"), std::string::npos);
        EXPECT_EQ(page.find("<B>&lt;section&gt;</B>") != std::string::npos, c.bold)
            << c.tagWeight << " " << c.weight;
        EXPECT_EQ(page.find("<DIV style=\"MARGIN-LEFT: 10px\">&lt;section&gt;</DIV>") !=
                      std::string::npos,
                  !c.bold);
    }
}

// An undeclared prefix: the file's own lines, unindented, after an optional
// warning.
TEST_F(SourceView, FlatViewAfterANamespaceError) {
    // The prefix x is declared nowhere, which is the namespace error; the rest of the book is
    // well-formed.
    const std::string book = std::string("<?xml version=\"1.0\" encoding='utf-8'?>\r\n") +
                             "<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\">\r\n"
                             "\t<body><section id='a'><p>x <x:y/> &lt; z</p></section></body>\r\n"
                             "</VuviderBook>";
    std::vector<std::string> blanks;
    windows.blankPage = [&](const std::string&, const std::string&, const std::string&, bool silent,
                            bool) { blanks.push_back(silent ? "silent" : "loud"); };
    // The setting decides only whether the message and the blank page come first. The flat page is
    // expected to be the same in both rounds.
    for (int warning : {1, 0}) {
        box.Messages.clear();
        blanks.clear();
        kyr::Kyr().Settings.NamespaceErrorWarning = static_cast<int16_t>(warning);
        const std::string body = Body(Convert(book));
        EXPECT_EQ(box.Messages,
                  warning ? std::vector<std::string>{"Namespace error. Tree view is skipped"}
                          : std::vector<std::string>{});
        EXPECT_EQ(blanks.size(), warning ? 1u : 0u);
        EXPECT_EQ(body.find("MARGIN-LEFT"), std::string::npos);
        EXPECT_NE(body.find("<DIV id=FirstDiv><SPAN class=t>&lt;?xml"), std::string::npos);
        // The file's own declaration; the single-quoted id is not painted.
        EXPECT_NE(body.find("encoding='utf-8'"), std::string::npos);
        EXPECT_NE(body.find("&lt;section id='a'&gt;"), std::string::npos) << body;
        // Even in the flat view the file's line is broken after a tag: "<p>x <x:y/>" ends one DIV
        // and the text after it opens the next, with the escaped "<" again shown as U+2039.
        EXPECT_NE(body.find("<DIV><SPAN class=t>&lt;p&gt;</SPAN>x <SPAN class=t>&lt;x:y/&gt;</SPAN>"
                            "</DIV>\r<DIV> \xE2\x80\xB9 z"),
                  std::string::npos)
            << body;
    }
}

TEST_F(SourceView, QuotesAndComments) {
    const std::string book = std::string("<?xml version=\"1.0\"?>") + Root +
                             "<!-- a > b --><!-- plain --><body><section id='a'><p>x</p>"
                             "</section></body></VuviderBook>";
    // This book has no namespace error and goes through the parser, unlike the one in
    // FlatViewAfterANamespaceError, where id='a' keeps its single quotes and stays unpainted.
    const std::string body = Body(Convert(book));
    // The parser writes the single-quoted value with double quotes: painted.
    EXPECT_NE(body.find("<FONT class=n> id=</FONT><FONT class=v>\"a\"</FONT>"), std::string::npos);
    EXPECT_NE(body.find("<SPAN class=c>&lt;!-- plain --&gt;</SPAN>"), std::string::npos);
    // Only the piece up to the inner ">" is taken for a comment.
    EXPECT_EQ(body.find("<SPAN class=c>&lt;!-- a &gt; b"), std::string::npos) << body;
    EXPECT_NE(body.find(" b --&gt;"), std::string::npos) << body;
}

TEST_F(SourceView, ArrangeTagLinesKeepsInLineTagsAndEmptyLeaves) {
    std::string text =
        "<p>a <emphasis>b</emphasis>  c<a l:href=\"#n\">1</a></p>\r\n<date></date>"
        "<author><first-name></first-name></author>";
    // The line end of the input and the double blank are folded first. Then a "\r" follows </p>,
    // the outer <author> and each empty leaf as a whole, so <date></date> is not torn apart. The
    // link counts as in-line although it has an attribute that the listed "<a>" lacks.
    kyr::ArrangeTagLinesForView(text);
    EXPECT_EQ(text,
              "<p>a <emphasis>b</emphasis> c<a l:href=\"#n\">1</a></p>\r<date></date>\r"
              "<author>\r<first-name></first-name>\r</author>\r");
    kyr::Kyr().InLineTags.clear();
    text = "<p>a <a>b</a> c</p>";
    // With the list empty, </a> is an ordinary end tag and gets a line end after it, which splits
    // the paragraph.
    kyr::ArrangeTagLinesForView(text);
    EXPECT_EQ(text, "<p>a <a>b</a>\r c</p>\r");
}

TEST_F(SourceView, ConvertFb2TextToUtf8ByTheRecord) {
    struct Case {
        int32_t codePage;
        std::string bytes, utf8;
    };
    // The code page comes from the record, not from the text. E6 in 1251 is U+0436, D0 B6 in
    // UTF-8. For 1200 the leading FF FE is the byte order mark and is dropped, and 36 04 is the
    // same letter with its low byte first. The reference &#1078; names that letter too, but this
    // step leaves it as written.
    const Case cases[] = {
        {1250, "\x9A", "\xC5\xA1"},
        {1251, "\xE6", "\xD0\xB6"},
        {1252, "\xE9", "\xC3\xA9"},
        {65001, "\xD0\xB6 &#1078;", "\xD0\xB6 &#1078;"},
        {1200, std::string("\xFF\xFE\x36\x04", 4), "\xD0\xB6"},
        {1251, "\xE6 &#1078;", "\xD0\xB6 &#1078;"},
    };
    for (const Case& c : cases) {
        kyr::Kyr().Encoding.DocCodePage = c.codePage;
        std::string text = c.bytes;
        kyr::ConvertFb2TextToUtf8(text);
        EXPECT_EQ(text, c.utf8) << c.codePage;
        EXPECT_EQ(kyr::Kyr().HadNumericReferences, "False");
    }
}

TEST_F(SourceView, NumericReferencesOfASingleByteBookBecomeCharacters) {
    const std::string book = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>") +
                             Root +
                             "<body><section><p>\xE6 &#1078;</p></section></body>"
                             "</VuviderBook>";
    const std::string body = Body(Convert(book));
    // 1078 is 0x436, the letter that E6 stands for in windows-1251, so the byte and the reference
    // must come out alike. ConvertFb2TextToUtf8 alone keeps the reference; it is resolved
    // elsewhere in the whole conversion.
    EXPECT_NE(body.find("\xD0\xB6 \xD0\xB6"), std::string::npos) << body;
}

TEST_F(SourceView, AddProgramUsedToDescription) {
    const std::string author = "<author><first-name></first-name><last-name></last-name></author>";
    const std::string tail = "<date></date><id></id><version>1.0</version>";
    struct Case {
        std::string text, expected;
    };
    // The name is added to an existing list after its blanks are tidied, or found there whatever
    // its case. Without a program-used element one is put after the author, before the id, and an
    // author is made if there is none. A missing document-info is built whole, and an empty
    // description gets a title-info as well. A text without a description or any of these stays
    // untouched.
    const Case cases[] = {
        {"<program-used>Typer  1.0 </program-used>", "<program-used>Typer 1.0, Kyr</program-used>"},
        {"<program-used>kyr, Typer</program-used>", "<program-used>kyr, Typer</program-used>"},
        {"<document-info><author>x</author><id/></document-info>",
         "<document-info><author>x</author><program-used>Kyr</program-used><id/></document-info>"},
        {"<document-info><id/></document-info>",
         "<document-info>" + author + "<program-used>Kyr</program-used><id/></document-info>"},
        {"<description><title-info></title-info></description>",
         "<description><title-info></title-info><document-info>" + author +
             "<program-used>Kyr</program-used>" + tail + "</document-info></description>"},
        {"<description></description>",
         "<description><title-info>" + author + "</title-info><document-info>" + author +
             "<program-used>Kyr</program-used>" + tail + "</document-info></description>"},
        {"<body/>", "<body/>"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        kyr::AddProgramUsedToDescription(text);
        EXPECT_EQ(text, c.expected) << c.text;
        // A second run must change nothing, or the name would pile up each time a book is loaded.
        kyr::AddProgramUsedToDescription(text);
        EXPECT_EQ(text, c.expected) << "twice: " << c.text;
    }
}

TEST_F(SourceView, DetachBinaryPart) {
    struct Case {
        std::string name, text;
        bool ok;
        std::string kept, binary;
    };
    // What is cut runs from the first <binary> to the last </binary>, with the line end between
    // two resources kept. Blanks around the root's end tag go, but a comment after the resources
    // stays in the text. When the tags do not pair up, or the end comes before the start, the text
    // is left whole and the binary part is empty.
    const Case cases[] = {
        {"none", "<a>text</a>", true, "<a>text</a>", ""},
        {"malformed", "<a><binary id=\"x\">QUJD</a>", false, "<a><binary id=\"x\">QUJD</a>", ""},
        {"reversed", "<a></binary><binary>QUJD</a>", false, "<a></binary><binary>QUJD</a>", ""},
        {"plain", "<a>t</a><binary>QQ==</binary>\r\n<binary>Qg==</binary>\r\n</VuviderBook>\r\n",
         true, "<a>t</a></VuviderBook>", "<binary>QQ==</binary>\r\n<binary>Qg==</binary>"},
        {"tail", "<a>t</a><binary>QQ==</binary><!-- end --></VuviderBook>", true,
         "<a>t</a><!-- end --></VuviderBook>", "<binary>QQ==</binary>"},
        // The root's own end tag, whatever its name; one cut short gets it.
        {"other root", "<?xml version=\"1.0\"?><x:Book><binary>QQ==</binary>\n</x:Book>\n", true,
         "<?xml version=\"1.0\"?><x:Book></x:Book>", "<binary>QQ==</binary>"},
        {"cut short", "<!-- a --><Novel id=\"n\"><a>t</a><binary>QQ==</binary>", true,
         "<!-- a --><Novel id=\"n\"><a>t</a></Novel>", "<binary>QQ==</binary>"},
    };
    for (const Case& c : cases) {
        box.Messages.clear();
        std::string text = c.text;
        EXPECT_EQ(kyr::DetachBinaryPart(text, false), c.ok) << c.name;
        EXPECT_EQ(text, c.kept) << c.name;
        EXPECT_EQ(kyr::Kyr().BinaryPart, c.binary) << c.name;
        // ASSERT ends the test on a wrong count, so Messages[0] is read only when there is a
        // message.
        ASSERT_EQ(box.Messages.size(), c.ok ? 0u : 1u) << c.name;
        if (!c.ok) {
            EXPECT_EQ(box.Messages[0], "Cannot load file: bad binary part");
        }
    }
}

TEST_F(SourceView, Utf16BookLosesItsResourcesToo) {
    std::string utf8 = core::ReadWholeFile(Fixture("view.fb2"));
    textlib::CodePageToUtf8(utf8, 1251);
    // The declaration has to be changed along with the bytes, since the book would otherwise still
    // name windows-1251. 65001 is the code page of the UTF-8 text being converted.
    const std::string book = textlib::CodePageToUtf16(
        core::ReplaceText(utf8, "windows-1251", "UTF-16", 0, 1), 65001, true);
    const std::string page = Convert(book);
    EXPECT_EQ(kyr::Kyr().Encoding.DocCodePage, 1200);
    EXPECT_EQ(page.find("iVBORw0KGgo"), std::string::npos);
    EXPECT_NE(kyr::Kyr().BinaryPart.find("iVBORw0KGgo="), std::string::npos);
    // A UTF-16 book is shown with the encoding name "unicode", not the "UTF-16" of its own
    // declaration.
    EXPECT_NE(page.find("encoding=</FONT><FONT class=v>\"unicode\""), std::string::npos);
    EXPECT_NE(page.find("\xD0\x9A\xD0\xBE\xD1\x82"), std::string::npos);
}

TEST_F(SourceView, PreviewKeepsTheLoadedBooksRecord) {
    // A real book is loaded first to fill the record. The preview then brings another encoding and
    // a resource of its own, either of which would show up in the record if it were written.
    Convert(Data("view.fb2"));
    const std::string binary = kyr::Kyr().BinaryPart;
    kyr::PreviewViewStyle() = kyr::ViewStyleOfSettings(kyr::Kyr().Settings);
    kyr::PreviewViewStyle().NodeShift = 7;
    const std::string preview =
        Convert(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + Root +
                    "<body><section><p>x</p></section></body><binary>QQ==</binary></VuviderBook>",
                true);
    EXPECT_EQ(kyr::Kyr().BinaryPart, binary);
    EXPECT_EQ(kyr::Kyr().Encoding.DocCodePage, 1251);
    EXPECT_EQ(kyr::Kyr().Encoding.SourceEncoding, "windows-1251");
    // The section lies two levels below the root, so its margin is 2 * 7 = 14 pixels. The 7 comes
    // from the preview's style, as the settings were not changed.
    EXPECT_NE(preview.find("MARGIN-LEFT: 14px"), std::string::npos);
    // No program-used is added to a preview.
    EXPECT_EQ(preview.find("program-used"), std::string::npos);
}

TEST_F(SourceView, MalformedResourcesGiveNoPage) {
    std::string text = std::string(Root) + "<binary>QQ==</VuviderBook>";
    // Unlike DetachBinaryPart, which leaves a bad text as it was, the whole conversion empties it
    // on failure, so no half-made page is left to show.
    EXPECT_FALSE(kyr::ConvertFb2XmlToHtml(text, false));
    EXPECT_TRUE(text.empty());
}

}  // namespace
