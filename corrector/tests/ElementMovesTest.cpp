/*
 * Moves whole elements up and down past their neighbours in a book of seven known blocks, and
 * checks the new order, the selection and the undo. A test joins blocks into a CorrectorBook,
 * selects an element as a double click would, calls MoveElementUp or MoveElementDown and compares
 * the body's children with the expected blocks. Refused moves must leave the book, the saved flag,
 * the selection and the undo count as they were. The last test calls the two finder functions
 * directly, without a move.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CorrectorBook.h"
#include "core/BookSession.h"
#include "core/ScriptedMsgBox.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementMoves.h"

namespace corrector {
namespace {

using testing::CorrectorBook;
using testing::Para;

// The book's blocks in order. Source indexes: 3 title SPAN (4 DIV, 5 FONT,
// 6 B); 7 and 8 plain paragraphs; 9 epigraph SPAN (10 I, 11 FONT, 12 its
// paragraph); 13 paragraph; 14 centred DIV with 15 the picture alone; 16
// the last paragraph.
const std::vector<std::string>& Blocks() {
    // Tests name blocks by their place here, 0 to 6, but elements by source index. The blocks
    // start at source indexes 3, 7, 8, 9, 13, 14 and 16, and a block added or changed here shifts
    // the indexes after it.
    static const std::vector<std::string> blocks = {
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Part one</B></FONT></DIV></SPAN>",
        Para("First"),
        Para("Second"),
        "<SPAN id=epigraph><I><FONT color=#0000CD>" + Para("Quiet words") + "</FONT></I></SPAN>",
        Para("After the epigraph"),
        "<DIV align=center><IMG width=40 height=40></DIV>",
        Para("After the picture"),
    };
    return blocks;
}

std::string Joined(const std::vector<int>& order) {
    std::string body;
    for (int i : order) body += Blocks()[static_cast<size_t>(i)];
    return body;
}

// Comparing child by child leaves out the line breaks that may stand between the blocks, so a
// moved book can be compared with the plain strings.
std::vector<std::string> TopBlocks(CorrectorBook& b) {
    std::vector<std::string> out;
    const html::ElementCollection children = b.doc.Body()->Children();
    for (int i = 0; i < children.Length(); ++i) out.push_back(children.Item(i)->OuterHtml());
    return out;
}

std::vector<std::string> BlocksIn(const std::vector<int>& order) {
    std::vector<std::string> out;
    for (int i : order) out.push_back(Blocks()[static_cast<size_t>(i)]);
    return out;
}

// The double click's selection: the whole text of the element.
void SelectWhole(CorrectorBook& b, int32_t index) {
    // An end of -1 stands for the end of the element's text.
    b.Select(b.doc.All(index), 0, b.doc.All(index), -1);
}

struct MoveCase {
    const char* Name;
    bool Down;
    // The source index before the move. After it the same number can belong to another element.
    int32_t Moved;
    std::vector<int> Order;  // the blocks after the move
    // Moving up, the element takes the index of the block it passed: 13 passes the epigraph, 9 to
    // 12, and becomes 9. Moving down past a single paragraph, 7 becomes 8.
    int32_t NewIndex;
};

TEST(MoveElement, MovesTheWholeElementPastItsNeighbourInThreeStepsUndoneAtOnce) {
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6};
    const MoveCase cases[] = {
        {"up past a title span", false, 7, {1, 0, 2, 3, 4, 5, 6}, 3},
        {"up: two plain paragraphs change places", false, 8, {0, 2, 1, 3, 4, 5, 6}, 7},
        {"up past a whole epigraph span", false, 13, {0, 1, 2, 4, 3, 5, 6}, 9},
        {"up past a lone picture's DIV", false, 16, {0, 1, 2, 3, 4, 6, 5}, 14},
        {"down: two plain paragraphs change places", true, 7, {0, 2, 1, 3, 4, 5, 6}, 8},
    };
    for (const MoveCase& c : cases) {
        CorrectorBook b(Joined(all));
        const std::vector<std::string> before = TopBlocks(b);
        // Read before the move, while the index still finds the element.
        const std::string text = b.doc.All(c.Moved)->InnerText();
        SelectWhole(b, c.Moved);
        if (c.Down)
            MoveElementDown(b.doc);
        else
            MoveElementUp(b.doc);
        EXPECT_EQ(TopBlocks(b), BlocksIn(c.Order)) << c.Name;
        // No element with this name may be left in the book after the move.
        EXPECT_EQ(b.doc.GetElementsByName("MovedElSt").Length(), 0) << c.Name;
        EXPECT_EQ(Corrector().SelectedElementIndex, c.NewIndex) << c.Name;
        // The moved element is selected again at its new place, so it can be moved further at
        // once.
        EXPECT_EQ(b.Selected(), text) << c.Name;
        EXPECT_EQ(core::Session().UndoStepCount, 3) << c.Name;
        EXPECT_FALSE(core::Session().BookSaved) << c.Name;
        // One call takes back all three steps.
        EXPECT_TRUE(b.Undo()) << c.Name;
        EXPECT_EQ(TopBlocks(b), before) << c.Name;
    }
}

struct RefusedCase {
    const char* Name;
    std::string Body;
    bool Down;
    int32_t From, To;  // characters of element 3's text; -1: its end
    // True only for a partial selection. The other refusals beep without a message.
    bool Message;
};

// Nothing changes: no step counted, the book still saved, the selection kept.
TEST(MoveElement, RefusesWithABeepAndChangesNothing) {
    // The picture is on the element's own second line, so the search downwards ends on something
    // inside the element that is to be moved.
    const std::string lastWithPicture =
        "<DIV align=center>one<BR><IMG width=8 height=20> two</DIV>";
    // In "half a paragraph" 4 to 6 is "on" of "one", just behind the indent.
    const RefusedCase cases[] = {
        {"a caret", Para("one") + Para("two"), false, 2, 2, false},
        {"half a paragraph", Para("one") + Para("two"), false, 4, 6, true},
        {"the book's first element up", Para("one") + Para("two"), false, 0, -1, false},
        {"the book's last element down: the answer is itself", Para("one"), true, 0, -1, false},
        {"down onto a picture inside the moved element", lastWithPicture, true, 0, -1, false},
    };
    for (const RefusedCase& c : cases) {
        CorrectorBook b(c.Body);
        core::ScriptedMsgBox box;
        core::SetMsgBoxHost(&box);
        const std::vector<std::string> before = TopBlocks(b);
        b.Select(b.doc.All(3), c.From, b.doc.All(3), c.To);
        const std::string selected = b.Selected();
        if (c.Down)
            MoveElementDown(b.doc);
        else
            MoveElementUp(b.doc);
        // The box is local to this pass of the loop, so the host must not keep pointing at it.
        core::SetMsgBoxHost(nullptr);
        EXPECT_EQ(TopBlocks(b), before) << c.Name;
        // The beep may come from the window or from the message box. The sum shows that there is
        // exactly one, not one from each.
        EXPECT_EQ(b.beeps + box.Beeps, 1) << c.Name;
        EXPECT_EQ(box.Messages.size(), c.Message ? 1u : 0u) << c.Name;
        // 99 means that no step was counted; a completed move leaves 3.
        EXPECT_EQ(core::Session().UndoStepCount, 99) << c.Name;
        EXPECT_TRUE(core::Session().BookSaved) << c.Name;
        EXPECT_EQ(b.Selected(), selected) << c.Name;
    }
}

TEST(MoveElement, PartialSelectionShowsTheTwoLineMessageLeftAligned) {
    struct Case {
        bool Russian;
        const char* Message;
    };
    const Case cases[] = {
        {false,
         "Only the complete Foliocrafter elements\r\nselected by the double click can be "
         "moved\r\n"},
        {true, "Перемещать можно только полные элементы,\r\nвыбранные двойным кликом\r\n"},
    };
    for (const Case& c : cases) {
        CorrectorBook b(Para("one two") + Para("three"));
        core::ScriptedMsgBox box;
        core::SetMsgBoxHost(&box);
        core::Settings().RusHelp = c.Russian;
        // Runs from inside the first paragraph into the indent of the second, so neither is
        // selected completely.
        b.Select(b.Child(0), 5, b.Child(1), 3);
        MoveElementDown(b.doc);
        core::SetMsgBoxHost(nullptr);
        // Shown[0] is read next, so a missing message must stop the test here.
        ASSERT_EQ(box.Shown.size(), 1u);
        EXPECT_EQ(box.Shown[0].Message, c.Message);
        EXPECT_EQ(box.Shown[0].Alignment, core::MsgAlign::Left);
    }
}

// A refused move counts no steps: Ctrl+Z still takes back the whole command
// before it.
TEST(MoveElement, RefusedMoveKeepsTheLastCommandsUndo) {
    CorrectorBook b(Para("one two") + Para("three"));
    const std::vector<std::string> before = TopBlocks(b);
    b.Caret(b.Child(0), 8);
    // Splits "one " from "two" in three steps, which the refused move must leave countable.
    BreakElement(b.doc, "", true);
    ASSERT_EQ(TopBlocks(b).size(), 3u);
    // The book's first element has nothing above it, so the move is refused although the selection
    // is complete.
    SelectWhole(b, b.Child(0)->SourceIndex());
    MoveElementUp(b.doc);
    EXPECT_EQ(b.beeps, 1);
    // Had the refused move replaced the count, this call would not bring back both paragraphs as
    // they were.
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(TopBlocks(b), before);
}

TEST(ElementFinders, PreviousUnitAndEnclosingBlockSpan) {
    CorrectorBook b(Joined({0, 1, 2, 3, 4, 5, 6}));
    struct Case {
        const char* Name;
        int32_t From, Previous;
    };
    // The element directly before may lie deep inside a block: 6, the B, comes before 7. The
    // answer must be the outermost element of that block, here the span 3.
    const Case previous[] = {
        {"after the title: the title span", 7, 3},
        {"after the epigraph: its span", 13, 9},
        {"after the lone picture: its DIV", 16, 14},
        {"the first element: none", 3, -1},
    };
    for (const Case& c : previous)
        EXPECT_EQ(FindPreviousElementIndex(b.doc, c.From), c.Previous) << c.Name;
    int32_t firstDiv = -1;
    // From the epigraph's paragraph, behind its italic and FONT start tags.
    EXPECT_EQ(FindEnclosingBlockSpan(b.doc, 12, 40, firstDiv, false), 9);
    EXPECT_EQ(firstDiv, 12);
    // The title's centred DIV stops the walk.
    firstDiv = -1;
    // Going back from 7 the walk meets B 6 and FONT 5, then ends at DIV 4 before it can reach the
    // span 3.
    EXPECT_EQ(FindEnclosingBlockSpan(b.doc, 7, 40, firstDiv, false), -1);
    // Still -1 although element 7 is itself a paragraph. It was reset above because the call
    // before had left 12 in it.
    EXPECT_EQ(firstDiv, -1);
}

}  // namespace
}  // namespace corrector
