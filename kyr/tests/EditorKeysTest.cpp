/*
 * Checks how typed markup in the view gets painted and which keys the editor handles itself.
 * Repainting has two modes: on the document it rebuilds the nodes around the selection, and on a
 * string it paints that string in place. Document repaints are checked through the resulting
 * markup, the caret and two undo figures that must agree, the editor's UndoCount and the engine's
 * UndoDepth. The key tests replace entries of the shared command table with recorders, then send
 * each key through a real keydown event.
 */
#include <gtest/gtest.h>

#include "kyr/EditorKeys.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyrtest::EditorView;

class Repaint : public EditorView {
  protected:
    // A view of plain lines, the typed markup unpainted.
    void LoadLines(const std::string& divs) {
        // Loaded as raw HTML, so the escaped tags stay unpainted until a test repaints them.
        doc.Load(
            "<HTML><HEAD><meta content=\"text/html; charset=utf-8\" "
            "http-equiv=\"Content-Type\"></HEAD><BODY>" +
            divs + "</BODY></HTML>");
        // Emptied so that UndoDepth afterwards counts the steps of the repaint alone.
        doc.ClearUndo();
    }
    std::string BodyHtml() { return doc.Body()->InnerHtml(); }
};

TEST_F(Repaint, TypedTagsArePainted) {
    LoadLines("<DIV>&lt;p&gt;one &lt;emphasis&gt;two&lt;/emphasis&gt;</DIV><DIV>next</DIV>");
    CaretAt("two", 1);
    // With false as the second argument the repaint works on the document's selection; the string
    // is needed for the signature only.
    std::string none;
    kyr::RepaintSelectedNodes(doc, false, none);
    EXPECT_EQ(BodyHtml(),
              "<DIV><SPAN class=t>&lt;p&gt;</SPAN>one <SPAN class=t>&lt;emphasis&gt;</SPAN>two"
              "<SPAN class=t>&lt;/emphasis&gt;</SPAN></DIV>\r\n<DIV>next</DIV>");
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    // If the two figures differed, one undo command would take back too little or reach into
    // earlier edits.
    EXPECT_EQ(doc.UndoDepth(), 2u);
    // A bare caret stays where it was.
    html::TextRange caret = html::GetSelection(&doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed());
    // The caret was set after the "t" of "two", so the next character must be "w" even though the
    // node around it was rebuilt.
    caret.MoveEnd("character", 1);
    EXPECT_EQ(caret.Text(), "w");
    // A selection over several nodes leaves a caret at the last click point.
    html::TextRange click = CaretAt("next", 2);
    // The point is stored as view coordinates, not as a text position, and is taken before the
    // repaint. Two characters into "next" leaves "xt" behind the caret, which is what the check
    // reads.
    kyr::Kyr().Editor.CaretOffsetLeft = click.BoundingLeft();
    kyr::Kyr().Editor.CaretOffsetTop = click.BoundingTop();
    SelectFromTo("one", "next");
    kyr::RepaintSelectedNodes(doc, false, none);
    caret = html::GetSelection(&doc).CreateRange();
    EXPECT_TRUE(caret.IsCollapsed());
    caret.MoveEnd("character", 2);
    EXPECT_EQ(caret.Text(), "xt");
}

