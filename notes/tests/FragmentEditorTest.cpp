/*
 * Checks the code behind the fragment editor in two stages: turning text between the editor's view
 * and book markup, and putting edited code back into a loaded book. The apply tests share one
 * path: a range of the book is selected and kept as the shown fragment, a request carries it with
 * the new code, and ApplyCodeToBook answers with an outcome, the new range and a count of undo
 * steps. The request's range has to match the selection still standing in the book, so the order
 * of selecting and applying matters. Session state (saved flag, undo count) and the recorded
 * messages are checked beside the markup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "corrector/FormatSelection.h"
#include "notes/FragmentEditor.h"
#include "notes/NotesMessages.h"
#include "notes/tests/NotesBook.h"

namespace {

using namespace notestest;

TEST(FragmentEditorFiles, TheEmptyCodePageAndItsWorkFile) {
    // The size is written as short as it goes: 12 gives "12" and 10.5f gives "10.5", with no unit
    // after it. The third member picks the weight, bold for true and normal for false.
    EXPECT_EQ(notes::EmptyCodePage({"Times New Roman", 12, true}),
              "<HTML><BODY id=BodyTag STYLE=\"font-family:Times New Roman; font-size:12; "
              "font-weight:bold; text-align:left; margin-top:2px; margin-left:2px; "
              "margin-right:2px\" text=\"black\" bgColor=\"white\">\r\n</BODY></HTML>");
    EXPECT_EQ(notes::EmptyCodePage({"Arial", 10.5f, false}),
              "<HTML><BODY id=BodyTag STYLE=\"font-family:Arial; font-size:10.5; "
              "font-weight:normal; text-align:left; margin-top:2px; margin-left:2px; "
              "margin-right:2px\" text=\"black\" bgColor=\"white\">\r\n</BODY></HTML>");
    core::TempProgramFolder folder;
    const std::string path = notes::FragmentWorkFile();
    EXPECT_EQ(path, core::InstanceWorkFolder() + "\\HtmlEditor1.htm");
    std::filesystem::create_directories(core::ToFsPath(core::InstanceWorkFolder()));
    ASSERT_TRUE(notes::WriteEmptyFragmentFile(path, {"Arial", 9, false}));
    const std::string bytes = core::ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 4u);
    // The file is UTF-16 little endian: the mark FF FE, then "<" as 3C 00. The length 4 is passed
    // because the literal holds a zero byte, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    // Two bytes of mark, then two for each character of the page, which is plain ASCII here. A
    // second mark or a trailing zero would break the sum.
    EXPECT_EQ(bytes.size(), 2 + 2 * notes::EmptyCodePage({"Arial", 9, false}).size());
}

// The view's no-break spaces arrive as the single byte A0 and become blanks, while a typed &nbsp;
// entity stays as it is. CR LF pairs go, both at the end and between blocks.
TEST(FragmentEditorFiles, ViewTextComesBackWithBlanksForItsNoBreakSpaces) {
    const struct {
        const char* View;
        const char* Code;
    } cases[] = {
        {"<DIV>two\xA0\xA0words</DIV>\r\n", "<DIV>two  words</DIV>"},
        // A blank typed inside a tag keeps the tag sound.
        {"<A\xA0href=\"#x\">x</A>", "<A href=\"#x\">x</A>"},
        {"<DIV>&nbsp;kept</DIV>\r\n\r\n<P>b</P>", "<DIV>&nbsp;kept</DIV><P>b</P>"},
    };
    for (const auto& c : cases) EXPECT_EQ(notes::CodeFromViewText(c.View), c.Code) << c.View;
}

TEST(FragmentEditorFiles, WholeCodeIsTheBodyWithoutItsTags) {
    NotesBook book("<DIV align=justify>One.</DIV>");
    EXPECT_EQ(book.Body(), "<DIV align=justify>One.</DIV>");
    EXPECT_EQ(notes::WholeBookCode(book.doc), "<DIV align=justify>One.</DIV>");
    // Table tags are upper case in the engine's markup; lower case is no table.
    EXPECT_TRUE(notes::CodeHasTables("<TD>x</TD>"));
    EXPECT_FALSE(notes::CodeHasTables("<td>x</td>"));
}

const char* const ApplyBody =
    "<DIV align=justify>First paragraph.</DIV><DIV align=justify>Second paragraph.</DIV>"
    "<DIV align=justify>Third <I>italic</I> paragraph.</DIV>"
    "<TABLE><TBODY><TR><TD>cell</TD></TR></TBODY></TABLE><DIV align=justify>Last one.</DIV>";

class ApplyBook : public NotesBook {
  public:
    // The undo mark is global and the base constructor does not reset it by name, so it is cleared
    // here to keep one case's counted steps out of the next.
    ApplyBook() : NotesBook(ApplyBody) { corrector::CountedUndoMark() = {}; }
    // Selects the text of top elements [first, last] (children of the body).
    notes::ShownFragment SelectBlocks(int first, int last) {
        // Two ranges are laid over the first and last element, then the first is stretched to the
        // end of the second. With first equal to last this is just one block. The offsets are
        // returned after Select(), so the fragment and the book's selection agree, as an apply
        // needs.
        html::ElementCollection blocks = doc.Body()->Children();
        html::TextRange a(&doc, 0, 0), b(&doc, 0, 0);
        a.MoveToElementText(blocks.Item(first));
        b.MoveToElementText(blocks.Item(last));
        a.SetEndPoint("EndToEnd", b);
        a.Select();
        return {a.Start(), a.End()};
    }
    notes::ShownFragment SelectWords(const char* text) {
        // The offsets are read back from the document's selection, not from the search. SelectText
        // takes the first occurrence, so "paragraph" means the one in "First paragraph."
        SelectText(text);
        const html::TextRange r = html::GetSelection(&doc).CreateRange();
        return {r.Start(), r.End()};
    }
    std::string Flat() const {
        // The added "<BODY>" lets an expected text be pinned to the very start of the body, as the
        // "three paragraphs" case does. Line breaks are dropped because InnerHtml puts CR LF
        // between blocks.
        std::string b = "<BODY>" + Body();
        core::ReplaceAll(b, "\r\n", "");
        return b;
    }
};

TEST(FragmentEditorApply, TheCodeTakesThePlaceOfWhatWasShown) {
    struct ApplyCase {
        const char* Name;
        int First, Last;  // blocks selected, or -1 for the words below
        const char* Words;
        bool Tables;
        const char* Code;
        notes::ApplyOutcome Outcome;
        const char* After;     // the body without CR LF
        const char* Selected;  // the new content's text, "" for none
        int32_t Steps;         // the engine steps one Undo takes back
    };
    const std::string table = "<TABLE><TBODY><TR><TD>cell</TD></TR></TBODY></TABLE>";
    const ApplyCase cases[] = {
        {"one paragraph", 1, 1, "", false, "<DIV>New second.</DIV>", notes::ApplyOutcome::Applied,
         "First paragraph.</DIV><DIV>New second.</DIV><DIV align=justify>Third ", "New second.", 1},
        {"three paragraphs", 0, 2, "", false, "<DIV>All three.</DIV>", notes::ApplyOutcome::Applied,
         "<BODY><DIV>All three.</DIV><TABLE>", "All three.", 2},
        {"words", -1, -1, "paragraph", false, "<B>2nd</B>", notes::ApplyOutcome::Applied,
         "<DIV align=justify>First <B>2nd</B>.</DIV><DIV align=justify>Second", "2nd", 2},
        // The format removal is a step of its own only where there is a format.
        {"formatted words", -1, -1, "italic", false, "<B>bold</B>", notes::ApplyOutcome::Applied,
         "Third <B>bold</B> paragraph.", "bold", 3},
        {"table code on a paragraph", 1, 1, "", true, "<TABLE><TR><TD>x</TD></TR></TABLE>",
         notes::ApplyOutcome::NotOneTable, "Second paragraph.</DIV>", "", 0},
        {"a table", 3, 3, "", true, "<TABLE><TR><TD>new cell</TD></TR></TABLE>",
         notes::ApplyOutcome::Applied, "<TD>new cell</TD>", "new cell", 1},
    };
    // A fresh book per case resets the session, the messages and the undo mark, so the counts
    // below belong to one apply only.
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ApplyBook book;
        const std::string before = book.Body();
        notes::ApplyRequest r;
        // Both helpers leave their text selected, so the request describes the selection as it
        // stands when the code is applied.
        r.Shown = c.First >= 0 ? book.SelectBlocks(c.First, c.Last) : book.SelectWords(c.Words);
        r.Code = c.Code;
        r.FragmentHasTables = c.Tables;
        const notes::ApplyResult got = notes::ApplyCodeToBook(book.doc, r);
        EXPECT_EQ(got.Outcome, c.Outcome);
        EXPECT_EQ(got.UndoSteps, c.Steps);
        EXPECT_NE(book.Flat().find(c.After), std::string::npos) << book.Flat();
        // A refused apply returns no range, which counts here as empty text and matches the "" in
        // the table.
        std::string selected = got.Applied ? got.Applied->Text() : "";
        EXPECT_EQ(core::TrimBlanks(selected), c.Selected);
        // A refusal must leave no trace but its message: same body, and the book still counted as
        // saved. There is nothing to undo, so the rest of the loop is skipped.
        if (c.Outcome != notes::ApplyOutcome::Applied) {
            EXPECT_EQ(book.box.Messages,
                      std::vector<std::string>{notes::Msg(notes::MsgId::ApplyNotOneTable)});
            EXPECT_EQ(book.Body(), before);
            EXPECT_TRUE(core::Session().BookSaved);
            continue;
        }
        EXPECT_FALSE(core::Session().BookSaved);
        // The session's count is what ties the engine's steps together: for "formatted words" it
        // is 3, and the single UndoRedo call below has to take back all three to restore the body.
        EXPECT_EQ(core::Session().UndoStepCount, got.UndoSteps);
        // One Undo of the editor takes the apply back.
        ASSERT_TRUE(corrector::UndoRedo(book.doc, "undo"));
        EXPECT_EQ(book.Body(), before);
    }
}

TEST(FragmentEditorApply, AClickElsewhereAfterShowChangesNothing) {
    ApplyBook book;
    notes::ApplyRequest r;
    r.Shown = book.SelectBlocks(1, 1);
    r.Code = "<DIV>Replaced.</DIV>";
    // The selection moves after the fragment was noted, so the request now holds the offsets of
    // the second paragraph while the book has "Third" selected.
    book.SelectWords("Third");
    const std::string before = book.Body();
    EXPECT_EQ(notes::ApplyCodeToBook(book.doc, r).Outcome, notes::ApplyOutcome::SelectionChanged);
    // Nothing shown at all is the same.
    r.Shown.reset();
    EXPECT_EQ(notes::ApplyCodeToBook(book.doc, r).Outcome, notes::ApplyOutcome::SelectionChanged);
    EXPECT_EQ(book.Body(), before);
    // Both refusals speak up, the stale range and the absent one, so two messages are recorded.
    EXPECT_EQ(book.box.Messages.size(), 2u);
    EXPECT_EQ(book.box.Messages[0], "the selection in the book has changed: press refresh");
}

TEST(FragmentEditorApply, WholeCodeDropsThePageTagsAndTakesTheBody) {
    ApplyBook book;
    notes::ApplyRequest r;
    // Shown stays unset: with WholeCode the selection plays no part, so the check that refuses an
    // absent fragment must not apply here.
    r.WholeCode = true;
    r.Code =
        "<HTML><META http-equiv=x content=y><BODY bgColor=white><DIV>Only this.</DIV>"
        "</BODY></HTML>";
    const notes::ApplyResult got = notes::ApplyCodeToBook(book.doc, r);
    EXPECT_EQ(got.Outcome, notes::ApplyOutcome::Applied);
    EXPECT_EQ(book.Body(), "<DIV>Only this.</DIV>");
    // Replacing the whole body gives no range to select afterwards, yet it still counts as one
    // undo step.
    EXPECT_FALSE(got.Applied);
    EXPECT_EQ(got.UndoSteps, 1);
    ASSERT_TRUE(corrector::UndoRedo(book.doc, "undo"));
    EXPECT_NE(book.Body().find("Second paragraph."), std::string::npos);
}

}  // namespace
