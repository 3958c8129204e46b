// "Format as" and the corrector's undo on a small model book laid out by the
// headless surface.
#include <gtest/gtest.h>

#include <functional>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/CorrectorWork.h"
#include "corrector/ElementMarkup.h"
#include "corrector/FormatSelection.h"
#include "corrector/tests/TextBook.h"
#include "editops/EditopsHooks.h"
#include "editops/SelectionModel.h"
#include "editops/tests/StatusWindow.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

using fixtures::Par;
using fixtures::TitleOpen;

class FormatSelectionBook : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    void Load(const std::string& body) {
        core::ResetGlobals();
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetForm1();
        editops::ResetClickSelection();
        bookdoc::ResetEditorDisplay();
        CountedUndoMark() = {};
        editops::CorrectorWork().Use(&work);
        RegisterUndoCounting();
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        bookdoc::MakerServices().Use(&makers);
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        bookdoc::LiveDocHooks().FileDoc.Clear();
        bookdoc::UndoSteps().Use(nullptr);
        bookdoc::MakerServices().Use(nullptr);
        editops::CorrectorWork().Use(nullptr);
    }
    html::Element* Child(int i) { return doc.Body()->Children().Item(i); }
    std::string Body() { return doc.Body()->InnerHtml(); }
    // A click inside the child and the command with nothing selected.
    bool FormatAtChild(int i, const std::string& type, bool around = false) {
        const html::Rect r = Child(i)->BoundingRect();
        FormatAsRequest request;
        request.ElementType = type;
        request.BreakAround = around;
        request.ReleaseX = r.Left + 20;
        request.ReleaseY = r.Top + r.Height / 2;
        html::TextRange caret(&doc, 0, 0);
        caret.Select();
        return FormatSelectionAs(doc, request);
    }
    void TypeCharacter() {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(Child(0));
        r.Collapse(false);
        r.PasteHtml("x");
    }

    editops::fakes::StatusWindow window;
    CorrectorWork work;
    html::HeadlessSurface surface;
    html::Document doc;
    int beeps = 0, refreshes = 0;
    // Counts the refreshes of the maker windows.
    struct MakerWindows : bookdoc::IMakerServices {
        int& refreshes;
        explicit MakerWindows(int& count) : refreshes(count) {}
        void RefreshBookMakerWindows(bool) override { ++refreshes; }
    };
    MakerWindows makers{refreshes};
    core::CountedBeeps countedBeeps{beeps};
};

TEST_F(FormatSelectionBook, ClickAndFormatMakesTheParagraphATitle) {
    Load(Par("one") + Par("Chapter") + Par("three"));
    ASSERT_TRUE(FormatAtChild(1, "title"));
    EXPECT_NE(Body().find(TitleOpen + "Chapter</B>"), std::string::npos) << Body();
    EXPECT_NE(Body().find("one"), std::string::npos);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(FormatSelectionBook, NothingUnderTheClickOrAControlSelectionChangesNothing) {
    Load(Par("one"));
    const std::string before = Body();
    FormatAsRequest request{"title"};
    request.ReleaseX = 5;
    request.ReleaseY = 5000;  // below every line
    EXPECT_FALSE(FormatSelectionAs(doc, request));
    EXPECT_GT(beeps, 0);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 0);

    Load(Par("<IMG src=\"p.png\">"));
    html::Element* picture = doc.GetElementsByTagName("IMG").Item(0);
    ASSERT_NE(picture, nullptr);
    html::GetSelection(&doc).SelectControl(picture);
    ASSERT_EQ(html::GetSelection(&doc).Type(), "Control");
    const std::string withPicture = Body();
    EXPECT_FALSE(FormatSelectionAs(doc, request));
    EXPECT_EQ(Body(), withPicture);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(FormatSelectionBook, BreakAroundPutsEmptyParagraphsOnBothSides) {
    Load(Par("one") + Par("Chapter") + Par("three"));
    ASSERT_TRUE(FormatAtChild(1, "title", true));
    const std::string body = Body();
    const size_t title = body.find(TitleOpen);
    ASSERT_NE(title, std::string::npos) << body;
    const std::string empty = Par("");
    EXPECT_NE(body.rfind(empty, title), std::string::npos) << body;
    EXPECT_NE(body.find(empty, title), std::string::npos) << body;
}

TEST_F(FormatSelectionBook, UndoTakesBackEveryStepOfTheLastCountedCommand) {
    Load(Par("a") + Par("b") + Par("c") + Par("d"));
    const std::string original = Body();
    // Three counted steps, as a three-step command leaves them.
    for (int i = 0; i < 3; ++i) {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(Child(i));
        r.PasteHtml("X");
        bookdoc::UndoSteps()->SetUndoStepCount(i + 1);
    }
    const std::string changed = Body();
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), original);
    EXPECT_EQ(core::Session().RedoStepCount, 3);
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(UndoRedo(doc, "redo"));
    EXPECT_EQ(Body(), changed);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    EXPECT_EQ(core::Session().RedoStepCount, 1);

    // A one-step command after it, counted three: its undo stops at the
    // three-step command, which the next undo takes back whole.
    html::TextRange r(&doc, 0, 0);
    r.MoveToElementText(Child(3));
    r.PasteHtml("Y");
    bookdoc::UndoSteps()->SetUndoStepCount(3);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), changed);
    EXPECT_EQ(core::Session().RedoStepCount, 1);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), original);
    EXPECT_EQ(core::Session().RedoStepCount, 3);
}

TEST_F(FormatSelectionBook, ATypedCharacterAfterACountedCommandIsUndoneAlone) {
    Load(Par("a") + Par("b") + Par("c"));
    for (int i = 0; i < 3; ++i) {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(Child(i));
        r.PasteHtml("X");
        bookdoc::UndoSteps()->SetUndoStepCount(i + 1);
    }
    const std::string counted = Body();
    TypeCharacter();
    ASSERT_NE(Body(), counted);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), counted);
    EXPECT_EQ(core::Session().RedoStepCount, 1);
}

