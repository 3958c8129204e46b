/*
 * Checks the switch between editor and reader: which settings and window parts change, what
 * happens with an empty book, and when the page decorations give way to another window. The
 * fixture puts a hook for the empty-book question and a scripted message box in place, and the
 * tests read the results from the settings, the message list and the recording window.
 */
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "core/ScriptedMsgBox.h"
#include "mainwin/MenuFunctions.h"
#include "readview/ReaderMode.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReadingView;

class ReaderMode : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(100));
        // The hook reads the member at each call, so a test may set empty after SetUp. It holds
        // this, and TearDown has to clear it before the fixture goes.
        mainwin::MenuHooks().NoTextInMainWindow = [this](bool) { return empty; };
        core::SetMsgBoxHost(&boxes);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        mainwin::MenuHooks().NoTextInMainWindow.Clear();
        ReadingTest::TearDown();
    }
    bool empty = false;
    core::ScriptedMsgBox boxes;
};

TEST_F(ReaderMode, TheReaderRunsOnItsOwnScrollAndGivesTheEditorsBack) {
    for (const char* editorType : {"MS", "BR", "??"}) {
        core::Settings().ScrollType = editorType;
        readview::SwitchReaderMode("FcReader");
        EXPECT_FALSE(core::Settings().EditorModeFlag);
        EXPECT_EQ(core::Settings().ScrollType, "BR");
        EXPECT_TRUE(window.ReaderScreen);
        EXPECT_EQ(ReadingView().PageMargin, 5);
        EXPECT_EQ(ReadingView().ReaderScrollBarWidth, 17);
        EXPECT_EQ(window.ReaderBox, "- 1 -");
        readview::SwitchReaderMode("FcEditor");
        EXPECT_TRUE(core::Settings().EditorModeFlag);
        EXPECT_EQ(core::Settings().ScrollType, std::string(editorType) == "BR" ? "BR" : "MS");
        EXPECT_EQ(ReadingView().PageMargin, 0);
        EXPECT_EQ(ReadingView().ReaderScrollBarWidth, 0);
    }
    EXPECT_EQ(window.ModeWindowsClosed, 6);
    EXPECT_TRUE(boxes.Messages.empty());
}

TEST_F(ReaderMode, AnEmptyBookIsNotRead) {
    empty = true;
    for (bool russian : {false, true}) {
        core::Settings().RusHelp = russian;
        readview::SwitchReaderMode("FcReader");
        EXPECT_TRUE(core::Settings().EditorModeFlag);
    }
    ASSERT_EQ(boxes.Messages.size(), 2u);
    EXPECT_EQ(boxes.Messages[0], "Empty book: nothing to read");
    EXPECT_EQ(boxes.Messages[1], "Нет книги - нечего читать");
    // A refused switch still closes the mode windows, once for each of the two tries, but the
    // screen is not arranged.
    EXPECT_EQ(window.ModeWindowsClosed, 2);
    EXPECT_EQ(window.Arranged, 0);
}

TEST_F(ReaderMode, DecorationsStepAsideForAWindowOnlyInTheReader) {
    readview::ShowHideReaderOverlays("show");
    EXPECT_FALSE(window.Decorations.has_value());  // the editor has none
    readview::SwitchReaderMode("FcReader");
    // While the last book is reopened they stay as they are.
    readview::ShowHideReaderOverlays("show", {"story.html0", core::OpeningMode::LastBook});
    EXPECT_FALSE(window.Decorations.has_value());
    readview::ShowHideReaderOverlays("show", {"story.html0", core::OpeningMode::NewFile});
    // The word tells what the other window does, so show records false for the decorations and
    // hide records true.
    EXPECT_EQ(window.Decorations, false);
    readview::ShowHideReaderOverlays("hide");
    readview::ShowHideReaderOverlays("show");
    EXPECT_EQ(window.Decorations, false);
    readview::ShowHideReaderOverlays("hide");
    EXPECT_EQ(window.Decorations, true);
}

}  // namespace
