/*
 * Pastes clipboard content into a small book and checks the resulting text, the undo steps and the
 * saved flag. Content in the program's own format goes in as markup or as text, while foreign text
 * takes a detour through a separate paste browser. The later tests call the preparation steps
 * directly, which rewrite anchor names and picture sources in the HTML string before it reaches
 * the book. Clipboard, settings and session are reached through global accessors, so a test fills
 * the clipboard and sets the caret before it pastes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ElementBook.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "editops/Paste.h"
#include "platform/html/Browser.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTags.h"

using namespace editops;
using fakes::Paragraph;

namespace {

const std::string ThreeParagraphs =
    Paragraph("First words here.") + Paragraph("Second one.") + Paragraph("Third one.");

void PutOwn(const std::string& html) {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(core::SetFcClipboardData("FC", html, false, false, 0));
}

void PutText(const std::string& text) {
    winapi::IClipboard& clip = winapi::Clipboard();
    clip.Open();
    // Emptied before the text is set, so that no own-format fragment from an earlier copy lies
    // beside it and the paste sees foreign text alone.
    clip.Empty();
    clip.SetText(text);
    clip.Close();
}

// The caret `at` characters into the text of the body's child `i`.
void Caret(fakes::ElementBook& book, int i, int at) {
    book.Select(book.Child(i), at, book.Child(i), at);
}

TEST(Paste, TwoParagraphsIntoTheMiddleOfOneSplitIt) {
    fakes::ElementBook book(ThreeParagraphs);
    PutOwn(Paragraph("New A.") + Paragraph("New B."));
    // Offsets count the four no-break spaces that indent a paragraph, so 4 is the start of the
    // visible text and 4 + 6 the place before "words".
    Caret(book, 0, 4 + 6);  // after "First "
    PasteFromClipboard(book.doc, {});
    EXPECT_EQ(book.Texts(), "First|New A.|New B.|words here.|Second one.|Third one.|");
    // Splitting a paragraph takes four undo steps; the pastes at a paragraph's start in the next
    // test take one.
    EXPECT_EQ(book.undoSteps, 4);
    EXPECT_FALSE(core::Session().BookSaved);
    // No element with this id may be left in the book after the paste.
    EXPECT_EQ(book.doc.GetElementById("NewElem"), nullptr);
    EXPECT_FALSE(ClickSelection().PlainClickSelection);
}

TEST(Paste, InlineAndBlockContentAtAParagraphsStart) {
    struct Case {
        const char* name;
        std::string clip, texts;
    };
    const Case cases[] = {
        {"inline goes in", "<B>Bold</B> ", "Bold First words here.|Second one.|Third one.|"},
        {"block goes before", Paragraph("New."), "New.|First words here.|Second one.|Third one.|"},
    };
    for (const Case& c : cases) {
        fakes::ElementBook book(ThreeParagraphs);
        // An own-format fragment without block tags is pasted as text: the
        // inline case uses a foreign-looking own block instead.
        PutOwn(c.clip == Paragraph("New.") ? c.clip : "<IMG src=none>" + c.clip);
        Caret(book, 0, 0);
        PasteFromClipboard(book.doc, {});
        std::string texts = book.Texts();
        EXPECT_EQ(texts, c.texts) << c.name << "\n" << book.Body();
        EXPECT_EQ(book.undoSteps, 1) << c.name;
    }
}

TEST(Paste, OwnTextFragmentGoesInAsTextWithItsReferences) {
    fakes::ElementBook book(ThreeParagraphs);
    PutOwn("two <B>bold</B> &amp; more ");
    Caret(book, 1, 4);
    PasteFromClipboard(book.doc, {});
    // The B tags are gone but their text stays, and the reference for the ampersand has become the
    // character itself. The blank that ends the fragment parts it from "Second".
    EXPECT_EQ(book.Child(1)->InnerText(), "\xA0\xA0\xA0\xA0two bold & more Second one.");
    EXPECT_EQ(book.doc.GetElementsByTagName("B").Length(), 0);
    EXPECT_EQ(book.undoSteps, 1);
}

// Paste as text of own block markup puts in its text: the tags go, blocks
// stay apart by a blank, references stay.
TEST(Paste, OwnBlocksAsTextGiveTheirText) {
    fakes::ElementBook book(ThreeParagraphs);
    PutOwn(Paragraph("One &lt;x&gt;") + Paragraph("Two"));
    Caret(book, 2, 4);
    PasteFromClipboard(book.doc, {.AsText = true});
    const std::string indent = "\xA0\xA0\xA0\xA0";
    // The first indent belongs to the paragraph pasted into, the second to the first pasted block
    // and the third to the second block. One blank follows the text of each block, and the escaped
    // x in brackets stays text and does not become a tag.
    EXPECT_EQ(book.Child(2)->InnerText(), indent + indent + "One <x> " + indent + "Two Third one.");
    // Still three children: two blocks pasted as text do not split the paragraph.
    EXPECT_EQ(book.doc.Body()->Children().Length(), 3);
}

TEST(Paste, ScriptsAndEventAttributesOfOwnDataAreDropped) {
    fakes::ElementBook book(ThreeParagraphs);
    PutOwn(
        "<DIV align=justify onclick=\"steal()\">Kept.<SCRIPT>steal()</SCRIPT></DIV>"
        "<A href=\"javascript:steal()\">link</A>");
    Caret(book, 2, 14);
    PasteFromClipboard(book.doc, {});
    const std::string body = book.Body();
    EXPECT_NE(body.find("Kept."), std::string::npos) << body;
    // "steal" stands in the script, in the click handler and in the link's javascript address, so
    // its absence covers all three places.
    for (const char* gone : {"SCRIPT", "steal", "onclick"})
        EXPECT_EQ(body.find(gone), std::string::npos) << gone << "\n" << body;
}

TEST(Paste, EmptyClipboardChangesNothing) {
    fakes::ElementBook book(ThreeParagraphs);
    const std::string before = book.Body();
    // An arbitrary value other than 0, so that a reset of the count would show up as well as an
    // added step.
    book.undoSteps = 9;
    Caret(book, 1, 4);
    PasteFromClipboard(book.doc, {});
    EXPECT_EQ(book.Body(), before);
    EXPECT_EQ(book.undoSteps, 9);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST(Paste, WithBothImportSettingsOffTheBrowserPastes) {
    fakes::ElementBook book(ThreeParagraphs);
    // With both settings off the paste is left to the browser control. The body stays as it was in
    // this test, so the undo step and the cleared saved flag are the signs that this road was
    // taken.
    core::Settings().KeepBookFormat = false;
    core::Settings().ReformatHTML = false;
    PutOwn(Paragraph("New."));
    const std::string before = book.Body();
    Caret(book, 1, 4);
    PasteFromClipboard(book.doc, {});
    EXPECT_EQ(book.Body(), before);
    EXPECT_EQ(book.undoSteps, 1);
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST(Paste, ForeignTextReachesTheBookThroughThePasteBrowser) {
    fakes::ElementBook book(ThreeParagraphs);
    html::Browser pasteBrowser;
    // The paste browser needs a loaded page with a body before the paste, as the foreign text
    // passes through it.
    pasteBrowser.NavigateToText("about:blank", "<HTML><BODY></BODY></HTML>");
    PutText("Foreign line");
    Caret(book, 2, 14);  // after "Third one."
    PasteFromClipboard(book.doc, {.PasteBrowser = &pasteBrowser});
    EXPECT_EQ(book.Texts(), "First words here.|Second one.|Third one.|Foreign line|")
        << book.Body();
    // The paste browser is left empty, so nothing of this paste can turn up in a later one.
    EXPECT_EQ(pasteBrowser.GetDocument()->Body()->InnerHtml(), "");
}

// --- anchors

const std::regex FreshName("aRan_[0-9]{10}");

TEST(PasteAnchors, ForeignLinkAndAnchorShareOneFreshName) {
    fakes::ElementBook book(ThreeParagraphs);
    std::string html =
        "<DIV><A href=\"#x\">to x</A> <A href=\"http://web.example/#y\">web</A></DIV>"
        "<DIV><A name=x>here</A> <A name=z>other</A></DIV>";
    PrepareAnchorsForPaste(book.doc, html);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(html, m, std::regex("href=\"#(aRan_[0-9]{10})\""))) << html;
    // The match points into html, so the name is copied out while html is still unchanged.
    const std::string fresh = m[1];
    EXPECT_NE(html.find("<A name=" + fresh + ">here"), std::string::npos) << html;
    EXPECT_NE(html.find("http://web.example/#y"), std::string::npos) << html;
    // No link in the fragment points to z, so the anchor does not keep that name; the web address
    // with its own #y is not touched.
    EXPECT_EQ(html.find("name=z>"), std::string::npos) << html;
    EXPECT_EQ(html.find("\x05"), std::string::npos);
}

TEST(PasteAnchors, OwnNamesStayUnlessTheBookUsesThem) {
    fakes::ElementBook book(Paragraph("<A name=used>a</A> <A href=\"#linked\">b</A>") +
                            Paragraph("<A name=linked>c</A>"));
    // "free" is unknown to the book and stays. "used" is taken, so the anchor gets a fresh name
    // and the link to it follows. "linked" has a link here but no anchor, and as the book has an
    // anchor of that name, the link gets a fresh name too.
    std::string html =
        "<DIV><A href=\"#free\">1</A><A name=free>2</A>"
        "<A name=used>3</A><A href=\"#used\">4</A>"
        "<A href=\"#linked\">5</A><A id=linked2>6</A></DIV>";
    PrepareOwnAnchorsForPaste(book.doc, html);
    EXPECT_NE(html.find("href=\"#free\">1</A><A name=free>2"), std::string::npos) << html;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(html, m, std::regex("<A name=(aRan_[0-9]{10})>3"))) << html;
    EXPECT_NE(html.find("href=\"#" + std::string(m[1]) + "\">4"), std::string::npos) << html;
    EXPECT_TRUE(std::regex_search(html, std::regex("href=\"#aRan_[0-9]{10}\">5"))) << html;
}

// --- pictures

void WritePicture(const std::string& path, const char* format) {
    imaging::Picture p;
    ASSERT_TRUE(p.Create(4, 3, {10, 20, 30}));
    ASSERT_TRUE(p.Save(core::ToFsPath(path), format));
}

TEST(PastePictures, GifBecomesBmpWithOnlyItsSrcWebPictureStays) {
    fakes::ElementBook book(ThreeParagraphs);
    const std::string gif = core::JoinPath(book.bookFolder, "sub\\dot.gif");
    core::MakeDir(core::JoinPath(book.bookFolder, "sub"));
    WritePicture(gif, "GIF");
    std::string html =
        "<DIV><IMG width=4 height=3 alt=x src=\"sub/dot.gif\"></DIV>"
        "<DIV><IMG src=\"http://web.example/p.png\"></DIV>";
    PreparePastedPictures(book.doc, html);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(html, m, std::regex("<DIV><IMG src=\"(pRnd_[0-9]{10}\\.bmp)\"></DIV>")))
        << html;
    EXPECT_TRUE(core::FileExists(core::JoinPath(book.bookFolder, m[1].str())));
    EXPECT_NE(html.find("<IMG src=\"http://web.example/p.png\">"), std::string::npos) << html;
}

TEST(PastePictures, HighestOwnPictureNumber) {
    fakes::ElementBook book(
        "<IMG src=\"FcIm_a__7.png\"><IMG src=\"FcIm__12.jpg\">"
        "<IMG src=\"FcIm__x.jpg\"><IMG src=\"Other__99.png\">");
    // Only names that start with FcIm_ and end in a number count: 7 and 12 do, while x is no
    // number and 99 belongs to another prefix.
    EXPECT_EQ(FindHighestPictureNumber(book.doc), 12);
}

TEST(PasteNames, FreshNamesHaveTheirForm) {
    fakes::ElementBook book(ThreeParagraphs);
    EXPECT_TRUE(std::regex_match(MakeUniqueAnchorName(book.doc, "", "", 10), FreshName));
    const std::string path = MakeRandomFileName("png", false, "");
    // With false the result is a full path in the book's folder, with pRnd_ standing in for the
    // empty prefix; with true it is the bare name with the given prefix. Searching backwards from
    // position 0 tests only the start of the path.
    EXPECT_EQ(path.rfind(book.bookFolder + "\\pRnd_", 0), 0u) << path;
    EXPECT_TRUE(
        std::regex_match(MakeRandomFileName("png", true, "Q_"), std::regex("Q_[0-9]{10}\\.png")));
}

}  // namespace
