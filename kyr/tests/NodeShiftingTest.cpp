/*
 * Checks the shifting of lines by their MARGIN-LEFT at two levels. ShiftNodeMarkup is tested as a
 * text-to-text function over a table of cases, ShiftNodesRight and ShiftNodesLeft on a document,
 * where the caret, the selection, undo and the number of nodes matter too.
 */
#include <gtest/gtest.h>

#include "kyr/CaretNodes.h"
#include "kyr/EditingCommands.h"
#include "kyr/NodeShifting.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

class NodeShifting : public kyrtest::EditorView {
  protected:
    // Cuts the node's outer HTML after its first '>', which leaves the opening tag with its style.
    // With no '>' at all, npos + 1 wraps to 0 and the result is empty.
    std::string NodeTag(const std::string& text) {
        const std::string outer = doc.All(NodeOf(text))->OuterHtml();
        return outer.substr(0, outer.find('>') + 1);
    }
};

// A line at depth 0 goes 0 -> 5 -> 10 -> 5 -> 0 (the style stays) -> 0.
TEST(NodeShiftMarkup, StepsAndLimits) {
    struct Case {
        std::string In;
        bool Right, Single;
        // nullopt means that nothing moved, as for a single line at 0 or at 3 shifted left by 5;
        // the markup is not handed back unchanged.
        std::optional<std::string> Out;
    };
    // The last case meets the upper limit: 32765 + 5 would pass 32767, the largest signed 16-bit
    // number, so the margin stops there.
    const Case cases[] = {
        {"<DIV>a</DIV>", true, true, "<DIV style=\"MARGIN-LEFT: 5px\">a</DIV>"},
        {"<DIV style=\"MARGIN-LEFT: 5px\">a</DIV>", true, true,
         "<DIV style=\"MARGIN-LEFT: 10px\">a</DIV>"},
        {"<DIV style=\"MARGIN-LEFT: 10px\">a</DIV>", false, true,
         "<DIV style=\"MARGIN-LEFT: 5px\">a</DIV>"},
        {"<DIV style=\"MARGIN-LEFT: 5px\">a</DIV>", false, true,
         "<DIV style=\"MARGIN-LEFT: 0px\">a</DIV>"},
        {"<DIV style=\"MARGIN-LEFT: 0px\">a</DIV>", false, true, std::nullopt},
        {"<DIV style=\"MARGIN-LEFT: 3px\">a</DIV>", false, true, std::nullopt},
        // In a selection the line of 3 keeps its margin, the others move.
        {"<DIV style=\"MARGIN-LEFT: 3px\">a</DIV><DIV style=\"MARGIN-LEFT: 10px\">b</DIV>", false,
         false, "<DIV style=\"MARGIN-LEFT: 3px\">a</DIV><DIV style=\"MARGIN-LEFT: 5px\">b</DIV>"},
        // Two lines of one depth around a deeper one: each moves once.
        {"<DIV style=\"MARGIN-LEFT: 5px\">a</DIV><DIV style=\"MARGIN-LEFT: 10px\">b</DIV>"
         "<DIV style=\"MARGIN-LEFT: 5px\">c</DIV>",
         true, false,
         "<DIV style=\"MARGIN-LEFT: 10px\">a</DIV><DIV style=\"MARGIN-LEFT: 15px\">b</DIV>"
         "<DIV style=\"MARGIN-LEFT: 10px\">c</DIV>"},
        {"<DIV id=FirstDiv>x</DIV>", true, true,
         "<DIV id=FirstDiv style=\"MARGIN-LEFT: 5px\">x</DIV>"},
        {"<DIV style=\"MARGIN-LEFT: 32765px\">a</DIV>", true, true,
         "<DIV style=\"MARGIN-LEFT: 32767px\">a</DIV>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyr::ShiftNodeMarkup(c.In, c.Right, 5, c.Single), c.Out) << c.In;
}

TEST_F(NodeShifting, CaretLineShiftsAndOneUndoRestores) {
    // UndoEdits below takes a browser, so the page is loaded into one here, and the test edits its
    // view instead of the fixture's doc.
    html::Browser browser;
    browser.NavigateToText("view.htm", page);
    html::Document& view = *browser.GetDocument();
    const std::string before = view.Body()->InnerHtml();
    html::TextRange r = html::CreateTextRange(&view);
    ASSERT_TRUE(r.FindText("abc"));
    // Collapsed to its start, the range is a caret before "abc", so the shift gets a single line
    // and no selection.
    r.Collapse(true);
    r.Select();
    kyr::ShiftNodesRight(view);
    EXPECT_NE(view.Body()->InnerHtml().find(
                  "<DIV style=\"MARGIN-LEFT: 20px\"><SPAN class=t>&lt;p&gt;</SPAN>abc"),
              std::string::npos);
    // One shift leaves the count at 2, yet the single UndoEdits below must bring back the whole
    // body.
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    // The caret stays on the line.
    html::TextRange caret = html::GetSelection(&view).CreateRange();
    EXPECT_NE(view.All(kyr::GetNodeIndexAtRangeStart(caret))->InnerText().find("abc"),
              std::string::npos);
    kyr::UndoEdits(browser);
    EXPECT_EQ(view.Body()->InnerHtml(), before);
}

TEST_F(NodeShifting, SelectedLinesStaySelectedAndTheLastLineStays) {
    SelectFromTo("abc", "the note");
    kyr::ShiftNodesLeft(doc);
    EXPECT_NE(NodeTag("abc").find("MARGIN-LEFT: 10px"), std::string::npos);
    EXPECT_NE(NodeTag("the note").find("MARGIN-LEFT: 10px"), std::string::npos);
    EXPECT_NE(Selected().find("abc"), std::string::npos);
    EXPECT_NE(Selected().find("the note"), std::string::npos);
    // The last line of the view shifted alone is not lost.
    html::TextRange last = html::CreateTextRange(&doc);
    last.Collapse(false);
    // Two characters back from the end of the text puts the caret inside the last line.
    last.Move("character", -2);
    last.Select();
    const int nodes = doc.AllLength();
    kyr::ShiftNodesRight(doc);
    // An equal count shows that no element was dropped or added; the text check then shows that
    // the line kept its words.
    EXPECT_EQ(doc.AllLength(), nodes);
    EXPECT_NE(doc.Body()->InnerText().find("</VuviderBook>"), std::string::npos);
}

}  // namespace
