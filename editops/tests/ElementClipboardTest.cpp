/*
 * Checks deleting, cutting and copying on a headless book, with the clipboard held in memory. The
 * delete tests set a selection or a caret, run the command and compare texts, undo steps and the
 * caret's place, and some undo it all again. The cut and copy tests use CopyBook, which replaces
 * the browser's copy command with one that writes known strings, so the browser's formats and the
 * program's own can be told apart. What lands in the own format is read back through
 * GetClipboardForPaste.
 */
#include <gtest/gtest.h>

#include <string>

#include "ElementBook.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "editops/ElementClipboard.h"
#include "platform/imaging/Imaging.h"

using namespace editops;
using fakes::FiveParagraphs;
using fakes::Paragraph;

namespace {

// The caret's place as (text before it in its paragraph).
std::string CaretSpot(fakes::ElementBook& book) {
    // The range is stretched over the whole paragraph and its end is then pulled back to the
    // caret, which leaves just the part before it. It is returned as markup, so a caret right
    // after the indent gives the four "&nbsp;" of fakes::Indent.
    html::TextRange caret = html::GetSelection(&book.doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed());
    html::Element* p = caret.ParentElement();
    html::TextRange from(&book.doc, 0, 0);
    from.MoveToElementText(p);
    from.SetEndPoint("EndToStart", caret);
    return from.HtmlText();
}

TEST(DeleteContent, WholeParagraphsGoAndTheCaretFollowsTheIndent) {
    struct Case {
        const char* name;
        int first, last;
        const char* texts;
        int undo;
    };
    // One paragraph takes one undo step, while a run takes two however long it is here: two and
    // three paragraphs both give 2.
    const Case cases[] = {
        {"one", 1, 1, "One one.|Three.|Four.|Five is a word here.|", 1},
        {"two", 1, 2, "One one.|Four.|Five is a word here.|", 2},
        {"three", 1, 3, "One one.|Five is a word here.|", 2},
    };
    for (const Case& c : cases) {
        fakes::ElementBook book(FiveParagraphs);
        book.Select(book.Child(c.first), 0, book.Child(c.last), -1);
        DeleteSelectedContent(book.doc, true, false);
        EXPECT_EQ(book.Texts(), c.texts) << c.name;
        EXPECT_EQ(book.undoSteps, c.undo) << c.name;
        EXPECT_EQ(CaretSpot(book), fakes::Indent) << c.name;
        EXPECT_FALSE(core::Session().BookSaved);
        book.Undo();
        EXPECT_EQ(book.Texts(), "One one.|Two two.|Three.|Four.|Five is a word here.|") << c.name;
    }
}

TEST(DeleteContent, BackspaceTakesTheLetterBeforeTheCaretButNotAtTheStart) {
    fakes::ElementBook book(FiveParagraphs);
    // Offsets count the indent: 4 indent characters + 3 letters = 7.
    book.Select(book.Child(0), 7, book.Child(0), 7);  // after "One"
    DeleteSelectedContent(book.doc, true, true);
    EXPECT_EQ(book.Child(0)->InnerText(), "\xA0\xA0\xA0\xA0On one.");
    EXPECT_EQ(book.undoSteps, 1);

    const std::string before = book.Body();
    // An empty range at position 0 of the document has nothing before it that Backspace could take
    // or join, so the body must stay the same to the letter.
    html::TextRange start(&book.doc, 0, 0);
    start.Select();
    DeleteSelectedContent(book.doc, true, true);
    EXPECT_EQ(book.Body(), before);
}

// At a paragraph's edge the character is the paragraph's end: Backspace at
// the start of one joins it to the paragraph before, Delete at the end of one
// joins the next to it, in one undo step; one blank stands between the two
// texts in place of the second one's indent, and the caret stays at the join.
TEST(DeleteContent, AtAParagraphsEdgeTheTwoParagraphsJoin) {
    struct Case {
        const char* name;
        // Offset 0 of child 1 lies before its indent, and offset 12 of child 0 is its end: 4
        // indent characters + the 8 of "One one.". Both carets are at the same paragraph border,
        // so both cases expect the same result.
        int child, offset;
        bool backward;
    } cases[] = {{"backspace at the start", 1, 0, true}, {"delete at the end", 0, 12, false}};
    for (const Case& c : cases) {
        fakes::ElementBook book(FiveParagraphs);
        book.Select(book.Child(c.child), c.offset, book.Child(c.child), c.offset);
        DeleteSelectedContent(book.doc, true, c.backward);
        EXPECT_EQ(book.Texts(), "One one. Two two.|Three.|Four.|Five is a word here.|") << c.name;
        // Texts() turns "&nbsp;" into blanks and folds runs of blanks, so it would hide leftovers
        // of the second indent. The raw markup shows that exactly one plain blank stands there.
        EXPECT_NE(book.Body().find("One one. Two two."), std::string::npos) << book.Body();
        EXPECT_EQ(book.undoSteps, 1) << c.name;
        EXPECT_EQ(CaretSpot(book), fakes::Indent + "One one.") << c.name;
        EXPECT_FALSE(core::Session().BookSaved);
        book.Undo();
        EXPECT_EQ(book.Texts(), "One one.|Two two.|Three.|Four.|Five is a word here.|") << c.name;
    }
}

// A word between two blanks goes. This document model keeps both blanks as
// they are (an engine that keeps them apart with a no-break space has it
// turned back into a blank, in two undo steps).
TEST(DeleteContent, WordBetweenTwoBlanksLeavesNoNoBreakSpace) {
    fakes::ElementBook book(FiveParagraphs);
    const int word = 4 + 8;  // "a" of "Five is a word here."
    // Selects characters 12 to 13, the "a" alone, and leaves the blank on either side in place.
    book.Select(book.Child(4), word, book.Child(4), word + 1);
    html::TextRange range = html::GetSelection(&book.doc).CreateRange();
    EXPECT_FALSE(DeleteRangeText(book.doc, range, true, true));
    const std::string text = book.Child(4)->InnerHtml();
    EXPECT_EQ(text.find("&nbsp;&nbsp;&nbsp;&nbsp;Five is"), 0u) << text;
    // The indent is four times the six characters of "&nbsp;", so the search starts at 24, just
    // past it; a no-break space found from there on would be one the deletion left behind.
    EXPECT_EQ(text.find("&nbsp;", 24), std::string::npos) << text;
    EXPECT_EQ(text.find(" a "), std::string::npos) << text;
    EXPECT_EQ(book.undoSteps, 1);
}

// A book of two titles and a paragraph, the first title with a picture that really exists in the
// book folder. The copy command is global and its lambda uses this book's clipboard, so the
// destructor has to take it out again.
class CopyBook : public fakes::ElementBook {
  public:
    CopyBook()
        : ElementBook(
              "<SPAN id=title><DIV align=center><B>One</B><IMG src=\"pic.png\"></DIV></SPAN>"
              "<SPAN id=title><DIV align=center><B>Two</B></DIV></SPAN>" +
              Paragraph("After.")) {
        imaging::Picture p;
        p.Create(2, 2, {1, 2, 3});
        p.Save(core::ToFsPath(core::JoinPath(bookFolder, "pic.png")), "PNG");
        core::SetBrowserCopyCommand([this] {
            clipboard.SetText("browser text");
            clipboard.SetHtml("browser html");
            return true;
        });
    }
    ~CopyBook() { core::SetBrowserCopyCommand(nullptr); }
};

// A normal copy keeps what the browser put on the clipboard and adds the own format next to it.
// The relative "pic.png" becomes a path in the book folder there, while the book's own markup
// stays unchanged.
TEST(CutCopy, CopyOfTwoTitlesAddsTheOwnFormatWithFullPictureSources) {
    CopyBook book;
    const std::string before = book.Body();
    book.Select(book.Child(0), 0, book.Child(1), -1);
    CutCopySelection(book.doc, false, false);
    EXPECT_EQ(book.Body(), before);
    EXPECT_EQ(book.clipboard.GetText(), "browser text");
    EXPECT_EQ(book.clipboard.GetHtml(), "browser html");
    std::string kind;
    const std::string own = CorrectorWork()->GetClipboardForPaste(kind);
    EXPECT_EQ(kind, "Fc");
    EXPECT_NE(own.find(">One<"), std::string::npos) << own;
    EXPECT_NE(own.find(">Two<"), std::string::npos) << own;
    EXPECT_NE(own.find(core::JoinPath(book.bookFolder, "pic.png")), std::string::npos) << own;
}

TEST(CutCopy, DragCopyHoldsOnlyTheOwnFormatWithSourcesAsTheyAre) {
    CopyBook book;
    book.Select(book.Child(0), 0, book.Child(0), -1);
    CutCopySelection(book.doc, false, true);
    EXPECT_FALSE(book.clipboard.GetText());
    EXPECT_FALSE(book.clipboard.GetHtml());
    std::string kind;
    const std::string own = CorrectorWork()->GetClipboardForPaste(kind);
    // The source stays relative here, unlike in a normal copy; the attribute comes back without
    // its quotes.
    EXPECT_NE(own.find("src=pic.png>"), std::string::npos) << own;
}

TEST(CutCopy, CutOfAParagraphTakesItOut) {
    CopyBook book;
    book.Select(book.Child(2), 0, book.Child(2), -1);
    CutCopySelection(book.doc, true, false);
    // Child 2 was the last of three, so the two titles are left. The text must still be on the
    // clipboard, or the cut would have lost it.
    EXPECT_EQ(book.doc.Body()->Children().Length(), 2);
    EXPECT_EQ(book.undoSteps, 1);
    std::string kind;
    EXPECT_NE(CorrectorWork()->GetClipboardForPaste(kind).find("After."), std::string::npos);
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST(CutCopy, WithBothImportSettingsOffTheBrowserCuts) {
    CopyBook book;
    // The ElementBook constructor turned this setting on, so it is turned off only after the book
    // is built.
    core::Settings().KeepBookFormat = false;
    book.Select(book.Child(2), 4, book.Child(2), 9);
    CutCopySelection(book.doc, true, false);
    EXPECT_EQ(book.clipboard.GetText(), "After");
    EXPECT_FALSE(book.clipboard.HasFormat("!FC"));
    EXPECT_EQ(book.Child(2)->InnerText(), "\xA0\xA0\xA0\xA0.");
}

}  // namespace
