/*
 * Runs the find and replace dialog against an in-memory box, so each test can read the text, the
 * selection and the caption after a command. The searching itself is FindInText, tested alone
 * first and then reached through the box's Find, which selects what it finds. Later commands
 * depend on that selection, so the order of calls within a test matters. Messages go to a scripted
 * host and scroll requests to a counter, both installed globally for the length of one test.
 */
#include <gtest/gtest.h>

#include <string>

#include "cleaner/RichTextFind.h"
#include "core/ScriptedMsgBox.h"

namespace cleaner {
namespace {

// A rich-text box as a text and a selection.
struct FakeBox : IRichTextBox {
    std::u32string Text;
    int Start = 0, Length = 0, Focused = 0;
    std::string SelectedText() override { return FromUtf32(Text.substr(Start, Length)); }
    int SelectionStart() override { return Start; }
    int SelectionLength() override { return Length; }
    void SetSelectedText(const std::string& utf8) override {
        const std::u32string put = ToUtf32(utf8);
        // The text is put over the selection, and an empty selection is left just behind it. A
        // search from there cannot meet the new text again.
        Text.replace(Start, Length, put);
        Start += static_cast<int>(put.size());
        Length = 0;
    }
    int Find(const std::string& utf8, int start, int options) override {
        const std::u32string sought = ToUtf32(utf8);
        const int at = FindInText(Text, sought, start, options);
        if (at >= 0) {
            Start = at;
            Length = static_cast<int>(sought.size());
        }
        return at;
    }
    void Focus() override { ++Focused; }
};

class RichTextFindTest : public ::testing::Test {
  protected:
    core::ScriptedMsgBox boxes;
    FakeBox box;
    // Built from box, so box has to be declared before it.
    RichTextFind dialog{box};
    int scrolls = 0;
    void SetUp() override {
        core::SetMsgBoxHost(&boxes);
        RichFindHooks().SetFindScrollPending = [this] { ++scrolls; };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must not outlive it.
        RichFindHooks().SetFindScrollPending.Clear();
        core::SetMsgBoxHost(nullptr);
    }
};

TEST(RichTextSearchTest, FindHonoursWholeWordAndCase) {
    // Positions count code points: Cat is at 0, the tail of concat at 7, cat at 11 and the
    // Cyrillic word at 15.
    const std::u32string text = ToUtf32("Cat concat cat \xD0\x9A\xD0\xBE\xD1\x82");
    struct Case {
        const char* Sought;
        int Start, Options, Expected;
    } cases[] = {
        {"cat", 0, 0, 0},
        {"cat", 0, RichFindMatchCase, 7},
        {"cat", 1, RichFindWholeWord, 11},
        {"cat", 12, 0, -1},
        {"\xD0\xBA\xD0\xBE\xD1\x82", 0, RichFindWholeWord, 15},  // Cyrillic, either case
        {"", 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInText(text, ToUtf32(c.Sought), c.Start, c.Options), c.Expected) << c.Sought;
}

// A failed first find keeps "find", so the next one starts at 0 again; find
// next goes on after the selection, and its failure resets the dialog.
TEST_F(RichTextFindTest, FindAndFindNextFollowTheCaption) {
    box.Text = ToUtf32("one two one");
    // The caret at 5 shows that a first find ignores it: searching from 5 would give 8, not the
    // expected 0.
    box.Start = 5;
    dialog.Find("three", 0);
    EXPECT_EQ(boxes.Messages.back(), "Text not found");
    EXPECT_EQ(dialog.FindCaption(), "find");
    dialog.Find("one", 0);
    EXPECT_EQ(box.Start, 0);
    EXPECT_EQ(dialog.FindCaption(), "find next");
    EXPECT_TRUE(dialog.ReplaceEnabled());
    dialog.Find("one", 0);
    EXPECT_EQ(box.Start, 8);
    // Two hits, two scroll requests; the failed find asked for none.
    EXPECT_EQ(scrolls, 2);
    dialog.Find("one", 0);
    EXPECT_EQ(dialog.FindCaption(), "find");
    EXPECT_FALSE(dialog.ReplaceEnabled());
    EXPECT_EQ(boxes.Messages.size(), 2u);
}

TEST_F(RichTextFindTest, ReplacePutsTheTextAndFindsTheNext) {
    box.Text = ToUtf32("a b a b");
    dialog.Find("a", 0);
    // The search resumes at 2, behind "xa", so the "a" just put at 1 is passed over and the one at
    // 5 is selected.
    dialog.Replace("a", "xa", 0);
    EXPECT_EQ(FromUtf32(box.Text), "xa b a b");
    EXPECT_EQ(box.Start, 5);
    dialog.Replace("a", "y", 0);
    EXPECT_EQ(FromUtf32(box.Text), "xa b y b");
    EXPECT_EQ(boxes.Messages.back(), "Text not found");
    EXPECT_FALSE(dialog.ReplaceEnabled());
}

// One pass: a replacement holding the sought text is not replaced again.
TEST_F(RichTextFindTest, ReplaceAllMakesOnePassAndSaysHowMany) {
    box.Text = ToUtf32("cat, cat and cat");
    dialog.Find("cat", 0);
    EXPECT_EQ(dialog.ReplaceAll("cat", "a cat", 0), 3);
    EXPECT_EQ(FromUtf32(box.Text), "a cat, a cat and a cat");
    EXPECT_EQ(boxes.Messages.back(), "3 replacements have been made.");
    EXPECT_EQ(dialog.FindCaption(), "find");
    EXPECT_FALSE(dialog.ReplaceEnabled());

    // The count is taken first because the message of the earlier pass is still in the list.
    const size_t shown = boxes.Messages.size();
    EXPECT_EQ(dialog.ReplaceAll("dog", "cow", 0), 0);
    EXPECT_EQ(boxes.Messages.size(), shown);  // nothing found: no message
    EXPECT_EQ(dialog.FindCaption(), "find");
    EXPECT_FALSE(dialog.ReplaceEnabled());
}

}  // namespace
}  // namespace cleaner
