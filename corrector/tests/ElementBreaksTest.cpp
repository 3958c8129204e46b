/*
 * Runs the commands that split elements, add empty paragraphs and insert or remove page breaks on
 * small books built from HTML strings. A test builds a CorrectorBook, places a caret or a range,
 * calls one command on b.doc and compares the resulting markup. Results that are not markup are
 * read from shared state: core::Session() for the undo count and the saved flag, Corrector() for
 * the selected element. Settings and click points are shared too, and the tests set them after the
 * book is built and before the command runs. Where Undo is tested, one call must take back every
 * step that the command counted.
 */
#include <gtest/gtest.h>

#include "CorrectorBook.h"
#include "core/BookSession.h"
#include "core/ScriptedMsgBox.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementGeometry.h"

namespace corrector {
namespace {

using testing::CorrectorBook;
using testing::Para;

const char* const Verse =
    "<SPAN id=verse><I><FONT color=#3D00B9><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Wind "
    "over water</DIV></FONT></I></SPAN>";

void UseBookColours() {
    core::Settings().TitleColor = "#001950";
    core::Settings().VerseColor = "#3D00B9";
}

TEST(BreakElement, CaretInAParagraphSplitsItInThreeUndoSteps) {
    CorrectorBook b(Para("one two three") + Para("four"));
    const std::string before = b.Body();
    // Character offsets count the paragraph's indent, so 4 + 4 = 8 puts the caret in front of
    // "two".
    b.Caret(b.Child(0), 8);  // four no-break spaces, "one ", then the cut
    BreakElement(b.doc, "", true);
    // The space before the cut stays with the first part, the empty paragraph stands between the
    // parts, and the second part gets an indent of its own.
    EXPECT_EQ(b.Body(), Para("one ") + "\r\n" + Para("two three") + "\r\n" + Para("four"));
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    // The selected element is the new empty paragraph, child 1, and neither half of the split one.
    EXPECT_EQ(Corrector().SelectedElementIndex, b.Child(1)->SourceIndex());
    EXPECT_FALSE(core::Session().BookSaved);
    // A single call takes back all three counted steps.
    b.Undo();
    EXPECT_EQ(b.Body(), before);
}

TEST(BreakElement, AtTheStartOfAParagraphPutsTheEmptyLineInFront) {
    CorrectorBook b(Para("one") + Para("two"));
    const std::string before = b.Body();
    // Offset 0 lies before the indent, so there is no text to cut off in front of the caret.
    b.Caret(b.Child(1), 0);
    BreakElement(b.doc, "", true);
    // "two" moves on to child 2 unsplit, which is why one undo step is enough here where a real
    // split counts three.
    EXPECT_EQ(b.Child(1)->OuterHtml(), core::Globals().SpacerParagraph);
    EXPECT_EQ(Corrector().SelectedElementIndex, b.Child(1)->SourceIndex());
    // The text of the empty line is left selected: a no-break space, a plain space and a no-break
    // space.
    EXPECT_EQ(b.Selected(), "\xA0 \xA0");
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    b.Undo();
    EXPECT_EQ(b.Body(), before);
}

TEST(BreakElement, BeforeAndAfterASelectionInAVerseSplitItsParagraph) {
    struct Case {
        const char* Where;
        const char* FirstHalf;
        const char* SecondHalf;
    };
    // "over" is selected; the paragraph is the element the verse line
    // belongs to, so both halves stay in the verse's colour.
    const Case cases[] = {{"before", "Wind", "over water"}, {"after", "Wind over", " water"}};
    for (const Case& c : cases) {
        CorrectorBook b(Verse);
        html::Element* paragraph = b.doc.GetElementsByTagName("DIV").Item(0);
        // The four indent characters and "Wind " make 9, so 9 to 13 covers exactly "over".
        b.Select(paragraph, 9, paragraph, 13);
        BreakElement(b.doc, c.Where, false);
        html::Element* font = b.doc.GetElementsByTagName("FONT").Item(0);
        html::ElementCollection halves = b.doc.GetElementsByTagName("DIV");
        // The loop and the lines below read item 1, so a missing second half has to end the test
        // here.
        ASSERT_EQ(halves.Length(), 2) << c.Where;
        EXPECT_TRUE(font->Contains(halves.Item(1))) << c.Where;
        // With "before" the cut falls at 9, and the space that followed "Wind" does not show in
        // the first half's text. With "after" it falls at 13, and the space before "water" stays
        // behind the second half's new indent.
        EXPECT_EQ(halves.Item(0)->InnerText(), std::string("\xA0\xA0\xA0\xA0") + c.FirstHalf)
            << c.Where;
        EXPECT_EQ(halves.Item(1)->InnerText(), std::string("\xA0\xA0\xA0\xA0") + c.SecondHalf)
            << c.Where;
        EXPECT_EQ(core::Session().UndoStepCount, 3) << c.Where;
        // One call must also join the halves again, down to the exact markup of Verse.
        b.Undo();
        EXPECT_EQ(b.Body(), Verse) << c.Where;
    }
}

TEST(BreakElement, TitleSplitsIntoTwoTitles) {
    const std::string title =
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Part one</B></FONT></DIV></SPAN>";
    CorrectorBook b(title);
    // The title's markup carries #001950, so TitleColor is given the same value before the command
    // runs.
    UseBookColours();
    // The B holds no indent, so offset 4 is directly behind "Part". The space at the cut shows in
    // neither title's text.
    b.Caret(b.doc.GetElementsByTagName("B").Item(0), 4);
    BreakElement(b.doc, "", true);
    html::ElementCollection titles = b.doc.GetElementsByName("title");
    ASSERT_EQ(titles.Length(), 2);
    EXPECT_EQ(titles.Item(0)->InnerText(), "Part");
    EXPECT_EQ(titles.Item(1)->InnerText(), "one");
    // Each title has a FONT of its own. In the verse both halves share one, because there the cut
    // is made inside it.
    EXPECT_EQ(b.doc.GetElementsByTagName("FONT").Length(), 2);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
}

TEST(BreakElement, RangeAcrossTwoElementsChangesNothingButTheSavedFlag) {
    CorrectorBook b(Para("one") + Para("two"));
    const std::string before = b.Body();
    // The indent fills 0 to 3 and "one" fills 4 to 6, so the range ends exactly at the end of the
    // paragraph's text.
    b.Select(b.Child(0), 6, b.Child(0), 7);  // the last "e": its next character is the border
    BreakElement(b.doc, "after", false);
    EXPECT_EQ(b.Body(), before);
    // A command that changes the book leaves its own number of steps here, 1 to 3 in these tests.
    // 99 is expected wherever no step was counted.
    EXPECT_EQ(core::Session().UndoStepCount, 99);
    // The flag is cleared even though the body is the same as before.
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST(BreakElement, ActsAtTheCaretMovedByTheKeysNotAtTheLastClick) {
    CorrectorBook b(Para("clicked here") + Para("typed there"));
    // At 8 pixels a character, x = 50 falls on character 6, in "clicked". Had the click point been
    // used, the first paragraph would be split.
    editops::ClickSelection().ClickPointX = 50;  // inside the first paragraph
    editops::ClickSelection().ClickPointY = 5;
    // Four indent characters and "typed " make 10, so the cut falls before "there".
    b.Caret(b.Child(1), 10);
    BreakElement(b.doc, "", true);
    EXPECT_EQ(b.Body(), Para("clicked here") + "\r\n" + Para("typed ") + "\r\n" + Para("there"));
}

TEST(BreakElement, WithoutACaretActsAtTheLastClick) {
    CorrectorBook b(Para("clicked here") + Para("other"));
    // This is 32 + 64 + 1 = 97, one pixel into the cell of the "h" of "here", so the cut falls in
    // front of that letter.
    editops::ClickSelection().ClickPointX = 4 * 8 + 8 * 8 + 1;  // after "clicked "
    editops::ClickSelection().ClickPointY = 5;
    // Without this the command could find a caret in the document and would not have to fall back
    // on the click point.
    html::GetSelection(&b.doc).Empty();
    BreakElement(b.doc, "", true);
    EXPECT_EQ(b.Body(), Para("clicked ") + "\r\n" + Para("here") + "\r\n" + Para("other"));
}

TEST(BreakElement, NoElementAtThePointInsertsBothTemplatesAndLosesNothing) {
    CorrectorBook b("abc");
    // The text stands directly in the body, so no paragraph surrounds the caret between "a" and
    // "bc".
    b.Caret(b.doc.Body(), 1);
    BreakElement(b.doc, "", false);
    const std::string text = b.doc.Body()->InnerText();
    EXPECT_EQ(text.front(), 'a');
    // The exact body is left open here. What counts is that "a" still comes first and "bc" is
    // still in one piece.
    EXPECT_NE(text.find("bc"), std::string::npos) << text;
    EXPECT_EQ(b.doc.GetElementsByTagName("DIV").Length(), 2);
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    b.Undo();
    EXPECT_EQ(b.Body(), "abc");
}

TEST(BreakElementBeforeAndAfter, PutsEmptyParagraphsAroundTheSelectedTitle) {
    const std::string title =
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Part one</B></FONT></DIV></SPAN>";
    CorrectorBook b(Para("x") + title);
    // While no-break spaces are shown the empty paragraphs carry the markers.
    bookdoc::EditorDisplay().EmptyParagraphMarkup = "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>";
    const std::string before = b.Body();
    // Only "ar" of "Part one" is selected, yet the empty paragraphs must go around the whole title
    // span and not around the B.
    b.Select(b.doc.GetElementsByTagName("B").Item(0), 1, b.doc.GetElementsByTagName("B").Item(0),
             3);
    BreakElementBeforeAndAfter(b.doc);
    EXPECT_EQ(b.Child(1)->OuterHtml(), "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>");
    EXPECT_EQ(b.Child(2)->Id(), "title");
    EXPECT_EQ(b.Child(3)->OuterHtml(), "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>");
    EXPECT_EQ(Corrector().SelectedElementIndex, b.Child(2)->SourceIndex());
    // The selection has grown from the two letters to the whole title.
    EXPECT_EQ(b.Selected(), "Part one");
    // One step for each of the two inserted paragraphs.
    EXPECT_EQ(core::Session().UndoStepCount, 2);
    b.Undo();
    EXPECT_EQ(b.Body(), before);
}

TEST(BreakElementBeforeAndAfter, NothingSelectedShowsTheMessageInEitherLanguage) {
    struct Case {
        bool Russian;
        const char* Message;
    };
    const Case cases[] = {
        {false, "Error. No text selected in the main Foliocrafter window"},
        {true, "Ошибка. Не выбран текст в главном окне Foliocrafter"},
    };
    for (const Case& c : cases) {
        CorrectorBook b(Para("one"));
        core::ScriptedMsgBox box;
        core::SetMsgBoxHost(&box);
        core::Settings().RusHelp = c.Russian;
        html::GetSelection(&b.doc).Empty();
        BreakElementBeforeAndAfter(b.doc);
        // The host points at a local box, so it is taken away before the box is destroyed. It
        // comes before the ASSERT, which would otherwise leave the function with the pointer still
        // set.
        core::SetMsgBoxHost(nullptr);
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(box.Messages[0], c.Message);
        EXPECT_EQ(box.Beeps, 1);
        EXPECT_EQ(b.Body(), Para("one"));
        // Unlike BreakElement, which clears the flag even when it changes nothing, this command
        // leaves the book marked as saved.
        EXPECT_TRUE(core::Session().BookSaved);
    }
}

TEST(InsertPageBreak, FollowsTheLastElementOfTheSelection) {
    struct Case {
        const char* Name;
        int LastParagraph;
    };
    const Case cases[] = {{"inside one paragraph", 0}, {"over three paragraphs", 2}};
    for (const Case& c : cases) {
        CorrectorBook b(Para("one") + Para("two") + Para("three") + Para("four"));
        const std::string before = b.Body();
        // The range starts and ends in the middle of words, so the rule must be placed behind the
        // last paragraph touched and must not split it.
        b.Select(b.Child(0), 5, b.Child(c.LastParagraph), 6);
        InsertPageBreak(b.doc);
        // For paragraph 0 the rule becomes child 1, for paragraph 2 it becomes child 3. "four"
        // follows in both cases, so the rule is never simply the end of the book.
        EXPECT_TRUE(b.Child(c.LastParagraph + 1)->Is("HR")) << c.Name;
        EXPECT_EQ(b.doc.GetElementsByTagName("HR").Length(), 1) << c.Name;
        EXPECT_EQ(html::GetSelection(&b.doc).Type(), "None") << c.Name;
        EXPECT_EQ(core::Session().UndoStepCount, 1) << c.Name;
        EXPECT_FALSE(core::Session().BookSaved) << c.Name;
        b.Undo();
        EXPECT_EQ(b.Body(), before) << c.Name;
    }
}

TEST(RemoveAllPageBreaks, TurnsEveryRuleIntoAnEmptyParagraphWithProgress) {
    // Two of the rules stand side by side, and each must give an empty paragraph of its own.
    CorrectorBook b(Para("a") + "<HR>" + Para("b") + "<HR><HR>" + Para("c"));
    const std::string before = b.Body();
    RemoveAllPageBreaks(b.doc);
    EXPECT_EQ(b.doc.GetElementsByTagName("HR").Length(), 0);
    EXPECT_EQ(b.Body(), Para("a") + "\r\n" + Para("") + "\r\n" + Para("b") + "\r\n" + Para("") +
                            "\r\n" + Para("") + "\r\n" + Para("c"));
    // The window's record holds every message in order. With three rules the shares are 33, 66 and
    // 100, cut down to whole numbers.
    EXPECT_EQ(b.window.shown,
              "...removing page breaks...33%...removing page breaks...66%"
              "...removing page breaks...100%");
    // The progress text must not stay in the panel when the work is done.
    EXPECT_EQ(b.window.panels["msg"], "");
    // One step for each rule.
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    b.Undo();
    EXPECT_EQ(b.Body(), before);
}

TEST(RemoveAllPageBreaks, ThirdOfEightShowsThirtySevenPercent) {
    std::string body;
    for (int i = 0; i < 8; ++i) body += "<HR>";
    CorrectorBook b(body);
    RemoveAllPageBreaks(b.doc);
    // 3 of 8 is 37.5 percent, so this tells cutting off (37) from rounding (38).
    EXPECT_NE(b.window.shown.find("...25%...removing page breaks...37%...removing"),
              std::string::npos)
        << b.window.shown;
}

TEST(RemoveAllPageBreaks, WithoutRulesOnlyTheSavedFlagChanges) {
    CorrectorBook b(Para("a"));
    RemoveAllPageBreaks(b.doc);
    EXPECT_EQ(b.Body(), Para("a"));
    EXPECT_EQ(core::Session().UndoStepCount, 99);
    // No progress is shown at all, not even a closing 100%.
    EXPECT_TRUE(b.window.shown.empty());
    EXPECT_FALSE(core::Session().BookSaved);
}

}  // namespace
}  // namespace corrector
