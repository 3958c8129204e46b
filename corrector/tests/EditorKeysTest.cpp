// Enter, Tab, "copy as text", the paste's clipboard and the double click on
// model books.
#include "bookdoc/CoverFrame.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "core/FileOperations.h"
#include "corrector/EditorKeys.h"
#include "corrector/tests/TextBook.h"
#include "editops/EditopsHooks.h"
#include "pictures/PicturesState.h"
#include "platform/winapi/Clipboard.h"

namespace corrector {
namespace {

using fixtures::EmptyPar;
using fixtures::Nbsp4;
using fixtures::Par;
using fixtures::TitleOpen;

// The id stands unquoted because these strings serve twice: as markup to load and as the text
// Body() must give back, compared character for character.
std::string Span(const std::string& id, const std::string& content) {
    return "<SPAN id=" + id + ">" + content + "</SPAN>";
}
// Closes what TitleOpen opens, innermost first. Case strings pair the two around a title's text,
// so a change to one needs the matching change in the other.
const std::string TitleClose = "</B></FONT></DIV></SPAN>";
// The line break between the two cells belongs to the compared markup: the cell case expects it
// unchanged after Enter.
const std::string Table = "<TABLE><TBODY><TR><TD>ab cd</TD>\r\n<TD>ef gh</TD></TR></TBODY></TABLE>";

// Places the caret by searching for text and reads it back as text, so a case needs no character
// positions that shift whenever its markup changes.
class EditorKeysBook : public fixtures::TextBook {
  protected:
    // The caret before the first occurrence of the text, moved on `offset`
    // characters.
    void CaretAt(const std::string& text, int offset = 0) {
        // A text that isn't found ends only this helper: the test goes on with the selection it
        // had, and its later checks may fail too.
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(text, 1000000000, html::TextRange::FindMatchCase)) << text;
        // Collapsing to the start makes the offset count from the front of the match: "v2" with
        // offset 2 lands behind the verse's last character.
        r.Collapse(true);
        r.Move("character", offset);
        r.Select();
    }
    // The caret as the number of characters before it in the book's text.
    std::string TextBeforeCaret() {
        // The range starts as the whole book and its end is pulled back to the selection's start.
        // Paragraph boundaries count as "\r\n", so a caret in a second paragraph has that pair in
        // the result.
        html::TextRange r = html::CreateTextRange(&doc);
        r.SetEndPoint("EndToStart", html::GetSelection(&doc).CreateRange());
        return r.Text();
    }
};

// One press of Enter: where it happens and what it must leave behind. An empty beforeCaret skips
// the caret check, so it can't be used to demand a caret at the very start of the book.
struct EnterCase {
    const char* name;
    std::string body;
    std::string at;  // the caret before this text ...
    int offset;      // ... and this many characters on
    std::string expected;
    // The undo steps this one press must record: 1 for an inserted empty paragraph or line break,
    // 3 for a split, 4 where a title head must first get its centred block.
    int steps;
    std::string beforeCaret = "";  // set: the text before the caret afterwards
};

class EnterTest : public EditorKeysBook, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, MakesAndSplitsParagraphs) {
    const EnterCase& c = GetParam();
    Load(c.body);
    // One of the two options has to be on, or Enter is left alone and returns false.
    core::Settings().KeepBookFormat = true;
    // A count that no case expects, so a leftover can't pass for the command's own.
    core::Session().UndoStepCount = 9;
    // Taken from the document and not from c.body, since Body() writes "\r\n" between neighbouring
    // paragraphs that the case strings join directly.
    const std::string before = Body();
    CaretAt(c.at, c.offset);
    EXPECT_TRUE(HandleEnterKey(doc));
    EXPECT_EQ(Body(), c.expected);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_FALSE(core::Session().BookSaved);
    if (!c.beforeCaret.empty()) {
        EXPECT_EQ(TextBeforeCaret(), c.beforeCaret);
    }
    // A single undo has to bring back the whole book, also where the press recorded 3 or 4 steps.
    UndoCommand();
    EXPECT_EQ(Body(), before);
}

