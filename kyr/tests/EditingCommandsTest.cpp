/*
 * Drives the editor's commands on a loaded book and checks the page's markup, the selection, the
 * clipboard and the number of undo steps recorded. The commands act on the current selection or
 * caret, so each test sets that first and then calls the command. They share the editor state in
 * kyr::Kyr(), where UndoCount tells how many engine steps the last command took. Undo and redo
 * read that count, which is why tests set or reset it between calls.
 */
#include <gtest/gtest.h>

#include "kyr/EditingCommands.h"
#include "kyr/EditorKeys.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/winapi/Clipboard.h"

namespace {

class EditingCommands : public kyrtest::EditorViewWithClipboard {
  protected:
    // Read anew at each call, because the commands change the document in place.
    std::string Html() { return doc.Body()->InnerHtml(); }
};

// A field around a selection holds its text escaped; at a caret an empty
// field (one blank for an attribute); none right beside a span.
TEST_F(EditingCommands, EditFields) {
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>a &lt; b and "
        "words</p></section></body></VuviderBook>");
    SelectFromTo("a \xE2\x80\xB9", " b");  // the book's "<" is held as U+2039
    // Taken before the insertion, since the command may move the selection and the check needs the
    // text exactly as the view held it.
    const std::string held = Selected();
    kyr::InsertEditField(doc, "value");
    EXPECT_NE(Html().find("<FONT class=ev>" + held + "</FONT>"), std::string::npos) << Html();

    struct Case {
        std::string Kind, Start, Inside;
    };
    // Inside is what an empty field contains. The check appends "</" to it, so anything else in
    // the field would fail.
    const Case cases[] = {{"attribute", "<FONT class=en>", " "},
                          {"tag", "<SPAN class=et>", ""},
                          {"text", "<SPAN class=b>", ""}};
    for (const Case& c : cases) {
        CaretAt("words", 2);
        kyr::InsertEditField(doc, c.Kind);
        EXPECT_NE(Html().find(c.Start + c.Inside + "</"), std::string::npos) << c.Kind << Html();
        // Loading again drops the field just inserted, so the next kind also starts with "words"
        // in one piece.
        LoadBook(kyrtest::SmallBook);
        LoadBook(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
            "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>a &lt; b and "
            "words</p></section></body></VuviderBook>");
    }
    // Right after a painted tag: no field.
    const std::string before = Html();
    // Offset 0 of the paragraph's text is directly behind the painted p tag, the place where a
    // field is refused.
    CaretAt("a \xE2\x80\xB9", 0);
    kyr::InsertEditField(doc, "text");
    EXPECT_EQ(Html(), before);
}

// Ctrl+Right and Ctrl+Left move the caret to the start of the next and of
// the previous word, a plain arrow by one character.
TEST_F(EditingCommands, CaretMovesByWordsAndByCharacters) {
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>one two three</p>"
        "</section></body></VuviderBook>");
    // Identifies the caret's place by the three characters after it. The range is a copy of the
    // selection and is never selected, so looking does not move the caret.
    const auto after = [this] {
        html::TextRange r = html::GetSelection(&doc).CreateRange();
        r.MoveEnd("character", 3);
        return r.Text();
    };
    CaretAt("one two", 0);
    // The rows build on each other: each key starts where the previous one left the caret. From
    // "one" it goes to "two", "three", back to "two", one character on to "wo ", back again, then
    // to "one". Changing or reordering a row changes the expected text of those after it.
    const struct {
        const char* Direction;
        bool Word;
        const char* After;
    } keys[] = {{"right", true, "two"},  {"right", true, "thr"}, {"left", true, "two"},
                {"right", false, "wo "}, {"left", false, "two"}, {"left", true, "one"}};
    for (const auto& k : keys) {
        if (k.Word)
            kyr::MoveCaretByWord(doc, k.Direction);
        else
            kyr::MoveCaretByCharacter(doc, k.Direction);
        EXPECT_EQ(after(), k.After) << k.Direction << (k.Word ? " by a word" : "");
    }
}

TEST_F(EditingCommands, BlanksAndNoBreakSpaces) {
    CaretAt("abc", 1);
    kyr::InsertSpaceAtCaret(doc, false);
    EXPECT_NE(doc.Body()->InnerText().find("a bc"), std::string::npos);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    // Beside a blank nothing is typed.
    kyr::Kyr().Editor.UndoCount = 0;
    // The caret now stands behind the blank just typed. The count was cleared first, so a 0
    // afterwards proves that no undo step was made.
    kyr::InsertSpaceAtCaret(doc, false);
    EXPECT_NE(doc.Body()->InnerText().find("a bc"), std::string::npos);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 0);
    // Just before a blank the caret steps over it: no second blank.
    CaretAt("a bc", 1);
    // The offset is taken before the call, because stepping over the blank leaves the text
    // unchanged and only the caret's position can show it.
    const int at = html::GetSelection(&doc).CreateRange().Start();
    kyr::InsertSpaceAtCaret(doc, false);
    EXPECT_NE(doc.Body()->InnerText().find("a bc"), std::string::npos);
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Start(), at + 1);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 0);
    struct Case {
        int16_t ShowNbsp;
        std::string Written;
    };
    for (const Case& c : {Case{1, "\x7F"}, Case{0, "\xC2\xA0"}}) {
        kyr::Kyr().Settings.ShowNbsp = c.ShowNbsp;
        CaretAt("here", 0);
        kyr::EndTypingRun();  // as the click there does
        kyr::InsertSpaceAtCaret(doc, true);
        EXPECT_NE(doc.Body()->InnerText().find(c.Written + "here"), std::string::npos)
            << c.ShowNbsp;
        EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    }
}