// The markup painting alone, as the cleaner and the tag list use it.
TEST_F(Repaint, PaintingOfMarkup) {
    struct Case {
        // With highlighting on, tags become spans of class t. With it off they become bold, but
        // only where the tag weight is bold and the view's is not. Comments get their span either
        // way. A "--" in the text without an opening comment mark does not start a comment.
        int16_t highlighting;
        const char* tagWeight;
        const char* viewWeight;
        const char* in;
        const char* out;
    } cases[] = {
        {1, "bold", "normal", "&lt;!-- c --&gt;x", "<SPAN class=c>&lt;!-- c --&gt;</SPAN>x"},
        {0, "bold", "normal", "&lt;!-- c --&gt;x", "<SPAN class=c>&lt;!-- c --&gt;</SPAN>x"},
        {1, "bold", "normal", "a--&lt;b&gt;", "a--<SPAN class=t>&lt;b&gt;</SPAN>"},
        {0, "bold", "normal", "&lt;b&gt;x", "<B>&lt;b&gt;</B>x"},
        {0, "bold", "bold", "&lt;b&gt;x", "&lt;b&gt;x"},
        {0, "normal", "normal", "&lt;b&gt;x", "&lt;b&gt;x"},
        {1, "bold", "normal", "plain text, no tags", "plain text, no tags"},
        {1, "bold", "normal", "&lt;a id=\"x\"&gt;",
         "<SPAN class=t>&lt;a<FONT  class=n> id=</FONT><FONT class=v>\"x\"</FONT>&gt;</SPAN>"},
    };
    for (const Case& c : cases) {
        // A reference to the program's shared settings, so each case sets all three and does not
        // depend on the one before.
        kyr::KyrSettings& s = kyr::Kyr().Settings;
        s.TagHighlighting = c.highlighting;
        s.TagFontWeight = c.tagWeight;
        s.ViewFontWeight = c.viewWeight;
        std::string m = c.in;
        kyr::RepaintSelectedNodes(doc, true, m);
        EXPECT_EQ(m, c.out) << c.in << " highlighting " << c.highlighting;
    }
    std::string painted = "<DIV><SPAN class=t>&lt;p&gt;</SPAN><B>x</B><FONT class=n>y</FONT></DIV>";
    // Strips the painting elements SPAN, B and FONT and keeps what they enclose. The DIV is the
    // line itself and the escaped tag is the book's text, so both remain.
    kyr::StripViewPainting(painted);
    EXPECT_EQ(painted, "<DIV>&lt;p&gt;xy</DIV>");
}

// One node and several: two undo steps each; undoing them gives the page
// back; the last node of the body is kept.
TEST_F(Repaint, NodesPutBack) {
    const std::string lines =
        "<DIV>&lt;p&gt;one</DIV><DIV style=\"MARGIN-LEFT: 5px\">&lt;p&gt;two</DIV>"
        "<DIV>&lt;p&gt;three</DIV>";
    // The pairs cover one line and two, at the start and at the end of the body, since replacing
    // the last node is the special case.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"one", "one"}, {"one", "two"}, {"three", "three"}, {"two", "three"}};
    for (const Case& c : cases) {
        LoadLines(lines);
        const std::string before = BodyHtml();
        SelectFromTo(c.from, c.to);
        std::string none;
        kyr::RepaintSelectedNodes(doc, false, none);
        const std::string after = BodyHtml();
        // Each word is looked for together with its closing DIV, so lines that were merged would
        // be noticed. The margin shows that the style of a rebuilt line survives.
        for (const char* word : {"one</DIV>", "two</DIV>", "three</DIV>", "MARGIN-LEFT: 5px"})
            EXPECT_NE(after.find(word), std::string::npos)
                << c.from << "-" << c.to << ": " << after;
        // An empty line would be a placeholder or a leftover of the exchange that was not removed.
        EXPECT_EQ(after.find("<DIV></DIV>"), std::string::npos) << after;
        EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
        EXPECT_EQ(doc.UndoDepth(), 2u) << c.from << "-" << c.to;
        // Exactly as many calls as UndoDepth reported; the page must then match the markup taken
        // before the repaint.
        doc.Undo();
        doc.Undo();
        EXPECT_EQ(BodyHtml(), before) << c.from << "-" << c.to;
    }
}

TEST_F(Repaint, NoNodeChangesNothing) {
    // The text stands directly in the body with no DIV around it, so there is no line node to
    // rebuild. No undo step may be recorded either, or a later undo would take back something
    // else.
    doc.Load("<HTML><BODY>a text in the body well over twenty</BODY></HTML>");
    CaretAt("text", 1);
    std::string none;
    kyr::RepaintSelectedNodes(doc, false, none);
    EXPECT_EQ(doc.UndoDepth(), 0u);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 0);
}

