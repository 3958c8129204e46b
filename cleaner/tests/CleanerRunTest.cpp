/*
 * Runs the cleaner's rule tables over a four-paragraph book, as a whole or on a selection, and
 * checks the body, the undo count, the saved mark and the messages. The fixture puts its own
 * element model, undo counter and message box in the program's slots, and removes the last two in
 * TearDown. The last test checks by itself how the scope choices exclude each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerRun.h"
#include "cleaner/tests/RuleRows.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace cleaner {
namespace {

// The DIVs are parted by CR LF, which a run over the whole book takes out; "aAA" and "xyz" are
// there for the rules to work on.
const std::string Book =
    "<HTML><BODY><DIV id=p1>aAA one</DIV>\r\n<DIV id=p2>xyz two</DIV>\r\n<DIV id=p3>three</DIV>"
    "\r\n<DIV id=p4>four</DIV></BODY></HTML>";

// The selection model's answers: the elements from the selection's start to
// its end, and the next sibling (none once `nextGone` is set).
class WholeElementModel : public ICleanerBookElements {
  public:
    std::string GetSelectionAsElementsHtml(html::Document& d, int32_t& first, int32_t& last,
                                           int16_t& kind) override {
        const html::TextRange r = html::GetSelection(&d).CreateRange();
        std::string out;
        first = last = 0;
        int count = 0;
        for (html::Element* e : d.Body()->Children()) {
            html::TextRange inner(&d, 0, 0);
            inner.MoveToElementText(e);
            // Leaves out elements that merely touch the selection: one that ends where it starts,
            // or starts where it ends.
            if (inner.End() <= r.Start() || inner.Start() >= r.End()) continue;
            // 0 can mean "none yet", because the body's children come after the HTML element and
            // so never have source index 0.
            if (first == 0) first = e->SourceIndex();
            last = e->SourceIndex();
            out += e->OuterHtml();
            ++count;
        }
        // 1 stands for exactly one element; several give 2, and so does none.
        kind = count == 1 ? 1 : 2;
        return out;
    }
    // Answers with the source index of the sibling after the given element, or 0 when it is the
    // last one.
    int32_t GetNextBookElement(html::Document& d, int32_t index, bool) override {
        if (nextGone) return 0;
        html::Element* e = d.All(index);
        const html::ElementCollection siblings = e->Parent()->Children();
        for (int i = 0; i + 1 < siblings.Length(); ++i)
            if (siblings.Item(i) == e) return siblings.Item(i + 1)->SourceIndex();
        return 0;
    }
    bool nextGone = false;
};

class CleanerRunTest : public ::testing::Test {
  protected:
    WholeElementModel model;
    // Puts the model in the program's slot; it is declared after the model, so it is destroyed
    // before it.
    core::UsingImplementer<ICleanerBookElements> passedIn{CleanerBookElements(), model};
    // The editor's undo counting, as the corrector keeps it.
    struct SessionUndoCount : bookdoc::IUndoSteps {
        void SetUndoStepCount(int32_t count) override { core::Session().UndoStepCount = count; }
    } undoCounting;
    html::Document doc;
    core::ScriptedMsgBox box;
    CleanerScope whole{true, false, false, false};
    CleanerScope selection{false, true, false, false};

    void SetUp() override {
        doc.Load(Book);
        core::SetMsgBoxHost(&box);
        // 7 differs from the 1 and 2 that successful runs set, so a 7 at the end shows that the
        // count was not touched.
        core::Session().UndoStepCount = 7;
        core::Session().BookSaved = true;
        bookdoc::UndoSteps().Use(&undoCounting);
    }
    void TearDown() override {
        bookdoc::UndoSteps().Use(nullptr);
        core::SetMsgBoxHost(nullptr);
        core::ResetForm1();
        core::ResetGlobals();
    }
    void Select(const char* fromId, const char* toId) {
        html::TextRange r(&doc, 0, 0), end(&doc, 0, 0);
        r.MoveToElementText(doc.GetElementById(fromId));
        end.MoveToElementText(doc.GetElementById(toId));
        // Keeps the start at the first element and moves the end to that of the second, so the
        // range covers both and all between them.
        r.SetEndPoint("EndToEnd", end);
        r.Select();
    }
    std::string Body() const { return doc.Body()->InnerHtml(); }
    // The body as the model writes it after the text was put back.
    std::string Expected(const std::string& html) {
        // The expected text goes through a document of its own, so both sides of the comparison
        // are written by the same serialiser.
        html::Document other;
        other.Load(Book);
        other.Body()->SetInnerHtml(html);
        return other.Body()->InnerHtml();
    }
};

TEST_F(CleanerRunTest, WholeBook) {
    const std::string noPairs =
        "<DIV id=p1>aAA one</DIV><DIV id=p2>xyz two</DIV><DIV id=p3>three</DIV><DIV "
        "id=p4>four</DIV>";
    struct Case {
        const char* Name;
        std::vector<CleanUpRow> Rows;
        std::string Body;  // what the run puts back
    };
    // With case off "aAA" is one run of the letter and becomes "a"; with case on, the capitals are
    // no repeats of "a". In the RegExp case uni(65) gives "A" and $1 gives "y", so "xyz" becomes
    // "Ayz". The Cyrillic rules work in turn: "one" becomes a small letter, which the second rule
    // turns into the capital with code 1040, byte C0 in the book's code page. Code 12354 has no
    // byte there and is written as a numeric reference.
    const std::vector<Case> cases = {
        {"empty table", {}, noPairs},
        {"repeated a, case off",
         {Row("RemoveRepeatedSymbols(a)", "")},
         core::ReplaceAllCopy(noPairs, "aAA", "a")},
        {"repeated a, case on", {Row("RemoveRepeatedSymbols(a)", "", true)}, noPairs},
        {"uni code in a RegExp replacement",
         {Row("x(y)", "uni(65)$1", false, true)},
         core::ReplaceAllCopy(noPairs, "xyz", "Ayz")},
        {"the book is one line to a RegExp",
         {Row("</DIV><DIV id=p2>", " ", false, true)},
         core::ReplaceAllCopy(noPairs, "</DIV><DIV id=p2>", " ")},
        {"bad pattern leaves the book", {Row("(", "", false, true)}, noPairs},
        {"Cyrillic rule texts",
         {Row("one", "\xD1\x8F"), Row("\xD1\x8F", "uni(1040)")},
         core::ReplaceAllCopy(noPairs, "one", "\xC0")},
        {"a character the code page lacks",
         {Row("two", "uni(12354)")},
         core::ReplaceAllCopy(noPairs, "two", "&#12354;")},
    };
    for (const Case& c : cases) {
        // Each case needs the fresh book and marks, since the run before has changed them all.
        doc.Load(Book);
        core::Session().UndoStepCount = 7;
        core::Session().BookSaved = true;
        CleanUp_LoadedBook(&doc, ListedRows(c.Rows), whole);
        EXPECT_EQ(Body(), Expected(c.Body)) << c.Name;
        EXPECT_EQ(core::Session().UndoStepCount, 1) << c.Name;
        EXPECT_FALSE(core::Session().BookSaved) << c.Name;
    }
    // The bad pattern is passed over without a message, too.
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(CleanerRunTest, ImportStageChosenDoesNothing) {
    // The whole book and a stage are both set here, and the stage decides: neither the count nor
    // the saved mark changes.
    CleanUp_LoadedBook(&doc, ListedRows({Row("a", "b")}), {true, false, true, false});
    EXPECT_EQ(core::Session().UndoStepCount, 7);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(CleanerRunTest, SeveralSelectedElementsBecomeOneAndUndoInTwoSteps) {
    const std::string before = Body();
    Select("p1", "p3");
    // The class [23] matches both borders, p1 to p2 and p2 to p3. Each becomes a space, so the
    // three DIVs merge into the first and keep its id.
    CleanUp_LoadedBook(&doc, ListedRows({Row("</DIV><DIV id=p[23]>", " ", false, true)}),
                       selection);
    EXPECT_EQ(core::Session().UndoStepCount, 2);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(doc.GetElementById("p1")->InnerText(), "aAA one xyz two three");
    EXPECT_EQ(doc.GetElementById("p2"), nullptr);
    EXPECT_EQ(doc.GetElementById("p3"), nullptr);
    EXPECT_NE(doc.GetElementById("p4"), nullptr);
    EXPECT_EQ(html::GetSelection(&doc).Type(), "None");
    // Undoing exactly as many steps as were counted must bring back the old body; a count too low
    // would leave part of the edit in place.
    for (int i = 0; i < core::Session().UndoStepCount; ++i) doc.Undo();
    EXPECT_EQ(Body(), before);
}

TEST_F(CleanerRunTest, OneSelectedElement) {
    Select("p2", "p2");
    CleanUp_LoadedBook(&doc, ListedRows({Row("two", "2")}), selection);
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_EQ(doc.GetElementById("p2")->InnerText(), "xyz 2");
    doc.Undo();
    EXPECT_EQ(doc.GetElementById("p2")->InnerText(), "xyz two");
}

TEST_F(CleanerRunTest, SelectionFailures) {
    // Nothing selected.
    CleanUp_LoadedBook(&doc, ListedRows({Row("a", "b")}), selection);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "nothing selected - nothing cleaned");
    // The last element selected with others is gone from the model's answer:
    // no element follows the first.
    model.nextGone = true;
    // Two elements are selected, so the run needs the one that follows the first, and the model
    // now answers 0.
    Select("p3", "p4");
    const std::string before = Body();
    CleanUp_LoadedBook(&doc, ListedRows({Row("three", "3")}), selection);
    // The box keeps the first message, so the new one is the second.
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[1], "cannot proceed with chosen fragment");
    EXPECT_EQ(Body(), before);
    // The count of the edit before stays for its Undo.
    EXPECT_EQ(core::Session().UndoStepCount, 7);
    EXPECT_TRUE(core::Session().BookSaved);
}

// A choice is set first and its function called afterwards, which clears the other group: the
// loaded-book choice clears both stages, and a stage clears both loaded-book choices. The apply
// button is enabled for the former and disabled for the latter.
TEST(CleanerScope, StagesAndLoadedBookExcludeEachOther) {
    CleanerScope s{false, false, true, true};
    EXPECT_FALSE(ApplyButtonEnabled(s));
    s.CleanSelB = true;
    LoadedBookScopeReleased(s);
    EXPECT_FALSE(s.CleanBeforeFormatB || s.CleanAfterFormatB);
    EXPECT_TRUE(ApplyButtonEnabled(s));
    s.CleanAfterFormatB = true;
    StageScopeReleased(s);
    EXPECT_FALSE(s.CleanAllB || s.CleanSelB);
    EXPECT_FALSE(ApplyButtonEnabled(s));
}

}  // namespace
}  // namespace cleaner
