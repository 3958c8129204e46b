#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "kyr/FragmentEditor.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

class FragmentEditor : public kyrtest::EditorView {
  protected:
    void SetUp() override {
        EditorView::SetUp();
        state = kyr::NewFragmentEditorState();
        editor.Load(kyr::FragmentWorkPage());
    }
    void Load(bool validate) {
        editor.Load(kyr::FragmentWorkPage());
        kyr::LoadSelectionIntoFragmentEditor(doc, editor, state, validate);
    }
    std::string EditorText() { return html::CreateTextRange(&editor).Text(); }
    std::string ViewText() { return doc.ToUtf8(html::CreateTextRange(&doc).Text()); }
    // Replaces `from` by `to` in the editor's text.
    void Edit(const std::string& from, const std::string& to) {
        html::TextRange r = html::CreateTextRange(&editor);
        ASSERT_TRUE(r.FindTextUtf8(from)) << from;
        r.SetTextUtf8(to);
    }
    int Divs() {
        int n = 0;
        for (int i = 0; i < doc.AllLength(); ++i) n += doc.All(i)->NodeName() == "DIV";
        return n;
    }
    void Apply(bool changes) {
        kyr::Kyr().BookUnchanged = true;
        kyr::Kyr().Editor.UndoCount = 0;
        EXPECT_EQ(kyr::ApplyFragmentToBook(doc, editor, state), changes);
        EXPECT_EQ(kyr::Kyr().BookUnchanged, !changes);
        EXPECT_EQ(state.FragmentFirstNode, -1);
    }
    html::Document editor;
    kyr::FragmentEditorState state;
};

TEST_F(FragmentEditor, OneNodeLoadsItsOuterHtml) {
    EXPECT_EQ(state.FragmentLineMarker, "\u0402");
    Found("bc").Select();
    Load(true);
    ASSERT_GT(state.FragmentFirstNode, 0);
    EXPECT_EQ(state.FragmentFirstNode, state.FragmentLastNode);
    std::string outer = doc.ToUtf8(doc.All(state.FragmentFirstNode)->OuterHtml());
    core::ReplaceAll(outer, "\r\n", "\r\n\u0402");
    EXPECT_EQ(EditorText(), outer);
    EXPECT_NE(EditorText().find("abc"), std::string::npos);
    // Written back: two undo steps, the node replaced, no node more or less.
    const int divs = Divs();
    Edit("abc", "xyz");
    Apply(true);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    EXPECT_EQ(Divs(), divs);
    EXPECT_NE(ViewText().find("xyz"), std::string::npos);
    EXPECT_EQ(ViewText().find("abc"), std::string::npos);
}

TEST_F(FragmentEditor, SeveralNodesAreFolded) {
    SelectFromTo("first", "abc");
    Load(true);
    ASSERT_GT(state.FragmentFirstNode, 0);
    EXPECT_LT(state.FragmentFirstNode, state.FragmentLastNode);
    EXPECT_EQ(EditorText().find(" \r\n"), std::string::npos);
    EXPECT_NE(EditorText().find("\r\n\u0402"), std::string::npos) << EditorText();
    const int divs = Divs();
    Edit("abc", "xyz");
    Apply(true);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
    EXPECT_EQ(Divs(), divs);
    EXPECT_NE(ViewText().find("xyz"), std::string::npos);
    EXPECT_NE(ViewText().find("first"), std::string::npos);
}

TEST_F(FragmentEditor, UnvalidatedSelectionIsPastedOver) {
    Found("abc").Select();
    Load(false);
    EXPECT_EQ(state.FragmentFirstNode, -1);
    EXPECT_EQ(EditorText(), "abc");
    Edit("abc", "x\u0402yz");  // a marker typed by hand goes as well
    Apply(true);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    EXPECT_NE(ViewText().find("xyz"), std::string::npos) << ViewText();
}

TEST_F(FragmentEditor, UnchangedTextChangesNothing) {
    for (bool validate : {true, false}) {
        LoadBook(kyrtest::SmallBook);
        Found("abc").Select();
        Load(validate);
        const std::string before = ViewText();
        Apply(false);
        EXPECT_EQ(ViewText(), before);
    }
}

TEST_F(FragmentEditor, NoSelectionLoadsNothing) {
    html::GetSelection(&doc).Empty();
    Load(true);
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(state.FragmentFirstNode, -1);
}

// A node that is the last of its parent keeps its place when written back.
TEST_F(FragmentEditor, LastNodeOfItsParentIsKept) {
    doc.Load(
        "<HTML><BODY><DIV>&lt;section&gt;<DIV>&lt;p&gt;one&lt;/p&gt;</DIV>"
        "<DIV>&lt;p&gt;last&lt;/p&gt;</DIV></DIV><DIV>&lt;p&gt;after&lt;/p&gt;</DIV>"
        "</BODY></HTML>");
    Found("ast").Select();
    Load(true);
    ASSERT_GT(state.FragmentFirstNode, 0);
    ASSERT_EQ(state.FragmentFirstNode, state.FragmentLastNode);
    Edit("last", "kept");
    Apply(true);
    const std::string text = ViewText();
    const size_t kept = text.find("kept"), after = text.find("after"), one = text.find("one");
    ASSERT_NE(kept, std::string::npos) << text;
    EXPECT_LT(one, kept);
    EXPECT_LT(kept, after);
}

TEST(FragmentView, ColouringTable) {
    const std::string m = "\u0402";
    struct Case {
        const char* Text;
        const char* Html;
    } cases[] = {
        {"<p>a</p>", "<FONT color=#0000FF>&lt;p&gt;</FONT>a<FONT color=#0000FF>&lt;/p&gt;</FONT>"},
        {"a\r\n\u0402b", "a<BR><FONT color=#808080>\u0402</FONT>b"},
        {"<p>a < b\r\n\u0402c",
         "<FONT color=#0000FF>&lt;p&gt;</FONT>a &lt; b<BR><FONT color=#808080>\u0402</FONT>c"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kyr::ColourFragmentMarkup(c.Text, m), c.Html) << c.Text;
}

TEST(FragmentView, CharacterCodes) {
    const std::string m = "\u0402";
    using Codes = std::pair<std::string, std::string>;
    EXPECT_EQ(kyr::FragmentCharacterCodes("", false, m), Codes("", ""));
    EXPECT_EQ(kyr::FragmentCharacterCodes("\u0402x", false, m), Codes("line end", "line end"));
    EXPECT_EQ(kyr::FragmentCharacterCodes("\u00A0", true, m), Codes("160 (nbsp)", "160 (nbsp)"));
    EXPECT_EQ(kyr::FragmentCharacterCodes("A", false, m), Codes("65", "65"));
    EXPECT_EQ(kyr::FragmentCharacterCodes("\u0416", false, m), Codes("198", "1046"));
    // Above U+7FFF the unit reads negative; outside the code page, "?".
    EXPECT_EQ(kyr::FragmentCharacterCodes("\uFF21", false, m), Codes("63", "-223"));
}

}  // namespace