// Which keys the editor takes, and which it leaves to the engine.
TEST_F(EditorView, KeyTable) {
    std::vector<std::string> ran;
    auto& commands = kyr::EditorCommands();
    // Each recorder notes its name, plus a colon and the argument if there is one, so cut and copy
    // can be told apart as "CopySelectionHtml:cut" and "CopySelectionHtml:copy". The name is
    // captured by value because the loop variable changes.
    for (const char* name : {"UndoEdits", "PasteClipboardText", "ShiftNodesRight", "SaveFb2File",
                             "CopySelectionHtml", "LoadNewFbFile_Dialog"})
        commands[name] = [&ran, name](html::Document&, const std::string& arg) {
            ran.push_back(std::string(name) + (arg.empty() ? "" : ":" + arg));
        };
    commands["RepaintSelectedNodes"] = [&ran](html::Document&, const std::string&) {
        ran.push_back("repaint");
    };
    struct Case {
        // Keys are Windows virtual key codes, such as 9 for Tab, 27 for Esc, 45 for Ins and 46 for
        // Del; letters use their capital's code.
        int key;
        bool ctrl, alt, shift;
        const char* command;  // "" when left to the engine
        // Running a command and cancelling the key are separate matters: F3 and Shift+F4 run
        // theirs, yet the event goes on to the engine.
        bool cancels;
    } cases[] = {
        {9, false, false, true, "", false},  // Shift+Tab
        {9, true, false, true, "", false},   // Ctrl+Shift+Tab
        {9, false, false, false, "ShiftNodesRight", true},
        {9, true, false, false, "", false},    // ShiftNodesLeft not registered
        {114, true, false, false, "", false},  // Ctrl+F3
        {114, false, false, false, "LoadNewFbFile_Dialog", false},
        {115, false, false, true, "SaveFb2File", false},
        {27, false, false, true, "repaint", true},  // Shift+Esc
        {27, true, false, false, "repaint", true},
        {'Z', true, true, false, "UndoEdits", true},  // Ctrl+Alt+Z
        {'V', true, false, true, "PasteClipboardText", true},
        {45, false, false, true, "PasteClipboardText", true},  // Shift+Ins
        {46, false, false, true, "CopySelectionHtml:cut", true},
        {45, true, false, false, "CopySelectionHtml:copy", true},
        {46, false, false, false, "", false},
        {'Y', true, false, false, "", false},  // RedoEdits not registered
        {'Q', true, false, false, "", false},
    };
    for (const Case& c : cases) {
        ran.clear();
        html::Event e;
        e.Type = "keydown";
        // The handler has to run inside a fired event, because cancelling acts on the event in
        // progress. It is removed after each case; otherwise the handlers of earlier cases would
        // run again with their own keys.
        const int id = doc.On("keydown", [&](html::Event&) {
            kyr::HandleEditorShortcutKey(doc, c.key, c.ctrl, c.alt, c.shift);
        });
        // This asks the table without running anything, and its answer must match what the real
        // event shows below.
        EXPECT_EQ(kyr::EditorKeyCancels(c.key, c.ctrl, c.alt, c.shift), c.cancels) << c.key;
        doc.FireEvent(e);
        doc.Off(id);
        EXPECT_EQ(e.Cancelled(), c.cancels) << c.key << " ctrl " << c.ctrl;
        // An empty record stands for a key left to the engine. Only the first command run is
        // compared.
        EXPECT_EQ(ran.empty() ? "" : ran.front(), c.command) << c.key << " ctrl " << c.ctrl;
    }
}

// Esc through the key table repaints with the built-in command.
TEST_F(Repaint, EscRepaints) {
    LoadLines("<DIV>&lt;p&gt;x</DIV>");
    CaretAt("x", 0);
    // Called directly, with no keydown event in progress; the return value alone tells that the
    // key was taken.
    EXPECT_TRUE(kyr::HandleEditorShortcutKey(doc, 27, false, false, false));
    EXPECT_EQ(BodyHtml(), "<DIV><SPAN class=t>&lt;p&gt;</SPAN>x</DIV>");
}

}  // namespace
