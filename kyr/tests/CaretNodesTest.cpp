#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyrtest::EditorView;

// Where the node searches land for a caret or selection in a painted line.
TEST_F(EditorView, NodeUnderRangeEnds) {
    struct Case {
        const char* from;  // the selection starts here
        int offset;
        const char* node;  // text of the DIV expected
    } cases[] = {
        {"<book-title>", 3, "<book-title>"},    // inside a painted tag
        {"\"s1\"", 2, "<section id=\"s1\">"},   // inside an attribute span
        {"line</a>", 1, "<p>first <a"},         // plain text of a node
        {"<!-- a note", 4, "<!-- a note -->"},  // a comment span
    };
    for (const Case& c : cases) {
        html::TextRange r = CaretAt(c.from, c.offset);
        const int want = NodeOf(c.node);
        ASSERT_GT(want, 0) << c.node;
        EXPECT_EQ(kyr::GetNodeIndexAtRangeStart(r), want) << c.from;
        EXPECT_EQ(kyr::GetNodeIndexAtRangeEnd(r), want) << c.from;
    }
    SelectFromTo("<genre>", "</book-title>");
    html::TextRange sel = html::GetSelection(&doc).CreateRange();
    EXPECT_EQ(kyr::GetNodeIndexAtRangeStart(sel), NodeOf("<genre>"));
    EXPECT_EQ(kyr::GetNodeIndexAtRangeEnd(sel), NodeOf("<book-title>"));
}

// Text standing in the body itself: the start search extends the range 20
// characters, then gives up; the end search walks forward from the element
// hit on an earlier line when the last line lies over the body.
TEST_F(EditorView, NodeSearchOverTheBody) {
    struct Case {
        const char* body;
        const char* from;
        const char* to;
        const char* startNode;  // id, or "" for -1
        const char* endNode;
    } cases[] = {
        {"short<DIV id=n1>x</DIV>", "short", "short", "n1", ""},
        {"a text in the body well over twenty<DIV id=n1>x</DIV>", "a text", "a text", "", ""},
        {"<DIV id=n1><SPAN>ab</SPAN></DIV>tail<DIV id=n2>y</DIV>", "ab", "tail", "n1", "n2"},
        {"<DIV id=n1>ab</DIV>tail<DIV id=n2>y</DIV>", "ab", "tail", "n1", "n1"},
    };
    for (const Case& c : cases) {
        doc.Load(std::string("<HTML><BODY>") + c.body + "</BODY></HTML>");
        SelectFromTo(c.from, c.to);
        html::TextRange sel = html::GetSelection(&doc).CreateRange();
        auto indexOf = [&](const char* id) {
            return *id ? doc.GetElementById(id)->SourceIndex() : -1;
        };
        EXPECT_EQ(kyr::GetNodeIndexAtRangeStart(sel), indexOf(c.startNode)) << c.body;
        EXPECT_EQ(kyr::GetNodeIndexAtRangeEnd(sel), indexOf(c.endNode)) << c.body;
    }
}

TEST_F(EditorView, SelectWholeNodes) {
    int32_t first = 0, last = 0;
    kyr::WholeNodesRequest all{true, true, false, true};
    // One node: its whole DIV.
    CaretAt("abc", 1);
    std::string markup = kyr::SelectWholeNodes(doc, first, last, all);
    EXPECT_EQ(first, NodeOf("<p>abc"));
    EXPECT_EQ(last, first);
    EXPECT_EQ(markup, doc.All(first)->OuterHtml());
    EXPECT_EQ(Selected(), "<p>abc</p>");
    ASSERT_TRUE(kyr::Kyr().Editor.ShiftClickAnchor.has_value());
    // Several nodes: from the first node's text to the last one's.
    SelectFromTo("first <a", "abc");
    markup = kyr::SelectWholeNodes(doc, first, last, {true, true, false, false});
    EXPECT_EQ(first, NodeOf("<p>first <a"));
    EXPECT_EQ(last, NodeOf("<p>abc"));
    EXPECT_EQ(Selected(), "<p>first <a l:href=\"#note1\">line</a> here</p>\r\n<p>abc</p>");
    EXPECT_NE(markup.find("<DIV"), std::string::npos);
    EXPECT_FALSE(kyr::Kyr().Editor.ShiftClickAnchor.has_value());
    // Nothing under the selection: nothing changes.
    doc.Load("<HTML><BODY>a text in the body well over twenty</BODY></HTML>");
    kyr::Kyr().Editor.ShiftClickAnchor = html::CreateTextRange(&doc);
    CaretAt("text", 0);
    EXPECT_EQ(kyr::SelectWholeNodes(doc, first, last, all), "");
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_TRUE(kyr::Kyr().Editor.ShiftClickAnchor.has_value());
}

TEST_F(EditorView, SelectWholeNodesCancelsTheKey) {
    int32_t first = 0, last = 0;
    CaretAt("abc", 1);
    html::Event e;
    e.Type = "keydown";
    doc.On("keydown", [&](html::Event&) {
        kyr::SelectWholeNodes(doc, first, last, {false, false, true, false});
    });
    doc.FireEvent(e);
    EXPECT_TRUE(e.Cancelled());
    EXPECT_TRUE(kyr::Kyr().Editor.WholeNodesSelected);
}