// A title made from a line selected up to the next line's start, taken back,
// made again, then a typed letter: each undo gives the book exactly as it
// was before its command, and each redo as it was after it.
TEST_F(FormatSelectionBook, EveryUndoRestoresTheBookAsItWasBeforeItsCommand) {
    Load(Par("one") + Par("Chapter line") + Par("three"));
    auto selectLine = [&] {
        html::TextRange line(&doc, 0, 0), next(&doc, 0, 0);
        ASSERT_TRUE(line.MoveToElementText(Child(1)));
        ASSERT_TRUE(next.MoveToElementText(Child(2)));
        next.Collapse(true);
        line.SetEndPoint("EndToStart", next);
        line.Select();
    };
    auto title = [&] {
        FormatAsRequest request{"title"};
        return FormatSelectionAs(doc, request);
    };
    const std::string original = Body();
    selectLine();
    ASSERT_TRUE(title());
    ASSERT_NE(Body().find(TitleOpen + "Chapter line</B>"), std::string::npos) << Body();
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    ASSERT_EQ(Body(), original);
    selectLine();
    ASSERT_TRUE(title());
    const std::string titled = Body();
    TypeCharacter();
    const std::string typed = Body();

    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), titled);
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body(), original);
    EXPECT_FALSE(UndoRedo(doc, "undo")) << Body();
    ASSERT_TRUE(UndoRedo(doc, "redo"));
    EXPECT_EQ(Body(), titled);
    ASSERT_TRUE(UndoRedo(doc, "redo"));
    EXPECT_EQ(Body(), typed);
}

// Counts that do not match the steps made: a count with no step of its own
// (a command that changed nothing) and one that reaches past the command
// before never take back that command's steps or the typing before it.
TEST_F(FormatSelectionBook, ACountBeyondItsCommandsStepsStopsAtTheCommandBefore) {
    struct Case {
        const char* Name;
        int Steps;  // the steps the second command makes
        int Count;  // the count it leaves
    };
    for (const Case& c : {Case{"no step", 0, 2}, Case{"one step, counted four", 1, 4}}) {
        SCOPED_TRACE(c.Name);
        Load(Par("a") + Par("b") + Par("c"));
        TypeCharacter();
        const std::string typed = Body();
        for (int i = 1; i < 3; ++i) {
            html::TextRange r(&doc, 0, 0);
            r.MoveToElementText(Child(i));
            r.PasteHtml("X");
        }
        bookdoc::UndoSteps()->SetUndoStepCount(2);
        const std::string first = Body();
        for (int i = 0; i < c.Steps; ++i) TypeCharacter();
        bookdoc::UndoSteps()->SetUndoStepCount(c.Count);
        ASSERT_TRUE(UndoRedo(doc, "undo"));
        EXPECT_EQ(Body(), c.Steps ? first : typed);
        if (c.Steps) {
            ASSERT_TRUE(UndoRedo(doc, "undo"));
            EXPECT_EQ(Body(), typed);
        }
    }
}

// Letters typed one after another are one undo step; a move of the caret,
// a counted command or a step that counted nothing ends the run, and each
// undo then takes back one run or one command, back to the book as loaded.
TEST_F(FormatSelectionBook, ARunOfTypingIsOneUndoStepUntilTheCaretMovesOrACommandComes) {
    struct Case {
        const char* Name;
        std::function<void()> Between;  // after two letters
        int Undos;                      // back to the book as loaded
    };
    const auto paste = [this] {
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(Child(1));
        r.PasteHtml("X");
    };
    const Case cases[] = {
        {"nothing", [] {}, 1},
        {"caret moved", [] { bookdoc::UndoSteps()->EndTypingRun(); }, 2},
        {"counted command",
         [&] {
             paste();
             bookdoc::UndoSteps()->SetUndoStepCount(1);
         },
         3},
        {"step counted by nothing", paste, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(Par("a") + Par("b"));
        const std::string original = Body();
        auto typeTwo = [&] {
            for (int i = 0; i < 2; ++i) {
                TypeCharacter();
                bookdoc::UndoSteps()->CountTypedStep();
            }
        };
        typeTwo();
        c.Between();
        typeTwo();
        EXPECT_FALSE(core::Session().BookSaved);
        const std::string typed = Body();
        for (int i = 0; i < c.Undos; ++i) {
            EXPECT_NE(Body(), original) << i;
            ASSERT_TRUE(UndoRedo(doc, "undo"));
        }
        EXPECT_EQ(Body(), original);
        for (int i = 0; i < c.Undos; ++i) ASSERT_TRUE(UndoRedo(doc, "redo"));
        EXPECT_EQ(Body(), typed);
    }
}

TEST_F(FormatSelectionBook, NothingToUndoOnlyBeeps) {
    Load(Par("one"));
    core::Session().UndoStepCount = 3;
    EXPECT_FALSE(UndoRedo(doc, "undo"));
    EXPECT_FALSE(UndoRedo(doc, "redo"));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(core::Session().UndoStepCount, 3);
    EXPECT_TRUE(core::Session().BookSaved);

    // After a load the count is 0: one step.
    TypeCharacter();
    TypeCharacter();
    core::Session().UndoStepCount = 0;
    const std::string twice = Body();
    ASSERT_TRUE(UndoRedo(doc, "undo"));
    EXPECT_EQ(Body().find("xx"), std::string::npos);
    EXPECT_NE(Body().find("x"), std::string::npos) << twice;
}

}  // namespace
}  // namespace corrector
