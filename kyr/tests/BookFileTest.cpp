/*
 * Drives a book through load, edit, restyle, save and cleanup, and checks the bytes on disk as
 * well as the page shown. The fixture's helpers form the path: Write puts a book in the test
 * folder, Load hands it to the browser and window, and Save sets the output settings and returns
 * the bytes of the file just written. A save works from the shown page, so it needs a load before
 * it. Settings, resources, encoding and the current file live in the record behind kyr::Kyr(),
 * which the code under test and the tests share, so settings changed midway apply to the calls
 * after them.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/BookFile.h"
#include "kyr/EditorPages.h"
#include "kyr/tests/BookElements.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/html/Browser.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDom.h"
#include "textlib/CodePageConversions.h"

namespace {

using kyrtest::KyrFixture;
using kyrtest::RecordedWindow;

// Single-byte text: the title is five bytes, one a letter, and \xA0 is the no-break space. A hex
// escape swallows the hex digits that follow it, so \xA0 can stand right before "here" only
// because h is not one. The escaped &lt;b&gt; is there to prove that text looking like a tag stays
// text through load and save.
const char* const Book =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\" "
    "xmlns:l=\"http://www.w3.org/1999/xlink\">\r\n"
    "<description><title-info><genre>prose</genre><book-title>\xCF\xF0\xEE\xE1\xE0</book-title>"
    "</title-info><document-info><author><first-name/><last-name/></author>"
    "<program-used>Kyr</program-used><date/><id/><version>1.0</version></document-info>"
    "</description>\r\n"
    "<body><section><p>one <emphasis>two</emphasis> three</p><p>a &lt;b&gt; tag\xA0here</p>"
    "</section></body>\r\n"
    "<binary content-type=\"image/png\" id=\"pic1.png\">iVBORw0KGgo=</binary>\r\n"
    "</VuviderBook>\r\n";

// gtest builds a new fixture object for each test, so browser, window and blankPages start fresh
// each time.
class BookFile : public KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        // Entries are whole tags, so the opening and the closing form are both listed. A test that
        // needs another list replaces this one in its body, which runs after SetUp.
        kyr::Kyr().InLineTags = {"</emphasis>", "<emphasis>", "</strong>", "<strong>"};
        windows.blankPage = [this](const std::string&, const std::string& s, const std::string&,
                                   bool, bool) { blankPages.push_back(s); };
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        // A failed write is recorded but does not stop the test, because the helper returns a
        // value and so cannot use ASSERT. Writing a name again replaces the earlier book.
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // Loads and lets the editor finish as the window does on document complete.
    bool Load(const std::string& path) {
        const bool ok = kyr::LoadFb2File(browser, window, path, false);
        // Only a page that really loaded is made editable; after a refusal the page already shown
        // is left as it was.
        if (ok) browser.GetDocument()->SetDesignMode("On");
        return ok;
    }
    // Both settings stay in force after the call, and each call writes the same out.fb2, so a
    // check of the file must come before the next Save.
    std::string Save(const std::string& style, const std::string& encoding) {
        kyr::Kyr().Settings.OutputStyle = style;
        kyr::Kyr().Settings.OutputEncoding = encoding;
        const std::string out = folder / "out.fb2";
        // The fourth argument is the quiet flag. It is false here so that window.Message holds the
        // report that callers compare afterwards.
        EXPECT_TRUE(kyr::SaveFb2File(browser, window, out, false, false)) << window.Message;
        return core::ReadWholeFile(out);
    }

    html::Browser browser;
    RecordedWindow window;
    std::vector<std::string> blankPages;
};

TEST_F(BookFile, LoadsWriteTheViewFilesInTurn) {
    const std::string path = Write("book.fb2", Book);
    // Three loads are needed: the second proves the switch to the other file, the third that the
    // turn comes back to the first.
    for (const std::string& want : {kyr::ViewFileA(), kyr::ViewFileB(), kyr::ViewFileA()}) {
        ASSERT_TRUE(Load(path));
        EXPECT_EQ(kyr::Kyr().CurrentViewFile, want);
        EXPECT_TRUE(core::FileExists(want));
        EXPECT_TRUE(kyr::Kyr().LoadPending);
    }
    EXPECT_EQ(kyr::Kyr().CurrentFile, path);
    EXPECT_EQ(window.Caption, " Kyr: book.fb2");
    // The resources are held apart from the view, without the line ends that stood around them in
    // the file.
    EXPECT_EQ(kyr::Kyr().BinaryPart,
              "<binary content-type=\"image/png\" id=\"pic1.png\">iVBORw0KGgo=</binary>");
    // The view shows tags as readable text, which is why other tests can find and replace a tag
    // with FindText.
    EXPECT_NE(browser.GetDocument()->Body()->InnerText().find("<emphasis>two</emphasis>"),
              std::string::npos);
}

TEST_F(BookFile, LoadRefusals) {
    const std::string good = Write("good.fb2", Book);
    ASSERT_TRUE(Load(good));
    const std::string shown = kyr::Kyr().CurrentViewFile;
    // Keeps the content, not just the name, so that a refused load which overwrote the shown view
    // file would be noticed.
    const std::string shownPage = core::ReadWholeFile(shown);
    struct Case {
        const char* name;
        const char* bytes;
        bool loads;
        const char* message;
    } cases[] = {
        {"UPPER.FB2", Book, true, "...loading file...wait, please..."},
        {"book.fb2.zip", Book, false, "file loading error: not allowed file extension"},
        {"book.xml", Book, false, "file loading error: not allowed file extension"},
        {"nodot", Book, false, "file loading error: not allowed file extension"},
        {"bad.fb2", "<VuviderBook><binary id=\"x\">AAAA</VuviderBook>", false,
         "cannot load file: parse error"},
    };
    // UPPER.FB2 shows that the case of the extension does not matter, book.fb2.zip that only the
    // last extension counts. bad.fb2 passes the extension check and fails in the parser, since its
    // binary element is never closed.
    for (const Case& c : cases) {
        // The accepted case moves both values on, so they are put back for each case; otherwise
        // the refusals after it would be compared with the wrong book.
        kyr::Kyr().CurrentFile = good;
        kyr::Kyr().CurrentViewFile = shown;
        const std::string path = Write(c.name, c.bytes);
        EXPECT_EQ(kyr::LoadFb2File(browser, window, path, false), c.loads) << c.name;
        // The extension check reports through the status hook it shares with
        // the command line.
        const bool extension = std::string(c.message).find("extension") != std::string::npos;
        EXPECT_EQ(extension ? status.back() : window.Message, c.message) << c.name;
        // Emptied after each case so that the next back() cannot pick up a message from an earlier
        // one.
        status.clear();
        if (c.loads) continue;
        EXPECT_EQ(kyr::Kyr().CurrentFile, good) << c.name;
        EXPECT_EQ(kyr::Kyr().CurrentViewFile, shown) << c.name;
        EXPECT_EQ(core::ReadWholeFile(shown), shownPage) << c.name;
        // BinaryPart is not reset by the loop, but the accepted case loads the same bytes, so
        // pic1.png is expected throughout. bad.fb2 brings a binary of its own, so this also shows
        // that a refused book's resources are not taken over.
        EXPECT_NE(kyr::Kyr().BinaryPart.find("pic1.png"), std::string::npos) << c.name;
    }
    // The extension is an allowed one, so the refusal comes from the absent file and is told
    // through the window's message.
    EXPECT_FALSE(kyr::LoadFb2File(browser, window, folder / "missing.fb2", false));
    EXPECT_EQ(window.Message, "file not found");
}

// The three layouts in the four encodings of one book.
TEST_F(BookFile, SaveLayoutsAndEncodings) {
    kyr::Kyr().Settings.ShowNbsp = 1;  // the no-break space shows as the marker
    ASSERT_TRUE(Load(Write("book.fb2", Book)));
    // In the view the no-break space is the character \x7F. Each save below must turn it back into
    // a real no-break space in the output encoding.
    ASSERT_NE(browser.GetDocument()->Body()->InnerText().find("tag\x7Fhere"), std::string::npos);
    const std::string title1251 = "\xCF\xF0\xEE\xE1\xE0";
    const std::string titleUtf8 = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0";
    // "original" keeps the encoding the book was loaded with. windows-1252 has no place for the
    // title's letters, so they become decimal references: the first letter is \xCF in
    // windows-1251, \xD0\x9F in UTF-8 and &#1055; as a reference. The no-break space is \xA0 in
    // both single-byte pages and two bytes in UTF-8.
    struct Enc {
        const char* setting;
        const char* declared;
        std::string title;
        std::string nbsp;
    } encodings[] = {
        {"original", "windows-1251", title1251, "\xA0"},
        {"windows-1251", "windows-1251", title1251, "\xA0"},
        {"windows-1252", "windows-1252", "&#1055;&#1088;&#1086;&#1073;&#1072;", "\xA0"},
        {"utf-8", "utf-8", titleUtf8, "\xC2\xA0"},
    };
    for (const char* style : {"compact", "line ends", "tags tree"}) {
        for (const Enc& e : encodings) {
            const std::string text = Save(style, e.setting);
            const std::string where = std::string(style) + " " + e.setting;
            // rfind with position 0 can match only at the very start, so this tests a prefix:
            // nothing, not even a byte order mark, may come before the declaration.
            EXPECT_EQ(
                text.rfind(std::string("<?xml version=\"1.0\" encoding=\"") + e.declared + "\"?>",
                           0),
                0u)
                << where;
            EXPECT_NE(text.find("<book-title>" + e.title + "</book-title>"), std::string::npos)
                << where << "\n"
                << text;
            EXPECT_NE(text.find("a &lt;b&gt; tag" + e.nbsp + "here"), std::string::npos) << where;
            EXPECT_NE(text.find("<p>one <emphasis>two</emphasis> three</p>"), std::string::npos)
                << where;
            // The resources were cut from the view at load, so the save has to put them back, and
            // inside the root element.
            const size_t binary = text.find("<binary content-type=\"image/png\" id=\"pic1.png\">");
            EXPECT_NE(binary, std::string::npos) << where;
            EXPECT_LT(binary, text.find("</VuviderBook>")) << where;
            EXPECT_EQ(window.Message, "file saved as: " + core::ShownPath(folder / "out.fb2"))
                << where;
            const size_t lines = std::count(text.begin(), text.end(), '\n');
            if (std::string(style) == "compact")
                EXPECT_LE(lines, 2u) << where;  // the resources on a line of their own
            else
                EXPECT_GT(lines, 10u) << where;
            if (std::string(style) == "tags tree") {
                // Two tabs because section lies two levels down: the root is at level 0, body at 1
                // and section at 2.
                EXPECT_NE(text.find("\t\t<section>"), std::string::npos) << where;
            }
        }
    }
}

// Without in-line tags listed (as in a fresh program folder) every layout
// keeps the text of mixed content as it reads: no line end after a note link
// or between two in-line elements, none lost where a blank stood.
// A book of every encoding the suite reads (the same code-page table) is
// read right and written back in its own encoding, a letter that one lacks
// as a reference; UTF-16, which Kyr does not write, becomes UTF-8 and the
// report says so.
TEST_F(BookFile, EveryEncodingIsReadAndKept) {
    // Held as UTF-8 and used twice: as the source of each encoded book and as the text expected
    // once a saved book is decoded.
    const std::string body =
        "<body><section><p>\xD0\x9C\xD0\xB8\xD1\x85\xD0\xB0\xD0\xB8\xD0\xBB "
        "\xD0\xAE\xD1\x80\xD1\x8C\xD0\xB5\xD0\xB2\xD0\xB8\xD1\x87\xC2\xA0"
        "\xD0\x9B\xD0\xB5\xD1\x80\xD0\xBC\xD0\xBE\xD0\xBD\xD1\x82\xD0\xBE\xD0\xB2</p>"
        "</section></body>";
    // The argument changes only the declared name; the result is still UTF-8 until a case converts
    // it.
    const auto book = [&](const std::string& encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding +
               "\"?>\r\n<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\">"
               "<description><title-info><book-title>B</book-title></title-info></description>" +
               body + "</VuviderBook>\r\n";
    };
    const auto utf16 = [&](bool big) {
        // The mark \xFF\xFE goes first, so the swap below turns it round along with the text: each
        // byte pair changes places and the mark becomes \xFE\xFF, which announces big-endian
        // order.
        std::string units = "\xFF\xFE" + winapi::Utf8ToUtf16Le(book("UTF-16"));
        if (big)
            for (size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
        return units;
    };
    // Name only labels the trace, Written is the encoding the saved declaration must give, and
    // CodePage decodes the saved bytes for comparison, with 65001 meaning they are UTF-8 already.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Written;
        int CodePage;
    } cases[] = {
        {"windows-1251", winapi::Utf8ToSingleByte(book("windows-1251"), 1251), "windows-1251",
         1251},
        {"koi8-r", winapi::Utf8ToSingleByte(book("koi8-r"), 20866), "koi8-r", 20866},
        {"cp866", winapi::Utf8ToSingleByte(book("cp866"), 866), "cp866", 866},
        {"iso-8859-5", winapi::Utf8ToSingleByte(book("iso-8859-5"), 28595), "iso-8859-5", 28595},
        {"utf8", book("utf8"), "utf-8", 65001},
        {"UTF-16 LE", utf16(false), "utf-8", 65001},
        {"UTF-16 BE", utf16(true), "utf-8", 65001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Load(Write("book.fb2", c.Bytes)));
        const std::string saved = Save("line ends", "original");
        EXPECT_EQ(saved.rfind(std::string("<?xml version=\"1.0\" encoding=\"") + c.Written, 0), 0u)
            << saved.substr(0, 60);
        std::string read = saved;
        if (c.CodePage != 65001) read = winapi::SingleByteToUtf8(saved, c.CodePage);
        // Compares from the opening p tag up to, but not including, its closing tag, so the
        // no-break space inside the name is covered too.
        EXPECT_NE(read.find(body.substr(body.find("<p>"), body.find("</p>") - body.find("<p>"))),
                  std::string::npos)
            << read;
        const bool utf16Book = std::string(c.Name).rfind("UTF-16", 0) == 0;
        // Compares two truth values, so the report must appear for the UTF-16 books and must be
        // absent for the others.
        EXPECT_EQ(window.Message.find("Kyr writes no book in") != std::string::npos, utf16Book)
            << window.Message;
    }
}

TEST_F(BookFile, SaveKeepsTheWhiteSpaceOfParagraphs) {
    // SetUp filled the list; emptied, it gives the layouts no hint about which tags belong inside
    // a line of text.
    kyr::Kyr().InLineTags.clear();
    // Each paragraph holds one risk: a note link followed by a comma, two in-line elements that
    // touch and must read "ab", two parted by a blank that must survive ("x y, z"), and an element
    // right before a full stop or an exclamation mark.
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\" "
        "xmlns:l=\"http://www.w3.org/1999/xlink\">\n<body><section>\n"
        "<p>this evening<a l:href=\"#n1\" type=\"note\">[1]</a>, and more</p>\n"
        "<p><strong>a</strong><emphasis>b</emphasis></p>\n"
        "<p><emphasis>x</emphasis> <strong>y</strong>, z</p>\n"
        "<p>the end of <emphasis>it</emphasis>.</p>\n"
        "<poem><stanza><v>line <strong>one</strong>!</v></stanza></poem>\n"
        "</section><section id=\"n1\"><p>1</p></section></body>\n</VuviderBook>\n";
    const std::vector<std::string> want = kyrtest::ReaderParagraphs(book);
    // Checks the reading helper on a known paragraph first, since the comparisons below trust its
    // result for both the source and the saved book.
    ASSERT_EQ(want[0], "this evening[1], and more");
    ASSERT_TRUE(Load(Write("book.fb2", book)));
    for (const char* style : {"compact", "line ends", "tags tree"}) {
        SCOPED_TRACE(style);
        const std::string text = Save(style, "utf-8");
        // The helper returns the differences as text, so an empty string means that the paragraphs
        // agree.
        EXPECT_EQ(kyrtest::ParagraphDifferences(want, kyrtest::ReaderParagraphs(text)), "") << text;
    }
}

// A load, an edit made on the model and a save give a book that loads again
// to the same view and is well-formed.
TEST_F(BookFile, EditSaveAndLoadAgain) {
    ASSERT_TRUE(Load(Write("book.fb2", Book)));
    html::TextRange r = html::CreateTextRange(browser.GetDocument());
    ASSERT_TRUE(r.FindText("three"));
    r.SetText("four");
    const std::string saved = Save("tags tree", "original");
    EXPECT_NE(saved.find("<emphasis>two</emphasis> four</p>"), std::string::npos) << saved;
    xml::XmlDomDocument check;
    std::string body = saved;
    // The 9 is the length of the closing binary tag, so the erased stretch runs from the start of
    // the element through its end and the parse covers the rest of the book.
    body.erase(body.find("<binary"), body.find("</binary>") + 9 - body.find("<binary"));
    std::string utf8Body = body;
    // Converts in place. The book was saved in its original encoding, so its bytes are code page
    // 1251 here.
    textlib::CodePageToUtf8(utf8Body, 1251);
    EXPECT_TRUE(check.LoadXml(utf8Body)) << check.GetParseError().Reason;
    // Read before the next load, which replaces the shown page with the saved book.
    const std::string view = browser.GetDocument()->Body()->InnerText();
    ASSERT_TRUE(Load(folder / "out.fb2"));
    EXPECT_EQ(browser.GetDocument()->Body()->InnerText(), view);
}

// What the close asks about: the book's text changed since it was loaded
// or saved (its markup and line spacing do not count), and only a book's
// view counts.
TEST_F(BookFile, ChangedSinceLoadedOrSaved) {
    // A book that is not well-formed, with a bare ampersand, tags that never
    // close and no-break spaces, is unchanged after it is only shown.
    const std::string broken = core::ReplaceText(
        Book, "<p>one <emphasis>two</emphasis> three</p>",
        "<p>Tom & Jerry\xA0\xA0met</p><list><item>one<item>two</list><p>x <strong>y</p>");
    ASSERT_TRUE(Load(Write("broken.fb2", broken)));
    // The view of such a book may differ from its source, so the comparison has to start from what
    // was shown, not from the file's bytes.
    EXPECT_FALSE(kyr::BookChangedSinceSaved(*browser.GetDocument()));

    ASSERT_TRUE(Load(Write("book.fb2", Book)));
    html::Document& doc = *browser.GetDocument();
    EXPECT_FALSE(kyr::BookChangedSinceSaved(doc));
    // Painting and line breaks between nodes are not the book's text.
    html::Element* body = doc.Body();
    // Changes only an attribute of the page, which must not count as an edit.
    body->SetAttribute("bgColor", "#FFFFFF");
    EXPECT_FALSE(kyr::BookChangedSinceSaved(doc));
    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("three"));
    r.SetText("four");
    EXPECT_TRUE(kyr::BookChangedSinceSaved(doc));
    ASSERT_TRUE(kyr::SaveFb2File(browser, window, folder / "out.fb2", false, false));
    // Comes after a save that succeeded, since ASSERT_TRUE ends the test otherwise. It takes the
    // current text as the new base, so "four" no longer counts as a change.
    kyr::MarkBookSaved(doc);
    EXPECT_FALSE(kyr::BookChangedSinceSaved(doc));
    kyr::ShowBlankPage(browser, window, "", "", "", false, true);
    // Asks the browser for its document again instead of using doc, which was taken before the
    // page changed.
    EXPECT_FALSE(kyr::BookChangedSinceSaved(*browser.GetDocument()));
}

// The settings' new look given to the shown book: its edits, resources and
// encoding stay, and a book that was not changed is still unchanged.
TEST_F(BookFile, RestyleKeepsTheEditsAndTheResources) {
    for (const bool edited : {true, false}) {
        SCOPED_TRACE(edited ? "edited" : "only shown");
        // Set before the load so that the page is painted in the old colour; only then does its
        // absence after the restyle mean anything. The second round also needs it, as the first
        // one leaves the new colour behind.
        kyr::Kyr().Settings.TagColor = "#000080";
        kyr::Kyr().Settings.ShowNbsp = 1;
        ASSERT_TRUE(Load(Write("book.fb2", Book)));
        // A copy, not a reference, so it still holds the values from before the restyle.
        const kyr::EncodingRecord encoding = kyr::Kyr().Encoding;
        const std::string binary = kyr::Kyr().BinaryPart;
        if (edited) {
            html::TextRange r = html::CreateTextRange(browser.GetDocument());
            ASSERT_TRUE(r.FindText("three"));
            r.SetText("four");
        }
        kyr::Kyr().Settings.TagColor = "#123456";
        kyr::Kyr().Settings.ViewFontSize = "16pt";
        ASSERT_TRUE(kyr::RestyleBookView(browser, window));
        // The restyle does not go through the fixture's Load, so the test itself switches editing
        // on again.
        browser.GetDocument()->SetDesignMode("On");
        const std::string page = browser.GetDocument()->DocumentElement()->OuterHtml();
        EXPECT_NE(page.find("#123456"), std::string::npos);
        EXPECT_EQ(page.find("#000080"), std::string::npos);
        EXPECT_NE(page.find("16pt"), std::string::npos);
        EXPECT_NE(page.find(edited ? "four" : "three"), std::string::npos);
        // The expected answer is the loop value itself: the restyle must neither forget an edit
        // nor invent one.
        EXPECT_EQ(kyr::BookChangedSinceSaved(*browser.GetDocument()), edited);
        EXPECT_EQ(kyr::Kyr().BinaryPart, binary);
        EXPECT_EQ(kyr::Kyr().Encoding.SourceEncoding, encoding.SourceEncoding);
        EXPECT_EQ(kyr::Kyr().Encoding.DocCodePage, encoding.DocCodePage);
        const std::string saved = Save("tags tree", "original");
        EXPECT_NE(saved.find("encoding=\"windows-1251\""), std::string::npos);
        EXPECT_NE(saved.find(edited ? "</emphasis> four</p>" : "</emphasis> three</p>"),
                  std::string::npos)
            << saved;
        EXPECT_NE(saved.find("a &lt;b&gt; tag\xA0here"), std::string::npos) << saved;
        EXPECT_NE(saved.find(binary), std::string::npos);
    }
    // With no book shown there is nothing to give the look to.
    kyr::ShowBlankPage(browser, window, "", "", "", false, true);
    EXPECT_FALSE(kyr::RestyleBookView(browser, window));
}

TEST_F(BookFile, SaveReportsAndFailures) {
    ASSERT_TRUE(Load(Write("book.fb2", Book)));
    // Quiet: nothing said or played.
    kyr::Kyr().Settings.Sounds = 1;
    const std::string out = folder / "out.fb2";
    EXPECT_TRUE(kyr::SaveFb2File(browser, window, out, true, false));
    EXPECT_EQ(window.Message, "");
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(kyr::SaveFb2File(browser, window, out, false, false));
    // The quiet save left the list empty, so this equality also shows that one save plays the
    // sound exactly once.
    EXPECT_EQ(sounds, std::vector<std::string>{"FileSaved.wav"});
    // A write that cannot be made keeps the old file and says so.
    const std::string locked = folder / "nofolder\\x.fb2";
    EXPECT_FALSE(kyr::SaveFb2File(browser, window, locked, false, false));
    EXPECT_EQ(window.Message, "cannot save file: " + core::ShownPath(locked));
    // A view that is not well-formed: "line ends", the namespace report.
    html::TextRange r = html::CreateTextRange(browser.GetDocument());
    ASSERT_TRUE(r.FindText("</emphasis>"));
    // The emphasis element is now closed by the wrong tag, so the view can no longer be parsed as
    // a tree.
    r.SetText("</strong>");
    kyr::Kyr().Settings.OutputStyle = "tags tree";
    // The save still succeeds: the book is written without the tree layout that was asked for, and
    // the message says so. The search for a tab below confirms that no indentation was applied.
    EXPECT_TRUE(kyr::SaveFb2File(browser, window, out, false, false));
    EXPECT_EQ(window.Message,
              "Namespace error: tree on save skipped. File saved as: " + core::ShownPath(out));
    EXPECT_EQ(core::ReadWholeFile(out).find('\t'), std::string::npos);
}

TEST_F(BookFile, DeclarationAndLineEnds) {
    struct Case {
        const char* in;
        const char* encoding;
        int32_t codePage;
    } cases[] = {{"Windows-1251", "windows-1251", 1251},
                 {"unicode", "utf-8", 65001},
                 {"koi8-r", "koi8-r", 20866},
                 {"cp866", "cp866", 866},
                 {"iso-8859-5", "iso-8859-5", 28595},
                 {"utf8", "utf-8", 65001},
                 {"no-such-page", "utf-8", 65001},
                 {"windows-1250", "windows-1250", 1250}};
    for (const Case& c : cases) {
        // The name is passed in and out: the call replaces it with the spelling used in the
        // declaration. "Windows-1251" comes back in lower case, while an unknown name such as
        // "no-such-page" falls back to utf-8 with code page 65001.
        std::string encoding = c.in, declaration;
        int32_t codePage = 0;
        kyr::BuildXmlDeclaration(encoding, declaration, codePage);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(codePage, c.codePage);
        EXPECT_EQ(declaration,
                  std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>");
    }
    kyr::Kyr().InLineTags = {"<emphasis>", "</emphasis>"};
    std::string text = "<a>\r\n<p>x <emphasis>y</emphasis> z\r\nw</p><date>\r\n</date><b/>  <c>";
    // The line end between z and w becomes a blank because it stands inside a paragraph's text,
    // and the emphasis tags stay in line because they are listed. A line end is added after </p>,
    // the one inside the empty date is dropped, and of the two blanks after <b/> one remains
    // behind the new line end. The existing line end after <a> is not doubled.
    kyr::ArrangeXmlLineEnds(text);
    EXPECT_EQ(text, "<a>\r\n<p>x <emphasis>y</emphasis> z w</p>\r\n<date></date>\r\n<b/>\r\n <c>");
}

TEST_F(BookFile, DeleteTemporaryFiles) {
    core::MakeDirWithParents(kyr::Kyr().TempFolder);
    core::WriteWholeFile(kyr::ViewFileA(), "x");
    // With true the files go and the folder stays; with false the folder goes too. The calls must
    // come in this order, or there would be no folder left to check.
    kyr::DeleteTemporaryFiles(true);
    EXPECT_TRUE(core::FolderExists(kyr::Kyr().TempFolder));
    EXPECT_FALSE(core::FileExists(kyr::ViewFileA()));
    kyr::DeleteTemporaryFiles(false);
    EXPECT_FALSE(core::FolderExists(kyr::Kyr().TempFolder));
}

}  // namespace

namespace {

// The words of an XML text, its tags counting as blanks.
size_t WordCount(const std::string& xmlText) {
    // Tags become blanks rather than nothing, so "<p>a</p><p>b</p>" counts as two words and not
    // one. Attribute values vanish with their tags.
    const std::string text = core::RegExpReplace(xmlText, "<[^>]*>", " ", false);
    size_t words = 0;
    bool inWord = false;
    for (unsigned char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        // Counts the step from blank to non-blank, so a run of blanks adds nothing: "ab  c" gives
        // 2. Only ASCII blanks separate words; the bytes of a no-break space count as part of one.
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

// A real novel as an FB2 book, one paragraph a block of its text: loaded,
// edited in the view, saved in every layout and validated against the
// schema; no word is lost and the book loads again to the same view.
TEST_F(BookFile, RealBookRoundTrip) {
    CopySchemas();
    const std::string plain = core::ReadWholeFile("/work/shared/corpus/katrine.txt");
    // Stops at once if the text could not be read or is far too short, since the later checks
    // would say little about a tiny book.
    ASSERT_GT(plain.size(), 100000u);
    std::string body;
    size_t from = 0;
    while (from < plain.size()) {
        size_t end = plain.find("\r\n\r\n", from);
        // The last block may have no empty line after it. It then runs to the end of the text, and
        // from moves past the size, which ends the loop.
        if (end == std::string::npos) end = plain.size();
        std::string p = plain.substr(from, end - from);
        from = end + 4;
        // Several empty lines in a row give blocks without text: in "a", four line ends, "b", the
        // second block is empty. Skipping them avoids empty paragraphs.
        if (p.find_first_not_of(" \r\n") == std::string::npos) continue;
        // The ampersand must be replaced first; done last, it would turn a fresh "&lt;" into
        // "&amp;lt;".
        core::ReplaceAll(p, "&", "&amp;");
        core::ReplaceAll(p, "<", "&lt;");
        core::ReplaceAll(p, ">", "&gt;");
        body += "<p>" + p + "</p>\r\n";
    }
    const std::string book =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\" xmlns:l=\"http://www.w3.org/1999/xlink\">"
        "\r\n<description><title-info><genre>sf_history</genre><author><first-name>Elinor"
        "</first-name><last-name>Lane</last-name></author><book-title>Katrine</book-title>"
        "<lang>en</lang></title-info></description>\r\n<body><section>\r\n" +
        body + "</section></body>\r\n</VuviderBook>\r\n";
    ASSERT_TRUE(Load(Write("katrine.fb2", book)));
    html::TextRange r = html::CreateTextRange(browser.GetDocument());
    ASSERT_TRUE(r.FindText("Katrine"));
    r.SetText("Katrine Lane");
    kyr::Kyr().Settings.ValidationMode = "schema";
    // Counted from the source, which does not contain the edit made in the view.
    const size_t words = WordCount(book);
    for (const char* style : {"compact", "line ends", "tags tree"}) {
        const std::string saved = Save(style, "utf-8");
        // The description gains the program's entry: "Kyr" and "1.0".
        EXPECT_EQ(WordCount(saved), words + 1 + 2) << style;
        // Validation reads the file on disk, so it has to follow the Save of the same layout.
        EXPECT_EQ(kyr::ValidateFb2File(folder / "out.fb2").ErrorCode, 0)
            << style << ": " << kyr::ValidateFb2File(folder / "out.fb2").Reason;
    }
    const std::string view = browser.GetDocument()->Body()->InnerText();
    // out.fb2 now holds the last layout, "tags tree", so equal views also show that its added
    // indentation does not leak into the text.
    ASSERT_TRUE(Load(folder / "out.fb2"));
    EXPECT_EQ(browser.GetDocument()->Body()->InnerText(), view);
}

}  // namespace
