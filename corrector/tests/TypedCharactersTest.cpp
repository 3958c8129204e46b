// Typed characters on a model book: the space key, Ctrl+Space, the angle
// quotes of the US layout and the Insert menu's characters, each undone by
// one undo; nothing typed and nothing counted without a selection.
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "corrector/TypedCharacters.h"
#include "corrector/tests/TextBook.h"

namespace corrector {
namespace {

using fixtures::Par;

class TypedCharacters : public fixtures::TextBook {
  protected:
    void SetUp() override {
        Load(Par("one word two"));
        bookdoc::ResetEditorDisplay();
        core::Session().UndoStepCount = 7;
    }
    void TearDown() override {
        bookdoc::Html0Queries().Use(nullptr);
        TextBook::TearDown();
    }
    std::string TextBeforeCaret() {
        html::TextRange r = html::CreateTextRange(&doc);
        r.SetEndPoint("EndToStart", html::GetSelection(&doc).CreateRange());
        return r.Text();
    }
    // The body after the action (UTF-8), which one undo takes back.
    std::string TypedAndUndone(const std::function<void()>& type) {
        const std::string before = Body();
        type();
        const std::string typed = Body();
        EXPECT_EQ(Steps(), 1);
        EXPECT_FALSE(core::Session().BookSaved);
        UndoCommand();
        EXPECT_EQ(Body(), before);
        return doc.ToUtf8(typed);
    }
};

TEST_F(TypedCharacters, AngleQuotesOnTheUsLayoutOnly) {
    Select("word");
    EXPECT_EQ(
        TypedAndUndone([&] { EXPECT_TRUE(HandleAngleBracketKey(doc, 188, false, false, true)); }),
        Par("one \xE2\x80\xB9 two"));
    Select("word");
    EXPECT_EQ(
        TypedAndUndone([&] { EXPECT_TRUE(HandleAngleBracketKey(doc, 190, false, false, true)); }),
        Par("one \xE2\x80\xBA two"));
    core::Session().BookSaved = true;
    // Passed on: with Ctrl, Alt (or both, AltGr), without Shift, another key,
    // another layout.
    EXPECT_FALSE(HandleAngleBracketKey(doc, 188, true, false, true));
    EXPECT_FALSE(HandleAngleBracketKey(doc, 188, false, true, true));
    EXPECT_FALSE(HandleAngleBracketKey(doc, 190, true, true, true));
    EXPECT_FALSE(HandleAngleBracketKey(doc, 188, false, false, false));
    EXPECT_FALSE(HandleAngleBracketKey(doc, 65, false, false, true));
    struct RussianLayout : bookdoc::IHtml0Queries {
        std::string KeyboardLayoutName() override { return "00000419"; }
    } russian;
    bookdoc::Html0Queries().Use(&russian);
    EXPECT_FALSE(HandleAngleBracketKey(doc, 188, false, false, true));
    EXPECT_EQ(Body(), Par("one word two"));
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(TypedCharacters, SpaceKeyAndCtrlSpace) {
    Select("word");
    EXPECT_EQ(TypedAndUndone([&] { InsertSpaceOnKey(doc, false); }), Par("one   two"));
    Select("word");
    EXPECT_EQ(TypedAndUndone([&] { InsertSpaceOnKey(doc, true); }), Par("one &nbsp; two"));
    // While no-break spaces are shown, Ctrl+Space types the marker.
    bookdoc::EditorDisplay().NbspMarkersShown = true;
    Select("word");
    EXPECT_EQ(TypedAndUndone([&] { InsertSpaceOnKey(doc, true); }),
              doc.ToUtf8(Par("one \x7F two")));
}

// A space typed inside a word stands between its halves and the caret after it.
TEST_F(TypedCharacters, SpaceInsideAWordLeavesTheCaretAfterIt) {
    Select("word");
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    html::TextRange(&doc, r.Start() + 2, r.Start() + 2).Select();
    InsertSpaceOnKey(doc, false);
    EXPECT_EQ(doc.ToUtf8(Body()), Par("one wo rd two"));
    EXPECT_EQ(doc.ToUtf8(TextBeforeCaret()), "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0one wo ");
    // At the paragraph's end, and after a blank, a plain blank would vanish.
    Select("two");
    html::TextRange end = html::GetSelection(&doc).CreateRange();
    end.Collapse(false);
    end.Select();
    InsertSpaceOnKey(doc, false);
    InsertSpaceOnKey(doc, false);
    EXPECT_EQ(doc.ToUtf8(Body()), Par("one wo rd two&nbsp;&nbsp;"));
}

TEST_F(TypedCharacters, InsertMenuCharacters) {
    Select("word");
    EXPECT_EQ(TypedAndUndone([&] { InsertCharacterAtCaret(doc, 151); }),
              Par("one word\xE2\x80\x94 two"));
    Select("word");
    InsertCharacterAtCaret(doc, 133);
    EXPECT_EQ(doc.ToUtf8(TextBeforeCaret()),
              "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0one word\xE2\x80\xA6");
    // Always a real no-break space, also while they are shown as markers.
    bookdoc::EditorDisplay().NbspMarkersShown = true;
    Select("two");
    EXPECT_EQ(TypedAndUndone([&] { InsertNonBreakingSpace(doc); }),
              Par("one word\xE2\x80\xA6 &nbsp;"));
}

TEST_F(TypedCharacters, NothingTypedOrCountedWithoutASelection) {
    html::GetSelection(&doc).SelectControl(nullptr);
    doc.Sel.Active = false;
    InsertSpaceOnKey(doc, false);
    InsertCharacterAtCaret(doc, 150);
    InsertNonBreakingSpace(doc);
    EXPECT_FALSE(HandleAngleBracketKey(doc, 188, false, false, true) &&
                 Body() != Par("one word two"));
    EXPECT_EQ(Body(), Par("one word two"));
    EXPECT_EQ(Steps(), 7);
    EXPECT_TRUE(core::Session().BookSaved);
}

}  // namespace
}  // namespace corrector