// The first two cases end in the same markup by different ways: before the indent an empty
// paragraph is inserted in 1 step and the caret stays in it, behind the indent the paragraph is
// split in 3. A split inside inline markup closes and reopens it: "<B>two three</B>" cut before
// "three" gives "<B>two </B>" and "<B>three</B>". The names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterTest,
    ::testing::Values(
        EnterCase{"BeforeTheIndentAnEmptyParagraphAbove", Par("one two"), Nbsp4 + "one", 0,
                  EmptyPar + "\r\n" + Par("one two"), 1, Nbsp4},
        EnterCase{"BehindTheIndentASplit", Par("one two"), "one", 0,
                  EmptyPar + "\r\n" + Par("one two"), 3},
        EnterCase{"InTheMiddleASplitKeepingInlineMarkup", Par("one <B>two three</B> four"), "three",
                  0, Par("one <B>two </B>") + "\r\n" + Par("<B>three</B> four"), 3},
        EnterCase{"BeforeTheIndentOfAnEpigraphBeforeTheSpan",
                  Par("x") + Span("epigraph", Par("e1") + Par("e2")), Nbsp4 + "e1", 0,
                  Par("x") + "\r\n" + EmptyPar + Span("epigraph", Par("e1") + "\r\n" + Par("e2")),
                  1, Nbsp4 + "x\r\n" + Nbsp4},
        EnterCase{
            "AtTheEndOfAVerseAfterTheSpan", Span("verse", Par("v1") + Par("v2")) + Par("y"), "v2",
            2,
            Span("verse", Par("v1") + "\r\n" + Par("v2")) + "\r\n" + EmptyPar + "\r\n" + Par("y"),
            1},
        EnterCase{"AtTheEndOfAMiddleVerseParagraphInsideTheSpan",
                  Span("verse", Par("v1") + Par("v2")), "v1", 2,
                  Span("verse", Par("v1") + "\r\n" + EmptyPar + "\r\n" + Par("v2")), 1},
        EnterCase{"InTheMiddleOfATitleTwoTitles", TitleOpen + "Title one two" + TitleClose, "two",
                  0, TitleOpen + "Title one " + TitleClose + TitleOpen + "two" + TitleClose, 3},
        EnterCase{"ATitleHeadWithoutItsCentredBlockGetsOne",
                  "<SPAN id=title><FONT color=#001950><B>Title one two</B></FONT></SPAN>", "two", 0,
                  TitleOpen + "Title one " + TitleClose + TitleOpen + "two" + TitleClose, 4},
        EnterCase{"APlainCentredDivIsNeverWrapped", "<DIV align=center>cen tred</DIV>", "tred", 0,
                  "<DIV align=center>cen </DIV>\r\n<DIV align=center>tred</DIV>", 3},
        // The cell comes from the caret, wherever the mouse went down last.
        EnterCase{"InACellAKeptLineBreakAtTheCaret", Table, "gh", 0,
                  "<TABLE><TBODY><TR><TD>ab cd</TD>\r\n<TD>ef <BR id=KeepBr>gh</TD></TR></TBODY>"
                  "</TABLE>",
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorKeysBook, EnterLeftAloneWithBothOptionsOffAndSwallowedOnTheTable) {
    Load(Par("one two") + Table);
    core::Settings().KeepBookFormat = false;
    core::Settings().ReformatHTML = false;
    const std::string before = Body();
    CaretAt("two");
    EXPECT_FALSE(HandleEnterKey(doc));
    EXPECT_TRUE(core::Session().BookSaved);
    // The table itself selected (a click on its frame): the key is taken,
    // nothing changes.
    core::Settings().ReformatHTML = true;
    // A control selection has no caret in a cell, unlike the case that puts a line break into one.
    html::GetSelection(&doc).SelectControl(doc.Tags("TABLE").Item(0));
    EXPECT_TRUE(HandleEnterKey(doc));
    EXPECT_EQ(Body(), before);
    // True means only that the key was taken; the book counts as changed only when its markup was.
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(EditorKeysBook, TabPutsAnIndentInPlaceOfTheSelectionInOneStep) {
    Load(Par("one two three"));
    core::Session().UndoStepCount = 5;
    Select("two");
    InsertTabIndent(doc);
    // Only the selected word is replaced; the ordinary spaces on both sides of it stay.
    EXPECT_EQ(Body(), Par("one &nbsp;&nbsp;&nbsp;&nbsp; three"));
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(core::Session().BookSaved);
    // The caret ends behind the new indent: the paragraph's own indent, "one " and the four new
    // blanks lie before it.
    EXPECT_EQ(TextBeforeCaret(), Nbsp4 + "one " + Nbsp4);
    UndoCommand();
    EXPECT_EQ(Body(), Par("one two three"));
}

TEST_F(EditorKeysBook, CopyAsTextGivesCleanLines) {
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    // A single line is trimmed at both ends, keeps its inner double blank and gets no indent. With
    // several lines each is trimmed and indented by four blanks, and lines that are empty or hold
    // only blanks are dropped.
    EXPECT_EQ(PlainTextForCopy("  one  two  "), "one  two");
    EXPECT_EQ(PlainTextForCopy("a  \r\n\r\n  b"), "    a\r\n    b");
    EXPECT_EQ(PlainTextForCopy(" a\r\n \r\n\r\nb "), "    a\r\n    b");
    // Two paragraphs of the book with an empty line between.
    Load("<DIV align=justify>a</DIV><DIV align=justify><BR></DIV><DIV align=justify>b</DIV>");
    Select("a", "b");
    CopySelectionAsText(doc);
    EXPECT_EQ(clip.GetText().value_or(""), "    a\r\n    b");
    // The clipboard was set by pointer to a local object, so it must be taken away before that
    // object ends.
    winapi::SetClipboard(nullptr);
}

TEST_F(EditorKeysBook, PasteTellsTheProgramsOwnFormatApart) {
    winapi::MemoryClipboard clip;
    winapi::SetClipboard(&clip);
    clip.SetText("from another program");
    std::string kind;
    EXPECT_EQ(GetClipboardForPaste(kind), "from another program");
    EXPECT_EQ(kind, "NotFc");
    ASSERT_TRUE(core::SetFcClipboardData("FC", std::string("<DIV>own</DIV>"), false, false, 0));
    // The same string takes the kind again, so this call has to overwrite the "NotFc" of the one
    // before.
    EXPECT_EQ(GetClipboardForPaste(kind), "<DIV>own</DIV>");
    EXPECT_EQ(kind, "Fc");
    winapi::SetClipboard(nullptr);
}

TEST_F(EditorKeysBook, DoubleClickOnPicturesControlsAndWords) {
    Load(Par("a word") + "<DIV align=center><IMG id=pic src=a.jpg width=40 height=40></DIV>" +
         Par("<INPUT id=box>"));
    int covers = 0;
    struct Dialog : editops::IPictureDialogWork {
        int opened = 0;
        void PictureEditDblClick() override { ++opened; }
    } dialog;
    // Declared after the dialog, so it is destroyed first, while the dialog still exists.
    core::UsingImplementer<editops::IPictureDialogWork> passedIn(editops::PictureDialogWork(),
                                                                 dialog);
    // A reference, so the checks below read the current count.
    const int& pictureWindows = dialog.opened;
    // The selected picture's file lies in the book folder.
    const std::string bookFolder = core::Session().BookFolder;
    // The session outlives this test, so the folder is changed here and put back at the end.
    core::Session().BookFolder = programFolder.Path();
    core::WriteWholeFile(programFolder / "a.jpg", "jpeg");
    bookdoc::OpenCoverTakers().Rocket = [&](const std::string&) { ++covers; };
    EditorKeysHooks().KeepPictureSelection = [](std::optional<html::TextRange> range) {
        pictures::Pictures().SavedSelectionRange = std::move(range);
    };
    html::Element* pic = doc.GetElementById("pic");
    html::GetSelection(&doc).SelectControl(pic);
    EXPECT_TRUE(HandleEditorDoubleClick(doc, "IMG", "Control", true));
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(pictureWindows, 0);
    // Selected anew, so the second double click doesn't depend on what the first left selected.
    // Only the last argument differs: true reaches the cover taker, false the picture dialog.
    html::GetSelection(&doc).SelectControl(pic);
    EXPECT_TRUE(HandleEditorDoubleClick(doc, "IMG", "Control", false));
    EXPECT_EQ(pictureWindows, 1);
    // The picture alone in its centred block: the block is selected and kept.
    ASSERT_TRUE(pictures::Pictures().SavedSelectionRange.has_value());
    html::TextRange block(&doc, 0, 0);
    block.MoveToElementText(pic->ParentElement());
    EXPECT_TRUE(pictures::Pictures().SavedSelectionRange->IsEqual(block));
    EXPECT_TRUE(html::GetSelection(&doc).CreateRange().IsEqual(block));
    // A form control: the element at the click is selected.
    html::GetSelection(&doc).SelectControl(doc.GetElementById("box"));
    EXPECT_TRUE(HandleEditorDoubleClick(doc, "INPUT", "Control", false));
    // The range kept by the picture's double click must be gone, or it would still point at the
    // picture's block.
    EXPECT_FALSE(pictures::Pictures().SavedSelectionRange.has_value());
    Select("word");
    EXPECT_FALSE(HandleEditorDoubleClick(doc, "DIV", "Text", false));
    // The taker refers to this test's local counter, so it must not stay registered after the
    // test.
    bookdoc::OpenCoverTakers() = {};
    core::Session().BookFolder = bookFolder;
    EditorKeysHooks().KeepPictureSelection.Clear();
    pictures::ResetPictures();
}

}  // namespace
}  // namespace corrector