// The painted tag around a click: each side looks at the neighbouring
// character and 50 more.
TEST_F(EditorView, TagAtCaret) {
    const std::string longTag = "<p id=\"" + std::string(60, 'x') + "\">";
    doc.Load("<HTML><BODY><DIV>&lt;genre&gt;&lt;b&gt;text " +
             core::ReplaceAllCopy(core::ReplaceAllCopy(longTag, "<", "&lt;"), ">", "&gt;") +
             "</DIV></BODY></HTML>");
    struct Case {
        const char* at;
        int offset;
        bool found;
        const char* tag;
    } cases[] = {
        {"genre", 2, true, "<genre>"},
        {"<genre>", 0, false, ""},  // right before "<": the right side meets it
        {"<b>", 0, false, ""},      // right after ">"
        {"text", 2, false, ""},
        {"xxxxx", 3, false, ""},   // "<" 10 characters left but ">" over 51 right
        {"xxxx\"", 1, false, ""},  // ">" near but "<" over 51 left
    };
    for (const Case& c : cases) {
        kyr::Kyr().Editor.MouseDownRange = CaretAt(c.at, c.offset);
        EXPECT_EQ(kyr::IsCaretInsideTag(doc), c.found) << c.at;
        EXPECT_EQ(kyr::SelectTagAtCaret(doc), c.found) << c.at;
        if (c.found) {
            EXPECT_EQ(Selected(), c.tag);
        }
    }
}

TEST_F(EditorView, EmptyEditorAndVisibleText) {
    EXPECT_FALSE(kyr::IsEditorEmpty(doc));
    doc.Load("<HTML><BODY><DIV> </DIV><DIV>&nbsp;</DIV></BODY></HTML>");
    EXPECT_TRUE(kyr::IsEditorEmpty(doc));
    doc.Load("<HTML><BODY><DIV>&nbsp;</DIV></BODY></HTML>", 65001);
    EXPECT_TRUE(kyr::IsEditorEmpty(doc));
    std::string blanks;
    for (int i = 0; i < 60; ++i) blanks += "<DIV>&nbsp;</DIV>";
    doc.Load("<HTML><BODY>" + blanks + "</BODY></HTML>");
    EXPECT_FALSE(kyr::IsEditorEmpty(doc));  // taller than the window

    std::string markup =
        "<DIV><SPAN class=t>&lt;p&gt;</SPAN>a\xC3\xA9 &lt;b&gt;</DIV>\r\n<DIV>c</DIV>";
    EXPECT_EQ(kyr::GetVisibleTextLength(markup), 10);
    EXPECT_EQ(markup, "<p>a\xC3\xA9 <b>c");
}

TEST_F(EditorView, CaretPosition) {
    kyr::Kyr().MarkerChar = "\x7F";
    // The caret before "r" of "first": line 10, after "<fi".
    CaretAt("<first-name", 3);
    kyr::ShowCaretPosition(doc, window);
    EXPECT_EQ(window.Panel[2], "sh:4, ln:10, col:4, ansi:114, unicode:114");
    // A node one level deep, third line.
    doc.Load(
        "<HTML><BODY><DIV>one</DIV><DIV>two</DIV><DIV style=\"MARGIN-LEFT: 5px\">"
        "abcdabc</DIV></BODY></HTML>");
    CaretAt("abcdabc", 4);
    EXPECT_EQ(kyr::CaretPositionText(doc), "sh:1, ln:3, col:5, ansi:97, unicode:97");
    kyr::Kyr().Settings.NodeShift = 0;
    EXPECT_EQ(kyr::CaretPositionText(doc), "ln:3, col:5, ansi:97, unicode:97");
    kyr::Kyr().Settings.NodeShift = 5;
    // The end of the document: no codes.
    html::TextRange end = html::CreateTextRange(&doc);
    end.Collapse(false);
    end.Select();
    EXPECT_EQ(kyr::CaretPositionText(doc), "sh:1, ln:3, col:8");
    // Before a marker and before a no-break space; a code above 32767; text
    // selected empties the panel.
    doc.Load(
        "<HTML><BODY><DIV>a\x7F"
        "b&nbsp;c\xEF\xBC\xA1</DIV></BODY></HTML>",
        65001);
    const std::string nbsp = ", ansi:160 (nbsp), unicode:160 (nbsp)";
    CaretAt("a", 1);
    EXPECT_EQ(kyr::CaretPositionText(doc), "sh:0, ln:1, col:2" + nbsp);
    CaretAt("b", 1);
    EXPECT_EQ(kyr::CaretPositionText(doc), "sh:0, ln:1, col:4" + nbsp);
    CaretAt("c", 1);
    EXPECT_EQ(kyr::CaretPositionText(doc), "sh:0, ln:1, col:6, ansi:63, unicode:-223");
    SelectFromTo("a", "b");
    kyr::ShowCaretPosition(doc, window);
    EXPECT_EQ(window.Panel[2], "");
}

}  // namespace