// One undo takes back UndoCount engine steps (one when it is 0); redo the same.
TEST_F(EditingCommands, MultiStepUndoAndRedo) {
    // Undo and redo take the browser instead of the document, so this test opens the page in one
    // of its own rather than using the fixture's document.
    html::Browser browser;
    browser.NavigateToText("view.htm", page);
    html::Document& view = *browser.GetDocument();
    const std::string original = view.Body()->InnerHtml();
    html::TextRange r = html::CreateTextRange(&view);
    ASSERT_TRUE(r.FindText("abc"));
    r.Select();
    std::string none;
    kyr::RepaintSelectedNodes(view, false, none);  // two engine steps
    ASSERT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    html::TextRange t = html::CreateTextRange(&view);
    ASSERT_TRUE(t.FindText("abc"));
    t.SetText("xyz");  // a third step
    // With 0 a single engine step is undone: the text "xyz" goes, and the two repaint steps stay
    // on the stack.
    kyr::Kyr().Editor.UndoCount = 0;
    kyr::UndoEdits(browser);
    EXPECT_EQ(view.Body()->InnerText().find("xyz"), std::string::npos);
    kyr::Kyr().Editor.UndoCount = 2;
    kyr::UndoEdits(browser);
    EXPECT_EQ(view.Body()->InnerHtml(), original);
    // The undo leaves the count at 2, so this brings back both repaint steps. The next call, with
    // the count at 0, brings back the one text step. Fewer than three steps in all would leave
    // "xyz" missing.
    kyr::RedoEdits(browser);
    kyr::Kyr().Editor.UndoCount = 0;
    kyr::RedoEdits(browser);
    EXPECT_NE(view.Body()->InnerText().find("xyz"), std::string::npos);
}

TEST_F(EditingCommands, CopyCutAndCopyAsText) {
    html::Browser browser;
    browser.NavigateToText("view.htm", page);
    html::Document& view = *browser.GetDocument();
    html::TextRange r = html::CreateTextRange(&view);
    ASSERT_TRUE(r.FindText("abc"));
    r.Select();
    kyr::CopySelectionText(view);
    // Windows lets one opener hold the clipboard at a time, so it is closed again before the next
    // command runs.
    ASSERT_TRUE(clipboard.Open());
    EXPECT_EQ(clipboard.GetText().value_or(""), "abc");
    clipboard.Close();
    // The flag asks for a cut. It works on the selection made above, so the text copy before it
    // must leave that selection in place. The cut is one undo step, and a single Undo brings the
    // text back.
    kyr::CopySelectionHtml(browser, true);
    EXPECT_EQ(view.Body()->InnerText().find("abc"), std::string::npos);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    view.Undo();
    EXPECT_NE(view.Body()->InnerText().find("abc"), std::string::npos);
}

TEST_F(EditingCommands, CaseAndStyleTags) {
    // Letters after the first of a word are lowered and the double blank is kept. A hyphen does
    // not begin a new word, so "KNOWN" becomes "known".
    EXPECT_EQ(kyr::MakeProperCase("one  TWO"), "One  Two");
    EXPECT_EQ(kyr::MakeProperCase("well-KNOWN"), "Well-known");
    EXPECT_EQ(kyr::MakeProperCase("\xD0\xBC\xD0\xB8\xD0\xA0"), "\xD0\x9C\xD0\xB8\xD1\x80");
    SelectFromTo("abc", "abc");
    kyr::ChangeSelectionCase(doc, "upper case");
    // The changed text is still selected, so another command can follow on the same words.
    EXPECT_EQ(Selected(), "ABC");
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    CaretAt("here", 0);
    kyr::ApplyInlineStyleTag(doc, "Bold");
    // At a bare caret there is nothing to enclose, so the opening and closing tags are inserted
    // side by side, both already painted.
    EXPECT_NE(
        Html().find("<SPAN class=t>&lt;strong&gt;</SPAN><SPAN class=t>&lt;/strong&gt;</SPAN>"),
        std::string::npos)
        << Html();
}

TEST_F(EditingCommands, ShiftClickNeedsAWholeNodeSelection) {
    CaretAt("abc", 1);
    // The flag is cleared by hand because it is shared state that an earlier command could have
    // set. Without it the command declines and returns false.
    kyr::Kyr().Editor.WholeNodesSelected = false;
    EXPECT_FALSE(kyr::ExtendSelectionByShiftClick(doc));
}

}  // namespace
