/*
 * Tests the command that switches a book's table of contents on and off. ToggleTableOfContents
 * reads the titles, gives them numbered anchors and puts in a block of links to them; called on a
 * book that has the block, it takes the block out again. The same call therefore means build or
 * delete depending on the calls before it, and the tests count on that alternation. Its second
 * argument decides which neighbouring titles are listed. A recording button stands in for the
 * toolbar window, and the book's language settings and current file are globals that choose the
 * heading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "corrector/TableOfContents.h"
#include "platform/html/Dom.h"
#include "textlib/TextLibState.h"

namespace corrector {
namespace {

// A title as it is before any build. The build sets its anchor between the span and the DIV, which
// is the shape the tests look for.
std::string PlainTitle(const std::string& text) {
    return "<SPAN id=title><DIV align=center><FONT color=#001950>" + text + "</FONT></DIV></SPAN>";
}

// Enough lines of text to push the next title far below the one before.
std::string LongParagraphs(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "<DIV align=justify>text line</DIV>";
    return out;
}

std::string Body(const std::string& html) {
    return "<HTML><BODY>" + html + "</BODY></HTML>";
}

// Keeps the last picture and tooltip it was given and counts the calls. The count is what proves
// that a button was left alone.
struct RecordingButton : ContentsButton {
    int Image = 0;
    std::string Tooltip;
    int Calls = 0;
    void SetContentsButton(int image, const std::string& tooltip) override {
        Image = image;
        Tooltip = tooltip;
        ++Calls;
    }
};

class TocTest : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    html::Document doc{1251};
    RecordingButton button;

    void SetUp() override {
        core::ResetSettings();
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetForm1();
        bookdoc::ResetEditorDisplay();
        CountedUndoMark() = {};
        // The button is updated only while this setting is on, as the last test shows, so the
        // tests that check its picture need it.
        core::Settings().CorrectorToolbarOpen = true;
        SetContentsButtonWindow(&button);
    }
    void TearDown() override {
        // The button is a member of the fixture and the window pointer is global, so it is
        // withdrawn before the button is destroyed.
        SetContentsButtonWindow(nullptr);
        core::CurrentBookFile().clear();
    }

    std::string Html() const { return doc.Body()->InnerHtml(); }
    // Markup as the engine writes it back.
    static std::string AsEngineWrites(const std::string& markup) {
        // Uses the same code page as the tested document, since the Russian heading is compared as
        // bytes of that page.
        html::Document other{1251};
        other.Load(Body(markup), 1251);
        return other.Body()->InnerHtml();
    }
    // Gives each link of the block as its target and its text, such as "#FcToc_1 One", in the
    // order of the book. Without a block the list is empty.
    std::vector<std::string> ContentsLines() const {
        std::vector<std::string> lines;
        const html::Element* block = doc.GetElementById("BCONTENTS");
        if (!block) return lines;
        for (const html::Element* a : block->All())
            if (a->Is("A")) lines.push_back(a->GetAttribute("href") + " " + a->InnerText());
        return lines;
    }
};

TEST_F(TocTest, ThreeTitlesFarApartGetAnchorsAndLinkedLines) {
    // The heading follows the book's language, not its code page: the chosen
    // one, or with "auto" the one the book file's text shows (an English book
    // kept in the Cyrillic code page gets the English one).
    const std::string russian = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
    const std::string englishText =
        "<HTML><BODY>A tale that was told of a cat and a hat.</BODY></HTML>";
    const std::string russianText = "<HTML><BODY>" +
                                    core::AnsiText("Сказка о том, как кот нашёл свою шляпу.") +
                                    "</BODY></HTML>";
    // The first two cases and the last set the chosen language against the language of the file's
    // text, so they show that the choice wins. Only "auto" looks at the text.
    struct Case {
        const char* language;
        std::string text;
        std::string heading;
    } cases[] = {{"English", russianText, "Table of Contents"},
                 {"French", russianText, "Table of Contents"},
                 {"auto", englishText, "Table of Contents"},
                 {"auto", russianText, russian},
                 {"Russian", englishText, russian}};
    core::TempProgramFolder folder;
    core::CurrentBookFile() = folder / "book.html0";
    for (const Case& c : cases) {
        textlib::BookCharset() = "Win1251";
        textlib::BookLanguage() = c.language;
        // The language is judged from the file on disk, while the document loaded below is the
        // same in every case. Writing the file anew is what makes the "auto" cases differ.
        core::WriteWholeFile(core::CurrentBookFile(), c.text);
        doc.Load(Body("<DIV align=justify>start</DIV>" + PlainTitle("One") + LongParagraphs(12) +
                      PlainTitle("Two") + LongParagraphs(12) + PlainTitle("Three")),
                 1251);
        // Taken from the document itself and not from the string that was loaded, so the
        // comparison after the undo is free of differences in how the engine writes markup.
        const std::string original = Html();
        ToggleTableOfContents(doc, -1);
        const std::string html = Html();
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "FcToc_" + std::to_string(i);
            EXPECT_NE(html.find("<SPAN id=title><A name=" + name + "><DIV"), std::string::npos)
                << html;
        }
        EXPECT_NE(html.find("</DIV></A></SPAN>"), std::string::npos) << html;
        // Four no-break spaces make an empty paragraph. The block has one before its heading, one
        // after it and one at its end.
        const std::string empty = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
        const std::string block =
            "<SPAN id=BCONTENTS>\r\n" + empty + "<DIV align=center><B><FONT color=#0000ff>" +
            c.heading + "</FONT></B></DIV>" + empty +
            "\r\n<DIV align=justify><A href=\"#FcToc_1\">One</A></DIV>\r\n" +
            "<DIV align=justify><A href=\"#FcToc_2\">Two</A></DIV>\r\n" +
            "<DIV align=justify><A href=\"#FcToc_3\">Three</A></DIV>\r\n" + empty + "\r\n</SPAN>";
        html::Element* contents = doc.GetElementById("BCONTENTS");
        ASSERT_NE(contents, nullptr) << c.language;
        EXPECT_EQ(contents->OuterHtml(), AsEngineWrites(block)) << c.language << " " << c.text;
        // A search from the end limited to position 0 succeeds only if the body begins with the
        // block. This book has no heading elements, so the block goes before its first DIV.
        EXPECT_EQ(Html().rfind("<SPAN id=BCONTENTS>", 0), 0u) << "before the first DIV";
        // The build leaves 4 on the counter for three titles and one block, but a single undo
        // reverses all of it.
        EXPECT_EQ(core::Session().UndoStepCount, 4);
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_TRUE(TocExists(doc));
        EXPECT_EQ(button.Image, TocDeleteImage);
        EXPECT_EQ(button.Tooltip, "delete TOC");
        ASSERT_TRUE(UndoRedo(doc, "undo"));
        EXPECT_EQ(Html(), original) << "one undo takes the anchors and the block back";
    }
}

// A heading of two lines made two titles is listed once; a chapter of one
// short paragraph keeps the next chapter's heading, however near it lies.
TEST_F(TocTest, TitlesThatTextPartsAreListedWhateverTheirDistance) {
    const std::string empty = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV><BR>";
    // Only an empty paragraph lies between "I" and "The Start", and nothing at all between "II"
    // and "The Near One", so each pair counts as one heading. The single line of text before "II"
    // is enough to begin a new one.
    const std::string book = PlainTitle("I") + empty + PlainTitle("The Start") +
                             "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One line.</DIV>" +
                             PlainTitle("II") + PlainTitle("The Near One") + LongParagraphs(12) +
                             PlainTitle("III");
    // With -1 only the first title of each pair is listed, which gives three lines. With 0 each of
    // the five titles gets its own line. The numbers follow the listed titles, so "II" is 2 in one
    // case and 3 in the other.
    struct Case {
        int32_t gap;
        std::vector<std::string> lines;
    } cases[] = {{-1, {"#FcToc_1 I", "#FcToc_2 II", "#FcToc_3 III"}},
                 {0,
                  {"#FcToc_1 I", "#FcToc_2 The Start", "#FcToc_3 II", "#FcToc_4 The Near One",
                   "#FcToc_5 III"}}};
    for (const Case& c : cases) {
        doc.Load(Body(book), 1251);
        ToggleTableOfContents(doc, c.gap);
        EXPECT_EQ(ContentsLines(), c.lines) << c.gap;
    }
}

// The two no-break spaces become one ordinary space, and the spaces at both ends are cut off. The
// title is recognised by its span alone, as it has no coloured font.
TEST_F(TocTest, LineTextDropsTagsAndNoBreakSpaces) {
    doc.Load(Body("<SPAN id=title><DIV align=center><B> Big&nbsp;&nbsp;Title </B></DIV></SPAN>"),
             1251);
    ToggleTableOfContents(doc, 0);
    EXPECT_EQ(ContentsLines(), std::vector<std::string>{"#FcToc_1 Big Title"});
}

TEST_F(TocTest, PlacedAfterTheLastHeadingOrBeforeTheFirstDiv) {
    struct Case {
        const char* book;
        const char* before;  // the element's text just before the block ("" for none)
    } cases[] = {
        {"<H2>Author</H2><H2>Book</H2><DIV>x</DIV>", "Book"},
        {"<P>intro</P><DIV>x</DIV>", ""},
    };
    for (const Case& c : cases) {
        // The title comes last in both books, so the place of the block cannot be explained by the
        // place of the title.
        doc.Load(Body(std::string(c.book) + PlainTitle("T")), 1251);
        ToggleTableOfContents(doc, 0);
        const html::Element* block = doc.GetElementById("BCONTENTS");
        ASSERT_NE(block, nullptr) << c.book;
        const html::Element* after = doc.All(block->SourceIndex() + 1);
        const html::Element* before = doc.All(block->SourceIndex() - 1);
        // An empty string marks the book without heading elements, where there is no heading text
        // to compare with.
        if (*c.before)
            EXPECT_EQ(before->InnerText(), c.before);
        else
            EXPECT_TRUE(after && after->Is("DIV") && after->InnerText() != "") << Html();
    }
}

TEST_F(TocTest, DeleteTakesOnlyTheBlockAndRebuildNumbersAfresh) {
    doc.Load(Body("<DIV>start</DIV>" + PlainTitle("One") + LongParagraphs(12) + PlainTitle("Two")),
             1251);
    ToggleTableOfContents(doc, -1);
    // The second call finds the block and deletes it. The anchors remain in the titles, so the
    // third call below meets a book that already has them.
    ToggleTableOfContents(doc, -1);
    EXPECT_FALSE(TocExists(doc));
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_EQ(button.Image, TocInsertImage);
    EXPECT_EQ(button.Tooltip, "insert TOC");
    EXPECT_EQ(doc.GetElementsByName("FcToc_2").Length(), 1) << "the anchors stay";
    ToggleTableOfContents(doc, -1);
    const std::string html = Html();
    // One element of each name shows that the rebuild numbers from 1 again without doubling the
    // old anchors, and the total of two shows that none was left under another number.
    EXPECT_EQ(doc.GetElementsByName("FcToc_1").Length(), 1) << html;
    EXPECT_EQ(doc.GetElementsByName("FcToc_2").Length(), 1) << html;
    EXPECT_EQ(doc.Anchors().Length(), 2) << html;
}

// A rebuild used to strip every anchor and link from the titles, and every
// end tag of a span inside a title got an anchor end tag of its own.
TEST_F(TocTest, RebuildKeepsOtherAnchorsAndInnerSpansStayWellFormed) {
    // A title with a link of its own, which leads to the note at the end of the book. The rebuild
    // has to tell this link from the anchors it made itself.
    const std::string noted =
        "<SPAN id=title><DIV align=center>Noted<A href=\"#fcn__1\">1</A></DIV></SPAN>";
    const std::string spanned =
        "<SPAN id=title><DIV align=center><SPAN class=x>Inner</SPAN> text</DIV></SPAN>";
    doc.Load(Body("<DIV>start</DIV>" + noted + spanned + "<A name=fcn__1>note</A>"), 1251);
    // Build, delete, build again: after an odd number of calls the block is present, and the
    // titles have been through a rebuild.
    ToggleTableOfContents(doc, 0);
    ToggleTableOfContents(doc, 0);
    ToggleTableOfContents(doc, 0);
    const html::ElementCollection titles = doc.GetElementsByName("title");
    ASSERT_EQ(titles.Length(), 2);
    // As a first build writes them.
    EXPECT_EQ(titles.Item(0)->OuterHtml(),
              AsEngineWrites("<SPAN id=title><A name=FcToc_1><DIV align=center>Noted<A "
                             "href=\"#fcn__1\">1</A></DIV></A></SPAN>"));
    EXPECT_EQ(titles.Item(1)->OuterHtml(),
              AsEngineWrites("<SPAN id=title><A name=FcToc_2><DIV align=center><SPAN "
                             "class=x>Inner</SPAN> text</DIV></A></SPAN>"));
    EXPECT_EQ(doc.Links().Length(), 3) << "the note link and two contents lines";
    // A tag dropped from the middle of a title leaves a space behind, so "Noted" and its note
    // number read "Noted 1" and do not run together.
    EXPECT_EQ(ContentsLines(),
              (std::vector<std::string>{"#FcToc_1 Noted 1", "#FcToc_2 Inner text"}));
}

TEST_F(TocTest, NoTitleNoBlockAndClosedWindowLeavesTheButton) {
    doc.Load(Body("<DIV>plain</DIV>"), 1251);
    ToggleTableOfContents(doc, -1);
    EXPECT_FALSE(TocExists(doc));
    // A book without titles gets no block, and with nothing changed no undo step is counted.
    EXPECT_EQ(core::Session().UndoStepCount, 0);
    EXPECT_EQ(button.Image, TocInsertImage);

    // Replaces the fixture's button with one that has never been called, so its count covers only
    // what happens while the toolbar is closed.
    RecordingButton closed;
    SetContentsButtonWindow(&closed);
    core::Settings().CorrectorToolbarOpen = false;
    doc.Load(Body(PlainTitle("T") + "<DIV>x</DIV>"), 1251);
    // Build, delete and a direct refresh are the three ways to the button tried here, and with the
    // toolbar closed none of them may call it.
    ToggleTableOfContents(doc, 0);
    ToggleTableOfContents(doc, 0);
    RefreshTocButton(doc);
    EXPECT_EQ(closed.Calls, 0);
}

}  // namespace
}  // namespace corrector
